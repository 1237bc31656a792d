#pragma once
// What a change of the carried thing meant, for the creature to react to.

#include <cstdint>

namespace quenlo::ui::held {

struct Outcome {
    enum class Kind : std::uint8_t {
        Nothing,
        Caught,  // more things, soon after a drop on the creature
        Gave,    // fewer things, soon after the user dragged them out
    };
    Kind kind = Kind::Nothing;
    std::uint64_t added = 0;  // caught: how many more
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

}  // namespace quenlo::ui::held
