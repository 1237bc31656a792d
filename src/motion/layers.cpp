// The procedural body layers no clip plays: breathing, idle sway, drowsy
// slump, petting lean, short gestures, squash and stretch, the gaze carried
// by head and eyes, the follower springs, the lean toward the light and the
// tail; then the poke reach of the left arm. The eyes take no yaw of their
// own from the gaze: they turn by 0.35 of its eye offset across.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/animator.hpp"
#include "motion/arms.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"

namespace quenlo::motion {

namespace {

using creature::scene::Scene;
using creature::scene::State;
namespace tag = director::tag;
using director::Mood;

float smooth(float x) {
    return body::smoothstep(x);
}

glm::quat turn(glm::vec3 axis, float angle) {
    return glm::angleAxis(angle, axis);
}

constexpr glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// The squash multiplier of a facing turn at time t.
float turn_keys(float t) {
    // Pairs of time in seconds and height factor, in rising order of time, which the search below
    // relies on. The first and last factors are 1, so a turn starts and ends without a jump.
    constexpr std::array<std::pair<float, float>, 7> keys{{{0, 1.0f},
                                                           {0.1f, 0.94f},
                                                           {0.2f, 1.04f},
                                                           {0.27f, 1.02f},
                                                           {0.34f, 0.99f},
                                                           {0.38f, 0.97f},
                                                           {0.47f, 1.0f}}};
    if (t <= 0)
        return 1;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].first) {
            // The factor is eased between the two keys around t. At 0.15 s it is halfway from 0.94
            // to 1.04, which gives 0.99.
            float u = (t - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * smooth(u);
        }
    }
    return 1;
}

// Turns, moves and scales joints of the pose in model space; a role the
// model lacks is skipped.
struct Joints {
    // Both are references, so a Joints must not outlive the model and pose it was made from. The
    // methods here make one on the stack for each call.
    const Model& model;
    Pose& pose;

    void rotate(std::optional<JointIndex> joint, glm::quat r) const {
        if (joint)
            model.rig.rotate(model.skeleton, pose.local, true, *joint, r);
    }
    void shift(std::optional<JointIndex> joint, glm::vec3 by) const {
        if (joint)
            model.rig.shift(model.skeleton, pose.local, *joint, by);
    }
    void scale(std::optional<JointIndex> joint, glm::vec3 by) const {
        if (joint)
            model.rig.scale(pose.local, true, *joint, by);
    }
};

}  // namespace

// The order carries data. Squash comes before the hole's limit, which reads the scales it left.
// The followers measure joints in the second pass, so they feel breathing, squash and gaze. The
// cheeks then read the spring and target the followers have just written. The last pass lets
// poke_reach start from the finished matrices.
void Animator::body_layers(const Scene& scene, const Situation& s, float dt) {
    // The clip pose's world matrices.
    rig::world_into(pose_.local, model_.skeleton, pose_.scratch.first_world);
    breathe(s, dt);
    idle_sway(dt);
    slump_and_lean(scene, s);
    effect_gestures();
    idle_flourishes();
    squash_and_stretch(scene, s, dt);
    hole_kept_open();
    gaze_in_body();
    // Second pass, the followers and the cheeks.
    rig::world_into(pose_.local, model_.skeleton, pose_.world_b);
    followers(s, dt);
    cheeks();
    lean_to_light(scene, s, dt);
    // Tail and third pass.
    tail_layer(s, dt);
    rig::world_into(pose_.local, model_.skeleton, pose_.world_b);
}

// Agitation and breathing.
void Animator::breathe(const Situation& s, float dt) {
    const director::Base& b = memory_.director.current;
    const float breath = pose_.layers[4];
    const Joints j{model_, pose_};
    bool agitated = b.tag == tag::Roll || (b.tag == tag::Idle && b.mood() == Mood::Dance) ||
                    std::fabs(s.scene_velocity.x) > 0.6f;
    // Agitation takes 3 s to build up fully and 10 s to fade, so breathing stays quick for a while
    // after a dance or run. It shortens the breath from 3.6 s to 2.2 s.
    memory_.body_state.agitation = agitated
                                       ? std::min(memory_.body_state.agitation + dt / 3, 1.0f)
                                       : std::max(memory_.body_state.agitation - dt / 10, 0.0f);
    float period = 3.6f - 1.4f * memory_.body_state.agitation;
    // Asleep the breath is slower: where the resting cycle is stepped, four
    // breaths a cycle, so a nap's frames come back with it.
    if (b.tag == tag::FallAsleep || b.tag == tag::Sleep || b.tag == tag::Stir)
        period = rest_steps_ ? rest::nap_breath_period : 4.6f;
    else if (b.tag == tag::Idle && b.mood() == Mood::Busy)
        period = 5;  // the mood that plays the quiet call
    else if (b.tag == tag::Idle && b.mood() == Mood::Quiet)
        period = 6;          // the mood that plays the focus loop
    if (!memory_.rest.on) {  // else the resting step has put the phase on its slot
        float phase = memory_.body_state.breath_phase + dt / period;
        // The calm breath is drawn toward its place in the resting cycle, by
        // at most a twenty-fifth of a breath a second (a breath a few in a
        // hundred longer or shorter).
        if (std::fabs(period - rest::breath_period) < 1e-4f ||
            (rest_steps_ && std::fabs(period - rest::nap_breath_period) < 1e-4f)) {
            float behind = rest::breath_lag(phase, memory_.cycle_clock, period);
            phase += std::clamp(behind, -0.04f * dt, 0.04f * dt);
        }
        // Taking off the floor keeps the phase within one breath. A tiny negative phase can still
        // round up to exactly 1, and a value that is not finite fails both comparisons; both cases
        // go to 0.
        phase -= std::floor(phase);
        memory_.body_state.breath_phase = phase >= 0 && phase < 1 ? phase : 0;
    }
    float breathing = breath * std::sin(2 * pi * memory_.body_state.breath_phase);
    j.scale(model_.roles.body,
            {1 + 0.007f * breathing, 1 + 0.008f * breathing, 1 + 0.007f * breathing});
    j.shift(model_.roles.head, {0, 0.006f * breathing, 0});
}

