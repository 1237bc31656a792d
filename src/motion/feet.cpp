/*
 * Turns the clip's foot position into a correction for one frame, and springs the body's shift
 * after the two feet. FootHold::advance first carries on a running step; otherwise flags and
 * height decide whether the foot is held at its floor anchor, let go or carried on. Its lambdas
 * all change the shared offset, which lasts into the next frame, and a hold that stretches too far
 * becomes a step through start_step. Lag::follow works apart from this, on the feet's x offsets.
 */
#include "motion/feet.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "base/clamp.hpp"
#include "motion/body.hpp"
#include "motion/maths.hpp"

namespace quenlo::motion::body {

namespace {

constexpr float step_time = 0.16f;
constexpr float settle_time = 0.2f;

float horizontal(glm::vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

void FootHold::start_step(glm::vec3 v) {
    step = Moving{v, 0};
    offset = v;
    planted.reset();
    slide_velocity = glm::vec3(0);
    sliding = false;
}

void FootHold::reset() {
    *this = FootHold{};
}

glm::vec3 FootHold::advance(glm::vec3 foot, std::uint32_t flags, float ground, float facing,
                            float position_x, float dt) {
    dt = std::max(dt, 0.0f);
    bool plant = (flags & PLANT) != 0;
    bool stopping = (flags & STOPPING) != 0;
    bool gallop = (flags & GALLOP) != 0;
    if (!gallop)
        settle.reset();

    if (step) {
        // A running step goes before all flags but GALLOP, which picks the arc. At 0.08 s half of
        // start is left and the foot is 0.022 up, or 0.03 in a gallop.
        step->time += dt;
        float u = step->time / step_time;
        u = std::isnan(u) ? 1.0f : base::clamp(u, 0.0f, 1.0f);
        offset = step->start * (1 - smoothstep(u));
        planted.reset();
        slide_velocity = glm::vec3(0);
        sliding = false;
        if (u >= 1)
            step.reset();
        float arc = gallop ? 0.03f : 0.022f;
        return offset + glm::vec3(0, arc * std::sin(pi * u), 0);
    }

    bool low = foot.y < ground + (gallop ? 0.02f : 0.012f);
    bool touching = foot.y < ground + 0.0015f;

    auto decay = [&](float tau) {
        slide_velocity = glm::vec3(0);
        sliding = false;
        offset *= std::exp(-dt / tau);
        // The fade alone only gets closer to zero; the snap lets a caller that tests for a nonzero
        // offset see the correction end.
        if (glm::length(offset) < 0.0001f)
            offset = glm::vec3(0);
        return offset;
    };
    auto do_settle = [&] {
        if (settle) {
            settle->time += dt;
        } else {
            settle = Moving{offset, 0};
        }
        float u = base::clamp(settle->time / settle_time, 0.0f, 1.0f);
        offset = settle->start * (1 - smoothstep(u));
        if (u >= 1)
            settle.reset();
        return offset;
    };
    auto check_release = [&] {
        if (glm::length(offset) > 0.018f)
            start_step(offset);
        return offset;
    };
    auto plant_or_hold = [&](float reach) {
        Anchor anchor;
        if (planted && planted->facing == facing) {
            anchor = *planted;
        } else if (pin && pin->facing == facing) {
            anchor = *pin;
        } else {
            // With facing 1 or -1, multiplying by it turns model x into floor x and back. With the
            // body at 2, facing -1 and foot.x 0.1, the anchor is 1.9; once the body is at 1.95,
            // wanted.x is -0.05.
            anchor = {position_x + facing * (foot.x + offset.x), foot.z + offset.z, facing};
        }
        glm::vec3 wanted{facing * (anchor.x - position_x) - foot.x, 0, anchor.z - foot.z};
        if (horizontal(wanted) > reach) {
            start_step(wanted);
            return wanted;
        }
        // Must run before offset is overwritten: the change per second is kept so that a lifted
        // walking foot can drift on at that speed.
        if (planted && planted->facing == facing && dt > 0) {
            slide_velocity = (wanted - offset) / dt;
            sliding = true;
        }
        planted = anchor;
        offset = wanted;
        settle.reset();
        return wanted;
    };

    // Once sliding is set, being low is not enough and the foot must touch, so a walking foot lets
    // go as soon as it rises 0.0015.
    bool hold = plant && (touching || (low && !sliding && (planted || replant)));
    if (!plant) {
        // Released.
        replant = false;
        planted.reset();
        if (!gallop)
            return low ? check_release() : decay(stopping ? 0.16f : 0.07f);
        if (low)
            return check_release();
        slide_velocity = glm::vec3(0);
        sliding = false;
        return do_settle();
    }
    if (hold) {
        float reach = gallop ? 0.15f : stopping ? 0.1f : 0.07f;
        replant = false;
        return plant_or_hold(reach);
    }
    // Lifted.
    replant = false;
    if (gallop) {
        if (low)
            return plant_or_hold(0.15f);
        planted.reset();
        slide_velocity = glm::vec3(0);
        sliding = false;
        return do_settle();
    }
    if (stopping) {
        if (low)
            return plant_or_hold(0.1f);
        planted.reset();
        return decay(0.16f);
    }
    planted.reset();
    if (!low)
        return decay(0.07f);
    offset += slide_velocity * dt;
    if (glm::length(offset) > 0.07f) {
        start_step(offset);
    }
    return offset;
}

float Lag::follow(float a, float b, float facing_now, bool grounded, bool jumped, float target,
                  float dt) {
    if (facing_now != facing) {
        offset = -offset;
        velocity = -velocity;
        facing = facing_now;
    }
    // hi is the lower end of the allowed range and lo the upper. Offsets 0.03 and 0.01 give -0.005
    // to 0.016; feet more than 0.041 apart leave no range, and the body goes straight to the
    // middle.
    float hi = std::max(a, b) - 0.035f;
    float lo = std::min(a, b) + 0.006f;
    bool span = hi <= lo;
    float goal = span ? base::clamp(target, hi, lo) : 0.5f * (hi + lo);
    float d = offset - goal;
    float s = velocity;
    float e = std::exp(-20 * std::max(dt, 0.0f));
    float t = std::max(dt, 0.0f);
    // Closed form of a critically damped spring, so a long dt cannot make it unstable. Both lines
    // need the old d and s.
    offset = goal + e * (d + t * (s + 20 * d));
    velocity = e * (s - 20 * t * (s + 20 * d));
    if (span) {
        float clamped = base::clamp(offset, hi - 0.02f, lo + 0.02f);
        if (clamped != offset) {
            offset = clamped;
            velocity = 0;
        }
    } else {
        offset = goal;
        velocity = 0;
    }
    if (!grounded || jumped || !std::isfinite(offset) || !std::isfinite(velocity)) {
        offset = 0;
        velocity = 0;
    }
    if (goal == 0 && std::fabs(velocity) < 0.001f && std::fabs(offset) < 0.00001f) {
        offset = 0;
        velocity = 0;
    }
    return offset;
}

}  // namespace quenlo::motion::body
