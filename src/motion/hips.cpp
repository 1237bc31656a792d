// The base motion between the blended pose and the procedural layers: the
// ear twitch, the body-layer coverage, reaction kicks, drowsiness and timed
// effects, the gaze, the dance spin, the lean and hang springs and the hips.
// A change of speed kicks the lean of rigid models alone: the stone kind tips
// as a whole where the soft kinds squash.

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

// Gives the rotation by angle about axis as a quaternion in w, x, y, z order. The axis is used as
// it is passed, so it must have unit length; the calls in this file pass the plain Y and Z axes.
glm::quat half_angle(glm::vec3 axis, float angle) {
    float s = std::sin(angle / 2);
    return {std::cos(angle / 2), axis.x * s, axis.y * s, axis.z * s};
}

// The dance spin: once a bar of the dance loop, after a wait, the creature
// spins through the kind's window of the bar; the angle fades with the track.
void dance_spin(const Model& model, Memory& memory, const Track* dancing, const Situation& s,
                bool reduce_motion, float dt) {
    memory.dance.angle = 0;
    if (!dancing) {
        // Clearing these makes the next dance decide its bars afresh. The clock and the time of
        // the last spin are left alone, so the wait between spins runs on from one dance to the
        // next.
        memory.dance.decided_bar.reset();
        memory.dance.spinning_bar = false;
        memory.dance.fade_hold = false;
        memory.dance.spun = false;
        memory.dance.record.valid = false;
    } else {
        float duration = std::max(model.library.duration(clips::dance_loop), 0.001f);
        // Two beats pass per second, and finished loops are added so that the count keeps rising
        // when the clip wraps. With a loop of 8 s, one loop done and 3 s into the next, beats is
        // 22, which is bar 1 with x at 6 of its 16 beats.
        float beats = 2 * (dancing->time + duration * static_cast<float>(dancing->loops));
        float x = std::fmod(beats, 16.0f);
        float bar = std::floor(beats / 16);
        float px = std::fmod(memory.dance.previous_beats, 16.0f);
        body::DanceWindow window;
        if (model.meta.rigid)
            window = {13, 14, 15.5f, true};
        else if (model.library.has(clips::slow_dance))
            window = {13.5f, 14, 15.75f, true};
        else if (!model.light)
            window = {14.5f, 15, 16, false};
        else
            window = {14.3f, 14.7f, 15.9f, true};
        // The choice to spin is made once, on the first step in a new bar, and holds for that
        // whole bar. Testing it on each step would let the wait or the spun flag stop a spin
        // halfway.
        if (!memory.dance.decided_bar || *memory.dance.decided_bar != bar) {
            memory.dance.decided_bar = bar;
            bool wait_over =
                !memory.dance.last_spin || memory.dance.spin_clock - *memory.dance.last_spin >= 180;
            // Bar 0 does not spin, and spun allows one spin until the dance track has gone. The
            // wait is 180 s of the spin clock since the last spin began, or nothing if there has
            // been none.
            memory.dance.spinning_bar =
                !reduce_motion && bar >= 1 && !memory.dance.spun && wait_over;
            if (memory.dance.spinning_bar) {
                memory.dance.spun = true;
                memory.dance.last_spin = memory.dance.spin_clock;
            }
        }
        float e = smooth(dancing->weight);
        float turns = memory.dance.spinning_bar ? body::dance_turns(window, x) : 0.0f;
        float value;
        if (dancing->target > 0) {
            value = turns * e;
            memory.dance.fade_hold = false;
        } else {
            // The first step of a fade-out notes the bar and whether the turn had already begun.
            // Both stay fixed while the track fades, so the fade keeps heading for the same end
            // even if the bar changes on the way.
            if (!memory.dance.fade_hold) {
                memory.dance.fade_hold = true;
                memory.dance.fade_bar = bar;
                memory.dance.fade_base = turns > 0 ? 1.0f : 0.0f;
            }
            float sum = turns + (bar - memory.dance.fade_bar);
            // A turn already begun fades toward one whole turn, which looks the same as none, so
            // the creature does not unwind. With 0.75 turns and e at 0.5 the value is 1 - 0.25 *
            // 0.5 = 0.875. At e = 1 the result equals the turns, so a fade from full weight starts
            // without a jump. A turn not begun keeps just a negative part and fades it to zero.
            value = memory.dance.fade_base > 0 ? 1 + (sum - 1) * e : std::min(sum, 0.0f) * e;
        }
        memory.dance.angle = value * s.facing * -2 * pi;
        float land = body::spin_land(window);
        if (memory.dance.spinning_bar) {
            // Each kick fires on the step where x passes a mark that px, the place of the step
            // before, had not reached: down at the start, up at takeoff, down at landing. A
            // negative velocity flattens the body, as squash_and_stretch adds the spring's value
            // to a height of 1.
            if (px < window.start && window.start <= x)
                memory.springs.squash.velocity -= 0.35f;
            else if (px < window.takeoff && window.takeoff <= x)
                memory.springs.squash.velocity += 0.5f;
            else if (px < land && land <= x)
                memory.springs.squash.velocity -= 0.4f;
        }
        // A new whole beat since the last step gives a pulse, provided the dance has more than
        // half its eased weight.
        if (std::floor(beats) != std::floor(memory.dance.previous_beats) && e > 0.5f) {
            memory.film.bulge.velocity += 0.6f;
            memory.springs.squash.velocity -= 0.25f;
        }
        // The record is rebuilt on each dancing step and holds just between takeoff and landing
        // with the dance at nearly full weight. A reader must test valid first, since the other
        // fields keep old values when it is false.
        memory.dance.record.valid = false;
        if (memory.dance.spinning_bar && window.takeoff <= x && x < land && e > 0.99f)
            memory.dance.record = {true, window, bar, x, s.facing};
        // This must come after the mark and beat tests above, which compare against the beats of
        // the step before.
        memory.dance.previous_beats = beats;
    }
    // The clock runs outside the branch so that time spent not dancing counts toward the 180 s
    // wait.
    memory.dance.spin_clock += dt;
}

}  // namespace