// Calm weight and idle sway.
void Animator::idle_sway(float dt) {
    const float breath = pose_.layers[4];
    const Joints j{model_, pose_};
    float calm = 0;
    // Each clip counts for at most 1 and so does the sum, so two calm clips blending into each
    // other do not sway more than one.
    for (meta::ClipId c : {clips::idle_breathe, clips::think_loop, clips::pet_loop,
                           clips::focus_loop, clips::quiet_call_loop})
        calm += std::min(1.0f, eased(c));
    calm = std::min(1.0f, calm);
    // The weight follows with a time constant of 1 s: about 63 % of the gap is closed after one
    // second, at whatever frame rate.
    memory_.body_state.calm_weight += (calm - memory_.body_state.calm_weight) * (1 - std::exp(-dt));
    // At rest (entered within a hundredth of it) the sway has its whole weight.
    if (memory_.rest.on)
        memory_.body_state.calm_weight = calm;
    if (memory_.body_state.calm_weight > 0) {
        // A reaction fades the sway out by its weight. The floor of 0.3 keeps some sway alive
        // where the clips take over the breathing layer.
        float g =
            memory_.body_state.calm_weight * (1 - memory_.reaction.weight) * std::max(breath, 0.3f);
        // Every term turns a whole number of times a resting cycle (18 s):
        // periods of 9, 4.5, 18 and 18 s, the drift's two of 18 s.
        float t = memory_.cycle_clock;
        float a1 = 0.6f * std::sin(rest::turns(2) * t), a2 = std::sin(rest::turns(4) * t + 1.3f),
              a3 = 0.8f * std::sin(rest::turns(1) * t + 2.1f),
              a4 = std::sin(rest::turns(1) * t + 0.4f);
        // The factor 2.5 drives tanh near its limits, so the head rests on one side, crosses over
        // fairly fast and rests on the other, instead of rocking evenly.
        float drift = std::tanh(
            2.5f * (std::sin(rest::turns(1) * t) + 0.45f * std::sin(rest::turns(1) * t + 1.1f)));
        // The quick terms add at most 1.8 degrees and the drift less than 3, so the head tilts by
        // less than 4.8 degrees in all.
        float roll = g * (a1 + 0.4f * a2) * 1.8f * degree + g * drift * 3 * degree;
        float nod = g * a3 * degree;
        j.rotate(model_.roles.head, turn(Z, roll) * turn(X, nod));
        // The head also slides with the drift and sinks a little on either side, since the drop
        // uses the drift's size and not its sign.
        j.shift(model_.roles.head, {-0.008f * g * drift, -0.002f * std::fabs(g * drift), 0});
        j.rotate(model_.roles.body, turn(Z, g * 0.9f * a4 * degree));
    }
}

// Drowsy slump, petting lean and slide shiver.
void Animator::slump_and_lean(const Scene& scene, const Situation& s) {
    const Joints j{model_, pose_};
    float slump = smooth(memory_.effects.drowsiness);
    if (slump > 0) {
        j.shift(model_.roles.body, {0, -0.02f * slump, 0});
        j.rotate(model_.roles.head, turn(X, 3 * degree * slump));
    }
    float petting = std::min(1.0f, eased(clips::pet_loop));
    // The lean grows with the pointer's distance from the middle and is full from a third of a
    // unit on. A pointer at 0.2 gives 0.6 of the 5 degrees, so 3.
    if (petting > 0 && s.pointer_known)
        j.rotate(model_.roles.body,
                 turn(Z, petting * base::clamp(3 * s.pointer.x, -1.0f, 1.0f) * -5 * degree));
    if (scene.hang_side != creature::scene::HangSide::None && scene.hang_slide > 0) {
        // The shiver runs at 13 Hz. Its width grows with the slide and stops growing at a slide of
        // 150.
        float v = scene.hang_slide;
        j.shift(model_.roles.body,
                {0.0025f * std::min(v / 150, 1.0f) * std::sin(2 * pi * 13 * memory_.clock), 0, 0});
    }
}

