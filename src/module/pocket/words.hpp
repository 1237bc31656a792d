#pragma once
// Text helpers of the pocket model that go beyond ASCII: white space and
// lower case as Unicode defines them.

#include <string>
#include <string_view>
#include <vector>

namespace quenlo::module::pocket::words {

// `text` without Unicode white space at either end.
std::string_view trim(std::string_view text);

// The parts of `text` between runs of Unicode white space; none empty.
std::vector<std::string_view> split(std::string_view text);

// Full Unicode lower case, with no other folding.
std::string lower(std::string_view text);

}  // namespace quenlo::module::pocket::words
