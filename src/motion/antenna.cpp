// The antenna: four points along the stem follow the clip's pose through
// damped springs under a steady downward pull, are pushed by a pointer
// sweeping past the loop, stay above the floor, at their segment lengths and
// near the clip's depth; the bones are then turned toward them.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/animator.hpp"
#include "motion/arms.hpp"
#include "motion/maths.hpp"
#include "motion/rest.hpp"

namespace quenlo::motion {

namespace {

// Size of the steady downward acceleration. The spring steps apply it and the restart works out
// the matching sag from it, so both have to use the same number.
constexpr float pull = 3.3910038f;
// Least heights above the creature's position, in the order of antenna_targets: the third and
// fourth stem joints, the loop joint and the tip.
constexpr std::array<float, 4> clearance{0.015f, 0.015f, 0.052f, 0.052f};

// q and -q are the same rotation, so the sign is flipped to make w positive and the result is the
// shorter way round, from 0 to pi. With w = 0.866 and a vector part of length 0.5 it is twice 30°,
// or 60°.
float angle_of(glm::quat q) {
    if (q.w < 0)
        q = -q;
    return 2 * std::atan2(glm::length(glm::vec3(q.x, q.y, q.z)), q.w);
}

// q with its angle limited to `most` radians.
glm::quat limited(glm::quat q, float most) {
    if (q.w < 0)
        q = -q;
    float angle = angle_of(q);
    if (!(angle > most) && std::isfinite(angle))
        return q;
    glm::vec3 axis{q.x, q.y, q.z};
    float len = glm::length(axis);
    // Without a vector part there is no axis to divide by, so the result is no rotation.
    if (len < 1e-12f)
        return {1, 0, 0, 0};
    return glm::angleAxis(most, axis / len);
}

// The antenna's joints: the stem's four and the loop.
using Bones = std::array<JointIndex, 5>;

// The points the springs reach, kept at their segment lengths from the
// anchor, above their floors and near the clip's depth.
std::array<glm::vec3, 5> chain(glm::vec3 anchor, const std::array<glm::vec3, 4>& targets,
                               const std::array<spring::Spring<glm::vec3>, 4>& springs,
                               const std::array<float, 4>& floors) {
    std::array<glm::vec3, 5> q{};
    q[0] = anchor;
    std::array<float, 4> lengths{};
    // Each segment is as long as the clip's own and starts at the point just placed, so a
    // correction to one point carries on to those after it. The spring gives only the direction;
    // when it sits on the previous point, the clip's own segment is used instead.
    for (std::size_t k = 0; k < 4; ++k) {
        glm::vec3 before = k == 0 ? anchor : targets[k - 1];
        float l = glm::length(targets[k] - before);
        lengths[k] = l;
        glm::vec3 to = springs[k].value - q[k];
        if (l > 0.000001f && glm::length(to) > 0.000001f)
            q[k + 1] = q[k] + l * (to / glm::length(to));
        else
            q[k + 1] = q[k] + (targets[k] - before);
        float floor = floors[k];
        // A point below its floor is put on it, and its sideways reach is chosen to keep the
        // segment's length. With a length of 0.10 and the previous point 0.06 above the floor, the
        // reach is the root of 0.0100 - 0.0036, or 0.08. A segment pointing straight down has no
        // sideways direction and goes along +x.
        if (q[k + 1].y < floor) {
            float rise = std::max(0.0f, q[k].y - floor);
            float rr = std::sqrt(std::max(0.0f, l * l - rise * rise));
            glm::vec2 dir{q[k + 1].x - q[k].x, q[k + 1].z - q[k].z};
            float len = glm::length(dir);
            dir = len > 0.000001f ? dir / len : glm::vec2(1, 0);
            q[k + 1] = {q[k].x + rr * dir.x, floor, q[k].z + rr * dir.y};
        }
    }
    // Depth may stray from the clip's by a quarter of the segment: a target at 0.02 with a length
    // of 0.10 allows -0.005 to 0.045. Only z changes, so the floor heights hold, and aim_antenna
    // reads just directions, so no bone is stretched by it.
    for (std::size_t k = 0; k < 4; ++k)
        q[k + 1].z = base::clamp(q[k + 1].z, targets[k].z - 0.25f * lengths[k],
                                 targets[k].z + 0.25f * lengths[k]);
    return q;
}

}  // namespace

// Between the model's frame and the scene's: mirrored by the facing, turned
// by the spin about the pivot, and placed at the creature's position.
struct SceneFrame {
    float pivot = 0;
    float cos_angle = 1, sin_angle = 0;
    float facing = 1;
    glm::vec3 base{0};