// Gestures of the timed effects.
void Animator::effect_gestures() {
    const Joints j{model_, pose_};
    if (memory_.effects.hop.on) {
        float a = memory_.effects.hop.age;
        // The wobble runs at 4.5 Hz. It comes in over 0.08 s so that the body does not snap, and
        // fades evenly to nothing at 1.3 s; halfway, at 0.65 s, the swing is 3.5 degrees wide.
        j.rotate(model_.roles.body,
                 turn(Z, std::max(1 - a / 1.3f, 0.0f) * 7 * degree *
                             smooth(std::min(a / 0.08f, 1.0f)) * std::sin(9 * pi * a)));
    }
    // This starts when gaze_of lets go of its upward look at 0.6 s. The size of a sine gives two
    // nods, the second weaker: about 7.1 degrees and then 5.3. A model without a head nods with
    // its body.
    if (memory_.effects.remark.on && memory_.effects.remark.age > 0.6f) {
        float u = std::min((memory_.effects.remark.age - 0.6f) / 0.6f, 1.0f);
        j.rotate(model_.roles.head ? model_.roles.head : model_.roles.body,
                 turn(X, std::fabs(std::sin(2 * pi * u)) * (1 - 0.45f * u) * 8 * degree));
    }
    if (memory_.effects.five.on && memory_.effects.five.age >= 0 &&
        memory_.effects.five.age < 1.6f) {
        float a = memory_.effects.five.age;
        // The tilt takes 0.35 s to come in and 0.35 s to go out, and holds 11 degrees between
        // them. The smaller of the two ramps wins, so the age must stay within the 1.6 s tested
        // above.
        j.rotate(model_.roles.head,
                 turn(Z, 11 * degree * std::min(smooth(a / 0.35f), smooth((1.6f - a) / 0.35f))));
    }
}

void Animator::idle_flourishes() {
    const Joints j{model_, pose_};
    std::optional<director::Flourish>& kind = memory_.director.idle_flourish;
    float& age = memory_.director.flourish_age;
    if (kind) {
        // The side is drawn on the step where the age is exactly 0 and then kept, so the flourish
        // does not change sides halfway. The age is not advanced in this method, just read and
        // reset.
        if (age == 0)
            memory_.body_state.flourish_side =
                draw(memory_.director.random[0]) < 0.5f ? -1.0f : 1.0f;
        float side = memory_.body_state.flourish_side;
        auto envelope = [&](float length, float ease) {
            // The envelope rises over ease seconds, holds 1 and falls over the last ease seconds.
            // For a lean of 3 s with an ease of 0.7 it is 0.5 at 0.35 s and again at 2.65 s.
            if (age >= length)
                return 0.0f;
            return std::min(smooth(age / ease), smooth((length - age) / ease));
        };
        bool ends = false;
        if (kind == director::Flourish::Lean) {
            float e = envelope(3, 0.7f);
            j.rotate(model_.roles.body, turn(Z, e * side * 3 * degree));
            j.shift(model_.roles.body, {-0.008f * e * side, 0, 0});
            ends = age >= 3;
        } else if (kind == director::Flourish::Wave) {
            float e = envelope(1.6f, 0.3f);
            // The arm is held 75 degrees from its pose and waves 8 degrees to each side of that at
            // 7 Hz.
            j.rotate(model_.roles.arm_r,
                     turn(Z, e * (8 * degree * std::sin(14 * pi * age) - 75 * degree)));
            j.rotate(model_.roles.head, turn(Z, e * 5 * degree));
            ends = age >= 1.6f;
        } else {
            // The remaining kind just starts a film, and does so in its first moment, unless one
            // is already forming or popping. The film goes on by its own age after the flourish
            // ends at 0.1 s.
            if (age < 0.001f && !memory_.film.forming && !memory_.film.popping) {
                memory_.film.forming = true;
                memory_.film.forming_age = 0;
                memory_.film.forming_hold = 1.6f + 0.9999999f * draw(memory_.director.random[2]);
            }
            ends = age >= 0.1f;
        }
        if (ends) {
            // The age goes back to 0 with the kind, because the next flourish draws its side on
            // age 0.
            kind.reset();
            age = 0;
        }
    }
}

