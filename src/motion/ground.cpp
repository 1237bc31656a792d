// The layers that deal with the floor: foot holds and the galloper's body
// lag (the galloper is the model with `gallop_drop`; the lag moves `root`),
// the spin in the screen plane (roll, tumble, dance, righting) and the
// support lift that keeps a turned creature resting on the floor.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/animator.hpp"
#include "motion/maths.hpp"

namespace quenlo::motion {

namespace {

using creature::scene::Scene;
namespace tag = director::tag;

float smooth(float x) {
    return body::smoothstep(x);
}

// 2π × round(a / 2π), halves away from zero.
float whole_turns(float a) {
    // An angle of 4 is 0.64 of a turn and gives 2π; 3 is 0.48 of a turn and gives 0.
    return 2 * pi * std::round(a / (2 * pi));
}

}  // namespace

// What the feet do this update, from the base and the clips playing.
struct FeetPlan {
    bool galloper = false;   // the model gallops
    bool walker = false;     // the model walks with planted feet
    bool steady = false;     // on the floor and not just jumped
    bool galloping = false;  // dropping into or settling a gallop
    bool gait = false;       // in the gallop's base
    bool plant = false;      // the feet hold the floor
    bool stopping = false;   // a walk stop plays
    float newest_weight = 0;
    float margin = 0;       // how near its rest height a foot counts as on the floor
    float feet_weight = 0;  // the feet layer's weight while grounded
};

// Each foot's place after the holds, and whether a hold placed it.
struct FootCorrections {
    std::array<std::optional<glm::vec3>, 2> corrected;
    std::array<bool, 2> marked{false, false};
    std::array<glm::vec3, 2> clip_foot{};
};

// Order matters. The swap comes before the holds, which compare their facing with the current one.
// The lag moves the root and rebuilds the world matrices that legs_carry reads, and the last
// world_into brings world_b in line with the changed legs.
void Animator::feet_layer(const Situation& s, float dt) {
    const FeetPlan plan = feet_plan(s);
    if (!plan.plant && !(plan.feet_weight > 0.0001f)) {
        feet_lifted(s, plan, dt);
        return;
    }
    if (plan.gait || plan.galloping)
        swap_feet_on_turn(s);
    FootCorrections feet = foot_corrections(s, plan, dt);
    if (plan.galloper)
        gallop_lag(s, plan, feet, dt);
    legs_carry(feet, plan.feet_weight);
    rig::world_into(pose_.local, model_.skeleton, pose_.world_b);
}

FeetPlan Animator::feet_plan(const Situation& s) const {
    const director::Base& b = memory_.director.current;
    FeetPlan plan;
    plan.galloper = model_.library.has(clips::gallop_drop);
    plan.walker = model_.library.has(clips::jog);
    plan.steady = s.grounded && !s.jumped;
    plan.newest_weight =
        memory_.mixer.base.empty() ? 0.0f : smooth(memory_.mixer.base.back().weight);
    // Implies gait. With Gallop as the base this ends once the newest clip's smoothed weight
    // reaches 0.98; gait then stays true, and foot_corrections goes on holding a foot whose
    // correction has not run out.
    plan.galloping =
        plan.galloper && plan.steady &&
        (b.tag == tag::GallopDrop || (b.tag == tag::Gallop && plan.newest_weight < 0.98f));
    plan.gait = plan.galloper && plan.steady && (b.tag == tag::Gallop || b.tag == tag::GallopDrop);
    float walking = 0;
    // Walk clips still fading out keep a walker's feet planted after the base has changed, until
    // their weights sum to 0.05 or less.
    for (meta::ClipId c : {clips::walk_waddle, clips::walk_start, clips::jog, clips::walk_stop,
                           clips::walk_stop_right, clips::walk_turn})
        walking += std::min(1.0f, eased(c));
    // Relies on the order of the tags: whatever lies from WalkStart to WalkStopRight counts as
    // walking, so a tag placed between them joins in.
    bool walk_base = b.tag == tag::Walk || (b.tag >= tag::WalkStart && b.tag <= tag::WalkStopRight);
    plan.plant = plan.steady && (plan.galloping || (plan.walker && (walk_base || walking > 0.05f)));
    // The same two numbers that mark a low foot in FootHold::advance; change them together.
    plan.margin = plan.galloper ? 0.02f : 0.012f;
    plan.feet_weight = s.grounded ? pose_.layers[3] : 0.0f;
    plan.stopping = b.tag == tag::WalkStop || b.tag == tag::WalkStopRight;
    return plan;
}

// Neither planted nor weighed: the holds are let go, a foot near the floor
// keeps a pin to plant again from, and the galloper's lag runs down.
void Animator::feet_lifted(const Situation& s, const FeetPlan& plan, float dt) {
    std::array<std::optional<JointIndex>, 2> foot_bones{model_.roles.foot_l, model_.roles.foot_r};
    for (std::size_t i = 0; i < 2; ++i) {
        // The reset also wipes pin and replant, so both must be set after it. replant lets a low
        // foot be held again before it touches, and the pin is the floor spot it is then held at
        // if the facing is unchanged.
        memory_.feet[i].reset();
        if ((plan.galloper || plan.walker) && foot_bones[i] &&
            *foot_bones[i] < pose_.world_b.size()) {
            memory_.feet[i].replant = true;
            glm::vec3 foot{pose_.world_b[*foot_bones[i]][3]};
            if (foot.y < rest_height(*foot_bones[i]) + plan.margin && plan.steady)
                memory_.feet[i].pin =
                    body::Anchor{s.position.x + s.facing * foot.x, foot.z, s.facing};
        }
    }
    if (plan.galloper) {
        // With no offsets and target 0 the goal is 0, so on the floor the spring brings the
        // leftover lag to nothing over the next frames.
        float lag_now = memory_.lag.follow(0, 0, s.facing, s.grounded, s.jumped, 0, dt);
        if (lag_now != 0 && model_.roles.root && *model_.roles.root < pose_.local.size()) {
            pose_.local[*model_.roles.root].translation.x += lag_now;
            rig::world_into(pose_.local, model_.skeleton, pose_.world_b);
        }
    }
}

float Animator::rest_height(JointIndex joint) const {
    return model_.rig.rest_world[joint][3].y;
}

// Turning round while galloping swaps the feet.
void Animator::swap_feet_on_turn(const Situation& s) {
    // Tells which way the creature faced when the foot was held: from the anchor, or from the last
    // floor mark while it steps. A foot in neither state has no say in whether a turn happened.
    auto remembered = [&](const body::FootHold& f) -> std::optional<float> {
        if (f.planted)
            return f.planted->facing;
        if (f.last && f.step)
            return f.last->facing;
        return std::nullopt;
    };
    auto a = remembered(memory_.feet[0]), c = remembered(memory_.feet[1]);
    if (!((a && *a != s.facing) || (c && *c != s.facing)))
        return;
    // Mirroring the model puts each foot where the other one was, so the holds change places.
    // Anchors, pins and marks store floor x and keep it; offsets and the starts of settle and step
    // are in model x, which flips sign with the facing.
    std::swap(memory_.feet[0], memory_.feet[1]);
    for (auto& f : memory_.feet) {
        if (f.planted)
            f.planted->facing = s.facing;
        if (f.pin)
            f.pin->facing = s.facing;
        if (f.last)
            f.last->facing = s.facing;
        f.offset.x = -f.offset.x;
        if (f.settle)
            f.settle->start.x = -f.settle->start.x;
        if (f.step)
            f.step->start.x = -f.step->start.x;
        f.slide_velocity = glm::vec3(0);
        f.sliding = false;
    }
}

// Each foot's hold advanced from where the clip puts it, lifted a little
// when it moves fast, and pinned where it rests on the floor.
FootCorrections Animator::foot_corrections(const Situation& s, const FeetPlan& plan, float dt) {
    std::array<std::optional<JointIndex>, 2> legs{model_.roles.leg_l, model_.roles.leg_r};
    std::array<std::optional<JointIndex>, 2> foot_bones{model_.roles.foot_l, model_.roles.foot_r};
    FootCorrections feet;
    std::uint32_t flags_base = plan.stopping ? body::STOPPING : 0u;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!legs[i] || !foot_bones[i] || *foot_bones[i] >= pose_.world_b.size() ||
            *foot_bones[i] >= pose_.local.size())
            continue;
        body::FootHold& f = memory_.feet[i];
        glm::vec3 foot{pose_.world_b[*foot_bones[i]][3]};
        feet.clip_foot[i] = foot;
        float rest = rest_height(*foot_bones[i]);
        float floor_y = std::max(foot.y, rest - 0.004f);
        // The plan may stop planting while a correction still runs; such a foot goes on through
        // advance until its offset, step, settle and lift have all run out.
        bool active = glm::length(f.offset) > 0 || f.step || f.settle || f.lift >= 0.0001f;
        bool held_over = plan.gait && active;
        if (!plan.plant && !active) {
            f.planted.reset();
            f.last.reset();
            f.replant = true;
            feet.corrected[i] = glm::vec3(foot.x, floor_y, foot.z);
            continue;
        }
        std::uint32_t flags = flags_base;
        if (plan.plant || held_over)
            flags |= body::PLANT;
        if (plan.galloping || held_over)
            flags |= body::GALLOP;
        glm::vec3 o = f.advance(foot, flags, rest, s.facing, s.position.x, dt);
        glm::vec3 out;
        out.x = foot.x + o.x;
        float floor_x = s.position.x + s.facing * out.x;
        // The value the formula below gives for a foot at rest, (0 - 0.1) × 0.06. A foot moving
        // 0.4 a second over the floor gives 0.018, and from 0.5 on the clamp holds it at 0.024.
        float speed_lift = -0.006f;
        if (dt > 0 && f.last && f.last->facing == s.facing && !s.jumped)
            speed_lift = (std::fabs(floor_x - f.last->x) / dt - 0.1f) * 0.06f;
        f.last = body::FloorMark{floor_x, s.facing};
        float y = floor_y + o.y;
        float lift_target = 0;
        if (plan.newest_weight < 0.98f && y < rest + 0.024f + 0.012f)
            lift_target = base::clamp(speed_lift, 0.0f, 0.024f);
        // Eases with a time constant of 0.035 s whatever the frame rate. The targets lie in
        // 0..0.024, so the lift does not go negative and the max below keeps the foot at or above
        // its rest height.
        if (dt > 0)
            f.lift += (1 - std::exp(-dt / 0.035f)) * (lift_target - f.lift);
        out.y = std::max(rest + f.lift, y);
        out.z = foot.z + o.z;
        feet.corrected[i] = out;
        feet.marked[i] = true;
        // Renewed each frame near the floor, so that a new hold starts from the last spot there,
        // and cleared once the foot rises so that no hold starts from an old place.
        if ((plan.galloper || plan.walker) && out.y < rest + plan.margin && plan.steady)
            f.pin = body::Anchor{floor_x, out.z, s.facing};
        else
            f.pin.reset();
    }
    return feet;
}

