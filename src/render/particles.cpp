/*
 * Keeps a small set of short-lived particles moving from frame to frame, and places others whose
 * age the caller supplies. `update` moves what is live, turns ended bubbles into rings, drops the
 * ended and only then adds the spawns, so a new particle first moves on the next call. Both paths
 * place through `born`, which fixes the points-per-metre scale for a particle's whole life; speeds
 * stay in metres. `add_held` steps nothing and leaves `live` alone.
 */
#include "render/particles.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>

namespace quenlo::render::particles {

namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The kinds that leave a ring when they end. The ring's own kind, 4, is not among them, so a ring
// never leaves another.
bool bubble_kind(std::uint8_t kind) {
    return kind == 0 || kind == 1 || kind == 5 || kind == 6;
}

// The ring a bubble leaves where it ends.
Particle ring_of(const Particle& p) {
    Particle ring;
    ring.kind = 4;
    ring.position = p.position;
    // Six tenths of the bubble, within limits: 0.05 m gives 0.03, while 0.02 m would give 0.012
    // and is raised to 0.02.
    ring.size = std::clamp(0.6f * p.size, 0.02f, 0.06f);
    ring.life = creature::frame::pop_life;
    ring.seed = p.seed;
    ring.scale = p.scale;
    return ring;
}

// A particle as spawned: placed in window points (V points per metre), its
// speed mirrored with the placement.
Particle born(const creature::frame::ParticleSpawn& spawn, const glm::mat4& placement) {
    const glm::mat3 linear(placement);
    Particle p;
    p.position = glm::vec3(placement * glm::vec4(spawn.position, 1.0f));
    p.velocity = spawn.velocity;
    // A negative determinant means the placement mirrors, so x is flipped. No other part of the
    // placement turns the velocity.
    if (glm::determinant(linear) < 0.0f)
        p.velocity.x = -p.velocity.x;
    p.size = std::max(spawn.size, 0.002f);
    p.life = std::max(spawn.life, 0.05f);
    p.seed = spawn.seed;
    p.symbol = spawn.glyph;
    p.kind = spawn.kind;
    // The length of the placement's y column is how many points one metre of height covers. The
    // floor keeps it above zero.
    p.scale = std::max(glm::length(glm::vec3(glm::column(placement, 1))), 0.001f);
    return p;
}

float progress(const Particle& p) {
    return p.life > 0.0f ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
}

// Moves by a velocity in metres per second for dt, at V points per metre.
void step(Particle& p, glm::vec3 v, float dt) {
    p.position += v * dt * p.scale;
}

// Stops a particle at the floor and lets it linger. A resting one touches again each frame, but
// the `min` keeps the first deadline: landing at age 0.4 with a linger of 0.15 ends it at 0.55, as
// later sums are larger.
void land(Particle& p, float floor_y, float linger) {
    if (p.position.y <= floor_y) {
        p.position.y = floor_y;
        p.velocity = glm::vec3(0.0f);
        p.life = std::min(p.life, p.age + linger);
    }
}

void move(Particle& p, float dt, float ground, bool furry) {
    p.age += dt;
    // Spreads the sways by seed. `add_held` repeats this expression, so the two must change
    // together.
    const float phase = float(p.seed % 997u) * 0.618034f * two_pi;
    const float k = progress(p);
    const float a = p.age;
    // A reference: the falling kinds build up speed in it. The damped kinds work from the birth
    // velocity and the age, so storing their result here would damp them again every frame.
    glm::vec3& v = p.velocity;
    const float metre = p.scale;
    switch (p.kind) {
        case 0:
        case 1:
            step(p, v + glm::vec3(0.05f * std::cos(5.0f * a + phase), 0, 0), dt);
            return;
        case 2:
            if (p.symbol >= 0)
                step(p,
                     v * std::max(1.0f - 0.6f * k, 0.2f) +
                         glm::vec3(0.05f * std::sin(4.0f * a + phase), 0, 0),
                     dt);
            else
                step(p, v, dt);
            return;
        case 4:
            step(p, v, dt);
            return;
        case 3:
            v.y -= 2.6f * dt;
            step(p, v, dt);
            land(p, ground + 0.004f * metre, 0.15f);
            return;
        case 5:
            step(p,
                 v * std::max(1.0f - k, 0.15f) +
                     glm::vec3(0.015f * std::sin(2.0f * a + phase), 0, 0),
                 dt);
            return;
        case 6: {
            // The sideways burst dies away within a few tenths of a second, while the rise waits
            // until age 0.3 and is fully let in at 0.75; at 0.525 the smoothstep gives one half.
            const float e = std::exp(-a / 0.22f);
            step(p,
                 {0.015f * std::sin(2.0f * a + phase) + e * v.x,
                  smoothstep(0.3f, 0.75f, a) * std::max(1.0f - k, 0.15f) * v.y, e * v.z},
                 dt);
            return;
        }
        case 7:
            v.y -= 2.6f * dt;
            step(p, v, dt);
            land(p, ground + 0.5f * p.size * metre, 0.12f);
            return;
        default:
            break;
    }
    // Dust and the potted kind's bits, by symbol.
    if (p.symbol == 0x25AA) {
        v.y -= 3.64f * dt;
        step(p, v, dt);
        land(p, ground + 0.35f * p.size * metre, 0.35f);
    } else if (p.symbol == 0x2733 || p.symbol == 0x2740) {
        const bool petal = p.symbol == 0x2740;
        // Blends from the birth velocity to a steady drift. At age 0.3, `f` is about 0.37, so 63%
        // of the drift already applies.
        const float f = std::exp(-a / 0.3f);
        const float side = petal ? 0.1f : 0.05f;
        const float drift = petal ? -0.16f : 0.03f;
        step(p,
             {(1 - f) * side * std::sin(4.5f * a + phase) + f * v.x, (1 - f) * drift + f * v.y,
              f * v.z},
             dt);
        // Only the height is held here: unlike `land`, this neither stops the sway nor shortens
        // the life.
        p.position.y = std::max(p.position.y, ground + 0.2f * p.size * metre);
    } else if (p.symbol == 0x273F) {
        const float e = std::exp(-a / 0.3f);
        step(p,
             {0.03f * std::sin(3.0f * a + phase) * (1 - e) + v.x * e, 0.12f * (1 - e) + v.y * e,
              e * v.z},
             dt);
    } else if (p.symbol < 0 && furry) {
        const float f = std::exp(-4.0f * a);
        step(p,
             {(1 - f) * 0.08f * std::sin(6.0f * a + phase) + f * v.x, (1 - f) * -0.2f + f * v.y,
              f * v.z},
             dt);
        p.position.y = std::max(p.position.y, ground + 0.15f * p.size * metre);
    } else {
        const float d = std::exp(-a / 0.2f);
        step(p, {d * v.x, (1 - d) * 0.04f + d * v.y, d * v.z}, dt);
        p.position.y = std::max(p.position.y, ground + 0.3f * p.size * metre);
    }
}

}  // namespace