void Animator::squash_and_stretch(const Scene& scene, const Situation& s, float dt) {
    const float squash_cover = pose_.layers[2];
    const Joints j{model_, pose_};
    // Flight stretches the body by 0.02 per unit of speed, up to 0.15 at a speed of 7.5.
    float target = scene.state == State::Air && s.airborne
                       ? std::min(0.02f * glm::length(s.velocity), 0.15f)
                       : 0.0f;
    // A fall no faster than 2 gives no kick. A fall speed of 5 gives -1.2, and the excess is
    // capped at 12, which gives -4.8.
    if (s.landed)
        memory_.springs.squash.velocity +=
            -0.4f * std::min(std::max(s.fall_speed - 2, 0.0f), 12.0f);
    // Events of the clips kick the same spring as the landing above, so their effects add up:
    // positive kicks stretch the body, negative ones flatten it. This must run before the spring
    // is stepped for a kick to show in this frame.
    for (const auto& [clip, event] : pose_.events) {
        switch (event) {
            case meta::Event::push_off:
            case meta::Event::snap:
                memory_.springs.squash.velocity += 1.0f;
                break;
            case meta::Event::land:
                memory_.springs.squash.velocity -= 1.2f;
                break;
            case meta::Event::launch:
            case meta::Event::jump:
                memory_.springs.squash.velocity += 1.6f;
                break;
            case meta::Event::hiccup:
                memory_.springs.squash.velocity += 0.9f;
                break;
            case meta::Event::knock:
                memory_.springs.squash.velocity -= 0.35f;
                break;
            default:
                break;
        }
    }
    memory_.springs.squash.follow(memory_.springs.squash.value, target, 0.0f,
                                  scene.quiet != 0 ? 3.0f : 1.0f, dt, spring::max_step);
    float low = model_.meta.squash_limits[0], high = model_.meta.squash_limits[1];
    // The model's limits hold the spring's part. The turn factor is multiplied in afterwards, so
    // on a soft model it can carry the height a little past them.
    float y = base::clamp(1 + memory_.springs.squash.value * squash_cover, low, high);
    if (memory_.going.turn_active && s.grounded && grounded_turn())
        y *= turn_keys(memory_.going.turn_time);
    if (model_.meta.rigid && model_.roles.body && *model_.roles.body < pose_.local.size()) {
        // For rigid models the limits hold for the whole scale, including what the clip and the
        // breathing already gave the body. With 1.1 there, a wish of 1 and an upper limit of 1.05,
        // y becomes 1.05 / 1.1, about 0.955. A scale that cannot be divided by counts as 1.
        float k = pose_.local[*model_.roles.body].scale.y;
        if (!(std::isnormal(k) && k > 0))
            k = 1;
        y = base::clamp(y * k, low, high) / k;
    }
    // Width and depth follow from the height so that x * x * y stays 1 and the volume is kept: a
    // height of 0.81 gives a width of 1.11. The height must be above zero, so the model's lower
    // limit has to be as well.
    float x = 1 / std::sqrt(y);
    j.scale(model_.roles.body, {x, y, x});
    if (s.grounded)
        j.shift(model_.roles.body, {0, 0.227f * (y - 1), 0});
    // These fractions say how much of the body's squash is undone for the hole and the eyes: 0
    // lets them deform with it, and 1 gives back the exact inverse.
    float h = model_.meta.hole_counter_fraction, e = model_.meta.eye_counter_fraction;
    j.scale(model_.roles.hole, {std::pow(x, -h), std::pow(y, -h), std::pow(x, -h)});
    j.scale(model_.roles.eye_l, {std::pow(x, -e), std::pow(y, -e), std::pow(x, -e)});
    j.scale(model_.roles.eye_r, {std::pow(x, -e), std::pow(y, -e), std::pow(x, -e)});
}

void Animator::hole_kept_open() {
    const Joints j{model_, pose_};
    if (model_.roles.body && model_.roles.hole && *model_.roles.body < pose_.local.size() &&
        *model_.roles.hole < pose_.local.size()) {
        // The hole never looks smaller than 0.6 of its rest size across or up.
        glm::mat3 r = glm::mat3_cast(model_.rig.rest_rotation[*model_.roles.hole]);
        // The hole's own axes need not line up with the body's. Each local axis is matched to the
        // one it mostly points along at rest, and its scale is filed there; on a tie the earlier
        // axis wins.
        glm::vec3 along{1, 1, 1};
        for (int i = 0; i < 3; ++i) {
            glm::vec3 c = glm::abs(r[i]);
            int axis = c.x >= c.y && c.x >= c.z ? 0 : c.y >= c.z ? 1 : 2;
            along[axis] = pose_.local[*model_.roles.hole].scale[i];
        }
        glm::vec3 body_scale = pose_.local[*model_.roles.body].scale;
        auto factor = [](float size) {
            if (!finite(size))
                size = 0.0001f;
            // The factor brings a size below 0.6 back up to it: 0.5 gives 1.2, and 0.6 or more
            // gives exactly 1, so the comparison below is exact. The small floor avoids a division
            // by zero, and a size that is not finite is treated as that floor.
            return std::max(0.6f / std::max(size, 0.0001f), 1.0f);
        };
        float fx = factor(body_scale.x * along.x), fy = factor(body_scale.y * along.y);
        if (fx != 1 || fy != 1)
            j.scale(model_.roles.hole, {fx, fy, 1});
    }
}