// The ears twitch now and then while the body is calm.
void Animator::ear_twitch(float dt) {
    if (!model_.ears.present || (!model_.ears.left && !model_.ears.right))
        return;
    const Base& b = memory_.director.current;
    bool calm_base = (b.tag == tag::Idle &&
                      one_of(b.mood(), {Mood::Calm, Mood::Think, Mood::Busy, Mood::Quiet})) ||
                     b.tag == tag::LookAround || b.tag == tag::Sleep;
    // While resting, the slot alone starts a twitch: the wait does not count down and no random
    // number is drawn.
    if (memory_.rest.on) {
        // At rest the ears twitch on the resting round's slots.
        if (!memory_.effects.twitch_on &&
            std::ranges::find(rest::twitches, memory_.rest.slot) != rest::twitches.end()) {
            memory_.effects.twitch_on = true;
            memory_.effects.twitch_time = 0;
        }
    } else if (calm_base && !memory_.effects.twitch_on &&
               memory_.reaction.id == creature::scene::no_reaction) {
        // The wait counts down in calm bases with no reaction and no twitch running, and otherwise
        // stands still. A draw of 0.5 makes the next wait 5 + 4.5 = 9.5 s.
        memory_.effects.twitch_wait -= dt;
        if (memory_.effects.twitch_wait <= 0) {
            memory_.effects.twitch_wait = 5 + 9 * draw(memory_.director.random[0]);
            memory_.effects.twitch_on = true;
            memory_.effects.twitch_time = 0;
        }
    }
    // A twitch that has started is played to its end even if the base stops being calm meanwhile.
    if (!memory_.effects.twitch_on)
        return;
    model_.library.sample(clips::ear_twitch, memory_.effects.twitch_time, model_.rest_local,
                          pose_.scratch.twitch);
    for (auto joint : {model_.ears.left, model_.ears.right}) {
        if (!joint || *joint >= pose_.local.size() || *joint >= pose_.scratch.twitch.size())
            continue;
        // The clip's ear rotation is taken relative to rest and laid over the current one, so the
        // twitch adds to whatever the pose holds. Where the clip equals the rest pose, delta is
        // the identity and the ear stays put.
        glm::quat delta = pose_.scratch.twitch[*joint].rotation *
                          glm::inverse(model_.rest_local[*joint].rotation);
        pose_.local[*joint].rotation = normalised(delta * pose_.local[*joint].rotation);
    }
    memory_.effects.twitch_time += dt;
    memory_.effects.twitch_on =
        model_.library.duration(clips::ear_twitch) > memory_.effects.twitch_time;
}

