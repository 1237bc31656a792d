#pragma once
// The jelly's soap foam, left by a hiccup, drying away bubble by bubble.

#include <cstdint>

#include "behavior/rng.hpp"

namespace quenlo::behavior::foam {

enum class State : std::uint8_t { Lying = 0, Popping = 1, None = 2 };

struct Foam {
    State state = State::None;
    double pop_time = 0.0;
    bool stepping = false;
    double next_step = 0.0;  // s to the next drying step
    double x = 0.0;
    double dryness = 0.0;  // 0 .. 1.8
    double age = 0.0;      // s since it appeared
    double waited = 0.0;   // s waited before drying began

    bool lying() const { return state == State::Lying; }
    bool present() const { return state != State::None; }
    // Bubbles left, 1..11, while it lies.
    int bubbles() const;
    // One tick of drying while it lies.
    void dry(double dt, SplitMix64& rng);
    // Ages it and ends the popping.
    void update(double dt, SplitMix64& rng);
};

}  // namespace quenlo::behavior::foam
