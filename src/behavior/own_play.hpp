#pragma once
// The record of the creature playing on its own from its playbook. Its steps
// come with the toy activities; this record holds what the scene reads.

#include <cstdint>

namespace quenlo::behavior::own_play {

struct OwnPlay {
    std::uint8_t stage = 0;  // 0 wait, 1 approach, then the beat stages
    double since = 0.0;      // s since it began
    std::uint8_t look = 1;   // the toy's creature::scene::ToyLook
};

}  // namespace quenlo::behavior::own_play