// The galloper's feet stay together (the one that strayed further steps
// back), and its body lags behind them.
void Animator::gallop_lag(const Situation& s, const FeetPlan& plan, FootCorrections& feet,
                          float dt) {
    std::array<std::optional<JointIndex>, 2> foot_bones{model_.roles.foot_l, model_.roles.foot_r};
    // 0.041 is 0.035 + 0.006, the widest spread that still leaves Lag::follow a range. If both
    // strayed equally far, foot 0 steps.
    if (std::fabs(memory_.feet[0].offset.x - memory_.feet[1].offset.x) > 0.041f) {
        std::size_t i =
            std::fabs(memory_.feet[1].offset.x) > std::fabs(memory_.feet[0].offset.x) ? 1 : 0;
        body::FootHold& f = memory_.feet[i];
        bool stepping_now = f.planted || (f.step && f.step->time == 0);
        if (stepping_now && feet.marked[i] && foot_bones[i]) {
            // What the floor limit and the lift added to the height. It is put back after the
            // second advance, which knows of neither. start_step sets the time to 0 again, so dt
            // is counted once for the step.
            float kept = feet.corrected[i]->y - (feet.clip_foot[i].y + f.offset.y);
            f.start_step(f.offset);
            std::uint32_t flags_base = plan.stopping ? body::STOPPING : 0u;
            std::uint32_t flags = flags_base | body::PLANT | body::GALLOP;
            glm::vec3 o = f.advance(feet.clip_foot[i], flags, rest_height(*foot_bones[i]), s.facing,
                                    s.position.x, dt);
            glm::vec3 out = feet.clip_foot[i] + o;
            out.y += kept;
            feet.corrected[i] = out;
        }
    }
    float target = plan.galloping || plan.gait
                       ? 0.5f * (memory_.feet[0].offset.x + memory_.feet[1].offset.x)
                       : 0.0f;
    float lag_now = memory_.lag.follow(memory_.feet[0].offset.x, memory_.feet[1].offset.x, s.facing,
                                       s.grounded, s.jumped, target, dt);
    if (lag_now != 0 && model_.roles.root && *model_.roles.root < pose_.local.size()) {
        pose_.local[*model_.roles.root].translation.x += lag_now;
        rig::world_into(pose_.local, model_.skeleton, pose_.world_b);
    }
}