void Particles::update(float dt, std::span<const creature::frame::ParticleSpawn> spawns,
                       const glm::mat4& placement, float ground) {
    // `clamp` would let a NaN through, and it would then stay in every position and age.
    if (!std::isfinite(dt))
        dt = 0.0f;
    dt = std::clamp(dt, 0.0f, 0.25f);
    for (auto& p : live)
        move(p, dt, ground, furry);

    // Collected apart because `push` changes `live`, which this loop is reading, and added after
    // the erase so that ended particles take no room under the cap.
    std::vector<Particle> rings;
    for (const auto& p : live) {
        if (p.age < p.life)
            continue;
        if (!bubble_kind(p.kind) || (hearts && p.kind == 0) || (fruity && p.kind == 1))
            continue;
        rings.push_back(ring_of(p));
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.life; });
    for (const auto& ring : rings)
        push(ring);

    for (const auto& spawn : spawns) {
        if (spawn.kind == 2) {
            // Counted afresh for each spawn, including those just added: with four live a fifth is
            // let in, a sixth is not.
            const auto sparkles = std::count_if(live.begin(), live.end(),
                                                [](const Particle& p) { return p.kind == 2; });
            if (sparkles > 4)
                continue;
        }
        push(born(spawn, placement));
    }
}

void Particles::add_held(std::span<const creature::frame::HeldParticle> held,
                         const glm::mat4& placement, std::vector<Particle>& out) const {
    for (const auto& h : held) {
        // Written as a negation so that NaN is refused along with negative ages.
        if (!(h.age >= 0.0f) || !std::isfinite(h.age))
            continue;
        Particle p = born(h.born, placement);
        // Its drift (a bubble's sway as it rises, as `move` steps it) to
        // the end of its life at most.
        const float a = std::min(h.age, p.life);
        glm::vec3 moved = p.velocity * a;
        if (p.kind == 0 || p.kind == 1) {
            const float phase = float(p.seed % 997u) * 0.618034f * two_pi;
            // The integral of the sway speed 0.05 cos(5t + phase) from 0 to `a`; subtracting
            // sin(phase) makes the offset zero at birth.
            moved.x += 0.01f * (std::sin(5.0f * a + phase) - std::sin(phase));
        }
        p.position += moved * p.scale;
        p.age = h.age;
        if (h.age < p.life) {
            out.push_back(p);
        } else if (bubble_kind(p.kind) && !(hearts && p.kind == 0) && !(fruity && p.kind == 1) &&
                   h.age < p.life + creature::frame::pop_life) {
            Particle ring = ring_of(p);
            // The ring starts where the bubble's life ended: a life of 2 s seen at 2.1 s gives a
            // ring aged 0.1.
            ring.age = h.age - p.life;
            out.push_back(ring);
        }
    }
}

void Particles::push(const Particle& particle) {
    if (live.size() >= cap) {
        std::size_t worst = 0;
        float most = -1.0f;
        for (std::size_t i = 0; i < live.size(); ++i) {
            const float k = progress(live[i]);
            // Progress is a share of life, not seconds: 0.9 s of 1 s goes before 2 s of 4 s. On a
            // tie the later one goes.
            if (k >= most) {
                most = k;
                worst = i;
            }
        }
        // Filling the gap with the last element avoids shifting the rest, but does not keep `live`
        // in order of birth.
        live[worst] = live.back();
        live.pop_back();
    }
    live.push_back(particle);
}

}  // namespace quenlo::render::particles