// Gaze carried by the body.
void Animator::gaze_in_body() {
    const float look = pose_.layers[0];
    const Joints j{model_, pose_};
    float yaw = memory_.gaze.head.x, pitch = memory_.gaze.head.y;
    // The pitch acts first and the yaw after it, so looking up or down stays level with the turned
    // head. The look layer scales both, and clips that cover it less let the gaze show less.
    j.rotate(model_.roles.head, turn(Y, look * yaw) * turn(X, -look * pitch));
    // A model without a head looks with its whole body, at 0.35 of the angle.
    if (!model_.roles.head)
        j.rotate(model_.roles.body, turn(Y, 0.35f * look * yaw) * turn(X, -0.35f * look * pitch));
    float eye_turn = 0.35f * memory_.gaze.eyes.x;
    j.rotate(model_.roles.eye_l, turn(Y, -eye_turn * look));
    j.rotate(model_.roles.eye_r, turn(Y, eye_turn * look));
}

void Animator::cheeks() {
    const float second = pose_.layers[1];
    const Joints j{model_, pose_};
    // The spring's value less its target is how far the head lags. A head lagging 0.02 below its
    // target swells the cheeks by 7 %, and one lagging above shrinks them. The change stays
    // between -10 % and +14 % before the layer scales it.
    float k = 1 + base::clamp(-3.5f * (memory_.springs.head_origin.value.y -
                                       memory_.body_state.held_targets[4].y),
                              -0.1f, 0.14f) *
                      second;
    for (auto cheek : {model_.roles.cheek_l, model_.roles.cheek_r}) {
        if (cheek && *cheek < model_.rig.simulated.size() && model_.rig.simulated[*cheek])
            j.scale(cheek, {k, k, k});
    }
}

void Animator::lean_to_light(const Scene& scene, const Situation& s, float dt) {
    const director::Base& b = memory_.director.current;
    if (model_.light) {
        State st = scene.state;
        float weight = 1;
        // A weight of 0 still goes through apply together with dt, so the light model is stepped
        // in these states too.
        if (st == State::Carried || st == State::Air || st == State::Hang ||
            st == State::OutOfView || b.tag == tag::FallAsleep || b.tag == tag::Sleep)
            weight = 0;
        // Long sun wins over night: from 480 on the droop is 0.8 even when it is dark.
        float droop = memory_.director.sun_time >= 480 ? 0.8f : scene.night != 0 ? 0.6f : 0.0f;
        glm::vec2 lean{0, 0.45f};
        if (s.pointer_known && finite(s.pointer) && s.pointer_speed <= 0.6f) {
            float px = s.pointer.x, py = s.pointer.y;
            float d = glm::length(glm::vec2(px, py - 0.62f));
            if (d >= 0.001f && d <= 1.8f) {
                // The pointer has its full pull within 0.9 of the point at height 0.62 and none at
                // 1.8. With the pointer 1.35 straight to the side, kk is 0.5 and the lean is 0.5
                // across and 0.225 + 0.175 = 0.4 up.
                float kk = base::clamp((1.8f - d) / 0.9f, 0.0f, 1.0f);
                lean = {kk * px / d, (1 - kk) * 0.45f + kk * std::max((py - 0.62f) / d, 0.35f)};
            }
        }
        model_.light->apply(model_.rig, model_.skeleton, model_.rest_local, pose_.local, lean,
                            droop, weight, s.facing, dt);
    }
}

