#pragma once
// The line under an answer naming where it comes from, with each host a link
// to its source.

#include <string>
#include <vector>

#include "module/talk.hpp"
#include "ui/design/views/links.hpp"

namespace quenlo::ui::design::views::sources_line {

// The sources line and its links: each link spans one host's bytes of the
// text and carries that source's address. The addresses come from an AI's
// answer, so only web addresses (http and https) become links; any other
// host stays plain text.
struct LinkedLine {
    std::string text;
    std::vector<design::views::links::Link> links;
    friend bool operator==(const LinkedLine&, const LinkedLine&) = default;
};

// The label, a space, then each source's host joined by " · "; the label
// alone without sources.
[[nodiscard]] LinkedLine linked_sources_line(const std::string& label,
                                             const std::vector<module::talk::Source>& sources);
[[nodiscard]] std::string sources_line(const std::string& label,
                                       const std::vector<module::talk::Source>& sources);

}  // namespace quenlo::ui::design::views::sources_line
