// The base motion between the blended pose and the procedural layers: the
// ear twitch, the body-layer coverage, reaction kicks, drowsiness and timed
// effects, the gaze, the dance spin, the lean and hang springs and the hips.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/animator.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"

namespace quenlo::motion {

namespace {

using creature::reaction::Id;
using creature::scene::Scene;
using creature::scene::State;
using director::Base;
using mixer::Track;
namespace tag = director::tag;
using director::Mood;

// The height a hang drops the body from: the crown of a model without a
// hang point, so that it does not drop.
constexpr float crown_height = 0.948f;

float smooth(float x) {
    return body::smoothstep(x);
}

glm::quat half_angle(glm::vec3 axis, float angle) {
    float s = std::sin(angle / 2);
    return {std::cos(angle / 2), axis.x * s, axis.y * s, axis.z * s};
}

}  // namespace

// The ears twitch now and then while the body is calm.
void Animator::ear_twitch(float dt) {
    if (!ears.present || (!ears.left && !ears.right))
        return;
    const Base& b = director.current;
    bool calm_base = (b.tag == tag::Idle &&
                      one_of(b.mood(), {Mood::Calm, Mood::Think, Mood::Busy, Mood::Quiet})) ||
                     b.tag == tag::LookAround || b.tag == tag::Sleep;
    if (calm_base && !effects.twitch_on && reaction.id == creature::scene::no_reaction) {
        ears.twitch_wait -= dt;
        if (ears.twitch_wait <= 0) {
            ears.twitch_wait = 5 + 9 * draw(director.random[0]);
            effects.twitch_on = true;
            effects.twitch_time = 0;
        }
    }
    if (!effects.twitch_on)
        return;
    library.sample(clips::ear_twitch, effects.twitch_time, rest_local, scratch.twitch);
    for (auto joint : {ears.left, ears.right}) {
        if (!joint || *joint >= local.size() || *joint >= scratch.twitch.size())
            continue;
        glm::quat delta =
            scratch.twitch[*joint].rotation * glm::inverse(rest_local[*joint].rotation);
        local[*joint].rotation = normalised(delta * local[*joint].rotation);
    }
    effects.twitch_time += dt;
    effects.twitch_on = library.duration(clips::ear_twitch) > effects.twitch_time;
}

// How much of the body the clips drive, per layer.
body::Coverage Animator::coverage_of() const {
    body::Coverage c{};
    float r = reaction.mask == 0 ? reaction.weight : 0.0f;
    const auto& rows = library.info();
    if (!body::accumulate(c, rows, mixer.base, 1 - r))
        c.fill(1 - r);
    if (r > 0)
        body::accumulate(c, rows, mixer.reactions, r);
    for (float& v : c)
        v = base::clamp(v, 0.0f, 1.0f);
    return c;
}

// Kicks and timed effects that reactions and bases start.
void Animator::kicks_and_effects(const Scene& scene, bool fresh_reaction, Base previous, float dt) {
    const Base& b = director.current;
    auto& squash_v = springs.squash.velocity;
    if (fresh_reaction) {
        switch (scene.reaction) {
            case Id::Sad:
            case Id::Reset:
                effects.drowsy_hold = 0;
                break;
            case Id::Nudge:
                effects.mouth_timer = 9;
                break;
            case Id::Surprise:
                effects.mouth_floor = 1;
                break;
            case Id::Yawn:
                effects.drowsy_hold = 240;
                break;
            case Id::Wake:
                effects.drowsy_hold = 0;
                if (!one_of(b.tag, {tag::FallAsleep, tag::Sleep, tag::Wake, tag::Stir})) {
                    effects.startle.start();
                    squash_v += 1.6f;
                }
                break;
            case Id::Delight:
                effects.hop.start();
                squash_v += 1.4f;
                break;
            case Id::Glance:
                effects.mouth_timer = 9;
                effects.shake.start();
                break;
            case Id::Remark:
                if (!library.has(clips::remark_cool) && !library.has(clips::remark_leaf))
                    effects.remark.start();
                break;
            case Id::Curious:
                squash_v -= 1;
                break;
            case Id::Swat:
            case Id::Catch: {
                squash_v += 1.4f;
                auto clip = reaction_clip(scene.reaction, library);
                if (!clip || !library.has(*clip) || *clip <= clips::peek_side_loop)
                    effects.hop.start();
                break;
            }
            default:
                break;
        }
        Id id = scene.reaction;
        bool keeps = id == Id::Think || id == Id::Yawn || creature::reaction::is_control(id) ||
                     id == Id::LookAround || id == Id::Remark || id == Id::Curious;
        if (!keeps)
            effects.drowsy_hold = 0;
    }
    effects.mouth_timer = std::max(effects.mouth_timer - dt, 0.0f);
    effects.mouth_floor = std::max(effects.mouth_floor - 1.4f * dt, 0.0f);

    if (previous.tag == tag::Wake && b.tag != tag::Wake && !library.has(clips::wake_shy) &&
        !library.has(clips::wake_up)) {
        effects.startle.start();
        squash_v += 1.6f;
        for (std::size_t k = 0; k < 4; ++k)
            springs.antenna[k].velocity.y += 0.2f * static_cast<float>(k + 1);
    }

    bool idle = b.tag == tag::Idle;
    bool calm_or_think = idle && (b.mood() == Mood::Calm || b.mood() == Mood::Think);
    if ((idle && !calm_or_think) || !one_of(b.tag, {tag::Idle, tag::LookAround, tag::Walk}) ||
        scene.excitement > 0.5f)
        effects.drowsy_hold = 0;
    effects.drowsy_hold = std::max(effects.drowsy_hold - dt, 0.0f);
    bool no_reaction = scene.reaction == Id::None || scene.reaction == Id::Yawn;
    float drowsy_target =
        (calm_or_think || b.tag == tag::LookAround) && effects.drowsy_hold > 0 && no_reaction
            ? 1.0f
            : 0.0f;
    float step = 0.7f * dt;
    effects.drowsiness += base::clamp(drowsy_target - effects.drowsiness, -step, step);

    // Perk-up and shake run on ages; the rest just end.
    auto run = [&](Timed& e, float length) {
        if (!e.on)
            return std::pair{0.0f, 0.0f};
        float before = e.age;
        e.age += dt;
        if (e.age > length)
            e.on = false;
        return std::pair{before, e.age};
    };
    if (effects.perk_up.on) {
        auto [before, after] = run(effects.perk_up, 0.6f);
        for (float at : {0.15f, 0.38f}) {
            if (before < at && after >= at) {
                springs.head_tip.velocity.y += 0.35f;
                springs.head_tip.velocity.z += 0.06f;
                squash_v += 0.45f;
            }
        }
    }
    if (effects.shake.on) {
        auto [before, after] = run(effects.shake, 1.05f);
        for (float burst : {0.1f, 0.55f}) {
            for (int i = 0; i < 4; ++i) {
                float at = burst + static_cast<float>(i) / 16.0f;
                if (!(before < at && after >= at))
                    continue;
                float p = i == 0 ? 0.8f : (i % 2 == 1 ? -1.6f : 1.6f);
                for (std::size_t k = 0; k < 4; ++k) {
                    float kk = static_cast<float>(k + 1);
                    springs.antenna[k].velocity.x += p * 0.25f * kk;
                    springs.antenna[k].velocity.y += 0.0125f * kk;
                }
            }
        }
    }
    run(effects.hop, 1.3f);
    run(effects.come_out, 2.2f);
    run(effects.blink_out, 1.82f);
    run(effects.startle, 0.8f);
    run(effects.five, 1.6f);
    run(effects.remark, 1.2f);
    run(effects.squeeze, 0.8f);
    effects.tickle = std::max(effects.tickle - dt, 0.0f);

    bool out_now = b.tag == tag::Hide && (b.arg == 1 || b.arg == 3);
    bool out_before = previous.tag == tag::Hide && (previous.arg == 1 || previous.arg == 3);
    if (out_now && !out_before) {
        effects.come_out.start();
        if (glasses.known) {
            effects.blink_out.start();
            effects.blink_value = 1;
        }
    }
    bool leaving =
        (out_before && !out_now) || (b.tag == tag::Antic && (b.arg == 10 || b.arg == 11));
    if (leaving && !out_now) {
        effects.come_out.on = false;
        if (effects.blink_out.on) {
            float a = effects.blink_out.age;
            float k = 1 - base::clamp((a - 0.12f) / 0.3f, 0.0f, 1.0f);
            effects.blink_value = std::min(effects.blink_value, 1 - k * k);
            if (a >= 1.32f)
                effects.blink_out.on = false;
        }
    }
}

// The gaze toward the pointer or the toy.
void Animator::gaze_of(const Scene& scene, const Situation& s, float dt) {
    look::LookInput in;
    in.has_target = s.pointer_known;
    in.target = {s.pointer.x, s.pointer.y, 0.45f};
    const Base& b = director.current;
    if ((scene.hang_slide > 0 && scene.hang_side != creature::scene::none8) ||
        b.tag == tag::Cling) {
        in.override_point = true;
        in.point = {0.15f, -0.6f, 0.45f};
    } else if (toys.look_point) {
        in.override_point = true;
        in.point = *toys.look_point;
    } else if (b.tag == tag::Eat || b.tag == tag::Breathe) {
        in.override_point = true;
        in.point = {0.35f, 0.1f, 0.45f};
    } else if (effects.remark.on && effects.remark.age < 0.6f) {
        in.override_point = true;
        in.point = {0.1f, 1.15f, 0.3f};
    }
    in.liveliness = s.pointer_speed;
    in.reference_liveliness = scene.quiet != 0 ? 200 / s.unit : 0;
    in.slow_head = scene.busy != 0;
    in.sleepy = effects.drowsiness > 0.5f;
    in.lids_held = effects.come_out.on;
    gaze = look.update(in, director.random[1], dt);
}

// The hips: their yaw, the dance spin, the lean, the hang swing, stretch and drop.
void Animator::hips_of(const Scene& scene, const Situation& s, Base previous, float dt) {
    const Base& b = director.current;
    float k = s.airborne ? 1 - std::exp(-14 * dt) : 1 - std::exp(-40 * dt);
    going.airborne_blend += ((s.airborne ? 1.0f : 0.0f) - going.airborne_blend) * k;

    // Hip yaw.
    float look_cover = layers_[0];
    hips.yaw = look_cover * gaze.body;
    if (roles.root && library.has(clips::gallop_drop)) {
        auto capped = [&](std::initializer_list<meta::ClipId> ids) {
            float sum = 0;
            for (meta::ClipId c : ids)
                sum += std::min(1.0f, eased(c));
            return sum;
        };
        float g = capped({clips::walk_waddle, clips::strut, clips::prowl, clips::gallop,
                          clips::gallop_drop, clips::gallop_rise, clips::gallop_skid,
                          clips::stalk_crouch, clips::walk_start, clips::jog, clips::walk_turn,
                          clips::walk_stop, clips::walk_stop_right});
        float j =
            capped({clips::gallop, clips::gallop_drop, clips::gallop_rise, clips::gallop_skid});
        float a = std::fabs(scene.lean);
        if (!finite(a) || a >= 1)
            a = 1;
        float e = smooth(a);
        float spine_yaw = 0;
        if (a < 1 && j > 0 && roles.spine && *roles.spine < local.size()) {
            glm::quat rel =
                local[*roles.spine].rotation * glm::inverse(rest_local[*roles.spine].rotation);
            float y1 = 2 * (rel.w * rel.y + rel.x * rel.z);
            float y2 = 1 - 2 * (rel.y * rel.y + rel.x * rel.x);
            if (std::fabs(y1) + std::fabs(y2) >= 0.0001f)
                spine_yaw = std::atan2(y1, y2);
        }
        hips.yaw = 0.43633232f * std::min(g, 1.0f) * e + look_cover * gaze.body -
                   spine_yaw * std::min(j, 1.0f) * (1 - e);
    }

    // Dance spin.
    dance.angle = 0;
    const Track* dancing = newest_playing(clips::dance_loop);
    if (!dancing) {
        dance.decided_bar.reset();
        dance.spinning_bar = false;
        dance.fade_hold = false;
        dance.spun = false;
        dance.record.valid = false;
    } else {
        float duration = std::max(library.duration(clips::dance_loop), 0.001f);
        float beats = 2 * (dancing->time + duration * static_cast<float>(dancing->loops));
        float x = std::fmod(beats, 16.0f);
        float bar = std::floor(beats / 16);
        float px = std::fmod(dance.previous_beats, 16.0f);
        body::DanceWindow window;
        if (meta.rigid)
            window = {13, 14, 15.5f, true};
        else if (library.has(clips::slow_dance))
            window = {13.5f, 14, 15.75f, true};
        else if (!light)
            window = {14.5f, 15, 16, false};
        else
            window = {14.3f, 14.7f, 15.9f, true};
        if (!dance.decided_bar || *dance.decided_bar != bar) {
            dance.decided_bar = bar;
            bool wait_over = !dance.last_spin || dance.spin_clock - *dance.last_spin >= 180;
            dance.spinning_bar = !reduce_motion && bar >= 1 && !dance.spun && wait_over;
            if (dance.spinning_bar) {
                dance.spun = true;
                dance.last_spin = dance.spin_clock;
            }
        }
        float e = smooth(dancing->weight);
        float turns = dance.spinning_bar ? body::dance_turns(window, x) : 0.0f;
        float value;
        if (dancing->target > 0) {
            value = turns * e;
            dance.fade_hold = false;
        } else {
            if (!dance.fade_hold) {
                dance.fade_hold = true;
                dance.fade_bar = bar;
                dance.fade_base = turns > 0 ? 1.0f : 0.0f;
            }
            float sum = turns + (bar - dance.fade_bar);
            value = dance.fade_base > 0 ? 1 + (sum - 1) * e : std::min(sum, 0.0f) * e;
        }
        dance.angle = value * s.facing * -2 * pi;
        float land = body::spin_land(window);
        if (dance.spinning_bar) {
            if (px < window.start && window.start <= x)
                springs.squash.velocity -= 0.35f;
            else if (px < window.takeoff && window.takeoff <= x)
                springs.squash.velocity += 0.5f;
            else if (px < land && land <= x)
                springs.squash.velocity -= 0.4f;
        }
        if (std::floor(beats) != std::floor(dance.previous_beats) && e > 0.5f) {
            film.bulge.velocity += 0.6f;
            springs.squash.velocity -= 0.25f;
        }
        dance.record.valid = false;
        if (dance.spinning_bar && window.takeoff <= x && x < land && e > 0.99f)
            dance.record = {true, window, bar, x, s.facing};
        dance.previous_beats = beats;
    }
    dance.spin_clock += dt;

    // Lean.
    if (!one_of(b.tag, {tag::Roll, tag::RollStart, tag::RollStop}) && !s.jumped && s.grounded &&
        meta.rigid && !s.landed && finite(scene.velocity.x)) {
        float change = s.scene_velocity.x - going.last_scene_vx;
        springs.lively_a.velocity += base::clamp(change * 6, -1.1f, 1.1f);
    }
    going.last_scene_vx = finite(s.scene_velocity.x) ? s.scene_velocity.x : 0;
    springs.lively_a.follow(0.0f, 0.0f, 0.0f, 1, dt, spring::max_step);
    auto soft_limit = [](float v, float knee, float room) {
        float m = std::fabs(v);
        if (m <= knee)
            return v;
        return std::copysign(knee + room * std::tanh((m - knee) / room), v);
    };
    hips.lean = soft_limit(springs.lively_a.value, 0.084f, 0.036f);

    // Hang swing.
    float hang = eased(clips::hang_top_loop);
    bool hang_now = b.tag == tag::Hang;
    if (hang_now && previous.tag != tag::Hang) {
        springs.slow.value = 0;
        springs.slow.velocity = base::clamp(0.6f - 0.6f * s.velocity.x, -1.4f, 1.4f);
    }
    if (hang_now) {
        float force = std::min(1.0f, hang) * 1.2f * std::sin(2.8274333f * clock);
        springs.slow.follow(0.0f, 0.0f, force, 1, dt, spring::max_step);
    } else {
        springs.slow.follow(0.0f, 0.0f, 0.0f, 4, dt, spring::max_step);
    }
    hips.swing = soft_limit(springs.slow.value, 0.25f, 0.1f);

    // Hang stretch and drop.
    float h1 = std::min(1.0f, hang);
    hips.hang_weight = h1;
    float stretch = 0;
    if (roles.stretch_upper && roles.stretch_lower)
        stretch = 0.8f * h1 * (1 + 0.12f * std::sin(5.6548667f * clock));
    float reference = hang_point ? hang_point->y : crown_height;
    float drop = h1 * std::max(0.0f, crown_height - reference);

    // Dare offset.
    float dare = 0;
    if (const Track* t = newest_playing(clips::dare_touch)) {
        if (!hips.dare_reach) {
            hips.dare_reach = s.pointer_known && finite(s.pointer.x)
                                  ? base::clamp(s.pointer.x - 0.36f, 0.0f, 0.22f)
                                  : 0.0f;
        }
        float f = t->time * frame_rate;
        dare = smooth(t->weight) * *hips.dare_reach * smooth((f - 17) / 6) *
               (1 - smooth((f - 41) / 6));
    } else {
        hips.dare_reach.reset();
    }

    if (!roles.root || *roles.root >= local.size())
        return;
    Transform& root = local[*roles.root];
    float y = drop + (root.translation.y - 0.151f * stretch) * (1 - going.airborne_blend);
    if (going.turn_active && s.grounded && grounded_turn()) {
        float f = (going.turn_time - 0.1f) / 0.24f;
        if (f >= 0 && f < 1)
            y += 0.033f * std::sin(pi * f);
    }
    root.translation = {dare, y, 0};
    glm::quat q = root.rotation;
    q = half_angle({0, 1, 0}, hips.yaw) * q;
    float lean = hips.lean * s.facing;
    q = half_angle({0, 0, 1}, lean) * q;
    // The lean pivots at the feet: the root, standing at height y, moves sideways.
    root.translation.x -= std::sin(lean) * y;
    root.translation.y = y * std::cos(lean);
    q = half_angle({0, 0, 1}, hips.swing * h1 * s.facing) * q;
    if (scene.state == State::Carried && finite(scene.carry_sway.x))
        q = half_angle({0, 0, 1}, base::clamp(scene.carry_sway.x, -1.2f, 1.2f) * s.facing) * q;
    root.rotation = normalised(q);
    if (stretch > 0.0001f) {
        if (*roles.stretch_upper < local.size())
            local[*roles.stretch_upper].scale.y *= 1 + stretch;
        if (*roles.stretch_lower < local.size())
            local[*roles.stretch_lower].scale.y /= 1 + stretch;
    }
}

}  // namespace quenlo::motion
