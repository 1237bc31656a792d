#pragma once
// The numbers that tune how a kind moves, rests, plays and reacts. Distances
// are in footprint units (150 points x size), times in behaviour seconds.

#include <optional>

namespace quenlo::creature::temperament {

// A range from which a value is drawn uniformly: lo + (hi - lo) x r.
struct Range {
    double lo = 0.0;
    double hi = 0.0;

    constexpr double at(double r) const { return lo + (hi - lo) * r; }
    friend constexpr bool operator==(const Range&, const Range&) = default;
};

// The weights of choose_next's activities.
struct Picks {
    double walk = 0.0;
    double rest = 0.0;
    double nap = 0.0;
    double meal = 0.0;
    double toy = 0.0;
    double suds = 0.0;

    friend constexpr bool operator==(const Picks&, const Picks&) = default;
};

// Cat-like stalking.
struct Stalk {
    double creep_distance = 0.0;  // units: nose-to-pointer distance under which it creeps
    double creep_speed = 0.0;     // units/s
    Range wait;                   // s within pounce reach before the pounce

    friend constexpr bool operator==(const Stalk&, const Stalk&) = default;
};

struct HopSpeed {
    double x = 0.0;  // units/s away from the side
    double y = 0.0;  // units/s up

    friend constexpr bool operator==(const HopSpeed&, const HopSpeed&) = default;
};

struct Temperament {
    double walk_speed;
    double walk_ease;
    double throw_speed_max;
    double throw_turn_speed;
    double carry_smoothing;
    double sway_frequency;
    double sway_damping;
    double sway_gain;
    double sway_target_max;
    double sway_limit;
    double grab_time;
    double bounce;
    double cling_speed;
    double cling_height;
    double heavy_landing_speed;
    double excite_full;
    double excite_decay;
    double excite_hold;
    double excite_smoothing;
    double turn_time;
    double trail_window;
    double wiggle_path;
    double wiggle_straightness;
    double notice_time;
    double stalk_speed;
    double pounce_reach;
    double pounce_lift;
    double pounce_top;
    double catch_radius;
    double catch_hold;
    double hunt_patience;
    double catch_cooldown;
    double reach_release;
    Range stroll_distance;
    Range idle_time;
    Range nap_time;
    Picks picks;
    Range hang_time;
    double hang_slide_chance;
    double hang_hop_chance;
    double slide_start_speed;
    double slide_gravity;
    double slide_speed_max;
    HopSpeed hop_speed;
    Range landing_rest;
    Range heavy_landing_rest;
    double hunt_reach;
    double hunt_height;
    std::optional<Stalk> stalk;
    double bubble_rate;
    double nap_rate;
    double think_rate;

    friend bool operator==(const Temperament&, const Temperament&) = default;
};

extern const Temperament jelly;
extern const Temperament verazuv;
extern const Temperament vuvev;
extern const Temperament zerov;
extern const Temperament zuvur;

}  // namespace quenlo::creature::temperament
