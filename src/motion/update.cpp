// The frame update: one pass through fixed phases, each reading what the
// earlier ones left. This file holds the order and the first phases (set-up,
// base and reaction tracks, jump clips, events, the blended pose); `hips.cpp`
// the base motion after it, the procedural layers live beside them.

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "creature/footprint.hpp"
#include "creature/play.hpp"
#include "creature/world.hpp"
#include "motion/animator.hpp"
#include "motion/emit.hpp"
#include "motion/maths.hpp"
#include "motion/random.hpp"

namespace quenlo::motion {

namespace {

using creature::reaction::Id;
using creature::scene::Scene;
using creature::scene::State;
using director::Base;
using mixer::PlayMode;
using mixer::Track;
namespace tag = director::tag;
using director::Mood;
using director::ReactionMask;

// The most copies of one event of a looping clip that one update emits; a
// real loop at the fastest play and the longest step makes about three.
constexpr int max_event_copies = 8;

float smooth(float x) {
    return body::smoothstep(x);
}

// The same base for the tracks: the tag, and for the bases that name a clip
// or a mood also the argument (and a play beat's number).
bool same_for_tracks(const Base& a, const Base& b) {
    if (a.tag != b.tag)
        return false;
    if (one_of(a.tag, {tag::Idle, tag::Named, tag::Antic, tag::OwnAntic, tag::Hide, tag::Shy,
                       tag::Clip}) &&
        a.arg != b.arg)
        return false;
    // A play beat that repeats the same clip under a new number does not match, so base_tracks
    // starts the clip again.
    return a.tag != tag::Named || a.beat == b.beat;
}

// A loop never ends, and a reversed track ends at time zero. The slack of 0.0001 s lets a time
// that stops a rounding error short of the end still count.
bool track_ended(const Track& t, float duration) {
    switch (t.mode) {
        case PlayMode::Once:
            return t.time >= duration - 0.0001f;
        case PlayMode::Reverse:
            return t.time <= 0.0001f;
        case PlayMode::Loop:
            return false;
    }
    return false;
}

// Turns the tracks toward weight zero over `time` seconds: 0.35 gives a rate of about 2.9 a
// second, and a time near zero gives a huge rate instead of a division by zero. The tracks stay in
// the list until advance_tracks erases them. Without `delay` each keeps the delay it already has.
void fade_all(std::vector<Track>& tracks, float time, std::optional<float> delay = std::nullopt) {
    bool any =
        std::ranges::any_of(tracks, [](const Track& t) { return t.weight > 0 || t.target > 0; });
    if (!any)
        return;
    for (Track& t : tracks) {
        if (t.target > 0)
            t.hold = true;
        t.target = 0;
        t.fade_rate = time <= 0.0001f ? 1'000'000.0f : 1.0f / time;
        if (delay)
            t.delay = *delay;
    }
}

// Appends a track, dropping the oldest beyond four.
void push_track(std::vector<Track>& tracks, const Track& t) {
    // The list runs from oldest to newest, which is why back() is the newest track. Erasing and
    // pushing move the elements, so a reference into the list must be taken after this call.
    if (tracks.size() >= 4)
        tracks.erase(tracks.begin());
    tracks.push_back(t);
}

}  // namespace

// The smaller of two ramps, one up from the start and one down to the end. With length 1 and ramp
// 0.25, age 0.125 is half way up and age 0.875 half way down. If the ramp is longer than half the
// length, the two cross before either is complete.
float Timed::pulse(float length, float ramp) const {
    if (!on || age < 0 || age >= length)
        return 0;
    return std::min(smooth(age / ramp), smooth((length - age) / ramp));
}

// One clip can be on two tracks while an old copy fades under a new one, so the weights are
// summed. Each is eased first: weights of 0.25 and 0.75 become about 0.16 and 0.84, which still
// make 1. Nothing caps the sum.
float Animator::eased(meta::ClipId clip) const {
    float sum = 0;
    for (const Track& t : memory_.mixer.base) {
        if (t.clip == clip)
            sum += smooth(t.weight);
    }
    return sum;
}

float Animator::eased_reactions(meta::ClipId clip) const {
    float sum = 0;
    for (const Track& t : memory_.mixer.reactions) {
        if (t.clip == clip)
            sum += smooth(t.weight);
    }
    return sum;
}

// Searches from the back, so of two copies of a clip the later one is found and the one fading out
// is passed over. Null if no base track has the clip. The pointer goes stale once the track list
// changes.
const Track* Animator::newest_playing(meta::ClipId clip) const {
    for (auto it = memory_.mixer.base.rbegin(); it != memory_.mixer.base.rend(); ++it) {
        if (it->clip == clip)
            return &*it;
    }
    return nullptr;
}

bool Animator::grounded_turn() const {
    // Models that turn with their own clips skip the procedural turn.
    const Base& b = memory_.director.current;
    if (model_.library.has(clips::jog) &&
        one_of(b.tag, {tag::Walk, tag::WalkStart, tag::Jog, tag::WalkTurn}))
        return false;
    return !(model_.library.has(clips::gallop_drop) && b.tag == tag::GallopDrop);
}

float Animator::pivot() const {
    return memory_.spin_state.tumbling ? 0.5f : model_.meta.roll_radius;
}

// The situation every later phase reads, and what the set-up keeps.
Situation Animator::set_up(const Scene& scene, float dt) {
    Situation s;
    s.dt = dt;
    memory_.clock += dt;
    // The pointer memory doubles as the first-update mark. While it holds its starting tag there
    // is no earlier position, facing or pointer to compare with, so the steps below restart
    // instead of taking differences.
    const bool first = memory_.going.pointer_tag == LastPointer::NoUpdateYet;
    if (first)
        seed_random(scene.tick);
    // The order matters: pointer_in needs the unit, position, facing and jump flag that place
    // finds, turn_or_restart needs the facing and the jump flag, and director_inputs reads the
    // pointer speed and the turn clock the other two leave.
    place(scene, s, first, dt);
    pointer_in(scene, s, first, dt);
    turn_or_restart(s, first, dt);
    director_inputs(scene, s);
    return s;
}

// The first update mixes the scene's tick into the director's draws.
void Animator::seed_random(std::uint64_t tick) {
    // The factor is odd, so with 64-bit wrap-around different ticks give different products. A
    // tick of zero leaves the states as they are.
    std::uint64_t x = tick * 0xD6E8FEB86659FD93ULL;
    for (auto& state : memory_.director.random) {
        // Each state keeps its own starting value in the mix, so states that differed before still
        // differ after the same tick is applied.
        state ^= x;
        if (state == 0)
            state = 1;
    }
}

// Where the creature is in units, which way it faces, whether it is on the
// floor, jumped (moved further than its speed explains) or just landed, and
// how fast it fell.
void Animator::place(const Scene& scene, Situation& s, bool first, float dt) {
    pose_.footprint = creature::footprint::Footprint::of(creature::footprint::jelly, scene.size);
    float u = static_cast<float>(pose_.footprint.unit);
    s.unit = u;
    // A value that is not finite becomes zero here, before it can reach the differences below and
    // the memory that outlives this update.
    glm::vec2 p = finite(scene.position) ? scene.position / u : glm::vec2(0);
    glm::vec2 v = finite(scene.velocity) ? scene.velocity / u : glm::vec2(0);
    s.position = p;
    s.scene_velocity = v;
    // `facing` is only the side, and a lean of exactly zero counts as the positive one.
    // `facing_value` keeps the fraction in between, from which turn_or_restart sees a swing begin.
    s.facing = scene.lean < 0 ? -1.0f : 1.0f;
    s.facing_value = finite(scene.lean) ? scene.lean : s.facing;
    s.yaw = finite(scene.yaw) ? scene.yaw : 0.0f;

    // Written only on a change, so previous_state is the last different state for as long as the
    // current one lasts, not merely the state one frame ago.
    if (scene.state != memory_.going.last_state) {
        memory_.going.previous_state = memory_.going.last_state;
        memory_.going.last_state = scene.state;
    }
    // Height alone is enough, so a creature carried or hanging above the floor is airborne too.
    // Grounded is stricter than not airborne: it also rules out being carried or hanging near the
    // floor.
    s.airborne = scene.position.y > creature::floor_slack || scene.state == State::Air;
    bool carried = scene.state == State::Carried;
    bool hanging = scene.state == State::Hang;
    s.grounded = !s.airborne && !carried && !hanging;

    if (first) {
        s.jumped = true;
        s.velocity = v;
    } else if (dt > 0) {
        float d = glm::length(p - memory_.going.last_position);
        // At 4 units a second and a step of 0.05 s, a move of up to 2 * 0.05 * 4 + 1 = 1.4 units
        // is ordinary motion. Beyond that it is a jump, and the scene's velocity is used, because
        // the difference of positions would give a huge spike.
        if (d > 2 * dt * glm::length(v) + 1) {
            s.jumped = true;
            s.velocity = v;
        } else {
            s.jumped = false;
            s.velocity = (p - memory_.going.last_position) / dt;
        }
    } else {
        s.jumped = false;
        s.velocity = v;
    }
    // It takes s.grounded, so a creature caught by a carry or a hang in mid-air has not landed.
    s.landed = !first && memory_.going.was_airborne && s.grounded;

    // Read before the memory is changed below. On the landing update the grounded branch clears
    // the memory to zero, while the situation still carries the speed of the fall that just ended.
    s.fall_speed = memory_.going.fall_speed;
    if (scene.state == State::Air) {
        // The faster fall of the measured and the reported velocity: -3 and -2 give 3. Rising on
        // both counts gives zero.
        memory_.going.fall_speed = std::max(0.0f, -std::min(s.velocity.y, v.y));
    } else if (s.grounded) {
        memory_.going.fall_speed = 0;
    }
}

// The pointer from the creature's base in units (x mirrored by the facing),
// and its smoothed velocity.
void Animator::pointer_in(const Scene& scene, Situation& s, bool first, float dt) {
    const float u = s.unit;
    glm::vec2 offset = scene.pointer;
    s.pointer_known = scene.pointer_known != 0 && finite(offset);
    if (s.pointer_known) {
        // s.pointer is mirrored, so positive x lies ahead of the creature whichever way it faces.
        // s.pointer_at stays in the scene frame, so a change of facing does not look like a
        // pointer movement in the velocity below.
        s.pointer = {s.facing * offset.x / u, offset.y / u};
        s.pointer_at = s.position + offset / u;
    }
    glm::vec2 raw{0};
    // A raw velocity needs a known pointer now and at the last update, some time between them and
    // no jump. Otherwise it is zero.
    if (!first && dt > 0 && s.pointer_known && memory_.going.pointer_tag == LastPointer::Known &&
        !s.jumped)
        raw = (s.pointer_at - memory_.going.last_pointer) / dt;
    // The exponential makes the smoothing independent of the frame rate: a step of 0.016 s closes
    // about 18% of the gap, and 0.08 s about 63%, however it is divided. A step of zero changes
    // nothing.
    memory_.going.pointer_velocity +=
        (raw - memory_.going.pointer_velocity) * (1 - std::exp(-dt / 0.08f));
    // This value feeds itself from update to update, so one that is not finite would never recover
    // unless it were cleared.
    if (!finite(memory_.going.pointer_velocity) || !s.pointer_known)
        memory_.going.pointer_velocity = glm::vec2(0);
    s.pointer_speed = glm::length(memory_.going.pointer_velocity);
}

// The facing turn's clock; after a jump the followers and the antenna start
// afresh, else a change of facing starts a turn and mirrors what is held in
// the scene frame.
void Animator::turn_or_restart(const Situation& s, bool first, float dt) {
    // The clock moves before a new turn can begin, so a turn started below keeps its starting time
    // for this update. A turn lasts half a second.
    if (memory_.going.turn_active) {
        memory_.going.turn_time += dt;
        if (memory_.going.turn_time > 0.5f)
            memory_.going.turn_active = false;
    }

    if (first || s.jumped) {
        // What was held belongs to the place before the jump. The followers and springs are
        // restarted rather than left to sweep across the gap, and the return below skips the
        // facing checks and the mirroring.
        memory_.body_state.followers_primed = false;
        const std::array<float, 4> hz{4.0f, 3.0f, 2.25f, 1.5f};
        for (std::size_t k = 0; k < 4; ++k)
            memory_.springs.antenna[k] = {{}, {}, hz[k], 0.4f};
        memory_.antenna.previous_anchor = glm::vec3(0);
        memory_.antenna.previous_targets = {};
        memory_.antenna.floors = {-infinity, -infinity, -infinity, -infinity};
        memory_.antenna.started = false;
        return;
    }
    float f = memory_.going.last_facing_value;
    bool flipped = s.facing != memory_.going.last_facing;
    // A swing that begins from a full side starts the turn at once; a
    // sign that flips outright joins it a little way in.
    if (!flipped && std::fabs(f) > 0.999f && f * (s.facing_value - f) < -0.0001f) {
        // The product in the condition is negative when the value moves toward zero: from 1 to 0.9
        // it is -0.1. The creature is then leaving the positive side, so the sign is -1, before
        // `facing` itself has flipped.
        memory_.going.turn_active = true;
        memory_.going.turn_time = 0;
        memory_.going.turn_sign = f > 0 ? -1.0f : 1.0f;
    } else if (flipped && !memory_.going.turn_active) {
        // Reached only when no turn is running, so a swing that started a turn earlier is not
        // restarted when the sign finally crosses over.
        memory_.going.turn_active = true;
        // director_inputs reports a turn only while this clock is below 0.1, so a turn that joins
        // here is not reported to the director.
        memory_.going.turn_time = 0.1f;
        memory_.going.turn_sign = s.facing;
    }
    if (flipped) {
        // Everything held in the scene frame turns over about the creature.
        const glm::vec2 p = s.position;
        // With the creature at x = 3, a point at 3.5 moves to 2.5.
        auto mirror = [&](glm::vec3& point) { point.x = 2 * p.x - point.x; };
        auto mirror_spring = [&](spring::Spring<glm::vec3>& sp) {
            mirror(sp.value);
            // The velocity has to flip with the value, or the spring would go on moving toward its
            // old side.
            sp.velocity.x = -sp.velocity.x;
        };
        for (glm::vec3& t : memory_.body_state.held_targets)
            mirror(t);
        // Anything held in the scene frame that is left out here would stay on the wrong side and
        // be dragged across the body after a flip. New memory of that kind belongs in one of these
        // lists.
        for (auto* sp :
             {&memory_.springs.head_tip, &memory_.springs.belly_tip, &memory_.springs.hand_tip_l,
              &memory_.springs.hand_tip_r, &memory_.springs.head_origin})
            mirror_spring(*sp);
        for (auto& sp : memory_.springs.antenna)
            mirror_spring(sp);
        mirror(memory_.antenna.previous_anchor);
        for (glm::vec3& t : memory_.antenna.previous_targets)
            mirror(t);
    }
}

// The second half of the situation: what the director decides from.
void Animator::director_inputs(const Scene& scene, Situation& s) const {
    const glm::vec2 p = s.position;
    const glm::vec2 v = s.scene_velocity;
    const bool carried = scene.state == State::Carried;
    director::Inputs& in = s.director;
    in.tempo_known = scene.tempo_known;
    in.tempo = scene.tempo;
    in.thinking = scene.thinking != 0;
    in.quiet = scene.quiet != 0;
    in.busy = scene.busy != 0;
    in.landed = s.landed;
    in.fall_speed = s.fall_speed;
    in.airborne_state = scene.state == State::Air;
    in.time_to_land = director::time_to_land(p.y, v.y);
    in.pointer_known = s.pointer_known;
    in.pointer = s.pointer;
    in.reaction = scene.reaction;
    in.reaction_arg = scene.reaction_arg;
    in.reaction_time = scene.reaction_time;
    in.peek_edge = scene.peek_edge;
    in.peek_phase = scene.peek_phase;
    in.peek_flag = scene.peek_flag;
    in.named_clip.reset();
    if (scene.toy && scene.toy->beat) {
        in.beat_number = scene.toy->serial;
        in.beat_offset = scene.toy->beat_s;
        in.named_clip = model_.meta.clip_named(scene.toy->beat->clip);
    }
    // A carried creature reports no speed of its own. Its motion goes into drag_speed instead,
    // taken from s.velocity, which is measured from positions unless it has just jumped.
    in.speed = carried ? 0 : std::fabs(v.x);
    in.excitement = s.grounded ? scene.excitement : 0;
    in.drag_speed = carried ? glm::length(s.velocity) : 0;
    in.pointer_speed = s.pointer_speed;
    in.airborne = s.airborne;
    in.just_grabbed = scene.carry == creature::scene::Carry::Grabbed;
    in.top_edge = scene.hang_side == creature::scene::HangSide::Top;
    // jump_clips sets this distance to infinity when a hoop jump begins, so the hoop just used
    // does not count as near again until a new distance is stored.
    in.hoop_near = memory_.timers.hoop_distance < 0.175f;
    in.holding_pointer = scene.holding_pointer != 0;
    in.turning = memory_.going.turn_active && memory_.going.turn_time < 0.1f;
    in.antic = scene.antic;
    in.state = scene.state;
    in.previous_state = memory_.going.previous_state;
    in.height = scene.position.y;
}

// A new base starts a track; the newest track's speed follows the creature.
void Animator::base_tracks(const Scene& scene, const Situation& s, Base previous) {
    const Base& next = memory_.director.current;
    auto& tracks = memory_.mixer.base;
    // An empty list forces a new track, which is what makes tracks.back() valid in the rest of the
    // method.
    bool same = same_for_tracks(next, previous) && !tracks.empty();
    // Eating can outlast its clip, so a finished clip is started again although the base has not
    // changed.
    if (same && next.tag == tag::Eat &&
        track_ended(tracks.back(), model_.library.duration(tracks.back().clip)))
        same = false;
    if (!same) {
        float fade = tracks.empty() ? 0 : Base::fade_in(next, previous);
        if ((next.tag == tag::Panic || next.tag == tag::Brace) &&
            !model_.library.arm_chains().empty() && !tracks.empty())
            fade = std::max(fade, 0.3f);
        auto [clip, mode] = next.clip(model_.library);
        float duration = model_.library.duration(clip);
        float start = mode == PlayMode::Reverse ? duration : 0;
        bool calm = next.tag == tag::Idle && next.mood() == Mood::Calm;
        // The draws here and for the speed below come from the director's own random state, so
        // adding, dropping or reordering one changes the draws that come after it.
        if ((calm && mode == PlayMode::Loop) || next.tag == tag::Breathe)
            start = duration * draw(memory_.director.random[0]);
        if (next.tag == tag::Gallop) {
            if (one_of(previous.tag,
                       {tag::Stalk, tag::GallopRise, tag::GallopSkid, tag::Wiggle, tag::Swat}))
                start = 0.3f;
            else if (previous.tag == tag::GallopDrop)
                start = 0.1333f;
            else
                start = 0;
        }
        float speed = 1;
        if (calm)
            speed = 0.88f + 0.2f * draw(memory_.director.random[0]);
        if (next.tag == tag::Wake && !model_.library.has(clips::wake_shy) &&
            !model_.library.has(clips::wake_up))
            speed = 1.5f;
        if (next.coming_out())
            speed = 1.6f;
        float delay = 0;
        // The pending stop is used once and cleared, so a later base does not inherit it. The same
        // delay goes to the old tracks and the new one, so that their cross-fade begins together.
        if (memory_.director.stop_pending) {
            delay = memory_.director.stop_delay;
            memory_.director.stop_pending = false;
            memory_.director.stop_delay = 0;
        }
        using director::StartMode;
        // A start mode asked for by the director overrides the starts chosen above and is also
        // used once. FreezeOld stops the old track at its current time, so it fades out from a
        // still pose.
        if (memory_.director.start_mode != StartMode::Usual) {
            start = base::clamp(memory_.director.start_time, 0.0f, duration);
            if (memory_.director.start_mode == StartMode::FreezeOld && !tracks.empty())
                tracks.back().speed = 0;
            memory_.director.start_mode = StartMode::Usual;
        }
        if (next.tag == tag::Named) {
            // A play beat joins its clip at the beat's own time, limited to the clip, and without
            // delay. This comes after the other choices because it overrides them.
            start = base::clamp(scene.toy && scene.toy->beat ? scene.toy->beat_s : 0.0f, 0.0f,
                                duration);
            delay = 0;
        }
        // The calm idle loop plays a whole number of times a resting cycle
        // (its drawn speed rounded to that, a few in a hundred) from its
        // place in the cycle, so at rest it comes back with the cycle.
        // Where the cycle is stepped the sleeping loop does the same, so a
        // nap comes back with it too; half way between two counts it takes
        // the slower (a 4 s loop four times a cycle, 4.5 s a loop).
        const bool nap_loop = next.tag == tag::Sleep && rest_steps_;
        if ((calm || nap_loop) && mode == PlayMode::Loop && duration > 0) {
            // Taking away a half before rounding up gives the nearest count with halves going
            // down. With a cycle of 18 s, a clip of 4 s and speed 1, the 4.5 loops become 4 and
            // the speed 16 / 18, about 0.89. At least one loop is kept, or a very long clip would
            // get speed zero.
            const float loops = std::max(1.0f, std::ceil(rest::cycle * speed / duration - 0.5f));
            speed = loops * duration / rest::cycle;
            // At this speed one cycle is a whole number of durations, so the loop is back at its
            // start just when the clock wraps.
            start = std::fmod(speed * memory_.cycle_clock, duration);
        }
        bool instant = fade <= 0.0001f;
        fade_all(tracks, fade, delay);
        Track t;
        t.time = start;
        t.speed = speed;
        // An instant start is at full weight at once and takes a rate of zero, which also avoids
        // dividing by a zero fade.
        t.weight = instant ? 1 : 0;
        t.fade_rate = instant ? 0 : 1 / fade;
        t.target = 1;
        t.delay = delay;
        t.clip = clip;
        t.mode = mode;
        t.fresh = true;
        push_track(tracks, t);
        memory_.going.calm_loops = 0;
    }

    // Taken only now, because push_track above may have moved the elements.
    Track& newest = tracks.back();
    float vx = std::fabs(s.scene_velocity.x);
    // The last real speed is kept, so a creature that slows to a halt does not drag its clip down
    // to the lowest play speed.
    if (vx > 0.03f)
        memory_.going.last_speed = vx;
    const auto& info = model_.library.info()[newest.clip];
    // The floor speed the clip was made for, or the model's walking speed if it names none. The
    // minimum of 0.01 keeps the division below from blowing up. At 0.6 units a second over a
    // ground speed of 0.4 the clip plays 1.5 times as fast.
    float ground = std::max(info.speed.value_or(model_.meta.walk_speed), 0.01f);
    float ratio = memory_.going.last_speed / ground;
    switch (next.tag) {
        case tag::Strut:
        case tag::Prowl:
        case tag::Stalk:
            newest.speed = base::clamp(ratio, 0.2f, 4.5f);
            break;
        case tag::Gallop:
            newest.speed = base::clamp(ratio, 0.55f, 2.2f);
            break;
        case tag::Jog:
            newest.speed = base::clamp(ratio, 0.5f, 2.0f);
            break;
        case tag::GallopDrop:
            newest.speed = base::clamp(ratio, 0.6f, 2.0f);
            break;
        case tag::GallopRise:
            newest.speed = base::clamp(ratio, 0.6f, 1.6f);
            break;
        case tag::Roll:
            // Rolling follows the live speed, not the remembered one, so at a standstill it drops
            // to 0.7.
            newest.speed = base::clamp(vx / 1.2f, 0.7f, 2.0f);
            break;
        case tag::Walk:
            newest.speed =
                base::clamp((vx > 0.03f ? vx : memory_.going.last_speed) / ground, 0.2f, 4.5f);
            break;
        case tag::Idle:
            if (next.mood() == Mood::Dance) {
                float tempo = scene.tempo_known != 0 && scene.tempo > 0 && finite(scene.tempo)
                                  ? scene.tempo
                                  : 120.0f;
                float rate = base::clamp(tempo, 30.0f, 300.0f) / 120.0f;
                // Doubling or halving keeps the dance on the beat: 60 beats give 0.5, played at 1,
                // and 200 give 1.67, played at 0.83. Both loops end because the tempo was limited
                // to 30..300, and halving a rate above 1.45 leaves at least 0.725, so it cannot
                // fall below the lower bound.
                while (rate < 0.7f)
                    rate *= 2;
                while (rate > 1.45f)
                    rate /= 2;
                newest.speed = rate;
            } else if (next.mood() == Mood::Calm && rest_steps_) {
                // Where the resting cycle is stepped, the calm loop is drawn
                // toward its place in the cycle instead of varying loop by
                // loop, within the same range of speeds.
                memory_.going.calm_loops = newest.loops;
                // (measured after this update's advance, as the clock is)
                const float lag = rest::loop_lag(
                    newest.time + s.dt, model_.library.duration(newest.clip), memory_.cycle_clock);
                // Half the lag is added to the speed, within 0.08 either way: a lag of 0.1 plays
                // at 1.05, and a lag of 1 at 1.08. The limit keeps the correction gradual.
                newest.speed = 1 + std::clamp(0.5f * lag, -0.08f, 0.08f);
            } else if (next.mood() == Mood::Calm && newest.loops != memory_.going.calm_loops) {
                memory_.going.calm_loops = newest.loops;
                // Changes only when the loop count does, so the speed is steady within a loop. It
                // stays within 0.88 to 1.08: loop 1 gives about 1.05 and loop 2 about 0.88.
                newest.speed = 0.98f + 0.1f * std::sin(2.399f * static_cast<float>(newest.loops));
            }
            break;
        default:
            break;
    }
}

// Models carry different clips, so many reactions list several in order of preference. Some cases
// return a clip without asking the library for it, so the caller must check that the model has it.
// Reactions not named here give none.
std::optional<meta::ClipId> reaction_clip(Id id, const mixer::Library& library) {
    auto first = [&](std::initializer_list<meta::ClipId> ids) -> std::optional<meta::ClipId> {
        for (meta::ClipId c : ids) {
            if (library.has(c))
                return c;
        }
        return std::nullopt;
    };
    switch (id) {
        case Id::Think:
            return clips::think_loop;
        case Id::Proud:
            return library.has(clips::bloom) ? clips::bloom : clips::proud_bubble;
        case Id::Sad:
            return clips::sad_droop;
        case Id::Nudge:
            return clips::nudge_knock;
        case Id::Surprise:
            return clips::surprised_pop;
        case Id::Yawn: {
            auto c = first({clips::yawn_big, clips::yawn_stretch_cool});
            return c ? *c : clips::sleepy_yawn;
        }
        case Id::Delight:
            return first({clips::delighted_bristle});
        case Id::LookAround:
            return clips::idle_lookaround;
        case Id::Glance:
            return library.has(clips::watch_glance) ? clips::watch_glance : clips::nudge_knock;
        case Id::Remark:
            return first({clips::remark_cool, clips::remark_leaf});
        case Id::Curious:
            return first(
                {clips::butt_wiggle, clips::glasses_peek, clips::lean_to_light, clips::shy_peek});
        case Id::Swat:
            return first({clips::swat, clips::lazy_high_five, clips::leaf_high_five,
                          clips::delighted_bristle, clips::idle_hop});
        case Id::Catch:
            return first({clips::pounce_catch, clips::finger_guns, clips::perk_up,
                          clips::happy_glow, clips::come_back_tada});
        case Id::Groom:
            return first({clips::groom_paw, clips::shaka, clips::leaf_wave, clips::blush_shy,
                          clips::idle_wave});
        default:
            return std::nullopt;
    }
}

// The reaction tracks: a fresh reaction starts its clip, an ended one fades.
void Animator::reaction_tracks(const Scene& scene, bool& fresh_reaction) {
    auto& tracks = memory_.mixer.reactions;
    const std::optional<ReactionMask> base_mask = Base::reaction_mask(memory_.director.current.tag);
    Id id = scene.reaction;
    bool present = id != Id::None;
    // A reaction is fresh if its id changes, if a tempo comes with a new argument, or if its time
    // runs backwards: 0.0 after 1.2 means the same reaction was started again.
    fresh_reaction =
        present && (id != memory_.reaction.id ||
                    (id == Id::SetTempo && scene.reaction_arg != memory_.reaction.argument) ||
                    scene.reaction_time < memory_.reaction.started - 0.0001f);
    auto start_clip = [&](meta::ClipId clip, PlayMode mode, float at) {
        bool live = std::ranges::any_of(
            tracks, [](const Track& t) { return t.weight > 0 || t.target > 0; });
        float fade = live ? 0.12f : 0.1f;
        // The old tracks fade over the same time as the new one rises, and any delay they had is
        // dropped.
        fade_all(tracks, fade, 0.0f);
        Track t;
        // The clip starts at the reaction's own time, so one first seen 0.3 s late joins at 0.3 s
        // instead of lagging behind.
        t.time = std::max(at, 0.0f);
        t.weight = 0;
        t.fade_rate = 1 / fade;
        t.clip = clip;
        t.mode = mode;
        push_track(tracks, t);
    };
    if (fresh_reaction) {
        memory_.reaction.id = id;
        memory_.reaction.argument = scene.reaction_arg;
        memory_.reaction.started = scene.reaction_time;
        auto clip = reaction_clip(id, model_.library);
        if (base_mask && clip && model_.library.has(*clip)) {
            bool loops = id == Id::Think || (id == Id::Curious && *clip == clips::butt_wiggle);
            start_clip(*clip, loops ? PlayMode::Loop : PlayMode::Once, scene.reaction_time);
            // Remembers how much of the body the base allowed at the start. The blend uses it, and
            // later updates compare it with what the base then allows.
            memory_.reaction.mask = base_mask;
        } else {
            fade_all(tracks, 0.35f);
        }
    } else {
        // Despite its name, `started` follows the reaction's latest time, so that the freshness
        // test compares with the previous update and not with the beginning.
        if (present)
            memory_.reaction.started = scene.reaction_time;
        if (!tracks.empty()) {
            const Track& newest = tracks.back();
            const std::optional<ReactionMask> force = memory_.reaction.mask;
            std::optional<float> fade;
            bool lasting = present && id == memory_.reaction.id;
            // A base that allows less of the body than the track took fades it.
            if (!base_mask ||
                (force == ReactionMask::Whole &&
                 (base_mask == ReactionMask::First || base_mask == ReactionMask::Second)) ||
                (force == ReactionMask::First && base_mask == ReactionMask::Second)) {
                fade = 0.15f;
            } else if (newest.mode == PlayMode::Loop) {
                // A loop has no end of its own, so it fades only when its reaction is gone or
                // replaced by none.
                if (!lasting)
                    fade = 0.4f;
            } else if (memory_.reaction.id == Id::Curious) {
                if (lasting) {
                    for (Track& t : tracks) {
                        // These two clips stop at their peeking pose while the reaction lasts. The
                        // fade in the other branch lets go of it.
                        if ((t.clip == clips::shy_peek && t.time >= 1.2f) ||
                            (t.clip == clips::glasses_peek && t.time >= 0.8f))
                            t.speed = 0;
                    }
                } else {
                    fade = 0.3f;
                }
            } else if (newest.clip == clips::sad_droop) {
                if (!lasting) {
                    fade = 0.9f;
                    if (std::ranges::any_of(
                            tracks, [](const Track& t) { return t.weight > 0 || t.target > 0; }))
                        memory_.effects.perk_up.start();
                }
            } else if (track_ended(newest, model_.library.duration(newest.clip))) {
                fade = 0.35f;
            }
            if (fade)
                fade_all(tracks, *fade, 0.0f);
        }
    }
    // Done after the fades above, which still need to know which reaction was ending. Clearing it
    // makes the same reaction count as fresh when it returns.
    if (!present)
        memory_.reaction.id = Id::None;

    if (recolour_) {
        // The request is spent even if the base allows no reaction or the model lacks the clip, so
        // it is dropped rather than played later.
        recolour_ = false;
        if (base_mask && model_.library.has(clips::recolor_wash)) {
            start_clip(clips::recolor_wash, PlayMode::Once, 0);
            memory_.reaction.mask = base_mask;
        }
    }
}

// The hoop jump and the pounce hold at their launch and stretch to the flight.
void Animator::jump_clips(const Situation& s) {
    const Base& b = memory_.director.current;
    meta::ClipId clip;
    float land_default;
    if (b.tag == tag::HoopJump) {
        clip = clips::chase_hoop_jump;
        land_default = 0.7f;
    } else if (b.tag == tag::Pounce) {
        clip = clips::pounce;
        land_default = 0.5f;
    } else {
        // Any other base ends the flight, so the next jump measures its own.
        memory_.going.flying = false;
        return;
    }
    // Launch and land are times in the clip, in seconds. The defaults stand where the clip does
    // not mark the events.
    float launch = 0, land = land_default;
    for (const auto& [event, frame] : model_.library.info()[clip].events) {
        if (event == meta::Event::launch)
            launch = frame / model_.library.fps();
        if (event == meta::Event::land)
            land = frame / model_.library.fps();
    }
    // Zero time in the base means it was chosen in this update, so a jump that directly follows
    // another also begins on the ground.
    if (memory_.director.time_in_base == 0) {
        memory_.going.flying = false;
        if (b.tag == tag::HoopJump)
            memory_.timers.hoop_distance = infinity;
    }
    bool started = false;
    if (s.airborne && !memory_.going.flying) {
        memory_.going.flying = true;
        started = true;
        const float gravity = static_cast<float>(creature::gravity);
        float vy = std::max(s.scene_velocity.y, 0.0f);
        // The time to rise and fall back to the same height. If it comes to 0.5 s and the clip has
        // 0.4 s between launch and land, the clip plays at 0.8. The speed is fixed at take-off and
        // not revised in flight.
        float flight = 2 * vy / gravity;
        if (b.tag == tag::HoopJump)
            flight += 2 * std::min(vy, 0.8f) / gravity * 1.2222223f;
        // Leaving the ground without upward speed would give a flight of zero and a division by
        // it.
        flight = std::max(flight, 0.1f);
        memory_.going.jump_speed = base::clamp((land - launch) / flight, 0.4f, 2.0f);
    }
    if (memory_.mixer.base.empty() || memory_.mixer.base.back().clip != clip)
        return;
    Track& t = memory_.mixer.base.back();
    // A creature that takes off before the clip is ready skips the rest of the run-up.
    if (started && t.time < launch)
        t.time = launch;
    if (!memory_.going.flying) {
        // The clip waits one frame short of the launch until the creature leaves the floor.
        // advance_tracks may carry it a little past this point, so it is pulled back at the next
        // update.
        float hold = std::max(launch - 1.0f / frame_rate, 0.0f);
        if (t.time >= hold) {
            t.time = hold;
            t.speed = 0;
        } else {
            t.speed = 1;
        }
    } else {
        t.speed = s.airborne && t.time < land ? memory_.going.jump_speed : 1;
    }
}

// Every track moves on, and the clip events it passes are collected.
void Animator::advance_tracks(float dt) {
    // The events last for one update only, so whatever uses them has to run after this phase and
    // before the next update.
    pose_.events.clear();
    auto run = [&](std::vector<Track>& tracks) {
        for (Track& t : tracks) {
            bool was_fresh = t.fresh;
            auto [before, after] = t.advance(model_.library, dt);
            // A track on its way in counts at once, since its target is already full. One fading
            // out goes silent below half weight, so two clips in a cross-fade do not both emit to
            // the end.
            if (!(t.weight >= 0.5f || t.target >= 1))
                continue;
            float duration = model_.library.duration(t.clip);
            float fps = model_.library.fps();
            for (const auto& [event, frame] : model_.library.info()[t.clip].events) {
                float at = frame / fps;
                if (was_fresh) {
                    // The windows below leave out their own start, so an event exactly where the
                    // track begins would otherwise be missed.
                    if (at == before)
                        pose_.events.emplace_back(t.clip, event);
                    continue;
                }
                switch (t.mode) {
                    case PlayMode::Loop: {
                        if (!(duration > 0))
                            break;
                        // Every copy of the event in (before, after], up to a
                        // few: a loop far shorter than the frame (a damaged
                        // model's) would otherwise flood the list, or stall
                        // where adding its length no longer moves the time.
                        float k = std::ceil((before - at) / duration);
                        // With a 2 s loop, an event at 0.5 and a step from 2.4 to 2.6, k is 1 and
                        // the first copy falls at 2.5, inside the window.
                        float when = at + k * duration;
                        for (int step = 0; step <= max_event_copies && when <= after; ++step) {
                            // A copy exactly at `before` was in the previous update's window and
                            // is not emitted twice.
                            if (when > before && step < max_event_copies)
                                pose_.events.emplace_back(t.clip, event);
                            when += duration;
                        }
                        break;
                    }
                    case PlayMode::Once:
                        if (at > before && at <= after)
                            pose_.events.emplace_back(t.clip, event);
                        break;
                    case PlayMode::Reverse:
                        // Time runs down here, so `after` is the smaller end of the window.
                        if (at > after && at <= before)
                            pose_.events.emplace_back(t.clip, event);
                        break;
                }
            }
        }
        // Both must be zero: a track just pushed has no weight yet but a target, and must survive.
        // Erasing makes references from the earlier phases stale.
        std::erase_if(tracks, [](const Track& t) { return t.weight <= 0 && t.target <= 0; });
    };
    run(memory_.mixer.base);
    run(memory_.mixer.reactions);
}

// The base and reaction tracks blended into the local pose.
void Animator::blend_pose() {
    mixer::PinnedChannels pinned = mixer::pinned_of(model_.face_rig);
    mixer::PinnedValues base_values{}, reaction_values{};
    if (!mixer::Layer::blend(memory_.mixer.base, model_.library, model_.rest_local,
                             pose_.scratch.blend, pose_.local, pinned, base_values))
        pose_.local.assign(model_.rest_local.begin(), model_.rest_local.end());
    auto write_pinned = [&](const mixer::PinnedValues& values) {
        for (std::size_t i = 0; i < pinned.size(); ++i) {
            if (!pinned[i].enabled || !values[i].found || pinned[i].joint >= pose_.local.size())
                continue;
            pose_.local[pinned[i].joint].translation[i == 2 ? 0 : 2] = values[i].value;
        }
    };
    // Written before the reactions are looked at, so either early return below leaves a complete
    // base pose.
    write_pinned(base_values);

    float w = 0;
    // The strongest eased weight, not the sum, decides how far the reactions cover the base, so
    // two of them in a cross-fade do not count double.
    for (const Track& t : memory_.mixer.reactions)
        w = std::max(w, smooth(t.weight));
    memory_.reaction.weight = w;
    if (!(w > 0))
        return;
    if (!mixer::Layer::blend(memory_.mixer.reactions, model_.library, model_.rest_local,
                             pose_.scratch.blend, pose_.scratch.reaction, pinned, reaction_values))
        return;
    const auto& chains = model_.library.arm_chains();
    // The base arms are kept now because the joint blend below overwrites them, and blend_arms
    // needs them as they were. A chain that reaches outside the pose stays empty.
    std::array<std::optional<arms::ChainPose>, 2> saved;
    for (std::size_t i = 0; i < std::min(chains.size(), saved.size()); ++i) {
        if (chains[i].inside(pose_.local.size()))
            saved[i] = chains[i].of(pose_.local);
    }
    std::size_t n = std::min(pose_.local.size(), pose_.scratch.reaction.size());
    const std::vector<float>* mask =
        memory_.reaction.mask == ReactionMask::First    ? &model_.rig.mask_1
        : memory_.reaction.mask == ReactionMask::Second ? &model_.rig.mask_2
                                                        : nullptr;
    if (!mask) {
        for (std::size_t j = 0; j < n; ++j)
            pose_.local[j] = Transform::blend(pose_.local[j], pose_.scratch.reaction[j], w);
        model_.library.blend_arms(saved, pose_.scratch.reaction, pose_.local, w);
    } else {
        for (std::size_t j = 0; j < n; ++j) {
            // A joint's share is the reaction's weight times its mask: 0.8 and 0.5 give 0.4.
            // Joints beyond the end of the mask keep the base pose.
            float f = j < mask->size() ? w * (*mask)[j] : 0.0f;
            if (f != 0)
                pose_.local[j] = Transform::blend(pose_.local[j], pose_.scratch.reaction[j], f);
        }
        // The arms are blended as whole chains only if the mask gives each upper joint to the
        // reaction in full. Otherwise the joint blend above stands.
        bool arms_whole = std::ranges::all_of(chains, [&](const arms::ArmChain& c) {
            return c.upper < mask->size() && (*mask)[c.upper] >= 1;
        });
        if (arms_whole)
            model_.library.blend_arms(saved, pose_.scratch.reaction, pose_.local, w);
    }
    bool third_masked =
        pinned[2].enabled && mask && pinned[2].joint < mask->size() && (*mask)[pinned[2].joint] > 0;
    // Pinned values are switched, not mixed: the reaction's take over at half weight, and under a
    // mask only if it covers the third pinned joint. They are written again because the blend
    // above has changed those joints.
    write_pinned(w >= 0.5f && (!mask || third_masked) ? reaction_values : base_values);
}

void Animator::update_into(const Scene& scene, creature::frame::CreatureFrame& frame, float dt) {
    // A step that is negative or not finite counts as no time at all, and a long stall is cut to
    // half a second, so tracks and springs do not leap.
    if (!std::isfinite(dt) || dt < 0)
        dt = 0;
    dt = std::min(dt, 0.5f);
    if (!rest_step(scene, dt)) {
        // Between resting steps the frame stays; what it spawned is spent.
        frame.particles.clear();
        return;
    }
    // Must come before base_tracks, which places the calm and sleeping loops by this clock. The
    // remainder keeps it below one cycle.
    if (!memory_.rest.on)
        memory_.cycle_clock = std::fmod(memory_.cycle_clock + dt, rest::cycle);

    Situation s = set_up(scene, dt);
    // Copied before the director chooses, because the choice replaces the current base and the
    // phases below compare the two.
    Base previous = memory_.director.current;
    memory_.director.reduce_motion = reduce_motion_;
    memory_.director.choose(s.director, model_.library,
                            memory_.mixer.base.empty() ? nullptr : &memory_.mixer.base.back(), dt);
    base_tracks(scene, s, previous);
    bool fresh_reaction = false;
    reaction_tracks(scene, fresh_reaction);
    // Comes after base_tracks, whose newest track it holds or stretches, and before the advance,
    // so the hold or the jump speed already applies to this step.
    jump_clips(s);
    advance_tracks(dt);
    rest_tracks();
    // Blends the weights and times as they stand after the advance, so the pose belongs to the end
    // of this step.
    blend_pose();
    ear_twitch(dt);
    memory_.fx.age(dt, scene.busy != 0);
    pose_.layers = coverage_of();
    kicks_and_effects(scene, fresh_reaction, previous, dt);
    gaze_of(scene, s, dt);
    hips_of(scene, s, previous, dt);

    body_layers(scene, s, dt);
    poke_reach(s);
    feet_layer(s, dt);
    spin_layer(scene, s, dt);
    antenna_layer(s, dt);
    face_layer(scene, s, dt);
    film_layer(scene, s, frame, dt);
    emit(model_, pose_, memory_, scene, s);
    write_frame(scene, s, frame, dt);
}

}  // namespace quenlo::motion
