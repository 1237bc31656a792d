/*
 * Turns the switch's text into a pick; an empty optional equals none of the words and falls
 * through to Any.
 */
#include "behavior/pick_switch.hpp"

namespace quenlo::behavior {

OnlyPick only_pick_from(std::optional<std::string_view> value) {
    if (value == "walk")
        return OnlyPick::Walk;
    if (value == "rest")
        return OnlyPick::Rest;
    if (value == "nap")
        return OnlyPick::Nap;
    return OnlyPick::Any;
}

}  // namespace quenlo::behavior
