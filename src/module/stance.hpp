#pragma once
// A stance a module asks the creature to hold until the module clears it
// (`Host::stance`).

#include <cstdint>

namespace quenlo::module {

struct Stance {
    // The known tags. The games module sends `Hidden` minus its "meanwhile"
    // choice, so tags are kept as plain numbers, not as this enum.
    enum Tag : std::uint16_t {
        Doze = 0,    // presence: the user stepped away
        Quiet = 1,   // calls: a microphone is in use; games: in sight, quiet
        Edge = 2,    // calls: a camera too; games: waiting at the edge
        Hidden = 3,  // games: out of sight
        Timing = 4,  // timer: a countdown runs
        Dance = 5,   // music: a song plays; `argument` is its tempo in beats per minute
    };

    std::uint16_t tag = Doze;
    std::uint16_t argument = 0;  // used only by `Dance`

    friend bool operator==(const Stance&, const Stance&) = default;
};

}  // namespace quenlo::module