// The legs carry the corrections: in full where a hold placed the foot,
// else by the feet layer's weight.
void Animator::legs_carry(const FootCorrections& feet, float feet_weight) {
    std::array<std::optional<JointIndex>, 2> legs{model_.roles.leg_l, model_.roles.leg_r};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!feet.corrected[i] || !legs[i] || *legs[i] >= pose_.world_b.size() ||
            *legs[i] >= pose_.local.size())
            continue;
        auto parent = model_.skeleton.joints[*legs[i]].parent;
        if (!parent || *parent >= pose_.world_b.size())
            continue;
        // The correction is a move in model space: it is applied to the leg's world matrix, and
        // the parent's inverse then turns the result into a local transform.
        glm::mat4 moved = glm::translate(glm::mat4(1), *feet.corrected[i] - feet.clip_foot[i]) *
                          pose_.world_b[*legs[i]];
        Transform wanted = Transform::from_matrix(glm::inverse(pose_.world_b[*parent]) * moved);
        Transform blended =
            Transform::blend(pose_.local[*legs[i]], wanted, feet.marked[i] ? 1.0f : feet_weight);
        glm::quat r = blended.rotation;
        // A parent matrix without an inverse or a rotation near zero would spread bad numbers to
        // the joints below, so the leg then keeps the pose it had.
        bool sound = finite(blended.translation) && finite(blended.scale) && finite(r.x) &&
                     finite(r.y) && finite(r.z) && finite(r.w) && glm::dot(r, r) > 1e-8f;
        if (sound)
            pose_.local[*legs[i]] = blended;
    }
}

