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

namespace quenlo::motion {

namespace {

using creature::reaction::Id;
using creature::scene::Scene;
namespace tag = director::tag;
using director::Mood;

float smooth(float x) {
    return body::smoothstep(x);
}

// A shape code rounded half away from zero and clamped; none when not finite.
std::optional<int> code_of(float v, int most) {
    if (!std::isfinite(v))
        return std::nullopt;
    // Clamped before the cast, which is undefined past an int's range.
    return static_cast<int>(std::clamp(std::round(v), 0.0f, static_cast<float>(most)));
}

}  // namespace

void Animator::face_layer(const Scene& scene, const Situation& s, float dt) {
    // Talk.
    bool talking = scene.spare.has_value();
    std::uint32_t fresh = 0;
    if (talking && scene.tick != face_state.talk_tick)
        fresh = static_cast<std::uint32_t>(*scene.spare & 0xFFFFFFFFu);
    face_state.talk_tick = scene.tick;
    talk::Syllables said = talk_state.update(talking, fresh, director.random[3], dt);
    if (said.started) {
        for (std::size_t k = 0; k < 4; ++k)
            springs.antenna[k].velocity.y += 0.075f * static_cast<float>(k + 1);
        springs.squash.velocity += 0.12f;
    }

    // Pupil.
    float kick = 0;
    for (const mixer::Track& t : mixer.base) {
        if (t.clip == clips::grabbed_kick)
            kick += smooth(t.weight);
    }
    kick = base::clamp(std::max(std::min(kick, 1.0f), effects.mouth_floor), 0.0f, 1.0f);
    const director::Base& b = director.current;
    float wide = scene.excitement > 0.5f || effects.hop.on || reaction.id == Id::Proud ||
                         (b.tag == tag::Idle && b.mood() == Mood::Dance)
                     ? 0.05f
                     : 0.0f;
    float mouthy = effects.mouth_timer > 0 && effects.mouth_timer < 8 ? 0.08f : 0.0f;
    float pupil_target = base::clamp(1 + (wide - 0.1f * kick + mouthy) / 0.19f, 0.5f, 1.6f);
    springs.pupil.follow(springs.pupil.value, pupil_target, 0.0f, 1, dt, spring::max_step);

    // Pulses, the foam squeeze and the come-out.
    float hop = effects.hop.pulse(1.3f, 0.1f);
    float startle = effects.startle.pulse(0.8f, 0.05f);
    float five = effects.five.pulse(1.6f, 0.2f);
    float drowsy = smooth(effects.drowsiness);
    bool foam = scene.toy && scene.toy->kind == 2;
    std::uint8_t bubbles = foam ? scene.toy->detail : 0;
    if (foam && face_state.foam_seen && bubbles < face_state.foam_bubbles &&
        (!effects.squeeze.on || effects.squeeze.age > 0.6f) && drowsy < 0.5f) {
        effects.squeeze.start();
        springs.squash.velocity += 0.35f;
        for (std::size_t k = 0; k < 4; ++k)
            springs.antenna[k].velocity.y += 0.0625f * static_cast<float>(k + 1);
    }
    face_state.foam_seen = foam;
    face_state.foam_bubbles = bubbles;
    float squeeze = effects.squeeze.pulse(0.3f, 0.06f);
    enum class Out { None, Early, Late } out = Out::None;
    if (effects.come_out.on)
        out = effects.come_out.age < 0.95f ? Out::Early : Out::Late;

    auto control = [&](std::optional<JointIndex> joint) -> Transform* {
        if (!joint || *joint >= local.size() || *joint >= rest_local.size())
            return nullptr;
        return &local[*joint];
    };
    auto offset = [&](std::optional<JointIndex> joint) {
        return local[*joint].translation - rest_local[*joint].translation;
    };
    auto set_offset = [&](std::optional<JointIndex> joint, glm::vec3 d) {
        local[*joint].translation = rest_local[*joint].translation + d;
    };

    // Gaze control.
    if (Transform* g = control(face_rig.gaze)) {
        float lead = 0;
        if (going.turn_active) {
            float t = going.turn_time;
            lead = s.facing * going.turn_sign * 0.7f * smooth(t / 0.05f) *
                   (1 - smooth((t - 0.3f) / 0.2f));
        }
        glm::vec3 d = offset(face_rig.gaze);
        d.x = base::clamp(d.x + layers_[0] * gaze.eyes.x + lead, -1.0f, 1.0f);
        d.y = base::clamp(d.y + layers_[0] * gaze.eyes.y, -1.0f, 1.0f);
        set_offset(face_rig.gaze, d);
        g->scale.x *= springs.pupil.value;
    }

    // Lids.
    float blink = gaze.lids;
    for (auto lid : {face_rig.lid_l, face_rig.lid_r}) {
        if (!control(lid))
            continue;
        glm::vec3 d = offset(lid);
        auto shape = code_of(d.z, 5);
        if (!shape || *shape == 0 || *shape == 4) {
            d.x = std::max({d.x, blink, 0.5f * drowsy});
            d.y = std::max(d.y, 0.2f * blink);
            if (mouthy > 0)
                d.y = std::max(d.y, 0.12f);
        }
        if (hop > 0.5f)
            d.z = 1;
        else if (startle > 0.3f)
            d.z = 4;
        if (five > 0.2f)
            d.y = std::max(d.y, 0.2f * five);
        auto after = code_of(d.z, 5);
        if (squeeze > 0 && after && (*after == 0 || *after == 4)) {
            d.x = std::max(d.x, 0.34f * squeeze);
            d.y = std::max(d.y, 0.3f * squeeze);
        }
        if (out == Out::Early) {
            d.z = 1;
        } else if (out == Out::Late) {
            d.z = 0;
            d.x = blink;
            d.y = 0.2f * blink;
        }
        set_offset(lid, d);
    }

    // Mouth.
    bool cool = library.has(clips::land_cool);
    if (control(face_rig.mouth)) {
        glm::vec3 d = offset(face_rig.mouth);
        auto shape = code_of(d.x, 8);
        bool busy = shape && (*shape == 4 || *shape == 5);
        if (said.opening > 0.02f && !busy) {
            d.y = std::max(d.y, said.opening);
            if (said.opening > 0.1f)
                d.x = said.shape;
        } else if (hop > 0.5f) {
            d.y = std::max(d.y, 0.5f * hop);
            d.x = 3;
        } else if (out == Out::Early) {
            d.x = 3;
            if (cool) {
                d.y = std::max(d.y, 0.7f);
                d.z = std::max(d.z, 0.7f);
            } else {
                d.y = std::max(d.y, 0.35f);
            }
        } else if (out == Out::Late) {
            d.x = 0;
            d.y = 0;
            if (cool)
                d.z = std::max(d.z, 0.7f);
        } else if (std::max(five, squeeze) > 0.3f) {
            d.x = 2;
        }
        set_offset(face_rig.mouth, d);
    }

    // Cheeks and freckles.
    if (control(face_rig.fx)) {
        glm::vec3 d = offset(face_rig.fx);
        d.x = std::max({d.x, 0.35f, effects.come_out.on ? 0.5f : 0.0f,
                        s.grounded ? 0.85f * scene.excitement : 0.0f, 0.6f * hop});
        if (d.y <= 1 && scene.thinking != 0)
            d.y = 1 + std::min(clock - std::floor(clock), 0.999f);
        set_offset(face_rig.fx, d);
    }

    // Sunglasses, brows and nod on the way back from hiding.
    if (effects.blink_out.on && glasses.known) {
        float a = effects.blink_out.age;
        float k = 1 - base::clamp((a - 0.12f) / 0.3f, 0.0f, 1.0f);
        float v = std::min(effects.blink_value, 1 - k * k);
        float g = v * (1 - smooth((a - 1.32f) / 0.2f));
        if (glasses.joint < local.size()) {
            Transform& t = local[glasses.joint];
            t.translation = (1 - g) * t.translation + g * glasses.lowered.translation;
            t.rotation = creature::pose::slerp(t.rotation, glasses.lowered.rotation, g);
        }
        float e = v * (1 - smooth((a - 1.4f) / 0.3f));
        if (meta.shades) {
            for (auto brow : {roles.brow_1, roles.brow_2}) {
                if (!brow || *brow >= local.size())
                    continue;
                glm::vec3 raise{0, meta.shades->brow_raise * e, 0};
                local[*brow].translation +=
                    glm::conjugate(rig.parent_rest(skeleton, *brow)) * raise;
            }
        }
        float nod = a < 1.52f ? smooth((a - 1.4f) / 0.12f) : 1 - smooth((a - 1.52f) / 0.3f);
        if (roles.head)
            rig.rotate(skeleton, local, true, *roles.head,
                       glm::angleAxis(-0.09f * nod, glm::vec3(1, 0, 0)));
        if (a >= 1.52f && a - dt < 1.52f)
            events.emplace_back(clips::come_back_tada, meta::Event::ting);
    }

    // The first reading, for the film.
    face_now_ = face_rig.decode(local, skeleton);
}

void Animator::film_layer(const Scene& scene, const Situation& s,
                          creature::frame::CreatureFrame& frame, float dt) {
    static constexpr std::array<glm::vec3, 3> berry{
        {{1.0f, 0.107f, 0.254f}, {0.479f, 0.871f, 0.067f}, {0.159f, 0.578f, 1.0f}}};
    film::FilmInput in;
    for (const auto& [clip, event] : events) {
        if (event == meta::Event::film_flash) {
            in.flash = true;
            in.flash_colour = berry[std::min<std::uint32_t>(bite_slot, 2)];
        } else if (event == meta::Event::knock) {
            film.bulge.velocity += 1.5f;
        } else if (event == meta::Event::film_pop) {
            in.pop = true;
        }
    }
    float coverage = face_now_.film.coverage;
    if (in.pop && coverage < 0.15f && last_coverage < 0.15f) {
        in.flash = true;
        in.flash_colour = {1.0f, 0.93f, 0.84f};
    }
    if (s.landed)
        film.bulge.velocity += s.fall_speed < 12 ? -0.35f * s.fall_speed : -4.2f;
    bool keep = false;
    if ((scene.reaction == Id::Swat || scene.reaction == Id::Catch) && scene.reaction_time < 0.4f)
        keep = last_coverage > 0.15f;
    else if (scene.reaction == Id::Curious)
        keep = true;
    in.least_coverage = coverage;
    in.bulge_target = face_now_.film.bulge;
    in.strength = layers_[5];
    in.bulge_impulse = 4.5f * dt * springs.squash.velocity;
    in.bulge_damping = going.stiff ? 3.0f : 1.0f;
    in.hold_open = keep;
    in.mode = face_now_.film_mode;
    film::FilmOutput out = film.update(in, director.random[2], dt);

    if (out.popped) {
        glm::vec3 centre{0, 0.31f, 0};
        if (sockets.bubble && sockets.bubble->bone < world_b.size())
            centre = creature::pose::socket_position(world_b, *sockets.bubble);
        std::uint64_t& r = director.random[4];
        if (finite(centre))
            fx.spawn(4, centre, glm::vec3(0), -1, r, 0.03f, 0.2f);
        for (int i = 0; i < 6; ++i) {
            float r1 = draw(r), r2 = draw(r), r3 = draw(r);
            float a = 2 * pi * static_cast<float>(i) / 6 + (-0.3f + 0.6f * r1);
            float speed = 0.35f + 0.25f * r2;
            glm::vec3 at = centre + glm::vec3(0.1f * std::cos(a), 0.1f * std::sin(a), 0.02f);
            glm::vec3 v{speed * std::cos(a), 0.5f + speed * std::sin(a), 0.25f};
            fx.spawn(3, at, v, -1, r, 0.012f, 0.5f + 0.3f * r3);
        }
    }
    last_coverage = out.coverage;
    frame.film_pop = out.popping
                         ? std::optional(creature::frame::FilmPop{out.pop_origin, out.pop_age})
                         : std::nullopt;
    frame.flash.on = out.flash ? 1 : 0;
    frame.flash.colour = out.tint;
    if (out.mode == 5 && !out.flash) {
        frame.flash.on = 1;
        frame.flash.colour = glm::vec3(1);
    }
    frame.film_coverage = out.coverage;
    frame.film_bulge = out.bulge;
    frame.film_mode = out.mode;

    if (face_rig.film && *face_rig.film < local.size() && *face_rig.film < rest_local.size())
        local[*face_rig.film].translation =
            rest_local[*face_rig.film].translation +
            glm::vec3(out.coverage, out.bulge, static_cast<float>(out.mode));
    if (roles.film_centre && *roles.film_centre < local.size())
        rig.shift(skeleton, local, *roles.film_centre, {0, 0, 0.025f * out.bulge});

    check_pose();
    rig::world_into(local, skeleton, world);
}

void Animator::check_pose() {
    std::size_t n = std::min(local.size(), rest_local.size());
    for (std::size_t j = 0; j < n; ++j) {
        const Transform& t = local[j];
        const glm::quat& q = t.rotation;
        bool sound = finite(t.translation) && finite(t.scale) && finite(q.x) && finite(q.y) &&
                     finite(q.z) && finite(q.w) &&
                     q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-8f;
        if (!sound)
            local[j] = rest_local[j];
    }
}

}  // namespace quenlo::motion