void Animator::followers(const Situation& s, float dt) {
    // One spring, the joint that carries it and the point it follows, given in that joint's space.
    // The place in the list is also the index into tips, targets and held_targets, and cheeks
    // reads place 4, so the order must be kept.
    struct Follower {
        spring::Spring<glm::vec3>* spring;
        std::optional<JointIndex> joint;
        glm::vec3 point;
    };
    std::array<Follower, 5> list{{{&memory_.springs.head_tip, model_.roles.head, {0, 0.25f, 0}},
                                  {&memory_.springs.belly_tip, model_.roles.belly, {0, 0.08f, 0}},
                                  {&memory_.springs.hand_tip_l, model_.roles.hand_l, {0, 0.05f, 0}},
                                  {&memory_.springs.hand_tip_r, model_.roles.hand_r, {0, 0.05f, 0}},
                                  {&memory_.springs.head_origin, model_.roles.head, {0, 0, 0}}}};
    std::array<std::optional<glm::vec3>, 5> tips;
    std::array<glm::vec3, 5> targets{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto joint = list[i].joint;
        if (joint && *joint < pose_.world_b.size()) {
            glm::vec3 t = glm::vec3(pose_.world_b[*joint] * glm::vec4(list[i].point, 1));
            tips[i] = t;
            // The targets lie in the scene, with position and facing added, so walking drags the
            // springs along as well as the pose does. A model without the joint keeps a target of
            // zero and an empty tip.
            targets[i] = {s.position.x + s.facing * t.x, s.position.y + t.y, t.z};
        }
    }
    // On the first call and after a jump in position the springs are set down on their targets at
    // rest. Otherwise they would cross the whole gap and fling the head and arms about.
    if (!memory_.body_state.followers_primed || s.jumped) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].spring->value = targets[i];
            list[i].spring->velocity = glm::vec3(0);
            memory_.body_state.held_targets[i] = targets[i];
        }
        memory_.body_state.followers_primed = true;
    }
    float stiffness = memory_.going.stiff ? 3.0f : memory_.rest.on ? rest::damping : 1.0f;
    for (std::size_t i : {0u, 1u, 4u, 2u, 3u}) {
        // Both the last step's target and the new one are passed, so held_targets must not be
        // replaced until all five springs have been stepped.
        list[i].spring->follow(memory_.body_state.held_targets[i], targets[i], glm::vec3(0),
                               stiffness, dt, spring::max_step);
    }
    memory_.body_state.held_targets = targets;

    // A hand at the glasses holds on instead of swinging.
    std::array<float, 2> grip_target{0, 0};
    if (!model_.library.arm_chains().empty() && model_.sockets.glasses) {
        glm::vec3 at = creature::pose::socket_position(pose_.world_b, *model_.sockets.glasses);
        for (std::size_t h = 0; h < 2; ++h) {
            if (!tips[2 + h])
                continue;
            // The grip is full within 0.08 of the glasses and gone at 0.16; at 0.12 it is a half.
            // Below, it follows with a time constant of 0.3 s, so a hand does not lock or let go
            // at once.
            float r = base::clamp((glm::length(*tips[2 + h] - at) - 0.08f) / 0.08f, 0.0f, 1.0f);
            grip_target[h] = 1 - smooth(r);
        }
    }
    for (std::size_t h = 0; h < 2; ++h)
        memory_.body_state.grip[h] +=
            (grip_target[h] - memory_.body_state.grip[h]) * (1 - std::exp(-dt / 0.3f));

    float second = pose_.layers[1];
    auto follow_turn = [&](std::optional<JointIndex> joint, std::size_t i, float most,
                           float weight) {
        if (!joint || *joint >= pose_.world_b.size() || !tips[i])
            return;
        glm::vec3 d = list[i].spring->value - targets[i];
        // The spring lives in the scene, so its sideways lag is mirrored back into model space
        // before it is compared with the joint.
        d.x *= s.facing;
        if (!finite(d))
            return;
        glm::vec3 o{pose_.world_b[*joint][3]};
        glm::vec3 a = arms::normalise(*tips[i] - o);
        glm::vec3 bdir = arms::normalise(*tips[i] + d - o);
        // With no length on either side, or no difference between the directions, there is no axis
        // to turn about.
        if (glm::length(a) == 0 || glm::length(bdir) == 0 || a == bdir)
            return;
        glm::quat q = arms::shortest_arc(a, bdir);
        // Both signs stand for the same rotation; the one with w not below zero gives the shorter
        // angle.
        if (q.w < 0)
            q = -q;
        glm::vec3 v{q.x, q.y, q.z};
        float len = glm::length(v);
        if (len < 1e-8f)
            return;
        float theta = 2 * std::atan2(len, q.w);
        // The turn is capped by joint: 14 degrees for the head, 6 for the belly and 25 for each
        // arm, whose share also falls as its hand grips.
        float applied = base::clamp(weight * second, 0.0f, 1.0f) * std::min(most, theta);
        if (applied < 1e-7f)
            return;
        glm::quat parent{1, 0, 0, 0};
        if (auto above = model_.skeleton.joints[*joint].parent;
            above && *above < pose_.world_b.size())
            parent = body::rot_of(pose_.world_b[*above]);
        glm::quat r = glm::angleAxis(applied, v / len);
        // The turn r is in model space, while the joint's rotation is relative to its parent.
        // Wrapping r in the parent's rotation carries it over; without that the limb would turn
        // about the wrong axis whenever its parent is turned.
        pose_.local[*joint].rotation =
            normalised(glm::conjugate(parent) * r * parent * pose_.local[*joint].rotation);
    };
    follow_turn(model_.roles.head, 0, 0.2443461f, 1);
    follow_turn(model_.roles.belly, 1, 0.10471976f, 1);
    follow_turn(model_.roles.arm_l, 2, 0.43633232f, 1 - memory_.body_state.grip[0]);
    follow_turn(model_.roles.arm_r, 3, 0.43633232f, 1 - memory_.body_state.grip[1]);
}

