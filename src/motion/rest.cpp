// The resting steps: while the creature only rests and its caller asks for
// them, the update advances in whole steps on the slots of the resting cycle,
// so the same slot makes the same frame each cycle.

#include "motion/rest.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "motion/animator.hpp"
#include "motion/clip_ids.hpp"

namespace quenlo::motion {

namespace {

namespace tag = director::tag;
using creature::scene::Scene;
using director::Mood;

int slot_near(float value, int count) {
    const long n = std::lround(value);
    return static_cast<int>(((n % count) + count) % count);
}

}  // namespace

float rest::breath_lag(float phase, float clock, float period) {
    float lag = clock / period - phase;
    lag -= std::floor(lag + 0.5f);
    return std::isfinite(lag) ? lag : 0.0f;
}

float rest::breath_at(int slot, Kind kind) {
    return static_cast<float>((slot * breaths(kind)) % cycle_steps) /
           static_cast<float>(cycle_steps);
}

float rest::wave_at(float clock) {
    const float turns = 16.0f * clock / cycle;
    return 2 * std::numbers::pi_v<float> * (turns - std::floor(turns));
}

float rest::wave_lag(float phase, float clock) {
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    float lag = (wave_at(clock) - phase) / turn;
    lag -= std::floor(lag + 0.5f);
    return std::isfinite(lag) ? lag * turn : 0.0f;
}

float rest::loop_lag(float time, float duration, float clock) {
    if (!(duration > 0))
        return 0.0f;
    float lag = (std::fmod(clock, duration) - time) / duration;
    lag -= std::floor(lag + 0.5f);
    return std::isfinite(lag) ? lag * duration : 0.0f;
}

std::optional<rest::Kind> Animator::only_resting(const Scene& scene) const {
    const director::Base& b = memory_.director.current;
    const bool calm =
        b.tag == tag::Idle && b.mood() == Mood::Calm && !memory_.director.idle_flourish;
    const bool napping = b.tag == tag::Sleep;
    if (!calm && !napping)
        return std::nullopt;
    const auto kind = napping ? rest::Kind::Nap : rest::Kind::Calm;
    // The loop the rest plays, and its breath.
    const meta::ClipId loop = napping ? clips::sleep_loop : clips::idle_breathe;
    const float period = napping ? rest::nap_breath_period : rest::breath_period;
    const auto state = napping ? creature::scene::State::Nap : creature::scene::State::Stand;
    if (scene.state != state || scene.carry != creature::scene::Carry::None ||
        scene.reaction != creature::scene::no_reaction || scene.spare || scene.toy ||
        scene.thinking != 0 || scene.velocity != glm::vec2(0) || scene.hang_slide > 0)
        return std::nullopt;
    // The rest's loop in its place, within a quarter of a step: the calm
    // loop is drawn toward the clock's place, the sleeping loop plays at a
    // speed that turns it whole times a cycle.
    const bool loop_in_place = std::ranges::all_of(memory_.mixer.base, [&](const mixer::Track& t) {
        const float rate = napping ? std::fabs(t.speed) : 1.0f;
        return t.clip != loop || std::fabs(rest::loop_lag(t.time, model_.library.duration(t.clip),
                                                          rate * memory_.cycle_clock)) <
                                     0.25f * rest::step * std::max(rate, 1.0f);
    });
    const bool tracks_settled =
        loop_in_place &&
        std::ranges::all_of(memory_.mixer.base,
                            [&](const mixer::Track& t) {
                                return t.clip == loop && t.mode == mixer::PlayMode::Loop
                                           ? t.weight == 1 && t.target == 1
                                           : t.weight == 0 && t.target == 0;
                            }) &&
        std::ranges::all_of(memory_.mixer.reactions,
                            [](const mixer::Track& t) { return t.weight == 0 && t.target == 0; });
    const Effects& e = memory_.effects;
    const bool no_effect = !e.hop.on && !e.remark.on && !e.five.on && !e.startle.on &&
                           !e.squeeze.on && !e.perk_up.on && !e.shake.on && !e.blink_out.on &&
                           !e.come_out.on && e.drowsiness == 0;
    // The breath in its place, within half a step.
    const bool breath_in_place =
        std::fabs(rest::breath_lag(memory_.body_state.breath_phase, memory_.cycle_clock, period)) <
        0.5f * rest::step / period;
    // And the tail's wave, within a fortieth of a turn; a kind without a
    // tail has no wave (its phase never moves, so it is never in place).
    const bool has_tail = model_.tail.exists && !model_.tail.joints.empty();
    const bool wave_in_place =
        !has_tail || std::fabs(rest::wave_lag(memory_.tail_state.wave_phase, memory_.cycle_clock)) <
                         std::numbers::pi_v<float> / 20;
    // Standing, the calm loop has its whole weight; asleep, none.
    const float calm_weight = memory_.body_state.calm_weight;
    const bool calm_settled = napping ? calm_weight < 0.01f : calm_weight > 0.99f;
    const bool quiet = tracks_settled && no_effect && breath_in_place && wave_in_place &&
                       calm_settled && memory_.reaction.weight == 0 &&
                       memory_.body_state.agitation == 0 && !memory_.look.looking_now &&
                       !memory_.film.forming && !memory_.film.popping && !memory_.toys.look_point;
    return quiet ? std::optional(kind) : std::nullopt;
}

bool Animator::rest_step(const Scene& scene, float& dt) {
    rest::Steps& r = memory_.rest;
    const std::optional<rest::Kind> kind = rest_steps_ ? only_resting(scene) : std::nullopt;
    if (!kind || (r.on && *kind != r.kind)) {
        r.on = false;
        return true;
    }
    if (!r.on) {
        // Onto the slot nearest the clock: a move of at most half a step.
        // The breath is in its place: its phase follows from the slot.
        r.on = true;
        r.kind = *kind;
        r.slot = slot_near(memory_.cycle_clock / rest::step - 1, rest::cycle_steps);
        r.pending = rest::step - dt;
        r.taken = 0;
    }
    r.pending += dt;
    // A step once most of one has passed: the ticks come at twice the
    // resting rate, a little early or late.
    if (r.pending < 0.75f * rest::step)
        return false;
    r.pending = std::clamp(r.pending - rest::step, -0.5f * rest::step, rest::step);
    r.slot = (r.slot + 1) % rest::cycle_steps;
    r.taken = std::min(r.taken + 1, rest::settle_steps);
    memory_.cycle_clock = static_cast<float>(r.slot) * rest::step;
    memory_.body_state.breath_phase = rest::breath_at(r.slot, r.kind);
    dt = rest::step;
    return true;
}

void Animator::rest_tracks() {
    if (!memory_.rest.on)
        return;
    // A looping clip at the cycle's place: a loop that turns whole times a
    // cycle (the calm idle's) is where the slot puts it, another on the
    // step's grid. Either is the same at each slot.
    for (mixer::Track& t : memory_.mixer.base) {
        const float duration = model_.library.duration(t.clip);
        if (t.mode != mixer::PlayMode::Loop || !(duration > 0))
            continue;
        if (t.clip == clips::idle_breathe)
            t.speed = 1;  // in its place, which the slot keeps
        const float speed = std::fabs(t.speed);
        const float loops = rest::cycle * speed / duration;
        if (std::fabs(loops - std::round(loops)) < 1e-3f)
            t.time = std::fmod(speed * memory_.cycle_clock, duration);
        else
            t.time = std::fmod(std::round(t.time / rest::step) * rest::step, duration);
    }
}

}  // namespace quenlo::motion
