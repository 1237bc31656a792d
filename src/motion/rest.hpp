#pragma once
// The resting cycle. A creature that only rests (breathes, sways, blinks and
// glances) moves on one cycle of `cycle_steps` steps, so that where pictures
// cost processor time its frames come back and a picture drawn once can be
// shown again. Every resting oscillator's period divides the cycle: the
// 3.6 s breath (five), the 3 s idle clip (six) and the sway terms. On a
// software renderer the animator then advances in whole steps of `step`
// (the resting frame rate), on fixed slots of the cycle, and its glances,
// blinks and ear twitches follow a fixed round of the cycle; elsewhere the clock runs freely
// and the periods are the same. A nap rests on the same cycle where it is
// stepped: its slow breath (4.6 s elsewhere) breathes four times a cycle and
// its sleeping loop turns a whole number of times.

#include <array>
#include <cstdint>

namespace quenlo::motion::rest {

inline constexpr float step = 0.2f;      // seconds: five resting frames a second
inline constexpr int cycle_steps = 90;   // 18 s
inline constexpr int breath_steps = 18;  // 3.6 s, the calm breath
inline constexpr float cycle = step * cycle_steps;

inline constexpr float breath_period = step * breath_steps;

// What the creature rests in: standing calm, or asleep.
enum class Kind : std::uint8_t { Calm, Nap };

// A nap's breath where the cycle is stepped: four a cycle (4.5 s).
inline constexpr int nap_breaths = 4;
inline constexpr float nap_breath_period = cycle / nap_breaths;

// The breaths a cycle of a rest of that kind.
constexpr int breaths(Kind kind) {
    return kind == Kind::Nap ? nap_breaths : cycle_steps / breath_steps;
}

// How far the breath's phase (0..1) is behind its place at `clock` seconds
// of the cycle, in breaths, -0.5..0.5; the breath lasts `period` seconds.
float breath_lag(float phase, float clock, float period = breath_period);

// The breath's phase (0..1) at a slot of a rest of that kind.
float breath_at(int slot, Kind kind);

// The tail's wave phase (radians) at `clock` seconds of the cycle, 16 turns
// a cycle, and how far `phase` is behind it (-pi..pi).
float wave_at(float clock);
float wave_lag(float phase, float clock);

// How far a loop of `duration` seconds at `time` is behind its place at
// `clock` seconds of the cycle, played at speed 1 (seconds, within half a loop).
float loop_lag(float time, float duration, float clock);

// The angular speed of k turns a cycle.
inline constexpr float turns(int k) {
    return 2.0f * 3.14159265358979f * static_cast<float>(k) / cycle;
}

// A glance of the resting round: at a slot, toward a yaw and pitch
// (radians), within the random glances' ranges.
struct Glance {
    int slot;
    float yaw;
    float pitch;
};
inline constexpr std::array<Glance, 5> glances{{
    {8, 0.22f, 0.05f},
    {26, -0.03f, 0.01f},
    {41, -0.31f, 0.12f},
    {62, 0.04f, -0.02f},
    {76, 0.12f, 0.2f},
}};
// The round's glance in force at `slot`: the last one at or before it, the
// round wrapping round the cycle.
constexpr const Glance& glance_at(int slot) {
    const Glance* in_force = &glances.back();
    for (const Glance& g : glances) {
        if (g.slot <= slot)
            in_force = &g;
    }
    return *in_force;
}

// The slots where the lids are shut: a blink, a double blink, a blink.
inline constexpr std::array<int, 4> blinks{{17, 50, 52, 85}};

// The slots where the ears start a twitch.
inline constexpr std::array<int, 2> twitches{{33, 70}};

// How much more the trailing springs (followers, antenna, tail) are damped
// at rest, so what a gesture left in them dies within a cycle.
inline constexpr float damping = 3.0f;

// The steps a rest takes before its frames are the cycle's own: what a
// gesture left in the trailing springs dies by then to far under the
// smallest change a kept picture tells apart (some 10 steps in every kind).
inline constexpr int settle_steps = 20;

// Where the resting steps are.
struct Steps {
    bool on = false;
    float pending = 0;  // seconds not yet stepped
    int slot = 0;       // in the cycle
    Kind kind = Kind::Calm;
    int taken = 0;  // since the rest began, up to `settle_steps`

    [[nodiscard]] bool settling() const { return on && taken < settle_steps; }
};

}  // namespace quenlo::motion::rest
