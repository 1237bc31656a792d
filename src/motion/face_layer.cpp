// The face controls moved by procedure before the face is read: talking,
// pupils, eyes leading a turn, lids, mouth and cheeks answering the timed
// effects, sunglasses coming back from hiding; then the soap film and the
// check that leaves no broken joint in the pose.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/animator.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"
#include "motion/rest.hpp"

namespace quenlo::motion {

namespace {

using creature::reaction::Id;
using creature::scene::Scene;
namespace tag = director::tag;
using director::Mood;

// Local shorthand for the easing used all through this file. The fades below divide elapsed time
// by a duration and pass the quotient here, so an argument of 0 is the start of a fade and 1 its
// end.
float smooth(float x) {
    return body::smoothstep(x);
}

// A shape code rounded half away from zero and clamped; none when not finite.
std::optional<int> code_of(float v, int most) {
    // The finite test comes first because std::clamp hands a NaN straight through to the cast.
    // With most = 5, 2.5 gives 3, -1 gives 0 and 7 gives 5.
    if (!std::isfinite(v))
        return std::nullopt;
    // Clamped before the cast, which is undefined past an int's range.
    return static_cast<int>(std::clamp(std::round(v), 0.0f, static_cast<float>(most)));
}

}  // namespace

// The timed effects' pulses the face answers this update.
struct FacePulses {
    // Strengths that fade to 0 when their effect is over. Lids and mouth compare them with
    // thresholds to choose a shape, and also scale openings by them.
    float hop = 0, startle = 0, five = 0, squeeze = 0;
    float drowsy = 0;  // the drowsiness, smoothed
    float mouthy = 0;  // the mouth timer is about to open the mouth
    enum class Out { None, Early, Late } out = Out::None;  // coming out of hiding
};

namespace {

// The face controls of the pose, as offsets from their rest places.
struct Controls {
    const Model& model;
    Pose& pose;

