/*
 * Applies the rule a tidy mode names and returns a string of its own, so the result does not
 * depend on the source text.
 */
#include "module/ui/tidy.hpp"

#include "module/setup.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::module::ui {

std::string tidied(Tidy tidy, std::string_view text) {
    switch (tidy) {
        case Tidy::Trim:
            return std::string(talk::chars::trim(text));
        case Tidy::Name:
            return Setup::tidy_name(text);
        case Tidy::Verbatim:
            break;
    }
    // Reached by `Verbatim`, and by a value outside the enum.
    return std::string(text);
}

}  // namespace quenlo::module::ui
