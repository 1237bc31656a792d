#pragma once
// The line under an answer naming where it comes from.

#include <string>
#include <vector>

#include "module/talk.hpp"

namespace quenlo::ui::talk_page {

// The label, a space, then each source's host joined by " · "; the label
// alone without sources.
[[nodiscard]] std::string sources_line(const std::string& label,
                                       const std::vector<module::talk::Source>& sources);

}  // namespace quenlo::ui::talk_page