// How much of the body the clips drive, per layer.
body::Coverage Animator::coverage_of() const {
    body::Coverage c{};
    // A reaction with any other mask counts as zero here, leaving the base tracks the full share.
    // A whole-body reaction at weight 0.3 leaves them 0.7.
    float r =
        memory_.reaction.mask == director::ReactionMask::Whole ? memory_.reaction.weight : 0.0f;
    const auto& rows = model_.library.info();
    // When accumulate returns false for the base tracks, the base share goes to every layer alike,
    // so the procedural motion is not lost.
    if (!body::accumulate(c, rows, memory_.mixer.base, 1 - r))
        c.fill(1 - r);
    if (r > 0)
        body::accumulate(c, rows, memory_.mixer.reactions, r);
    for (float& v : c)
        v = base::clamp(v, 0.0f, 1.0f);
    return c;
}

// Kicks and timed effects that reactions and bases start.
void Animator::kicks_and_effects(const Scene& scene, bool fresh_reaction, Base previous, float dt) {
    const Base& b = memory_.director.current;
    auto& squash_v = memory_.springs.squash.velocity;
    if (fresh_reaction) {
        switch (scene.reaction) {
            case Id::Sad:
            case Id::Reset:
                memory_.effects.drowsy_hold = 0;
                break;
            case Id::Nudge:
                memory_.effects.mouth_timer = 9;
                break;
            case Id::Surprise:
                // The floor sinks by 1.4 a second below, so it is gone after about 0.7 s.
                memory_.effects.mouth_floor = 1;
                break;
            case Id::Yawn:
                memory_.effects.drowsy_hold = 240;
                break;
            case Id::Wake:
                memory_.effects.drowsy_hold = 0;
                // A body that is asleep or waking gets no startle here. If the model has neither
                // waking clip, the startle comes further down, when the base leaves Wake.
                if (!one_of(b.tag, {tag::FallAsleep, tag::Sleep, tag::Wake, tag::Stir})) {
                    memory_.effects.startle.start();
                    squash_v += 1.6f;
                }
                break;
            case Id::Delight:
                memory_.effects.hop.start();
                squash_v += 1.4f;
                break;
            case Id::Glance:
                memory_.effects.mouth_timer = 9;
                memory_.effects.shake.start();
                break;
            case Id::Remark:
                // The timed remark stands in for a clip, so it starts just for models that have
                // neither remark clip.
                if (!model_.library.has(clips::remark_cool) &&
                    !model_.library.has(clips::remark_leaf))
                    memory_.effects.remark.start();
                break;
            case Id::Curious:
                squash_v -= 1;
                break;
            case Id::Swat:
            case Id::Catch: {
                squash_v += 1.4f;
                auto clip = reaction_clip(scene.reaction, model_.library);
                // The hop stands in when there is no playable clip, and also joins clips whose id
                // is not above peek_side_loop. This leans on the numeric order of the clip ids, so
                // moving ids about changes which reactions hop.
                if (!clip || !model_.library.has(*clip) || *clip <= clips::peek_side_loop)
                    memory_.effects.hop.start();
                break;
            }
            default:
                break;
        }
        Id id = scene.reaction;
        // Reactions outside this list end the drowsy hold. Yawn has to be in it, or the 240 s set
        // just above would be cleared in the same step.
        bool keeps = id == Id::Think || id == Id::Yawn || creature::reaction::is_control(id) ||
                     id == Id::LookAround || id == Id::Remark || id == Id::Curious;
        if (!keeps)
            memory_.effects.drowsy_hold = 0;
    }
    memory_.effects.mouth_timer = std::max(memory_.effects.mouth_timer - dt, 0.0f);
    memory_.effects.mouth_floor = std::max(memory_.effects.mouth_floor - 1.4f * dt, 0.0f);

    // This fires once, on the step where the base leaves Wake, and gives models without a waking
    // clip their startle. The antenna kicks grow along the chain: 0.2, 0.4, 0.6 and 0.8.
    if (previous.tag == tag::Wake && b.tag != tag::Wake && !model_.library.has(clips::wake_shy) &&
        !model_.library.has(clips::wake_up)) {
        memory_.effects.startle.start();
        squash_v += 1.6f;
        for (std::size_t k = 0; k < 4; ++k)
            memory_.springs.antenna[k].velocity.y += 0.2f * static_cast<float>(k + 1);
    }

    bool idle = b.tag == tag::Idle;
    bool calm_or_think = idle && (b.mood() == Mood::Calm || b.mood() == Mood::Think);
    // Walking keeps the hold but does not count toward the drowsy target below. A creature that
    // walks a little and then idles calmly therefore grows drowsy again if hold time is left.
    if ((idle && !calm_or_think) || !one_of(b.tag, {tag::Idle, tag::LookAround, tag::Walk}) ||
        scene.excitement > 0.5f)
        memory_.effects.drowsy_hold = 0;
    memory_.effects.drowsy_hold = std::max(memory_.effects.drowsy_hold - dt, 0.0f);
    bool no_reaction = scene.reaction == Id::None || scene.reaction == Id::Yawn;
    float drowsy_target = (calm_or_think || b.tag == tag::LookAround) &&
                                  memory_.effects.drowsy_hold > 0 && no_reaction
                              ? 1.0f
                              : 0.0f;
    // Drowsiness moves by at most 0.7 a second, so full drowsiness takes about 1.4 s, and gaze_of
    // sees it pass 0.5 after about 0.7 s.
    float step = 0.7f * dt;
    memory_.effects.drowsiness +=
        base::clamp(drowsy_target - memory_.effects.drowsiness, -step, step);

    // Perk-up and shake run on ages; the rest just end.
    auto run = [&](Timed& e, float length) {
        // An effect that is off returns two zero ages, which pass no crossing test. On the step
        // that goes beyond the length the effect is switched off but its ages are still returned,
        // so a mark passed in that step is not lost.
        if (!e.on)
            return std::pair{0.0f, 0.0f};
        float before = e.age;
        e.age += dt;
        if (e.age > length)
            e.on = false;
        return std::pair{before, e.age};
    };
    if (memory_.effects.perk_up.on) {
        auto [before, after] = run(memory_.effects.perk_up, 0.6f);
        for (float at : {0.15f, 0.38f}) {
            // Testing for a crossing between the two ages fires each nod once whatever the frame
            // length. Ages 0.1 and 0.2 pass the mark at 0.15; one long step can pass both marks
            // and give both kicks.
            if (before < at && after >= at) {
                memory_.springs.head_tip.velocity.y += 0.35f;
                memory_.springs.head_tip.velocity.z += 0.06f;
                squash_v += 0.45f;
            }
        }
    }
    if (memory_.effects.shake.on) {
        auto [before, after] = run(memory_.effects.shake, 1.05f);
        for (float burst : {0.1f, 0.55f}) {
            for (int i = 0; i < 4; ++i) {
                // Four kicks follow each other a sixteenth of a second apart, so the first burst
                // falls at 0.1, 0.1625, 0.225 and 0.2875 s.
                float at = burst + static_cast<float>(i) / 16.0f;
                if (!(before < at && after >= at))
                    continue;
                // The first kick is half as strong because it starts from rest. Leaving the
                // spring's own pull aside, 0.8, -1.6, 1.6 and -1.6 swing the speed evenly between
                // 0.8 and -0.8.
                float p = i == 0 ? 0.8f : (i % 2 == 1 ? -1.6f : 1.6f);
                for (std::size_t k = 0; k < 4; ++k) {
                    float kk = static_cast<float>(k + 1);
                    memory_.springs.antenna[k].velocity.x += p * 0.25f * kk;
                    memory_.springs.antenna[k].velocity.y += 0.0125f * kk;
                }
            }
        }
    }
    // Other methods read these ages, so the lengths must agree with them: effect_gestures fades
    // the hop over the same 1.3 s and the five over 1.6 s, and splits the remark's 1.2 s into 0.6
    // s looking up and 0.6 s nodding.
    run(memory_.effects.hop, 1.3f);
    run(memory_.effects.come_out, 2.2f);
    run(memory_.effects.blink_out, 1.82f);
    run(memory_.effects.startle, 0.8f);
    run(memory_.effects.five, 1.6f);
    run(memory_.effects.remark, 1.2f);
    run(memory_.effects.squeeze, 0.8f);
    memory_.effects.tickle = std::max(memory_.effects.tickle - dt, 0.0f);

    bool out_now = b.coming_out();
    bool out_before = previous.coming_out();
    if (out_now && !out_before) {
        memory_.effects.come_out.start();
        if (model_.glasses.known) {
            memory_.effects.blink_out.start();
            memory_.effects.blink_value = 1;
        }
    }
    // Leaving is true on the one step where the coming-out ends, but on every step of a Tada or
    // Arrive antic. The work below must therefore bear being repeated.
    bool leaving = (out_before && !out_now) ||
                   (b.tag == tag::Antic && (b.antic() == creature::scene::Antic::Tada ||
                                            b.antic() == creature::scene::Antic::Arrive));
    if (leaving && !out_now) {
        memory_.effects.come_out.on = false;
        if (memory_.effects.blink_out.on) {
            float a = memory_.effects.blink_out.age;
            // The value is eased by the age at leaving: 0 up to 0.12 s, 0.75 at 0.27 s and 1 from
            // 0.42 s. The minimum below means that repeated steps can lower the blink value but
            // not raise it.
            float k = 1 - base::clamp((a - 0.12f) / 0.3f, 0.0f, 1.0f);
            memory_.effects.blink_value = std::min(memory_.effects.blink_value, 1 - k * k);
            if (a >= 1.32f)
                memory_.effects.blink_out.on = false;
        }
    }
}