float Animator::spin_support(float angle) const {
    float p = pivot();
    float support = model_.meta.rigid ? model_.outline.support_tucked(angle, p, 0)
                                      : model_.outline.support(angle, p);
    if (model_.roles.antenna[2] && model_.roles.antenna[3] && model_.roles.antenna_loop &&
        *model_.roles.antenna_loop < model_.rig.rest_world.size()) {
        const auto& rw = model_.rig.rest_world;
        std::array<glm::vec3, 4> points{
            glm::vec3(rw[*model_.roles.antenna[2]][3]), glm::vec3(rw[*model_.roles.antenna[3]][3]),
            glm::vec3(rw[*model_.roles.antenna_loop][3]),
            glm::vec3(rw[*model_.roles.antenna_loop] * glm::vec4(model_.antenna_tip, 1))};
        for (glm::vec3 q : points) {
            // Height of the point after turning about (0, p). At angle π with p 0.3, a point at
            // (0, 0.8) lands at -0.2 and asks for 0.22 of lift, which keeps it 0.02 above the
            // floor.
            float y = p + q.x * std::sin(angle) + (q.y - p) * std::cos(angle);
            support = std::max(support, 0.02f - y);
        }
    }
    return support;
}

void Animator::spin_layer(const Scene& scene, const Situation& s, float dt) {
    Spin& sp = memory_.spin_state;
    const director::Base& b = memory_.director.current;
    if (b.tag == tag::Roll) {
        sp.tumbling = false;
        sp.righting = false;
        // Rolling without slipping: 0.6 a second towards +x on a radius of 0.3 turns at -2 radians
        // a second.
        sp.rate = -s.scene_velocity.x / model_.meta.roll_radius;
        sp.angle += sp.rate * dt;
    } else if (!s.airborne && memory_.dance.angle != 0 && s.grounded) {
        sp.tumbling = false;
        sp.righting = false;
        sp.rate = dt > 0 ? (memory_.dance.angle - sp.angle) / dt : 0;
        sp.angle = memory_.dance.angle;
    } else if (s.airborne && b.tag == tag::Tumble) {
        if (!sp.tumbling && std::fabs(sp.angle) < 0.001f) {
            sp.thrown = glm::length(s.velocity) > 3 ? base::clamp(-s.velocity.x, -9.0f, 9.0f) : 0;
            sp.tumbling = true;
            sp.righting = false;
            sp.landing.reset();
        }
        sp.tumbling = true;
        if (sp.thrown != 0) {
            float v = s.scene_velocity.y, h = s.position.y;
            float t = director::time_to_land(h, v);
            if (t > 0.08f) {
                if (!sp.landing) {
                    // Picks whole turns so that it lands upright. Thrown at -5 with 0.8 s left, -4
                    // radians rounds to -2π and the rate becomes -7.85. Thrown at 2 with 1 s left,
                    // 2 radians rounds to 0 but is over 1.2, so it is raised to one full turn.
                    float aim = whole_turns(sp.thrown * t);
                    if (aim == 0 && std::fabs(sp.thrown * t) > 1.2f && 2 * pi / t < 16)
                        aim = std::copysign(2 * pi, sp.thrown);
                    sp.landing = aim;
                }
                // The target stays fixed while the rate is worked out again from the time left. In
                // the last 0.08 s the division would blow small errors up, so the thrown rate is
                // used instead.
                sp.rate = (*sp.landing - sp.angle) / t;
            } else {
                sp.rate = sp.thrown;
            }
            sp.angle += sp.rate * dt;
        }
    } else if (sp.angle == 0) {
        sp.tumbling = false;
        sp.thrown = 0;
        sp.rate = 0;
    } else {
        if (!sp.righting) {
            // Chosen once, so the spring keeps one goal. From 5 radians the nearest whole turn is
            // 2π, and the spring brings the remaining -1.28 to 0, turning onwards instead of back.
            sp.whole = whole_turns(sp.angle);
            memory_.springs.spin_return.value = sp.angle - sp.whole;
            memory_.springs.spin_return.velocity = sp.rate / 4;
            sp.righting = true;
        }
        memory_.springs.spin_return.follow(0.0f, 0.0f, 0.0f, 1, dt, spring::max_step);
        sp.angle = sp.whole + memory_.springs.spin_return.value;
        sp.rate = 0;
        if (std::fabs(memory_.springs.spin_return.value) < 0.001f &&
            std::fabs(memory_.springs.spin_return.velocity) < 0.01f) {
            // A whole number of turns looks the same as 0, so the jump does not show, and the
            // resting branch above tests for exactly 0.
            sp.angle = 0;
            sp.righting = false;
            sp.tumbling = false;
            sp.thrown = 0;
        }
    }
    if (!finite(sp.angle)) {
        sp.angle = 0;
        sp.rate = 0;
    }

    // Support lift.
    float extra = finite(scene.yaw) ? scene.yaw : 0.0f;
    const DanceRecord& rec = memory_.dance.record;
    if (extra == 0 && rec.valid && s.grounded) {
        float land = body::spin_land(rec.window);
        float d = std::max(land - rec.window.start, 0.001f);
        float facing = rec.facing;
        auto angle_at = [&](float t) {
            return -2 * pi * facing * body::dance_turns(rec.window, t);
        };
        // One number for bar and facing: bar 3 gives 7 for a positive facing and 6 otherwise. A
        // plan takes 49 support samples, so it is made once per key and reused.
        float key = rec.bar * 2 + (facing > 0 ? 1.0f : 0.0f);
        if (!sp.hop || sp.hop->key != key) {
            HopPlan plan;
            plan.key = key;
            plan.start_support = spin_support(angle_at(rec.window.start));
            plan.end_support = spin_support(angle_at(rec.window.start + d));
            float hop = 0.05f;
            // Finds the hop whose arc clears the needed support by 0.03 × p at each sample. Midway
            // p is 1: with 0.2 needed and 0.1 on the straight line, the hop is 0.13. k leaves out
            // 0 and 48, where p is 0 and the division fails. The cap of 0.6 goes before the
            // clearance.
            for (int k = 1; k <= 47; ++k) {
                float f = static_cast<float>(k) / 48;
                float p = 4 * f * (1 - f);
                float v = (spin_support(angle_at(rec.window.start + f * d)) + 0.03f * p -
                           (plan.start_support + f * (plan.end_support - plan.start_support))) /
                          p;
                if (finite(v))
                    hop = std::max(hop, v);
            }
            plan.hop = std::min(hop, 0.6f);
            sp.hop = plan;
        }
        float q = base::clamp((rec.beat - rec.window.start) / d, 0.0f, 1.0f);
        sp.support_lift = sp.hop->start_support +
                          (sp.hop->end_support - sp.hop->start_support) * q +
                          4 * sp.hop->hop * q * (1 - q);
    } else {
        sp.hop.reset();
        float a = sp.angle + extra;
        sp.support_lift = 0;
        if (std::fabs(a) > 0.0001f && s.grounded) {
            if (model_.meta.rigid) {
                // The lift fades out as roll_start comes in, and r is held to w so that the ratio
                // stays within 0..1. With roll_start at 0.5 and roll_loop at 0.25, half the
                // support at ratio 0.5 is used.
                float w = base::clamp(1 - eased(clips::roll_start), 0.0f, 1.0f);
                float r = base::clamp(eased(clips::roll_loop), 0.0f, w);
                sp.support_lift =
                    w * model_.outline.support_tucked(a, pivot(), r / std::max(w, 0.0001f));
            } else {
                sp.support_lift = model_.outline.support(a, pivot());
            }
        }
    }
    if (!finite(sp.support_lift))
        sp.support_lift = 0;
    if (b.tag == tag::Roll) {
        // Wraps the angle to (-π, π], so 4 becomes -2.28 and a long roll leaves no pile of turns
        // behind. A tumble is not wrapped, as its landing angle counts whole turns.
        float a = std::fmod(sp.angle, 2 * pi);
        if (a < 0)
            a += 2 * pi;
        if (a > pi)
            a -= 2 * pi;
        sp.angle = a;
    }
}

}  // namespace quenlo::motion
