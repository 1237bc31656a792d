/*
 * Turns what the creature notices into eye, head, body, lean and lid values, one time step per
 * call. An update first settles on a single yaw and pitch, taken from a given point, a target, the
 * resting cycle or a random glance, in that order of preference. Springs then chase fractions of
 * that direction, so the eyes turn furthest and the body least. Blinks come last because a big
 * enough change of direction may set one off. Timers, springs and blink state persist between
 * calls, and the caller's random state advances with each draw, so the same sequence of calls is
 * needed to repeat a performance.
 */
#include "motion/look.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/body.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"
#include "motion/rest.hpp"

namespace quenlo::motion::look {

namespace {

// The reference point for distances to the target and for leaning. The angle calculation in update
// repeats its height 0.6 and forward offset 0.17 as plain numbers, so a change here must be made
// there too.
constexpr glm::vec3 eye_centre{0, 0.6f, 0.17f};

float limit(float value, float bound) {
    return base::clamp(value, -bound, bound);
}

}  // namespace

Gaze Look::update(const LookInput& input, std::uint64_t& random, float dt) {
    // The target must beat both its reference and a floor of 0.08. With a reference of 0.05, a
    // liveliness of 0.1 refills the interest to 2.5 seconds; with a reference of 0.3 it does not.
    if (input.has_target && input.liveliness > std::max(input.reference_liveliness, 0.08f)) {
        interest = 2.5f;
    } else {
        // Interest also drains while there is no target, so one that returns within the remaining
        // time is looked at again at once.
        interest = std::max(interest - dt, 0.0f);
    }

    bool looking = false;
    glm::vec3 point = input.target;
    // A given point wins outright, with no test of interest or distance.
    if (input.override_point) {
        looking = true;
        point = input.point;
    } else if (input.has_target) {
        // Once interest has run out, a target is still watched if it is within 0.9 m of the eyes
        // and its reference liveliness is at most 0.2.
        bool near = glm::length(input.target - eye_centre) <= 0.9f;
        looking = interest > 0 || (near && input.reference_liveliness <= 0.2f);
    }

    // Size in radians of this step's change of direction; it only feeds the chance of a blink
    // further down.
    float jump = 0;
    if (looking) {
        // The forward distance is kept at 0.12 or more, so a point beside or behind the eyes still
        // gives an angle short of 90 degrees. A point 0.12 to the side and level with the eye
        // plane gives a yaw of 45 degrees.
        float forward = std::max(point.z - 0.17f, 0.12f);
        float new_yaw = std::atan2(point.x, forward);
        float new_pitch = std::atan2(point.y - 0.6f, forward);
        float moved = glm::length(glm::vec2(new_yaw - yaw, new_pitch - pitch));
        if (moved > 0.02f)
            jump = moved;
        yaw = new_yaw;
        pitch = new_pitch;
        jitter_timer -= dt;
        if (jitter_timer <= 0) {
            float jx = 0.07f * draw(random) - 0.035f;
            float jy = 0.05f * draw(random) - 0.025f;
            jitter = {jx, jy};
            jitter_timer = 0.35f + 0.55f * draw(random);
        }
    } else if (input.rest_slot) {
        // The resting round's glance in force at this slot, not only at its
        // own: a rest that starts between two glances (after a gesture, a
        // look at the pointer) looks where the round does at once, so its
        // frames are the cycle's own and their kept pictures are shown.
        const rest::Glance& g = rest::glance_at(*input.rest_slot);
        const float moved = glm::length(glm::vec2(g.yaw - yaw, g.pitch - pitch));
        if (moved > 0.0f)
            jump = moved;
        yaw = g.yaw;
        pitch = g.pitch;
        jitter = glm::vec2(0);
    } else {
        // This timer runs only while nothing is watched and no resting slot is given, so a glance
        // interrupted by a target resumes with the time it had left.
        glance_timer -= dt;
        if (glance_timer <= 0) {
            bool small = draw(random) < 0.4f;
            // Both numbers are drawn before the ranges are chosen, so small and large glances use
            // up the same amount of the random sequence. For draws from 0 to 1, a small glance has
            // a yaw within 0.05 and a pitch from -0.04 to 0.06; a large one has a yaw within 0.45
            // and a pitch from -0.18 to 0.30.
            float r_yaw = draw(random);
            float r_pitch = draw(random);
            float new_yaw = small ? -0.05f + 0.1f * r_yaw : -0.45f + 0.9f * r_yaw;
            float new_pitch = small ? -0.04f + 0.1f * r_pitch : -0.18f + 0.48f * r_pitch;
            jump = glm::length(glm::vec2(new_yaw - yaw, new_pitch - pitch));
            yaw = new_yaw;
            pitch = new_pitch;
            jitter = glm::vec2(0);
            glance_timer = 1.5f + 2.5f * draw(random);
        }
    }

    // Converts radians to the eyes' own range: a yaw of 0.45 becomes 0.5, and anything from 0.54
    // up stays at 0.6. The jitter enters only here, so the head and body do not tremble with the
    // eyes.
    glm::vec2 eye_target{limit((yaw + jitter.x) / 0.9f, 0.6f),
                         limit((pitch + jitter.y) / 0.9f, 0.6f)};
    eyes.follow(eye_target, eye_target, glm::vec2(0), 1, dt, spring::max_step);
    head.frequency = input.slow_head ? 0.8f : 3.0f;
    // The head takes 0.4 of the yaw, so a glance of 0.45 turns it 0.18 radians, about 10 degrees,
    // and the 12 degree limit is met near a yaw of 0.52.
    glm::vec2 head_target{limit(0.4f * yaw, 12 * degree), limit(0.35f * pitch, 8 * degree)};
    head.follow(head_target, head_target, glm::vec2(0), 1, dt, spring::max_step);
    body.frequency = input.slow_head ? 0.4f : 1.2f;
    float body_target = limit(0.22f * yaw, 10 * degree);
    body.follow(body_target, body_target, 0, 1, dt, spring::max_step);
    // Falls from 1 at the eyes to 0 at 0.15 m away: at 0.075 m it is 0.5, which gives a lean of
    // 0.07. When nothing is watched the lean returns to 0, whatever the unused target position
    // holds.
    float closeness = std::max(1 - glm::length(point - eye_centre) / 0.15f, 0.0f);
    float lean_target = looking ? 0.14f * std::min(closeness, 1.0f) : 0.0f;
    lean.follow(lean_target, lean_target, 0, 1, dt, spring::max_step);

    looking_now = looking;
    // Returns before any blink draw, so resting leaves the random sequence and the blink timer
    // alone. The blink state is reset to open so that a blink cut short by rest does not carry on
    // afterwards.
    if (input.rest_slot) {
        // At rest the lids shut for the round's slots, one step each.
        blink_state = 2;
        blink_age = 0;
        const bool shut = std::ranges::find(rest::blinks, *input.rest_slot) != rest::blinks.end();
        return gaze_now(shut ? 1.0f : 0.0f);
    }
    bool open = blink_state == 2;
    // The draw comes last in the condition, so a random number is used up only when the jump is
    // large, the lids are open and nothing holds them.
    if (jump > 0.5f && open && !input.lids_held && draw(random) < 0.3f)
        blink_timer = 0;
    if (open) {
        blink_timer -= dt;
        // Keeps at least 0.6 seconds on the timer while the lids are held, so no blink follows
        // immediately on release.
        if (input.lids_held)
            blink_timer = std::max(blink_timer, 0.6f);
        if (blink_timer <= 0) {
            bool twice = draw(random) < 0.2f;
            // The wait is 2 to 6 seconds, doubled when sleepy, and counts down only while the lids
            // are open. The blink itself lasts 4 to 5 frames, or 6.4 to 8 when sleepy, converted
            // to seconds.
            blink_timer = (input.sleepy ? 2.0f : 1.0f) * (2 + 4 * draw(random));
            blink_length = (input.sleepy ? 1.6f : 1.0f) * (4 + draw(random)) / frame_rate;
            blink_age = 0;
            blink_state = twice ? 1 : 0;
        }
    } else {
        blink_age += dt;
        if (blink_age >= blink_length) {
            if (blink_state == 1) {
                // The second half of a double blink, after a short pause with the lids open.
                blink_state = 0;
                // A negative age is the pause between the two blinks: the lids stay open until it
                // climbs back to 0.
                blink_age = -0.06f;
                blink_length = (4 + draw(random)) / frame_rate;
            } else {
                blink_state = 2;
            }
        }
    }
    float lids = 0;
    if (blink_state != 2 && blink_age >= 0 && blink_length > 0) {
        float p = blink_age / blink_length;
        // Closing takes the first 40 percent of the blink and opening the other 60, so the lids
        // are halfway at 0.2 and again at 0.7, and fully shut at 0.4.
        float s = p < 0.4f ? p / 0.4f : 1 - (p - 0.4f) / 0.6f;
        lids = body::smoothstep(s);
    }
    return gaze_now(lids);
}

// Limits the spring values themselves, since limiting the targets alone does not bound what a
// spring holds on its way there. The lean is passed on without a limit.
Gaze Look::gaze_now(float lids) const {
    Gaze gaze;
    gaze.eyes = {limit(eyes.value.x, 0.6f), limit(eyes.value.y, 0.6f)};
    gaze.head = {limit(head.value.x, 12 * degree), limit(head.value.y, 8 * degree)};
    gaze.body = limit(body.value, 10 * degree);
    gaze.lean = lean.value;
    gaze.lids = lids;
    return gaze;
}

}  // namespace quenlo::motion::look
