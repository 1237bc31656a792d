#pragma once
// The links a selectable paragraph keeps: only web pages. Other schemes
// (mail, files, programs) are dropped silently, so a text can never make a
// click open something other than a browser.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlo::ui::design::views::links {

struct Link {
    // Bytes of the paragraph's shown text (UTF-8), start included, end not.
    std::size_t start = 0;
    std::size_t end = 0;
    std::string address;
    bool operator==(const Link&) const = default;
};

// The address starts with "http://" or "https://", in any ASCII case.
[[nodiscard]] bool is_web(std::string_view address);
[[nodiscard]] std::vector<Link> web_only(std::vector<Link> links);

// Where a link's bytes fall in the text's UTF-16 units (location, length);
// none when the range passes the end or cuts a character.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> utf16_range(std::string_view text,
                                                                             const Link& link);

}  // namespace quenlo::ui::design::views::links
