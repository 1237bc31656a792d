/*
 * Keeps the effect lists for a frame: age() runs first, moving the clock, dropping what has ended
 * and emptying the spawns, and the other methods then add to the lists until the next call.
 * Spawned sparkles are not kept past their frame, so their end times on the clock stand for them
 * against the cap.
 */
#include "motion/fx.hpp"

#include <algorithm>
#include <cmath>

#include "motion/maths.hpp"
#include "motion/random.hpp"

namespace quenlo::motion::fx {

std::uint32_t seed(std::uint64_t& s) {
    // The state keeps the shifted value; the product is only returned. A state of 0 stays 0 and
    // gives 0 each time, so it must start nonzero.
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return static_cast<std::uint32_t>((s * 0x2545F4914F6CDD1DULL) >> 32);
}

Fx::Fx() {
    ripples.reserve(max_ripples + 1);
    spawns.reserve(64);
    sparkle_ends.reserve(max_sparkles + 1);
    held.reserve(4);
}

void Fx::age(float dt, bool busy) {
    clock += dt;
    for (auto& r : ripples)
        r.age += dt;
    std::erase_if(ripples, [](const creature::frame::Ripple& r) { return r.age >= ripple_life; });
    for (auto& h : held)
        h.age += dt;
    std::erase_if(held, [](const creature::frame::HeldParticle& h) {
        return !(h.age < h.born.life + creature::frame::pop_life);
    });
    std::erase_if(sparkle_ends, [this](float end) { return end <= clock; });
    // The list may be the frame's previous one, handed back with no room.
    spawns.clear();
    if (spawns.capacity() < 64)
        spawns.reserve(64);
    no_particles = busy;
}

void Fx::spawn(std::uint8_t kind, glm::vec3 position, glm::vec3 velocity, std::int32_t glyph,
               std::uint64_t& random, float size, float life) {
    // Refusals come before the seed is drawn, so a refused particle does not move the random state
    // here.
    if (no_particles || !finite(position) || !finite(velocity))
        return;
    if (kind == sparkle_kind) {
        if (sparkle_ends.size() >= max_sparkles)
            return;
        sparkle_ends.push_back(clock + life);
    }
    creature::frame::ParticleSpawn p;
    p.glyph = glyph;
    p.position = position;
    p.velocity = velocity;
    p.size = size;
    p.life = life;
    p.seed = seed(random);
    p.kind = kind;
    spawns.push_back(p);
}

void Fx::hold(std::uint8_t kind, glm::vec3 position, glm::vec3 velocity, std::uint32_t seed,
              float size, float life) {
    // The life must be finite because age() drops the particle by it; an endless one would stay in
    // the list.
    if (no_particles || !finite(position) || !finite(velocity) || !std::isfinite(size) ||
        !std::isfinite(life))
        return;
    creature::frame::HeldParticle h;
    h.born.position = position;
    h.born.velocity = velocity;
    h.born.size = size;
    h.born.life = life;
    h.born.seed = seed;
    h.born.kind = kind;
    held.push_back(h);
}

void Fx::ripple(glm::vec3 position, float strength) {
    // The negated test refuses a NaN strength too.
    if (no_ripples || !(strength > 0) || !finite(position))
        return;
    if (ripples.size() >= max_ripples) {
        // The oldest goes; of equally old ones, the later in the list.
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < ripples.size(); ++i) {
            if (ripples[i].age >= ripples[oldest].age)
                oldest = i;
        }
        ripples.erase(ripples.begin() + static_cast<std::ptrdiff_t>(oldest));
    }
    ripples.push_back({position, std::min(strength, strongest_ripple), 0.0f});
}

void Fx::sparkles(glm::vec3 centre, int n, std::uint64_t& random, float spread) {
    for (int i = 0; i < n; ++i) {
        // Separate initialisers run left to right, which fixes the order of the draws. All four
        // are drawn even when spawn refuses the sparkle.
        float r0 = draw(random), r1 = draw(random), r2 = draw(random), r3 = draw(random);
        glm::vec3 at{centre.x + spread * (2 * r0 - 1), centre.y + 0.7f * spread * (2 * r1 - 1),
                     centre.z + 0.05f};
        spawn(sparkle_kind, at, {0.1f * r2 - 0.05f, 0.1f * r3 + 0.05f, 0}, -1, random, 0.05f, 0.4f);
    }
}

}  // namespace quenlo::motion::fx