    // The control's transform; none when the model lacks it.
    Transform* at(std::optional<JointIndex> joint) const {
        // Both arrays are checked, as an offset needs the posed joint and its rest joint alike.
        if (!joint || *joint >= pose.local.size() || *joint >= model.rest_local.size())
            return nullptr;
        return &pose.local[*joint];
    }
    // Dereferences the joint without a test, as set_offset does, so call either one only after
    // at() has returned a transform for the same joint.
    glm::vec3 offset(std::optional<JointIndex> joint) const {
        return pose.local[*joint].translation - model.rest_local[*joint].translation;
    }
    void set_offset(std::optional<JointIndex> joint, glm::vec3 d) const {
        pose.local[*joint].translation = model.rest_local[*joint].translation + d;
    }
};

}  // namespace

// The order matters: pupil_step moves the spring that gaze_control applies, face_pulses must run
// before the lids, mouth and cheeks that answer it, and the decode comes last so that film_layer
// reads the finished controls.
void Animator::face_layer(const Scene& scene, const Situation& s, float dt) {
    const talk::Syllables said = talk_step(scene, dt);
    // Both ends are exclusive, so a timer at exactly 0 or 8 adds nothing. The 0.08 widens the
    // pupil and holds the lids' y at 0.12 or more.
    const float mouthy =
        memory_.effects.mouth_timer > 0 && memory_.effects.mouth_timer < 8 ? 0.08f : 0.0f;
    pupil_step(scene, mouthy, dt);
    const FacePulses pulses = face_pulses(scene, mouthy);
    gaze_control(s);
    lids(pulses);
    mouth(said, pulses);
    cheeks_and_freckles(scene, s, pulses.hop);
    back_from_hiding(dt);
    // The first reading, for the film.
    pose_.face_now = model_.face_rig.decode(pose_.local, model_.skeleton);
}

// Talk: a new remark sets the syllables going; each starts with a jolt of the
// antenna and the body.
talk::Syllables Animator::talk_step(const Scene& scene, float dt) {
    bool talking = scene.spare.has_value();
    std::uint32_t fresh = 0;
    // A remark is handed over only on the first update of its tick. Later updates within that tick
    // pass 0, so it isn't begun again while the frames run faster than the ticks.
    if (talking && scene.tick != memory_.face_state.talk_tick)
        fresh = static_cast<std::uint32_t>(*scene.spare & 0xFFFFFFFFu);
    // Stored on silent updates too, so that the test above compares with the previous update and
    // not with the last remark.
    memory_.face_state.talk_tick = scene.tick;
    talk::Syllables said =
        memory_.talk_state.update(talking, fresh, memory_.director.random[3], dt);
    // The jolts are added to the velocities, so they build on motion already under way. The four
    // antenna springs get 0.075, 0.15, 0.225 and 0.3, more for each later one.
    if (said.started) {
        for (std::size_t k = 0; k < 4; ++k)
            memory_.springs.antenna[k].velocity.y += 0.075f * static_cast<float>(k + 1);
        memory_.springs.squash.velocity += 0.12f;
    }
    return said;
}

// The pupil narrows with a kick, widens with excitement, a hop, pride or a
// dance, and before the mouth opens.
void Animator::pupil_step(const Scene& scene, float mouthy, float dt) {
    // The clip can be on more than one base track, so the eased weights are summed, then capped at
    // 1. The mouth floor can raise the result but not lower it.
    float kick = 0;
    for (const mixer::Track& t : memory_.mixer.base) {
        if (t.clip == clips::grabbed_kick)
            kick += smooth(t.weight);
    }
    kick = base::clamp(std::max(std::min(kick, 1.0f), memory_.effects.mouth_floor), 0.0f, 1.0f);
    const director::Base& b = memory_.director.current;
    float wide = scene.excitement > 0.5f || memory_.effects.hop.on ||
                         memory_.reaction.id == Id::Proud ||
                         (b.tag == tag::Idle && b.mood() == Mood::Dance)
                     ? 0.05f
                     : 0.0f;
    // Every influence is divided by 0.19 to become a change of scale around 1. A full kick alone
    // gives 1 - 0.1 / 0.19 = 0.47, held at 0.5; excitement alone gives 1.26; with the mouth about
    // to open it would be 1.68, held at 1.6.
    float pupil_target = base::clamp(1 + (wide - 0.1f * kick + mouthy) / 0.19f, 0.5f, 1.6f);
    memory_.springs.pupil.follow(memory_.springs.pupil.value, pupil_target, 0.0f, 1, dt,
                                 spring::max_step);
}

// Pulses, the foam squeeze (started when a bubble of the foam is gone) and
// the come-out.
FacePulses Animator::face_pulses(const Scene& scene, float mouthy) {
    FacePulses p;
    p.mouthy = mouthy;
    p.hop = memory_.effects.hop.pulse(1.3f, 0.1f);
    p.startle = memory_.effects.startle.pulse(0.8f, 0.05f);
    p.five = memory_.effects.five.pulse(1.6f, 0.2f);
    p.drowsy = smooth(memory_.effects.drowsiness);
    bool foam = scene.toy && scene.toy->kind == creature::scene::ToyKind::Foam;
    std::uint8_t bubbles = foam ? scene.toy->detail : 0;
    // The count must drop between two updates that both saw foam, so a new foam with few bubbles
    // starts nothing. A squeeze younger than 0.6 is left to run, and a drowsy creature doesn't
    // react.
    if (foam && memory_.face_state.foam_seen && bubbles < memory_.face_state.foam_bubbles &&
        (!memory_.effects.squeeze.on || memory_.effects.squeeze.age > 0.6f) && p.drowsy < 0.5f) {
        memory_.effects.squeeze.start();
        memory_.springs.squash.velocity += 0.35f;
        for (std::size_t k = 0; k < 4; ++k)
            memory_.springs.antenna[k].velocity.y += 0.0625f * static_cast<float>(k + 1);
    }
    // Remembered even when the squeeze was refused, so a bubble lost in that time doesn't set one
    // off later.
    memory_.face_state.foam_seen = foam;
    memory_.face_state.foam_bubbles = bubbles;
    // Read after the possible start above, so a new squeeze is already the one being measured in
    // this update.
    p.squeeze = memory_.effects.squeeze.pulse(0.3f, 0.06f);
    if (memory_.effects.come_out.on)
        p.out =
            memory_.effects.come_out.age < 0.95f ? FacePulses::Out::Early : FacePulses::Out::Late;
    return p;
}

// The gaze control follows the eyes, leads a turn and carries the pupil.
void Animator::gaze_control(const Situation& s) {
    const Controls controls{model_, pose_};
    Transform* g = controls.at(model_.face_rig.gaze);
    if (!g)
        return;
    // The lead rises over the first 0.05 of the turn, holds, and fades between 0.3 and 0.5. At 0.4
    // the fade is half done, which leaves 0.35 of the full 0.7, signed by facing and turn
    // direction.
    float lead = 0;
    if (memory_.going.turn_active) {
        float t = memory_.going.turn_time;
        lead = s.facing * memory_.going.turn_sign * 0.7f * smooth(t / 0.05f) *
               (1 - smooth((t - 0.3f) / 0.2f));
    }
    glm::vec3 d = controls.offset(model_.face_rig.gaze);
    // The eyes and the lead are added to what the clips already put in the control, and the clamp
    // applies to the sum, so a strong clip gaze leaves less room for them.
    d.x = base::clamp(d.x + pose_.layers[0] * memory_.gaze.eyes.x + lead, -1.0f, 1.0f);
    d.y = base::clamp(d.y + pose_.layers[0] * memory_.gaze.eyes.y, -1.0f, 1.0f);
    controls.set_offset(model_.face_rig.gaze, d);
    // Multiplied, so a scale set by a clip is kept. Only the translation was rewritten above, so g
    // still points at the current transform.
    g->scale.x *= memory_.springs.pupil.value;
}

void Animator::lids(const FacePulses& p) {
    using Out = FacePulses::Out;
    const Controls controls{model_, pose_};
    float blink = memory_.gaze.lids;
    for (auto lid : {model_.face_rig.lid_l, model_.face_rig.lid_r}) {
        if (!controls.at(lid))
            continue;
        glm::vec3 d = controls.offset(lid);
        auto shape = code_of(d.z, 5);
        // Only codes 0 and 4, or an unreadable code, take the blink and the drowsiness; other
        // shapes keep the clip's values. Taking the larger value means a blink can't undo a
        // stronger x or y from the clip.
        if (!shape || *shape == 0 || *shape == 4) {
            d.x = std::max({d.x, blink, 0.5f * p.drowsy});
            d.y = std::max(d.y, 0.2f * blink);
            if (p.mouthy > 0)
                d.y = std::max(d.y, 0.12f);
        }
        // A hop wins over a startle when both are running.
        if (p.hop > 0.5f)
            d.z = 1;
        else if (p.startle > 0.3f)
            d.z = 4;
        if (p.five > 0.2f)
            d.y = std::max(d.y, 0.2f * p.five);
        // Read again because the hop or startle may just have changed the code. After a hop it is
        // 1 and the squeeze is skipped; after a startle it is 4 and the squeeze applies.
        auto after = code_of(d.z, 5);
        if (p.squeeze > 0 && after && (*after == 0 || *after == 4)) {
            d.x = std::max(d.x, 0.34f * p.squeeze);
            d.y = std::max(d.y, 0.3f * p.squeeze);
        }
        // Coming out of hiding is settled last and so overrides the rest. Early replaces just the
        // shape, while Late also discards the x and y gathered above and leaves the blink alone.
        if (p.out == Out::Early) {
            d.z = 1;
        } else if (p.out == Out::Late) {
            d.z = 0;
            d.x = blink;
            d.y = 0.2f * blink;
        }
        controls.set_offset(lid, d);
    }
}

void Animator::mouth(const talk::Syllables& said, const FacePulses& p) {
    using Out = FacePulses::Out;
    const Controls controls{model_, pose_};
    bool cool = model_.library.has(clips::land_cool);
    if (!controls.at(model_.face_rig.mouth))
        return;
    glm::vec3 d = controls.offset(model_.face_rig.mouth);
    auto shape = code_of(d.x, 8);
    // Shapes 4 and 5 are not overridden by talk, but the branches further down can still replace
    // them.
    bool busy = shape && (*shape == 4 || *shape == 5);
    // The first branch that matches wins: talk, hop, coming out, then five or squeeze. Between
    // 0.02 and 0.1 talk opens the mouth but keeps the clip's shape, so a nearly closed syllable
    // doesn't switch it.
    if (said.opening > 0.02f && !busy) {
        d.y = std::max(d.y, said.opening);
        if (said.opening > 0.1f)
            d.x = said.shape;
    } else if (p.hop > 0.5f) {
        d.y = std::max(d.y, 0.5f * p.hop);
        d.x = 3;
    } else if (p.out == Out::Early) {
        d.x = 3;
        if (cool) {
            d.y = std::max(d.y, 0.7f);
            d.z = std::max(d.z, 0.7f);
        } else {
            d.y = std::max(d.y, 0.35f);
        }
    } else if (p.out == Out::Late) {
        // Late closes the mouth outright, where the other branches can only raise y.
        d.x = 0;
        d.y = 0;
        if (cool)
            d.z = std::max(d.z, 0.7f);
    } else if (std::max(p.five, p.squeeze) > 0.3f) {
        d.x = 2;
    }
    controls.set_offset(model_.face_rig.mouth, d);
}

void Animator::cheeks_and_freckles(const Scene& scene, const Situation& s, float hop) {
    const Controls controls{model_, pose_};
    if (!controls.at(model_.face_rig.fx))
        return;
    glm::vec3 d = controls.offset(model_.face_rig.fx);
    // The strongest cause wins and they don't add up. 0.35 is the least value at any time, and
    // excitement counts only on the ground.
    d.x = std::max({d.x, 0.35f, memory_.effects.come_out.on ? 0.5f : 0.0f,
                    s.grounded ? 0.85f * scene.excitement : 0.0f, 0.6f * hop});
    // A y above 1 from a clip is left alone. Otherwise the whole part is 1 and the fraction runs
    // with the clock, so 12.4 gives 1.4; the cap stops a fraction just under 1 from rounding the
    // sum up to 2.
    if (d.y <= 1 && scene.thinking != 0)
        d.y = 1 + std::min(memory_.clock - std::floor(memory_.clock), 0.999f);
    controls.set_offset(model_.face_rig.fx, d);
}

// Sunglasses, brows and nod on the way back from hiding.
void Animator::back_from_hiding(float dt) {
    if (!(memory_.effects.blink_out.on && model_.glasses.known))
        return;
    float a = memory_.effects.blink_out.age;
    // An ease-out from age 0.12 to 0.42: at 0.27, k is 0.5 and 1 - k * k is already 0.75. The
    // blink value caps it.
    float k = 1 - base::clamp((a - 0.12f) / 0.3f, 0.0f, 1.0f);
    float v = std::min(memory_.effects.blink_value, 1 - k * k);
    // The glasses return to the clip's own pose between 1.32 and 1.52; at g = 0 the blend leaves
    // the joint as it was.
    float g = v * (1 - smooth((a - 1.32f) / 0.2f));
    if (model_.glasses.joint < pose_.local.size()) {
        Transform& t = pose_.local[model_.glasses.joint];
        t.translation = (1 - g) * t.translation + g * model_.glasses.lowered.translation;
        t.rotation = creature::pose::slerp(t.rotation, model_.glasses.lowered.rotation, g);
    }
    // The brows let go later than the glasses, from 1.4 to 1.7.
    float e = v * (1 - smooth((a - 1.4f) / 0.3f));
    if (model_.meta.shades) {
        for (auto brow : {model_.roles.brow_1, model_.roles.brow_2}) {
            if (!brow || *brow >= pose_.local.size())
                continue;
            // The raise is straight up in the model's space, so it is turned into the parent's
            // rest frame before being added to a local translation.
            glm::vec3 raise{0, model_.meta.shades->brow_raise * e, 0};
            pose_.local[*brow].translation +=
                glm::conjugate(model_.rig.parent_rest(model_.skeleton, *brow)) * raise;
        }
    }
    // Rises from 1.4 to 1.52 and falls until 1.82. Both halves give 1 at 1.52, so the head doesn't
    // jump there.
    float nod = a < 1.52f ? smooth((a - 1.4f) / 0.12f) : 1 - smooth((a - 1.52f) / 0.3f);
    if (model_.roles.head)
        model_.rig.rotate(model_.skeleton, pose_.local, true, *model_.roles.head,
                          glm::angleAxis(-0.09f * nod, glm::vec3(1, 0, 0)));
    // True only in the update whose step crosses 1.52, so the event is added once, at the peak of
    // the nod.
    if (a >= 1.52f && a - dt < 1.52f)
        pose_.events.emplace_back(clips::come_back_tada, meta::Event::ting);
}

// Run this after face_layer, whose reading in face_now supplies the coverage, bulge and mode, and
// after the pose's events are gathered. It advances the film, then writes the result to the frame
// and back into the pose.
void Animator::film_layer(const Scene& scene, const Situation& s,
                          creature::frame::CreatureFrame& frame, float dt) {
    static constexpr std::array<glm::vec3, 3> berry{
        {{1.0f, 0.107f, 0.254f}, {0.479f, 0.871f, 0.067f}, {0.159f, 0.578f, 1.0f}}};
    film::FilmInput in;
    for (const auto& [clip, event] : pose_.events) {
        if (event == meta::Event::film_flash) {
            in.flash = true;
            // Slots past the last colour use the last one, so the index stays inside the array.
            in.flash_colour = berry[std::min<std::uint32_t>(memory_.bite_slot, 2)];
        } else if (event == meta::Event::knock) {
            memory_.film.bulge.velocity += 1.5f;
        } else if (event == meta::Event::film_pop) {
            in.pop = true;
        }
    }
    float coverage = pose_.face_now.film.coverage;
    // A pop with hardly any film, neither asked for now nor left from the last update, flashes in
    // a warm white instead. This replaces a berry colour chosen in the loop.
    if (in.pop && coverage < 0.15f && memory_.last_coverage < 0.15f) {
        in.flash = true;
        in.flash_colour = {1.0f, 0.93f, 0.84f};
    }
    // The push grows with the fall and levels off without a step: a speed of 6 gives -2.1, and 12
    // or more gives -4.2.
    if (s.landed)
        memory_.film.bulge.velocity += s.fall_speed < 12 ? -0.35f * s.fall_speed : -4.2f;
    bool keep = false;
    // Swat and Catch hold a film open only if one was there already, and only for their first 0.4;
    // Curious holds it regardless.
    if ((scene.reaction == Id::Swat || scene.reaction == Id::Catch) && scene.reaction_time < 0.4f)
        keep = memory_.last_coverage > 0.15f;
    else if (scene.reaction == Id::Curious)
        keep = true;
    in.least_coverage = coverage;
    in.bulge_target = pose_.face_now.film.bulge;
    in.strength = pose_.layers[5];
    // Scaled by dt, so the total push over a stretch of time doesn't depend on the frame rate.
    in.bulge_impulse = 4.5f * dt * memory_.springs.squash.velocity;
    in.bulge_damping = memory_.going.stiff ? 3.0f : 1.0f;
    in.hold_open = keep;
    in.mode = pose_.face_now.film_mode;
    film::FilmOutput out = memory_.film.update(in, memory_.director.random[2], dt);

    if (out.popped) {
        // Used when the model has no bubble socket or its bone is outside the pose.
        glm::vec3 centre{0, 0.31f, 0};
        if (model_.sockets.bubble && model_.sockets.bubble->bone < pose_.world_b.size())
            centre = creature::pose::socket_position(pose_.world_b, *model_.sockets.bubble);
        // The droplets draw from their own random state, apart from the one given to the film, so
        // they don't shift its sequence.
        std::uint64_t& r = memory_.director.random[4];
        if (finite(centre))
            memory_.fx.spawn(4, centre, glm::vec3(0), -1, r, 0.03f, 0.2f);
        for (int i = 0; i < 6; ++i) {
            float r1 = draw(r), r2 = draw(r), r3 = draw(r);
            // Six directions 60 degrees apart, each moved by up to 0.3 radians. Neighbours stay at
            // least 0.44 radians apart, so the ring stays uneven without clumping.
            float a = 2 * pi * static_cast<float>(i) / 6 + (-0.3f + 0.6f * r1);
            float speed = 0.35f + 0.25f * r2;
            glm::vec3 at = centre + glm::vec3(0.1f * std::cos(a), 0.1f * std::sin(a), 0.02f);
            glm::vec3 v{speed * std::cos(a), 0.5f + speed * std::sin(a), 0.25f};
            memory_.fx.spawn(3, at, v, -1, r, 0.012f, 0.5f + 0.3f * r3);
        }
    }
    // Stored after the tests above, which need the previous update's value.
    memory_.last_coverage = out.coverage;
    frame.film_pop = out.popping
                         ? std::optional(creature::frame::FilmPop{out.pop_origin, out.pop_age})
                         : std::nullopt;
    frame.flash.on = out.flash ? 1 : 0;
    frame.flash.colour = out.tint;
    // Mode 5 shows white by itself, but a flash from the film keeps its own tint.
    if (out.mode == 5 && !out.flash) {
        frame.flash.on = 1;
        frame.flash.colour = glm::vec3(1);
    }
    frame.film_coverage = out.coverage;
    frame.film_bulge = out.bulge;
    frame.film_mode = out.mode;
    // The flow turns once a resting cycle: stepped with the cycle's slots,
    // a resting jelly's frames repeat and its pictures can be kept.
    frame.film_phase = out.coverage > 0.001f ? rest::turns(1) * memory_.cycle_clock : 0.0f;

    // The control gets what the film really did, which can differ from what the clips asked for.
    // face_now was decoded earlier and doesn't include it.
    if (model_.face_rig.film && *model_.face_rig.film < pose_.local.size() &&
        *model_.face_rig.film < model_.rest_local.size())
        pose_.local[*model_.face_rig.film].translation =
            model_.rest_local[*model_.face_rig.film].translation +
            glm::vec3(out.coverage, out.bulge, static_cast<float>(out.mode));
    if (model_.roles.film_centre && *model_.roles.film_centre < pose_.local.size())
        model_.rig.shift(model_.skeleton, pose_.local, *model_.roles.film_centre,
                         {0, 0, 0.025f * out.bulge});

    // Must come before the world transforms are built, since a bad local transform would spread to
    // every joint below it.
    check_pose(model_.rest_local, pose_.local);
    rig::world_into(pose_.local, model_.skeleton, pose_.world);
}

void check_pose(const std::vector<Transform>& rest, std::vector<Transform>& local) {
    // Joints beyond the shorter array are left untouched.
    std::size_t n = std::min(local.size(), rest.size());
    for (std::size_t j = 0; j < n; ++j) {
        const Transform& t = local[j];
        const glm::quat& q = t.rotation;
        // The squared length must exceed 1e-8, a length of 0.0001, because a quaternion near zero
        // has no usable direction. One bad number sends the whole joint back to rest, not just
        // that part.
        bool sound = finite(t.translation) && finite(t.scale) && finite(q.x) && finite(q.y) &&
                     finite(q.z) && finite(q.w) &&
                     q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-8f;
        if (!sound)
            local[j] = rest[j];
    }
}

}  // namespace quenlo::motion