void Animator::tail_layer(const Situation& s, float dt) {
    if (!model_.tail.exists || model_.tail.joints.empty())
        return;
    TailState& t = memory_.tail_state;
    // A frequency of 0 marks a state not set up yet, so the springs take the model's values on
    // first use.
    if (t.sway.frequency == 0) {
        t.sway = {0, 0, model_.tail.frequency_hz, model_.tail.damping};
        t.swing = {0, 0, model_.tail.shape[0], model_.tail.shape[1]};
    }
    JointIndex first = model_.tail.joints.front(), last = model_.tail.joints.back();
    bool from_tail = !model_.tail.from_stem;

    // The tail flicks up while a stalk or wiggle hands over to the gallop.
    float lift = 0;
    if (!memory_.mixer.base.empty() && memory_.mixer.base.back().clip == clips::gallop) {
        bool crouched = std::ranges::any_of(memory_.mixer.base, [](const mixer::Track& tr) {
            return (tr.clip == clips::stalk_crouch || tr.clip == clips::butt_wiggle) &&
                   tr.weight > 0;
        });
        // The lift follows the gallop's weight: nothing at 0 and 1, and the full 0.9 rad at a
        // half. It needs the gallop as the newest base track while the crouch or wiggle still has
        // weight.
        if (crouched)
            lift = 0.9f * std::sin(pi * smooth(memory_.mixer.base.back().weight));
    }
    auto span = [&]() -> std::optional<glm::vec2> {
        if (first >= pose_.world_b.size() || last >= pose_.world_b.size())
            return std::nullopt;
        glm::vec3 d = glm::vec3(pose_.world_b[last][3]) - glm::vec3(pose_.world_b[first][3]);
        // A tail that stands nearly upright has no heading, so callers get nothing back and must
        // take their other path.
        if (glm::length(glm::vec2(d.x, d.z)) <= 0.001f)
            return std::nullopt;
        return glm::vec2(d.x, d.z);
    };

    const float settle = memory_.rest.on ? rest::damping : 1.0f;
    // A facing change swishes the tail round.
    if (t.facing_seen && *t.facing_seen != s.facing) {
        auto d = span();
        if (from_tail && d) {
            float phi = std::atan2(d->x, d->y);
            // Turning round mirrors the model, so the tail would jump across. This finds the turn
            // that leaves it where it was seen, wrapped to half a turn either way. With phi at 3
            // and no swing, -6 wraps to 0.283, and 3.283 is the same heading as -3.
            float w = std::fmod(-2 * phi - t.swing.value + pi, 2 * pi);
            if (w < 0)
                w += 2 * pi;
            float delta = w - pi;
            float lo = std::min(phi, phi + delta), hi = std::max(phi, phi + delta);
            // Headings 0 and a whole turn either way are the same direction. If a swish of a
            // quarter turn or more would sweep through it, the other way round is taken: from phi
            // 1, a delta of -2 becomes about 4.28.
            bool crosses = (lo <= 0 && 0 <= hi) || (lo <= -2 * pi && -2 * pi <= hi) ||
                           (lo <= 2 * pi && 2 * pi <= hi);
            if (crosses && std::fabs(delta) >= pi / 2)
                delta += delta > 0 ? -2 * pi : 2 * pi;
            t.swing.value = delta;
            t.swish = {true, delta, 0};
        } else {
            // Without a measured heading the swing is mirrored and shifted by half a turn, and the
            // spring brings it back by itself.
            t.swing.value = -t.swing.value - pi;
            t.swing.velocity = -t.swing.velocity;
        }
    }
    t.facing_seen = s.facing;

    // Swing.
    if (t.swish.on) {
        t.swish.age += std::max(dt, 0.0f);
        float u = base::clamp(t.swish.age / 0.4f, 0.0f, 1.0f);
        // The swish eases the offset to zero over 0.4 s along a curve that is flat at both ends;
        // halfway through, half is left. The speed is held at 0 so that the spring takes over at
        // rest.
        t.swing.value = t.swish.start * (1 - u * u * u * (u * (6 * u - 15) + 10));
        t.swing.velocity = 0;
        if (u >= 1)
            t.swish.on = false;
    } else {
        t.swing.follow(0.0f, 0.0f, 0.0f, settle, dt, spring::max_step);
    }
    auto world_turn = [&](JointIndex joint, glm::quat r) {
        if (joint >= pose_.local.size())
            return;
        glm::quat parent = model_.rig.parent_rest(model_.skeleton, joint);
        // A chain on the tail itself uses its parent's current rotation, so the swing stays about
        // the vertical when the body tips. One on the stem uses the rest rotation.
        if (from_tail) {
            parent = glm::quat(1, 0, 0, 0);
            if (auto above = model_.skeleton.joints[joint].parent;
                above && *above < pose_.world_b.size())
                parent = body::rot_of(pose_.world_b[*above]);
        }
        pose_.local[joint].rotation =
            normalised(glm::conjugate(parent) * r * parent * pose_.local[joint].rotation);
    };
    // The swing turns the chain about the vertical, the lift tips it up.
    if (std::fabs(t.swing.value) > 0.0001f && finite(t.swing.value))
        world_turn(first, glm::angleAxis(t.swing.value, Y));
    if (lift > 0.0001f) {
        if (auto d = span()) {
            float phi = std::atan2(d->x, d->y);
            // The axis lies flat and square to the tail's heading, so the negative angle raises
            // the tip whichever way the tail points.
            world_turn(first, glm::angleAxis(-lift, glm::vec3(std::cos(phi), 0, -std::sin(phi))));
        }
    }

    // Sway, wave and the chain's angles.
    float v = s.facing * s.velocity.x;
    if (!finite(v))
        v = 0;
    // The sway is kicked by a change of forward speed and not by speed itself: a gain of 0.5 gives
    // 1.2. The first step has no earlier speed and gives no kick.
    if (t.last_speed)
        t.sway.velocity += 2.4f * (v - *t.last_speed);
    t.last_speed = v;
    t.sway.follow(0.0f, 0.0f, 0.0f, settle, dt, spring::max_step);
    t.sway.value = base::clamp(t.sway.value, -0.6f, 0.6f);
    // The wave turns 16 times a resting cycle (0.89 Hz), drawn toward its
    // place in the cycle by at most 4 % of its speed; at rest it is there.
    if (memory_.rest.on) {
        t.wave_phase = rest::wave_at(memory_.cycle_clock);
    } else {
        const float phase = t.wave_phase + dt * rest::turns(16);
        const float behind = rest::wave_lag(phase, memory_.cycle_clock);
        t.wave_phase = std::fmod(phase + std::clamp(behind, -0.22f * dt, 0.22f * dt), 2 * pi);
    }
    // fmod keeps the sign of its input, so a negative phase is moved up by a whole turn.
    if (t.wave_phase < 0)
        t.wave_phase += 2 * pi;
    float amplitude = 0;
    if (model_.tail.control && *model_.tail.control < pose_.local.size())
        amplitude = 0.07f * base::clamp(pose_.local[*model_.tail.control].translation.x -
                                            model_.rest_local[*model_.tail.control].translation.x,
                                        0.0f, 1.0f);
    // The shares add up to 1, so a tail of five joints bends by the whole sway in all. Joints
    // after the fifth take 0.26 each and bend it further.
    constexpr std::array<float, 5> weights{0.10f, 0.16f, 0.22f, 0.26f, 0.26f};
    for (std::size_t i = 0; i < model_.tail.joints.size(); ++i) {
        float c = i < weights.size() ? weights[i] : 0.26f;
        float fi = static_cast<float>(i);
        float angle =
            pose_.layers[1] * t.sway.value * c +
            std::sin(t.wave_phase - model_.tail.phase_step * fi) * amplitude * (1 + 0.2f * fi);
        // This leaves out zero and vanishingly small angles as well as values that are not finite,
        // so a bad spring value does not reach the joints.
        if (std::isnormal(angle))
            model_.rig.rotate(model_.skeleton, pose_.local, true, model_.tail.joints[i],
                              glm::angleAxis(angle, Z));
    }
}

