#pragma once
// The bookkeeping of the creature's visible effects: particle spawns handed
// to the renderer for one frame, the ripples on the body (a few at a time)
// and the end times of the live sparkles, which are capped so a burst of
// events cannot flood the screen.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "creature/frame.hpp"

namespace quenlo::motion::fx {

inline constexpr std::size_t max_ripples = 4;
inline constexpr std::size_t max_sparkles = 5;
inline constexpr float ripple_life = 1.4f;  // seconds
inline constexpr float strongest_ripple = 0.006f;
inline constexpr std::uint8_t sparkle_kind = 2;

struct Fx {
    std::vector<creature::frame::Ripple> ripples;
    std::vector<creature::frame::ParticleSpawn> spawns;  // this frame's
    std::vector<creature::frame::HeldParticle> held;     // alive or popping
    std::vector<float> sparkle_ends;                     // effect-clock times
    float clock = 0;
    bool no_particles = false;
    bool no_ripples = false;

    Fx();

    // Ages everything by dt at the start of a frame and empties the spawns;
    // a held particle goes once its pop is over.
    void age(float dt, bool busy);

    // Adds one particle unless particles are off or a value is not finite;
    // a sparkle (kind 2) only while fewer than five live.
    void spawn(std::uint8_t kind, glm::vec3 position, glm::vec3 velocity, std::int32_t glyph,
               std::uint64_t& random, float size, float life);

    // Starts a held particle (one the animator moves through its life)
    // unless particles are off or a value is not finite.
    void hold(std::uint8_t kind, glm::vec3 position, glm::vec3 velocity, std::uint32_t seed,
              float size, float life);

    // Adds a ripple of at most the strongest strength, dropping the oldest
    // when four exist already.
    void ripple(glm::vec3 position, float strength);

    // n small sparkles around a centre, spread s.
    void sparkles(glm::vec3 centre, int n, std::uint64_t& random, float spread);
};

// The top 32 bits of the next random product (the spawn's seed for the renderer).
std::uint32_t seed(std::uint64_t& random);

}  // namespace quenlo::motion::fx