// The gaze toward the pointer or the toy.
void Animator::gaze_of(const Scene& scene, const Situation& s, float dt) {
    look::LookInput in;
    in.has_target = s.pointer_known;
    in.target = {s.pointer.x, s.pointer.y, 0.45f};
    const Base& b = memory_.director.current;
    // The branches are in order of priority, since a later point counts just when no earlier one
    // holds: sliding or clinging, then the toy, then eating or breathing, then the first 0.6 s of
    // a remark. The pointer is handed over in any case.
    if ((scene.hang_slide > 0 && scene.hang_side != creature::scene::HangSide::None) ||
        b.tag == tag::Cling) {
        in.override_point = true;
        in.point = {0.15f, -0.6f, 0.45f};
    } else if (memory_.toys.look_point) {
        in.override_point = true;
        in.point = *memory_.toys.look_point;
    } else if (b.tag == tag::Eat || b.tag == tag::Breathe) {
        in.override_point = true;
        in.point = {0.35f, 0.1f, 0.45f};
    } else if (memory_.effects.remark.on && memory_.effects.remark.age < 0.6f) {
        in.override_point = true;
        in.point = {0.1f, 1.15f, 0.3f};
    }
    in.liveliness = s.pointer_speed;
    in.reference_liveliness = scene.quiet != 0 ? 200 / s.unit : 0;
    in.slow_head = scene.busy != 0;
    in.sleepy = memory_.effects.drowsiness > 0.5f;
    in.lids_held = memory_.effects.come_out.on;
    if (memory_.rest.on)
        in.rest_slot = memory_.rest.slot;
    // The gaze draws from random stream 1, while the ear twitch draws from stream 0, so gaze draws
    // do not shift the twitch times.
    memory_.gaze = memory_.look.update(in, memory_.director.random[1], dt);
}

