/*
 * Brings a typed name and a size factor into the form `Setup` expects.
 */
#include "module/setup.hpp"

#include <algorithm>
#include <cmath>

#include "base/outside_text.hpp"

namespace quenlo::module {

std::string Setup::tidy_name(std::string_view text) {
    return base::tidy_name(text, name_limit);
}

std::string Setup::name_of(std::string_view text) {
    std::string name = tidy_name(text);
    return name.empty() ? std::string(default_name) : name;
}

double Setup::clamp_scale(double scale) {
    // Tested first because `std::clamp` would hand NaN back unchanged; an infinity becomes 1.0
    // too, not a bound.
    if (!std::isfinite(scale)) {
        return 1.0;
    }
    return std::clamp(scale, 0.5, 3.0);
}

}  // namespace quenlo::module