void Animator::poke_reach(const Situation& s) {
    const mixer::Track* t = newest_playing(clips::dare_touch);
    if (!t)
        return;
    float frame = t->time * frame_rate;
    // The arm reaches out over frames 24 to 36 and lets go over 40.5 to 42.5. In hips_of the body
    // has finished its own slide by frame 23, so the two follow one another.
    float in = base::clamp((frame - 24) / 12, 0.0f, 1.0f);
    float out = base::clamp((frame - 40.5f) / 2, 0.0f, 1.0f);
    float rho = smooth(t->weight) * smooth(in) * (1 - smooth(out));
    // The pointer must lie on the positive side. Writing the tests as negated comparisons also
    // turns away a rho that is not a number.
    if (!s.pointer_known || !finite(s.pointer) || !(s.pointer.x > 0) || !model_.sockets.hand_l ||
        !model_.roles.arm_l || !model_.roles.hand_l || !(rho > 0.001f))
        return;
    JointIndex arm = *model_.roles.arm_l;
    auto parent =
        arm < model_.skeleton.joints.size() ? model_.skeleton.joints[arm].parent : std::nullopt;
    if (!parent || arm >= pose_.world_b.size() || arm >= pose_.local.size())
        return;
    glm::vec3 o{pose_.world_b[arm][3]};
    glm::vec3 hand = creature::pose::socket_position(pose_.world_b, *model_.sockets.hand_l);
    glm::vec3 target{s.pointer.x, s.pointer.y, hand.z};
    glm::vec3 v = hand - o;
    glm::vec3 e = target - o;
    // The hand stops 0.03 short of the pointer. The target takes the hand's own depth, as the
    // pointer has none.
    e -= 0.03f * arms::normalise(e);
    if (glm::length(v) < 0.001f || glm::length(e) < 0.001f)
        return;
    glm::quat q = arms::shortest_arc(v / glm::length(v), e / glm::length(e));
    glm::quat part = arms::slerp_shorter(glm::quat(1, 0, 0, 0), q, rho);
    glm::quat p = *parent < pose_.world_b.size() ? body::rot_of(pose_.world_b[*parent])
                                                 : glm::quat(1, 0, 0, 0);
    pose_.local[arm].rotation =
        normalised(glm::conjugate(p) * part * p * pose_.local[arm].rotation);
    // Turning alone cannot reach every distance, so the arm also grows or shrinks, within 0.85 to
    // 1.9 of its length. A target 1.5 times as far at rho 0.5 gives 1.25. The hand is divided by
    // the same factor below to keep its size.
    float k = 1 + rho * (base::clamp(glm::length(e) / glm::length(v), 0.85f, 1.9f) - 1);
    pose_.local[arm].scale.y *= k;
    if (*model_.roles.hand_l < pose_.local.size())
        pose_.local[*model_.roles.hand_l].scale.y /= k;
    // The arm has moved since the last pass, so the matrices are rebuilt for whatever reads them
    // next. The early returns change no joint and need no rebuild.
    rig::world_into(pose_.local, model_.skeleton, pose_.world_b);
}

}  // namespace quenlo::motion