// The hips: their yaw, the dance spin, the lean, the hang swing, stretch and drop.
void Animator::hips_of(const Scene& scene, const Situation& s, Base previous, float dt) {
    const Base& b = memory_.director.current;
    // The exponential step makes the blend independent of the frame rate. It takes off more slowly
    // than it lands: at 60 steps a second it closes about 21 % of the gap in the air and 49 % on
    // the ground.
    float k = s.airborne ? 1 - std::exp(-14 * dt) : 1 - std::exp(-40 * dt);
    memory_.going.airborne_blend += ((s.airborne ? 1.0f : 0.0f) - memory_.going.airborne_blend) * k;

    // Hip yaw.
    float look_cover = pose_.layers[0];
    memory_.hips.yaw = look_cover * memory_.gaze.body;
    // Models with a root and the gallop_drop clip replace the plain gaze yaw with one that also
    // follows the gait.
    if (model_.roles.root && model_.library.has(clips::gallop_drop)) {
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
        // A lean that is not finite is taken as a full lean, which keeps it out of the yaw.
        if (!finite(a) || a >= 1)
            a = 1;
        float e = smooth(a);
        float spine_yaw = 0;
        if (a < 1 && j > 0 && model_.roles.spine && *model_.roles.spine < pose_.local.size()) {
            glm::quat rel = pose_.local[*model_.roles.spine].rotation *
                            glm::inverse(model_.rest_local[*model_.roles.spine].rotation);
            // These are the sine and cosine parts of the spine's turn about the vertical, measured
            // from its rest rotation. When both are nearly zero the angle has no meaning, so the
            // yaw stays 0.
            float y1 = 2 * (rel.w * rel.y + rel.x * rel.z);
            float y2 = 1 - 2 * (rel.y * rel.y + rel.x * rel.x);
            if (std::fabs(y1) + std::fabs(y2) >= 0.0001f)
                spine_yaw = std::atan2(y1, y2);
        }
        // Full lean turns a walking body by 0.436 rad, which is 25 degrees; no lean instead
        // cancels the spine's own yaw in a gallop. At a lean of 0.5 with g and j at 1, half of
        // each applies.
        memory_.hips.yaw = 0.43633232f * std::min(g, 1.0f) * e + look_cover * memory_.gaze.body -
                           spine_yaw * std::min(j, 1.0f) * (1 - e);
    }

    // Dance spin.
    dance_spin(model_, memory_, newest_playing(clips::dance_loop), s, reduce_motion_, dt);

    // Lean.
    if (!one_of(b.tag, {tag::Roll, tag::RollStart, tag::RollStop}) && !s.jumped && s.grounded &&
        model_.meta.rigid && !s.landed && finite(scene.velocity.x)) {
        // The kick follows the change of speed since the last step: 0.1 gives 0.6, while 0.2 would
        // give 1.2 and is held at 1.1.
        float change = s.scene_velocity.x - memory_.going.last_scene_vx;
        memory_.springs.lively_a.velocity += base::clamp(change * 6, -1.1f, 1.1f);
    }
    // The speed is stored even when the kick was skipped, so a roll or landing does not leave an
    // old speed that would kick the lean afterwards. A value that is not finite is stored as 0 so
    // that it cannot spread.
    memory_.going.last_scene_vx = finite(s.scene_velocity.x) ? s.scene_velocity.x : 0;
    memory_.springs.lively_a.follow(0.0f, 0.0f, 0.0f, 1, dt, spring::max_step);
    auto soft_limit = [](float v, float knee, float room) {
        // Up to the knee the value passes unchanged; beyond it, tanh bends it smoothly toward knee
        // + room. For the lean, 0.12 becomes 0.084 + 0.036 * 0.76, about 0.111, and the limit is
        // 0.12.
        float m = std::fabs(v);
        if (m <= knee)
            return v;
        return std::copysign(knee + room * std::tanh((m - knee) / room), v);
    };
    memory_.hips.lean = soft_limit(memory_.springs.lively_a.value, 0.084f, 0.036f);

    // Hang swing.
    float hang = eased(clips::hang_top_loop);
    bool hang_now = b.tag == tag::Hang;
    if (hang_now && previous.tag != tag::Hang) {
        // A new hang restarts the swing from the middle, with a push set by the arrival speed: 0.6
        // when standing still, -0.6 at a speed of 2.
        memory_.springs.slow.value = 0;
        memory_.springs.slow.velocity = base::clamp(0.6f - 0.6f * s.velocity.x, -1.4f, 1.4f);
    }
    if (hang_now) {
        // The push swings at 0.45 Hz and the stretch further down at 0.9 Hz, so the body stretches
        // twice in each swing.
        float force = std::min(1.0f, hang) * 1.2f * std::sin(2.8274333f * memory_.clock);
        memory_.springs.slow.follow(0.0f, 0.0f, force, 1, dt, spring::max_step);
    } else {
        memory_.springs.slow.follow(0.0f, 0.0f, 0.0f, 4, dt, spring::max_step);
    }
    memory_.hips.swing = soft_limit(memory_.springs.slow.value, 0.25f, 0.1f);

    // Hang stretch and drop.
    float h1 = std::min(1.0f, hang);
    memory_.hips.hang_weight = h1;
    float stretch = 0;
    // The stretch needs both joints, because it is given to one and taken back from the other. At
    // full hang it varies between 0.704 and 0.896.
    if (model_.roles.stretch_upper && model_.roles.stretch_lower)
        stretch = 0.8f * h1 * (1 + 0.12f * std::sin(5.6548667f * memory_.clock));
    float reference = model_.hang_point ? model_.hang_point->y : crown_height;
    // The body is moved by how far the hang point lies below the crown: a point at 0.8 gives 0.148
    // at full hang weight.
    float drop = h1 * std::max(0.0f, crown_height - reference);

    // Dare offset.
    float dare = 0;
    if (const Track* t = newest_playing(clips::dare_touch)) {
        // The reach is read once as the clip begins and then held, so later pointer moves do not
        // slide the body. A pointer at 0.5 gives 0.14. The slide comes in over frames 17 to 23 and
        // goes out over 41 to 47.
        if (!memory_.hips.dare_reach) {
            memory_.hips.dare_reach = s.pointer_known && finite(s.pointer.x)
                                          ? base::clamp(s.pointer.x - 0.36f, 0.0f, 0.22f)
                                          : 0.0f;
        }
        float f = t->time * frame_rate;
        dare = smooth(t->weight) * *memory_.hips.dare_reach * smooth((f - 17) / 6) *
               (1 - smooth((f - 41) / 6));
    } else {
        memory_.hips.dare_reach.reset();
    }

    // Without a root no joint is moved, but the springs and the hip values above have been
    // stepped, so this return must stay below them.
    if (!model_.roles.root || *model_.roles.root >= pose_.local.size())
        return;
    Transform& root = pose_.local[*model_.roles.root];
    // In the air the clip's own height and the stretch are faded out, while the hang drop stays
    // whole.
    float y = drop + (root.translation.y - 0.151f * stretch) * (1 - memory_.going.airborne_blend);
    if (memory_.going.turn_active && s.grounded && grounded_turn()) {
        // The turn lifts the body in a small arc between 0.1 and 0.34 s of its time, with the peak
        // of 0.033 at 0.22 s.
        float f = (memory_.going.turn_time - 0.1f) / 0.24f;
        if (f >= 0 && f < 1)
            y += 0.033f * std::sin(pi * f);
    }
    // The clip keeps its height here but loses its sideways and depth travel, which the dare
    // offset and zero replace.
    root.translation = {dare, y, 0};
    glm::quat q = root.rotation;
    // Each later factor goes on the left, so the yaw turns the clip's pose first, and lean, swing
    // and sway then tip the turned body as a whole. Changing the order would tip it about an axis
    // that yaws with the body.
    q = half_angle({0, 1, 0}, memory_.hips.yaw) * q;
    float lean = memory_.hips.lean * s.facing;
    q = half_angle({0, 0, 1}, lean) * q;
    // The lean pivots at the feet: the root, standing at height y, moves sideways.
    root.translation.x -= std::sin(lean) * y;
    root.translation.y = y * std::cos(lean);
    q = half_angle({0, 0, 1}, memory_.hips.swing * h1 * s.facing) * q;
    if (scene.state == State::Carried && finite(scene.carry_sway.x))
        q = half_angle({0, 0, 1}, base::clamp(scene.carry_sway.x, -1.2f, 1.2f) * s.facing) * q;
    root.rotation = normalised(q);
    // A stretch above zero means both roles exist, so they are read without a further test. The
    // two factors multiply to 1: at 0.8 one joint grows by 1.8 and the other shrinks to 0.556.
    if (stretch > 0.0001f) {
        if (*model_.roles.stretch_upper < pose_.local.size())
            pose_.local[*model_.roles.stretch_upper].scale.y *= 1 + stretch;
        if (*model_.roles.stretch_lower < pose_.local.size())
            pose_.local[*model_.roles.stretch_lower].scale.y /= 1 + stretch;
    }
}

}  // namespace quenlo::motion
