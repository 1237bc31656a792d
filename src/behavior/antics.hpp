#pragma once
// The short idle flourishes, picked by weight, cool-down and situation.

#include <array>
#include <cstdint>
#include <optional>

#include "behavior/choices.hpp"
#include "behavior/rng.hpp"
#include "creature/scene.hpp"

namespace quenlo::behavior::antics {

struct Timers {
    double since_antic = 0.0;                          // s since any antic
    std::array<double, 10> since_each;                 // s since each antic 0..9
    std::optional<creature::scene::Antic> last_antic;  // none before the first
};

struct AnticInfo {
    double frames;    // at 30 per second
    double cooldown;  // s
    double weight;
};

// Frames, cool-down and weight of antics 0..9; Tada and Arrive last 40 frames.
AnticInfo info(creature::scene::Antic antic);
double frames_of(creature::scene::Antic antic);

// Seconds since the last antic before another may come, and the chance an
// antic is wanted then, by liveliness.
inline constexpr std::array<double, 3> antic_after{300.0, 90.0, 25.0};
inline constexpr std::array<double, 3> antic_weight{0.05, 0.14, 0.32};

struct Antics {
    static std::optional<creature::scene::Antic> pick(Timers& timers, Liveliness liveliness,
                                                      bool near, bool clock_check, SplitMix64& rng);
};

}  // namespace quenlo::behavior::antics