    glm::vec3 to_scene(glm::vec3 x) const {
        glm::vec3 v{facing * x.x, x.y - pivot, x.z};
        return base +
               glm::vec3(cos_angle * v.x - sin_angle * v.y, sin_angle * v.x + cos_angle * v.y, v.z);
    }
    // Undoes to_scene in reverse order: base, turn, pivot, mirror. Multiplying by facing a second
    // time cancels the mirror only while facing is 1 or -1.
    glm::vec3 to_model(glm::vec3 q) const {
        glm::vec3 v = q - base;
        glm::vec3 back{cos_angle * v.x + sin_angle * v.y, -sin_angle * v.x + cos_angle * v.y, v.z};
        return glm::vec3(facing * back.x, back.y + pivot, back.z);
    }
};

void Animator::antenna_layer(const Situation& s, float dt) {
    const auto& r = model_.roles;
    if (!r.antenna[0] || !r.antenna[1] || !r.antenna[2] || !r.antenna[3] || !r.antenna_loop)
        return;
    Bones bones{*r.antenna[0], *r.antenna[1], *r.antenna[2], *r.antenna[3], *r.antenna_loop};
    // joint_origin, antenna_targets and aim_antenna index these arrays without checks of their own
    // for the five bones, so this test has to come before them.
    for (JointIndex j : bones) {
        if (j >= pose_.world_b.size() || j >= pose_.local.size())
            return;
    }
    const float p = pivot();
    const float angle = memory_.spin_state.angle + s.yaw;
    // to_scene subtracts the pivot before turning, so the base adds it back: with no turn, lift or
    // offset, and facing 1, a point maps to itself.
    const SceneFrame frame{p,
                           std::cos(angle),
                           std::sin(angle),
                           s.facing,
                           {s.position.x, p + memory_.spin_state.support_lift + s.position.y, 0}};

    // The chain starts at the second stem joint. The first one is never turned here and keeps the
    // pose it came with.
    const glm::vec3 anchor = frame.to_scene(joint_origin(bones[1]));
    const std::array<glm::vec3, 4> targets = antenna_targets(bones, frame);
    for (std::size_t k = 0; k < 4; ++k)
        memory_.antenna.floors[k] = s.position.y + clearance[k];
    antenna_springs(s, joint_origin(bones[4]), anchor, targets, dt);
    const auto q = chain(anchor, targets, memory_.springs.antenna, memory_.antenna.floors);
    aim_antenna(bones, q, frame);

    // The antenna's share of the support lift.
    if (s.grounded) {
        // Measured again because aim_antenna has just moved the bones. The largest shortfall
        // counts: a tip at 0.030 that needs 0.052 asks for 0.022 more. The sum is kept in the spin
        // state, so a value that is not finite must not get in.
        const std::array<glm::vec3, 4> now = antenna_targets(bones, frame);
        float lift = 0;
        for (std::size_t k = 0; k < 4; ++k)
            lift = std::max(lift, s.position.y + clearance[k] - now[k].y);
        if (finite(lift))
            memory_.spin_state.support_lift += lift;
    }
}

glm::vec3 Animator::joint_origin(JointIndex joint) const {
    return glm::vec3(pose_.world_b[joint][3]);
}

std::array<glm::vec3, 4> Animator::antenna_targets(const Bones& bones,
                                                   const SceneFrame& frame) const {
    // The stored tip is in the loop bone's space, so the bone's current matrix carries it along
    // with every turn of the loop.
    const glm::vec3 tip{pose_.world_b[bones[4]] * glm::vec4(model_.antenna_tip, 1)};
    return {frame.to_scene(joint_origin(bones[2])), frame.to_scene(joint_origin(bones[3])),
            frame.to_scene(joint_origin(bones[4])), frame.to_scene(tip)};
}

// The springs follow the clip's points under the steady pull and a pointer
// sweeping past the loop, and stay above their floors; they start again at
// the targets on the first update or when they broke.
void Animator::antenna_springs(const Situation& s, glm::vec3 loop, glm::vec3 anchor,
                               const std::array<glm::vec3, 4>& targets, float dt) {
    glm::vec3 gravity{0, -pull, 0};
    if (s.pointer_known) {
        float d = glm::length(glm::vec2(s.pointer.x - loop.x, s.pointer.y - loop.y));
        if (d < 0.4f) {
            // The push fades evenly with distance: the pointer's velocity counts 7.5 times at 0.1
            // from the loop and not at all at 0.4.
            glm::vec2 push = memory_.going.pointer_velocity * 10.0f * (1 - d / 0.4f);
            gravity.x += push.x;
            gravity.y += push.y;
        }
    }
    float damping = memory_.toys.antenna_focus ? 3.0f : memory_.rest.on ? rest::damping : 1.0f;

    auto restart = [&] {
        for (std::size_t k = 0; k < 4; ++k) {
            float w = 2 * std::numbers::pi_v<float> * memory_.springs.antenna[k].frequency;
            // A spring under a steady pull settles pull / w² below its target, so starting there
            // avoids a visible drop. At a frequency of 2, w is about 12.57 and the sag about
            // 0.021.
            memory_.springs.antenna[k].value = targets[k] - glm::vec3(0, pull / (w * w), 0);
            memory_.springs.antenna[k].velocity = glm::vec3(0);
        }
        memory_.antenna.previous_anchor = anchor;
        memory_.antenna.previous_targets = targets;
        memory_.antenna.started = true;
    };
    bool sound =
        finite(anchor) && std::ranges::all_of(targets, [](glm::vec3 t) { return finite(t); });
    if (!memory_.antenna.started || !sound) {
        restart();
        return;
    }
    int n = spring::substeps(dt, spring::max_step);
    float h = dt / static_cast<float>(n);
    for (std::size_t k = 0; k < 4; ++k) {
        auto& sp = memory_.springs.antenna[k];
        for (int i = 1; i <= n; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(n);
            // The target moves evenly from the last update's place to this one's, so a fast move
            // does not hit the spring as one jump. With four substeps they aim at 25, 50, 75 and
            // 100 percent of the way.
            glm::vec3 target = memory_.antenna.previous_targets[k] +
                               (targets[k] - memory_.antenna.previous_targets[k]) * f;
            sp.step(target, gravity, damping, h);
            // On the floor the downward speed is dropped but an upward one is kept, so the point
            // can lift off again. The slowing along x goes by time, not by the number of substeps:
            // a step of 1/120 s keeps about 90 percent.
            if (sp.value.y < memory_.antenna.floors[k]) {
                sp.value.y = memory_.antenna.floors[k];
                sp.velocity.y = std::max(sp.velocity.y, 0.0f);
                sp.velocity.x *= std::exp(-12 * h);
            }
        }
    }
    memory_.antenna.previous_anchor = anchor;
    memory_.antenna.previous_targets = targets;
    // A value that is not finite would feed into each later step and never recover, so one broken
    // spring restarts all four.
    bool broken =
        std::ranges::any_of(memory_.springs.antenna, [](const spring::Spring<glm::vec3>& sp) {
            return !finite(sp.value) || !finite(sp.velocity);
        });
    if (broken)
        restart();
}

// Turns each bone of the antenna toward the next point of the chain, by the
// second layer's weight (less while hanging from the top).
void Animator::aim_antenna(const Bones& bones, const std::array<glm::vec3, 5>& q,
                           const SceneFrame& frame) {
    // The weight is at least 0.35 before the hang is taken off: a layer at 0.1 still counts as
    // 0.35, and half a hang halves that. In a full hang nothing is turned and the clip's pose
    // stays.
    float w = std::max(std::isnan(pose_.layers[1]) ? 0.35f : pose_.layers[1], 0.35f);
    float hang = std::min(1.0f, eased(clips::hang_top_loop));
    w *= 1 - (std::isnan(hang) ? 0.0f : hang);
    w = std::min(w, 1.0f);
    if (w <= 0.0001f)
        return;
    // Runs from the base outwards, because each bone is placed from its parent's world matrix,
    // which the previous round may have just changed.
    for (std::size_t i = 1; i < 5; ++i) {
        JointIndex j = bones[i];
        auto parent = model_.skeleton.joints[j].parent;
        bool simulated = j >= model_.rig.simulated.size() || model_.rig.simulated[j];
        if (!parent || *parent >= pose_.world_b.size() || !simulated)
            continue;
        glm::mat4 m = pose_.world_b[*parent] * pose_.local[j].matrix();
        glm::vec3 o{m[3]};
        // The bone's present direction runs to the next bone's origin, which takes that bone to be
        // a direct child; the loop, being last, uses the tip.
        glm::vec3 child = i < 4 ? glm::vec3(m * glm::vec4(pose_.local[bones[i + 1]].translation, 1))
                                : glm::vec3(m * glm::vec4(model_.antenna_tip, 1));
        glm::vec3 u = arms::normalise(child - o);
        glm::vec3 v = arms::normalise(frame.to_model(q[i]) - o);
        Transform next = pose_.local[j];
        if (glm::length(u) > 0 && glm::length(v) > 0) {
            // The turn is cut to 60° first and weighted after: a bone 90° off with a weight of 0.5
            // turns by 30°.
            glm::quat turn = limited(arms::shortest_arc(u, v), 1.0471976f);
            float a = angle_of(turn);
            if (a >= 0.0000001f) {
                glm::vec3 axis{turn.x, turn.y, turn.z};
                turn = glm::angleAxis(a * w, axis / glm::length(axis));
                glm::quat parent_rot = body::rot_of(pose_.world_b[*parent]);
                // The turn is in model space, so it goes to the left of the world rotation; taking
                // off the parent's rotation then gives the local one that is stored.
                glm::quat world_rot = turn * body::rot_of(m);
                next.rotation = normalised(glm::conjugate(parent_rot) * world_rot);
            }
        }
        if (i == 4) {
            // The loop swings at most 20° and keeps its twist.
            glm::quat rel = next.rotation;
            // Splits the loop's local rotation into a twist about its y axis and a swing, and
            // limits only the swing: 30° of swing with 10° of twist becomes 20° with 10°. When y
            // and w both vanish the twist is undefined, so the whole rotation is limited.
            float yw = rel.y * rel.y + rel.w * rel.w;
            if (yw < 1e-10f) {
                rel = limited(rel, 0.34906585f);
            } else {
                glm::quat twist = glm::normalize(glm::quat(rel.w, 0, rel.y, 0));
                glm::quat swing = rel * glm::conjugate(twist);
                rel = limited(swing, 0.34906585f) * twist;
            }
            next.rotation = normalised(rel);
        }
        glm::quat nr = next.rotation;
        // A rotation that is not finite is dropped and the bone keeps its earlier local pose. The
        // world matrix is rebuilt either way, for the next bone and for the lift measured
        // afterwards.
        if (finite(nr.x) && finite(nr.y) && finite(nr.z) && finite(nr.w))
            pose_.local[j] = next;
        pose_.world_b[j] = pose_.world_b[*parent] * pose_.local[j].matrix();
    }
}

}  // namespace quenlo::motion
