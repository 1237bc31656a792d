#pragma once
// The live particles round the creature: kept on the CPU in window points,
// moved and ended every drawn frame, at most 24 at once.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "creature/frame.hpp"

namespace quenlo::render::particles {

inline constexpr std::size_t cap = 24;

struct Particle {
    std::int32_t symbol = -1;
    glm::vec3 position{0.0f};  // window points, before the creature's offset
    glm::vec3 velocity{0.0f};  // metres per second
    float size = 0.0f;         // metres
    float life = 0.0f;         // seconds
    float age = 0.0f;          // seconds
    std::uint32_t seed = 0;
    float scale = 1.0f;  // points per metre at birth
    std::uint8_t kind = 0;
};

struct Particles {
    std::vector<Particle> live;
    bool hearts = false;  // petting bubbles are hearts (no pop ring)
    bool furry = false;
    bool fruity = false;  // its "z"s end without a pop ring

    // One drawn frame: dt seconds (clamped to 0..0.25), the spawns to add,
    // the placement (creature metres to window points) and the ground's y.
    void update(float dt, std::span<const creature::frame::ParticleSpawn> spawns,
                const glm::mat4& placement, float ground);
    // Adds one under the cap, replacing the one furthest through its life.
    void push(const Particle& particle);
    // Appends to `out` the held particles at their ages (placed as spawns
    // are), a bubble past its life as its pop ring: the motion a spawn of
    // the same start would have, as a function of its age alone.
    void add_held(std::span<const creature::frame::HeldParticle> held, const glm::mat4& placement,
                  std::vector<Particle>& out) const;
};

}  // namespace quenlo::render::particles
