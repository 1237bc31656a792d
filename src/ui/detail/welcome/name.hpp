#pragma once
// The name the tag shows for what is typed: the creature's own tidying.

#include <string>
#include <string_view>

namespace quenlo::ui::welcome {

// Runs of white space become one space, the first 24 characters stay,
// trailing white space goes.
[[nodiscard]] std::string tidy_name(std::string_view typed);

}  // namespace quenlo::ui::welcome
