/*
 * Runs the creature's behaviour as one current activity, held in the variant doing, that each tick
 * advances and may replace. A tick first updates clocks, reactions, excitement, the toy and the
 * foam, then lets drags and pointer games override the activity, then steps it and applies the
 * successor it asked for. When a rest runs out, a weighted draw picks what comes next. The const
 * readers at the end turn the same state into an animation state, an overhead sign, an opacity and
 * a scene, and can be called between ticks.
 */
#include "behavior/creature.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/clamp.hpp"
#include "base/env.hpp"
#include "behavior/toy_play.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior {

namespace scene = creature::scene;
using creature::reaction::Id;
using scene::State;

// A clock set before its epoch gives a negative count, which is replaced by a fixed seed.
std::uint64_t clock_seed() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return nanoseconds < 0 ? 0x5EEDull : std::uint64_t(nanoseconds);
}

Creature::Creature(double display_left, double display_width, std::uint64_t seed)
    : footprint(creature::footprint::Footprint::of(creature::footprint::jelly, 1.0)),
      playthings(creature::kind::jelly.playthings) {
    // The seed must be in place before the first draw, which sets the opening rest below.
    rng.state = seed;
    // Infinity makes each antic count as never played, so no waiting time since its last showing
    // can hold it back at the start.
    antic_timers.since_each.fill(std::numeric_limits<double>::infinity());
    x = display_left + display_width / 2.0 - footprint.panel.width / 2.0;
    previous = {x, 0.0};
    doing = Idle{2.2 + 4.3 * rng.draw()};
    if (const auto pick = env::var("PICK"))
        only = only_pick_from(*pick);
    reactions.queued.reserve(creature::reaction::count);
    reactions.history.reserve(creature::reaction::count);
}

// --- Small shared helpers.

bool Creature::music() const {
    return reactions.tempo.has_value() && !quiet_switch();
}

// The hit test takes the pointer relative to the panel's corner, hence the subtraction of x and
// height.
bool Creature::pointer_over() const {
    return pointer && footprint.hit(pointer->x - x, pointer->y - height);
}

// Under the Walk pick the rest is zero, so the next idle step already runs out and chooses again.
// Music replaces the temperament's range with 6 s plus up to 8 s.
double Creature::rest_time_draw() {
    if (only == OnlyPick::Walk)
        return 0.0;
    if (music())
        return 6.0 + 8.0 * rng.draw();
    return rng.in(temperament->idle_time);
}

// A target within 1e-6 of the body's centre keeps the present facing, so the creature does not
// flip over rounding noise.
void Creature::face_toward(double target_x) {
    const double from = body_centre();
    if (std::fabs(target_x - from) > 1e-6)
        facing = target_x > from;
}

// A side marked open is not a limit: x may pass it, and the other side still holds.
void Creature::clamp_into_span() {
    if (!ground.open_left)
        x = std::max(x, ground.left);
    if (!ground.open_right)
        x = std::min(x, ground.right);
}

// The nose offset is measured for the right-facing pose and mirrored across the panel for the
// left. With x = 10, a panel 100 wide and an offset of 80, the nose is at 90 facing right and at
// 30 facing left.
double Creature::nose_x() const {
    return facing ? x + footprint.nose.x : x + footprint.panel.width - footprint.nose.x;
}

bool Creature::has_way(creature::kind::Way way) const {
    return std::any_of(playthings.begin(), playthings.end(),
                       [&](const auto& p) { return p.way == way; });
}

void Creature::lay_foam() {
    const double u = unit();
    const double low = ground.left + footprint.left_inset + 0.12 * u;
    const double high = ground.right + footprint.right_extent - 0.12 * u;
    foam = foam::Foam{};
    foam.state = foam::State::Lying;
    foam.x = base::clamp(body_centre() + (facing ? 0.38 : -0.38) * u, low, high);
}

// An activity's step runs on the object stored inside doing, so a waiting successor is moved in
// after that step has returned. The reset is needed because a moved-from optional still holds a
// value and would be applied again.
void Creature::apply_pending() {
    if (pending_) {
        doing = std::move(*pending_);
        pending_.reset();
    }
}

// --- What the app core tells.

// A pointer place that is not a number would carry into every position
// that follows it, so it counts as no pointer.
void Creature::set_pointer(std::optional<Point> p) {
    if (p && (!std::isfinite(p->x) || !std::isfinite(p->y)))
        p.reset();
    pointer = p;
}

// The trail is a ring with trail_head at the newest sample; once full, each new sample overwrites
// the oldest. Samples are stamped with the behaviour clock, which moves in tick alone.
void Creature::push_trail(double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py))
        return;
    if (trail_count == 0) {
        trail_head = 0;
        trail[0] = {clock, px, py};
        trail_count = 1;
        return;
    }
    TrailSample& newest = trail[trail_head];
    // Several pointer moves between two ticks share one clock value. They overwrite the newest
    // sample, which also keeps the division by span below from dividing by zero; the pointer
    // velocity stays as it was.
    if (newest.time >= clock) {
        newest.x = px;
        newest.y = py;
        return;
    }
    const double span = clock - newest.time;
    pointer_velocity = {(px - newest.x) / span, (py - newest.y) / span};
    trail_head = (trail_head + 1) % trail_size;
    trail[trail_head] = {clock, px, py};
    trail_count = std::min(trail_count + 1, trail_size);
}

void Creature::clear_trail() {
    trail_head = 0;
    trail_count = 0;
    pointer_velocity = {};
}

// Adds the stroke's length, in units of the creature's size, to a sum that tick drains over time.
// Reaching the full amount starts the excited hold, and further strokes at the cap renew it. A
// carried, hanging or hidden creature ignores strokes.
void Creature::stroke(double length) {
    if (!std::isfinite(length) || is<carry::Carried>() || is<hang::Hang>() || is<hide::Hidden>())
        return;
    const double full = temperament->excite_full;
    stroke_sum = std::min(stroke_sum + std::fabs(length) / unit(), full);
    if (stroke_sum >= full)
        excited_hold = temperament->excite_hold;
}

void Creature::set_footprint(const creature::footprint::Footprint& next) {
    // The centre must be read with the old footprint; x is then solved from the new one, so a
    // change of size or shape leaves the body's centre where it was.
    const double centre = body_centre();
    footprint = next;
    x = centre - footprint.body_offset();
}

void Creature::set_kind(const creature::kind::Kind& kind) {
    temperament = kind.temperament;
    playthings = kind.playthings;
}

// Leaving Catch releases a held pointer at once. Off also ends a hunt or leap under way, while a
// switch between Chase and Catch lets it go on.
void Creature::set_pointer_play(PointerPlay mode) {
    pointer_play = mode;
    if (mode != PointerPlay::Catch)
        holding.reset();
    if (mode == PointerPlay::Off && (is<pointer_play::Hunt>() || is<hoop::Leap>()))
        doing = Idle{rest_time_draw()};
}

// Dropping the pending activity matters: otherwise the next apply_pending would replace the carry
// with it.
void Creature::start_carry() {
    doing = carry::Carried{};
    pending_.reset();
}

// Starts a hiccup if the creature is resting, strolling or napping on the floor, with no foam or
// toy about and a kind that has suds. The foam itself is laid by step_activity when the 1.65 s run
// out. Returns false and changes nothing otherwise.
bool Creature::hiccup() {
    const bool free = is<Idle>() || is<doing::Stroll>() || is<Nap>();
    if (!free || !on_floor() || foam.present() || toy_in_play() ||
        !has_way(creature::kind::Way::Suds))
        return false;
    doing = Hiccup{1.65};
    return true;
}

// --- The tick.

void Creature::tick(const Ground& next_ground, unsigned tick_flags, double dt) {
    // The order below matters: timers and pointer readings are brought up to date before the
    // choices that test them, and the activity is stepped before velocity and state time are taken
    // from its result.
    const auto& t = *temperament;
    // The step, the ground and the clock.
    dt = std::isfinite(dt) ? base::clamp(dt, 0.0, 0.25) : 0.0;
    ground = next_ground;
    flags = tick_flags;
    arrival_ready = false;
    clock += dt;
    ++ticks;
    const double u = unit();
    const bool dragging = (flags & dragging_flag) != 0;

    // The reaction queue and the antics' timers.
    reactions.update(dt);
    antic_timers.since_antic += dt;
    for (double& since : antic_timers.since_each)
        since += dt;

    // Reactions acting on the behaviour.
    if (reactions.current != Id::None) {
        // The range tests depend on the order in which Id declares its values, so a reordered or
        // inserted value changes which reactions count here.
        const Id id = reactions.current;
        const double elapsed = reactions.elapsed();
        const bool waking =
            id <= Id::Surprise || id == Id::Wake || (id >= Id::Delight && id <= Id::Groom);
        // The wake-up applies on the tick in which the reaction starts, while its elapsed time is
        // still zero, and spares a nap that came from drowsiness. The next branch has no such
        // limit: it stops a stroll or roll on any tick while the reaction lasts.
        if (elapsed <= 0.0 && waking && is<Nap>() && !dozed) {
            doing = Idle{2.0 + 2.0 * rng.draw()};
        } else if (id >= Id::Curious && id <= Id::Groom &&
                   (is<doing::Stroll>() || is<roll::Roll>())) {
            doing = Idle{rest_time_draw()};
        } else if (id == Id::Sad && elapsed >= 1.0 && pointer &&
                   std::hypot(pointer->x - centre_line(), pointer->y - height) <=
                       t.reach_release * u) {
            reactions.end(Id::Sad);
        }
    }

    // Music wakes a nap that did not come from drowsiness.
    if (music() && !dozed && is<Nap>()) {
        reactions.push(Id::Wake, 0);
        doing = Idle{6.0 + 8.0 * rng.draw()};
    }

    // Excitement.
    stroke_sum = std::max(stroke_sum - dt * t.excite_decay, 0.0);
    excited_hold = std::max(excited_hold - dt, 0.0);
    const double target =
        excited_hold > 0.0 ? 1.0 : std::min(stroke_sum / std::max(t.excite_full, 1e-6), 1.0);
    excitement +=
        (target - excitement) * (1.0 - std::exp(-dt / std::max(t.excite_smoothing, 0.001)));

    // Wiggle: a long, folded pointer path over the last moments.
    wiggle = false;
    if (pointer && trail_count > 0) {
        // Walks back from the newest sample, adding up segment lengths until a sample is older
        // than the window. Adding trail_size before subtracting i keeps the unsigned index from
        // wrapping below zero: from head 0, i = 1 gives the last slot.
        const TrailSample& newest = trail[trail_head];
        double path = 0.0;
        const TrailSample* oldest = &newest;
        for (std::size_t i = 1; i < trail_count; ++i) {
            const TrailSample& sample = trail[(trail_head + trail_size - i) % trail_size];
            if (clock - sample.time > t.trail_window)
                break;
            path += std::hypot(oldest->x - sample.x, oldest->y - sample.y);
            oldest = &sample;
        }
        // Compares the distance travelled with the distance gained. A pointer going 100 points
        // right and back has a path of 200 and a gain of 0, so it counts as folded; a straight
        // sweep has equal values. A single sample has a path of zero.
        wiggle =
            path >= t.wiggle_path * u &&
            std::hypot(newest.x - oldest->x, newest.y - oldest->y) <= path * t.wiggle_straightness;
    }

    // The toy in play.
    toys::update(*this, dt);

    // Foam.
    foam.update(dt, rng);

    // A held pointer, the catch cool-down and the pointer's rest.
    if (holding) {
        *holding -= dt;
        if (*holding <= 0.0)
            holding.reset();
    }
    catch_cooldown_left = std::max(catch_cooldown_left - dt, 0.0);
    // The pointer is measured against the spot where its rest began, not against its last place,
    // so a slow drift also ends the rest once it is more than 3 points away. Losing the pointer
    // clears the spot and the time.
    if (pointer && rest_spot &&
        std::hypot(pointer->x - rest_spot->x, pointer->y - rest_spot->y) <= 3.0) {
        rest_time += dt;
    } else {
        rest_spot = pointer;
        rest_time = 0.0;
    }

    // Keep a grounded creature in the span; lift it off when it floats.
    const bool free_to_clamp = !is<carry::Carried>() && !is<flight::Airborne>() &&
                               !is<hang::Hang>() && !is<hide::Hidden>() &&
                               !is<backstage::Backstage>() && !is<entrance::Entrance>();
    // The activities left out above may place the creature off the floor or outside the span, so
    // clamping them would fight their own motion. For the rest, a height below zero is lifted to
    // the floor and one above it turns into a fall.
    if (dt > 0.0 && free_to_clamp) {
        clamp_into_span();
        if (height < 0.0)
            height = 0.0;
        if (!on_floor()) {
            holding.reset();
            velocity_set = {};
            doing = flight::Airborne{flight::Mode::Fall};
        }
    }

    // A drag ends what the creature does; else the pointer games.
    if (dragging) {
        // The activities in this list go on through a drag of something else; the others give way
        // to a rest. step_activity then freezes that rest for as long as the drag lasts.
        const bool keeps = is<Idle>() || is<carry::Carried>() || is<flight::Airborne>() ||
                           is<hang::Hang>() || is<hide::Hidden>() || is<backstage::Backstage>() ||
                           is<entrance::Entrance>();
        if (!keeps)
            doing = Idle{rest_time_draw()};
        holding.reset();
    } else if ((is<Idle>() || is<doing::Stroll>()) && pointer) {
        const bool over = pointer_over();
        const double across = std::fabs(pointer->x - body_centre());
        const Id current = reactions.current;
        // A hunt needs a wiggling pointer near the creature but not on it, and a creature that is
        // calm, on the floor, not holding the pointer and past its catch cool-down. The cool-down
        // can be compared with exactly 0.0 because the countdown is clamped there.
        const bool hunt = pointer_play != PointerPlay::Off && !over && across <= t.hunt_reach * u &&
                          pointer->y >= 0.0 && pointer->y <= t.hunt_height * u && wiggle &&
                          catch_cooldown_left == 0.0 && !quiet_switch() && !holding &&
                          excited_hold == 0.0 && on_floor() && current != Id::Curious &&
                          current != Id::Swat && current != Id::Catch;
        if (hunt) {
            doing = pointer_play::Hunt{};
        } else if (pointer_play != PointerPlay::Off && !over && !quiet_switch() &&
                   catch_cooldown_left == 0.0 && excited_hold == 0.0 && !holding &&
                   rest_time >= 1.0 && across <= 250.0 * size()) {
            const double above = pointer->y - height;
            // Scaling the chance by dt makes it a rate of about 0.04 per second, whatever the tick
            // length: at 60 ticks a second each draw succeeds about once in 1500, or once in 25 s.
            // The draw comes last, so no random number is used while the pointer is out of range.
            if (above >= 60.0 * size() && above <= 160.0 * size() && rng.draw() < dt * 0.04) {
                doing = hoop::Leap{4.0, 0.0};
            }
        }
    }

    // Step the activity.
    step_activity(dt);
    // Applied before the drowsiness and animation checks, so both see the new activity in this
    // same tick.
    apply_pending();

    // Drowsiness.
    if (drowse) {
        *drowse += dt;
        const bool busy = (flags & (dragging_flag | thinking_flag | pondering_flag)) != 0;
        // After 300 s of drowsiness a rest or stroll becomes a nap. Its countdown is topped up to
        // 5 s on each tick, so it does not run out while the drowsiness lasts; once that ends, the
        // nap has a few seconds left. Dragging, thinking or pondering suspends the top-up.
        if (*drowse >= 300.0 && !busy) {
            if (is<Idle>() || is<doing::Stroll>()) {
                dozed = true;
                doing = Nap{5.0};
            } else if (auto* nap = std::get_if<Nap>(&doing)) {
                dozed = true;
                nap->countdown = std::max(nap->countdown, 5.0);
            }
        }
    }
    // dozed marks a nap that music and waking reactions must leave alone, so it may not outlive
    // that nap.
    if (!is<Nap>())
        dozed = false;

    // Lean toward the facing.
    const double rate = t.turn_time <= 0.001 ? 2000.0 : 2.0 / t.turn_time;
    const double lean_target = facing ? 1.0 : -1.0;
    lean += base::clamp(lean_target - lean, -rate * dt, rate * dt);

    // Velocity; a zero step keeps the last one.
    if (dt > 0.0)
        velocity = {(x - previous.x) / dt, (height - previous.y) / dt};
    // Carried::step reads previous as the place at the last tick, so it must be updated after the
    // activity has been stepped.
    previous = {x, height};

    // The animation state's clock.
    const State state = animation_state();
    // Time adds up while the animation state stays the same, even if the activity behind it
    // changes, as from a rest to an antic, which both stand.
    if (state == state_record) {
        state_time += dt;
    } else {
        state_record = state;
        state_time = 0.0;
    }
}

// Steps the one activity that doing holds. The pointers taken here lead into doing, so branches
// hand their successor to become and leave doing itself in place.
void Creature::step_activity(double dt) {
    const bool dragging = (flags & dragging_flag) != 0;
    if (auto* idle = std::get_if<Idle>(&doing)) {
        // While something is dragged the resting creature looks toward the middle of the floor,
        // and returning here keeps its countdown from running.
        if (dragging) {
            const double middle =
                ((ground.left + footprint.left_inset) + (ground.right + footprint.right_extent)) /
                2.0;
            face_toward(middle);
            return;
        }
        idle->countdown -= dt;
        if (idle->countdown <= 0.0)
            become(choose_next(ground));
    } else if (auto* nap = std::get_if<Nap>(&doing)) {
        nap->countdown -= dt;
        if (nap->countdown <= 0.0)
            become(Idle{rest_time_draw()});
    } else if (auto* hic = std::get_if<Hiccup>(&doing)) {
        hic->countdown -= dt;
        if (hic->countdown <= 0.0) {
            // The foam is placed from the body's position and facing at the end of the hiccup.
            // While it lies, choose_next leaves rest as the one ordinary choice.
            lay_foam();
            become(Idle{2.0});
        }
    } else if (auto* antic = std::get_if<Antic>(&doing)) {
        // Excitement cuts an antic short instead of waiting for its countdown.
        if (excited_hold > 0.0) {
            become(Idle{rest_time_draw()});
            return;
        }
        antic->countdown -= dt;
        if (antic->countdown <= 0.0)
            become(Idle{1.5 + 2.0 * rng.draw()});
    } else if (auto* stroll = std::get_if<doing::Stroll>(&doing)) {
        stroll->step(*this, dt);
    } else if (auto* r = std::get_if<roll::Roll>(&doing)) {
        r->step(*this, dt);
    } else if (auto* hunt = std::get_if<pointer_play::Hunt>(&doing)) {
        hunt->step(*this, dt);
    } else if (auto* leap = std::get_if<hoop::Leap>(&doing)) {
        leap->step(*this, dt);
    } else if (auto* carried = std::get_if<carry::Carried>(&doing)) {
        carried->step(*this, dt);
    } else if (auto* air = std::get_if<flight::Airborne>(&doing)) {
        air->step(*this, dt);
    } else if (auto* hang = std::get_if<hang::Hang>(&doing)) {
        hang->step(*this, dt);
    } else if (auto* hidden = std::get_if<hide::Hidden>(&doing)) {
        hidden->step(*this, dt);
    } else if (auto* back = std::get_if<backstage::Backstage>(&doing)) {
        back->step(*this, dt);
    } else if (auto* in = std::get_if<entrance::Entrance>(&doing)) {
        in->step(*this, dt);
    } else if (is<Meal>()) {
        toys::step_meal(*this, dt);
    } else if (auto* chase = std::get_if<Chase>(&doing)) {
        toys::step_chase(*chase, *this, dt);
    } else if (auto* play = std::get_if<Play>(&doing)) {
        toys::step_play(*play, *this, dt);
    } else if (auto* own = std::get_if<own_play::OwnPlay>(&doing)) {
        own->step(*this, dt);
    }
}

// --- The next activity.

Doing Creature::choose_next(const Ground& g) {
    // Builds one weight per activity, then draws among them. Zero rules an activity out, and the
    // steps run in order, so a later zero wins over an earlier scaling. The call has effects of
    // its own: it uses random numbers, may turn the creature and may offer a toy, so it is to be
    // called when the result will be used.
    const auto& t = *temperament;
    const auto& p = t.picks;
    double walk = p.walk, rest = p.rest, nap = p.nap, meal = p.meal, toy = p.toy, suds = p.suds;
    const bool listening = music();
    if (listening) {
        walk *= 0.35;
        rest = 1.0;
        nap = 0.0;
        meal *= 0.5;
        toy *= 0.5;
        suds *= 0.5;
    }
    if (foam.lying())
        walk = nap = meal = toy = suds = 0.0;
    if (quiet_switch())
        meal = toy = suds = 0.0;
    if (toy_in_play() || !has_way(creature::kind::Way::Dish))
        meal = 0.0;
    if (toy_in_play() || !has_way(creature::kind::Way::Ball))
        toy = 0.0;
    if (toy_in_play() || foam.present() || !has_way(creature::kind::Way::Suds))
        suds = 0.0;

    double antic = 0.0;
    if (!listening && !toy_in_play() && !foam.lying() && !quiet_switch() && !drowse) {
        // The antic weight stays zero until the time since the last antic reaches the limit for
        // the chosen liveliness.
        const std::size_t row = level(liveliness);
        if (antic_timers.since_antic >= antics::antic_after[row])
            antic = antics::antic_weight[row];
    }

    // A fixed pick overrides every weight set above, including the zeros for foam and music. A
    // pick other than Walk or Nap leaves rest alone.
    if (only != OnlyPick::Any) {
        const bool walking = only == OnlyPick::Walk;
        const bool napping = only == OnlyPick::Nap;
        walk = walking ? 1.0 : 0.0;
        rest = walking || napping ? 0.0 : 1.0;
        nap = napping ? 1.0 : 0.0;
        meal = toy = suds = antic = 0.0;
    }
    // The order of this array must match the case numbers of the switch below.
    const double weights[7] = {walk, rest, nap, meal, toy, suds, antic};
    double sum = 0.0;
    for (const double w : weights) {
        if (w > 0.0)
            sum += w;
    }
    // Written as a negated comparison so that a sum that is not a number also falls back to a
    // rest, as do zero and infinity.
    if (!std::isfinite(sum) || !(sum > 0.0))
        return Idle{rest_time_draw()};
    double remainder = rng.draw() * sum;
    int chosen = -1;
    for (int i = 0; i < 7; ++i) {
        if (!(weights[i] > 0.0))
            continue;
        // Takes each weight off the remainder until one exceeds it. Weights 2 and 1 with a
        // remainder of 2.5 leave 0.5 after the first, so the second is chosen. Setting chosen
        // before the test means that rounding at the very end still yields the last positive
        // weight.
        chosen = i;
        if (weights[i] > remainder)
            break;
        remainder -= weights[i];
    }

    const double u = unit();
    switch (chosen) {
        case 0: {
            // The side is drawn first and reversed if it is too short and the other has more room.
            // With a span of 0 to 100, x = 90 and d = 30, going right has 10 and going left 90, so
            // the creature heads for 60. A roll may take the place of the stroll.
            const double d = u * rng.in(t.stroll_distance);
            double direction = rng.draw() < 0.5 ? 1.0 : -1.0;
            const double room = direction > 0 ? g.right - x : x - g.left;
            const double other = direction > 0 ? x - g.left : g.right - x;
            if (room < d && other > room)
                direction = -direction;
            if (auto r = roll::Roll::maybe(*this, direction, d))
                return *r;
            return doing::Stroll{base::clamp(x + direction * d, g.left, g.right), 0.0};
        }
        case 1:
            return Idle{rest_time_draw()};
        case 2:
            return Nap{rng.in(t.nap_time)};
        // A dish, or a ball drawn among the kind's balls; with none
        // offered the creature rests.
        case 3:
            if (auto meal = toys::offer_dish(*this, g.left, g.right))
                return std::move(*meal);
            return Idle{rest_time_draw()};
        case 4: {
            std::array<std::uint8_t, 8> balls{};
            std::size_t count = 0;
            for (const auto& plaything : playthings) {
                if (plaything.way == creature::kind::Way::Ball && count < balls.size())
                    balls[count++] = plaything.look;
            }
            if (count > 0) {
                // The lower of the two values guards the index should the product reach count. Two
                // balls with the same look are two entries and so twice as likely.
                const auto pick = std::min(std::size_t(rng.draw() * double(count)), count - 1);
                if (auto play = toys::offer_marble(*this, g.left, g.right, balls[pick]))
                    return std::move(*play);
            }
            return Idle{rest_time_draw()};
        }
        case 5: {
            const bool free = is<Idle>() || is<doing::Stroll>() || is<Nap>();
            if (free && on_floor() && !foam.present() && !toy_in_play() &&
                has_way(creature::kind::Way::Suds)) {
                return Hiccup{1.65};
            }
            return Idle{rest_time_draw()};
        }
        case 6: {
            // Near means within 3 units but not on the creature; the pick is told so it can take
            // it into account.
            const bool near =
                pointer && !pointer_over() &&
                std::hypot(pointer->x - centre_line(), pointer->y - height) <= 3.0 * u;
            const auto picked =
                antics::Antics::pick(antic_timers, liveliness, near, clock_check, rng);
            if (!picked)
                return Idle{rest_time_draw()};
            if ((*picked == scene::Antic::Wave || *picked == scene::Antic::SlowBlink) && pointer &&
                std::fabs(pointer->x - centre_line()) > 1e-6) {
                // These two antics are aimed at the pointer, so the creature turns to it first,
                // unless it is straight above or below.
                facing = pointer->x > centre_line();
            }
            return Antic{antics::frames_of(*picked) / creature::frames_per_second, *picked};
        }
        default:
            return Idle{rest_time_draw()};
    }
}

// --- Reading the state.

State Creature::animation_state() const {
    // std::visit needs an overload for each activity in doing, so adding one to the variant fails
    // to compile until it has a state here.
    struct Visitor {
        const Creature& c;
        State operator()(const Idle&) const { return State::Stand; }
        State operator()(const doing::Stroll&) const { return State::Walk; }
        State operator()(const Nap&) const { return State::Nap; }
        State operator()(const carry::Carried&) const { return State::Carried; }
        State operator()(const flight::Airborne&) const { return State::Air; }
        State operator()(const hang::Hang&) const { return State::Hang; }
        State operator()(const Meal&) const {
            const auto* dish = std::get_if<toys::Dish>(&c.toy);
            return dish && dish->stage == toys::DishStage::Served
                       ? State::Walk
                       : State::Eat;  // walking to a served dish
        }
        State operator()(const Chase&) const { return State::Chase; }
        State operator()(const Play&) const { return State::Play; }
        State operator()(const own_play::OwnPlay& o) const {
            // This comparison depends on the declaration order of Stage: GiveUp and everything
            // before it are shown as eating or playing, the later stages as walking or chasing.
            const bool beat = o.stage <= own_play::Stage::GiveUp;
            if (o.for_dish())
                return beat ? State::Eat : State::Walk;
            return beat ? State::Play : State::Chase;
        }
        State operator()(const Hiccup&) const { return State::Hiccup; }
        State operator()(const roll::Roll&) const { return State::Roll; }
        State operator()(const hoop::Leap&) const { return State::Leap; }
        State operator()(const pointer_play::Hunt&) const { return State::Hunt; }
        State operator()(const Antic&) const { return State::Stand; }
        State operator()(const hide::Hidden&) const { return State::OutOfView; }
        State operator()(const backstage::Backstage&) const { return State::OutOfView; }
        State operator()(const entrance::Entrance& e) const {
            // An entrance that is in place or over already stands; otherwise its own path tells
            // the state for the moment.
            if (e.in_place || e.elapsed >= e.duration)
                return State::Stand;
            return e.at(c, e.elapsed).state;
        }
    };
    return std::visit(Visitor{*this}, doing);
}

// Returns the first sign that applies, so the order of the tests is their priority: noticing
// something, pondering, thinking, excitement, then a nap. The flags are the caller's, not those
// stored by the last tick.
Overhead Creature::overhead(unsigned tick_flags) const {
    using creature::scene::Sign;
    if (is<carry::Carried>() || is<hang::Hang>() || is<hide::Hidden>() ||
        is<backstage::Backstage>() || is<entrance::Entrance>()) {
        return {};
    }
    const double notice = temperament->notice_time;
    const auto* own = std::get_if<own_play::OwnPlay>(&doing);
    const auto* hunt = std::get_if<pointer_play::Hunt>(&doing);
    const auto* chase = std::get_if<Chase>(&doing);
    if ((own && own->stage == own_play::Stage::Wait && own->total_s < notice) ||
        (hunt && hunt->elapsed < notice) || (chase && chase->since < notice)) {
        return {Sign::Waiting, 1};
    }
    if (tick_flags & pondering_flag)
        return {Sign::Waiting, 0};
    auto step_of = [&](double rate, std::uint32_t modulo) {
        // Turns the clock into a frame that loops. At a rate of 2 per second and clock 3.7,
        // floor(7.4) = 7 and 7 % 3 = 1; thinking adds one and shows step 2.
        return std::uint32_t(std::floor(std::max(rate * clock, 0.0))) % modulo;
    };
    if (tick_flags & thinking_flag)
        return {Sign::Thinking, step_of(temperament->think_rate, 3) + 1};
    if (excited_hold > 0.0 && on_floor())
        return {Sign::Rising, step_of(temperament->bubble_rate, 8)};
    if (is<Nap>())
        return {Sign::Nap, step_of(temperament->nap_rate, 8)};
    return {};
}

double Creature::opacity() const {
    if (const auto* e = std::get_if<entrance::Entrance>(&doing)) {
        return e->in_place ? std::min(e->elapsed / entrance::Entrance::fade_in, 1.0) : 1.0;
    }
    // A fading hide goes out and comes back within each phase other than Hidden: at half of
    // fade_time the opacity is 0.5, at fade_time it is 0, and at twice that it is 1 again. Without
    // fade the hide is shown by movement and stays opaque.
    auto hiding_opacity = [](const hide::Hidden& h) {
        if (!h.fade || h.phase == scene::PeekPhase::Hidden)
            return 1.0;
        if (h.clock < hide::fade_time)
            return 1.0 - h.clock / hide::fade_time;
        return std::min((h.clock - hide::fade_time) / hide::fade_time, 1.0);
    };
    if (const auto* h = std::get_if<hide::Hidden>(&doing))
        return hiding_opacity(*h);
    if (const auto* b = std::get_if<backstage::Backstage>(&doing)) {
        if (std::holds_alternative<backstage::Off>(b->state))
            return 0.0;
        if (const auto* hiding = std::get_if<backstage::Hiding>(&b->state)) {
            return hiding_opacity(hiding->hidden);
        }
        // Off and Hiding have been handled above; std::get would throw if the state held anything
        // but Peeking here.
        const auto& peek = std::get<backstage::Peeking>(b->state);
        if (!peek.fade)
            return 1.0;
        const double length = peek.length();
        // Fades in from the start of the peek, holds, and fades out once the clock passes its
        // length.
        if (peek.clock < length)
            return std::min(peek.clock / hide::fade_time, 1.0);
        return std::max(1.0 - (peek.clock - length) / hide::fade_time, 0.0);
    }
    return 1.0;
}

scene::Scene Creature::scene(unsigned tick_flags) const {
    scene::Scene s;
    const State state = animation_state();
    // The scene is placed by the footprint's anchor, not by the panel's corner; the toy and the
    // pointer are given this same centre.
    const float cx = float(x + footprint.anchor.x);
    const float cy = float(height + footprint.anchor.y);

    if (const auto* c = std::get_if<carry::Carried>(&doing)) {
        s.carry_sway = {float(c->sway_angle), float(c->sway_speed)};
        s.carry_held = float(c->held);
        s.carry = c->held < temperament->grab_time ? scene::Carry::Grabbed : scene::Carry::Held;
    }
    s.position = {cx, cy};
    s.velocity = {float(velocity.x), float(velocity.y)};
    s.tick = ticks;
    s.toy = toys::scene_toy(*this, cx, cy);
    s.reaction = reactions.current;
    if (reactions.current != Id::None) {
        s.reaction_arg = reactions.current_arg;
        s.reaction_time = float(reactions.elapsed());
    }
    // An activity replaced between ticks can change the state before tick has recorded it. The
    // stored time then belongs to the old state, so the new one starts at zero.
    s.state_time = state_record == state ? float(state_time) : 0.0f;
    s.lean = float(lean);
    s.excitement = float(base::clamp(excitement, 0.0, 1.0));
    s.size = float(footprint.size);

    if (const auto* h = std::get_if<hang::Hang>(&doing)) {
        s.hang_slide = float(h->slide_speed);
        s.hang_time = float(h->elapsed);
        s.hang_side = h->side;
    }
    // Shared by a plain hide and a backstage one, so both fill the same peek fields; the flag
    // alone is passed in.
    auto hidden_fields = [&](const hide::Hidden& h, scene::PeekFlag flag) {
        s.peek_clock = float(h.clock);
        s.peek_amount = float(h.amount);
        s.peek_edge = h.edge;
        s.peek_phase = h.phase;
        s.peek_flag = flag;
    };
    if (const auto* h = std::get_if<hide::Hidden>(&doing)) {
        hidden_fields(*h, quiet_switch() ? scene::PeekFlag::Quiet : scene::PeekFlag::Plain);
    } else if (const auto* b = std::get_if<backstage::Backstage>(&doing)) {
        if (const auto* hiding = std::get_if<backstage::Hiding>(&b->state)) {
            hidden_fields(hiding->hidden, scene::PeekFlag::Plain);
            if (hiding->hidden.edge == scene::HideEdge::Top) {
                // Backstage at the top edge the creature is turned half round; a plain hide at
                // that edge keeps the default yaw.
                s.yaw = std::numbers::pi_v<float>;
            }
        } else if (const auto* peek = std::get_if<backstage::Peeking>(&b->state)) {
            s.peek_clock = float(peek->clock);
            // A fading peek is fully out from the start, since opacity() does the appearing;
            // otherwise the amount follows the peek's movement.
            s.peek_amount = float(peek->fade ? 1.0 : backstage::peek_amount(*peek));
            s.peek_edge = peek->edge;
            s.peek_phase = scene::PeekPhase::Hidden;
            s.peek_flag = scene::PeekFlag::Plain;
            if (peek->edge == scene::HideEdge::Top)
                s.yaw = std::numbers::pi_v<float>;
        } else {
            // Off stage there is no peek, so the fields get fixed values with an amount of zero.
            s.peek_clock = 0.0f;
            s.peek_amount = 0.0f;
            s.peek_edge = scene::HideEdge::Bottom;
            s.peek_phase = scene::PeekPhase::Hidden;
            s.peek_flag = scene::PeekFlag::Plain;
        }
    }
    if (reactions.tempo) {
        s.tempo_known = 1;
        s.tempo = float(*reactions.tempo);
    }
    s.thinking = (tick_flags & thinking_flag) ? 1 : 0;
    s.pondering = (tick_flags & pondering_flag) ? 1 : 0;
    s.dragging = (tick_flags & dragging_flag) ? 1 : 0;
    s.quiet = reactions.quiet ? 1 : 0;
    s.busy = reactions.busy ? 1 : 0;
    s.night = (tick_flags & night_flag) ? 1 : 0;
    if (pointer) {
        s.pointer_known = 1;
        // Relative to the anchor, in the same points as the position. pointer_known tells a
        // pointer exactly on the anchor from none at all.
        s.pointer = {float(pointer->x) - cx, float(pointer->y) - cy};
    }
    s.state = state;
    if (const auto* a = std::get_if<Antic>(&doing)) {
        s.antic = a->antic;
    } else if (const auto* e = std::get_if<entrance::Entrance>(&doing)) {
        // The arrival antic shows from the flourish's start, although the activity is still the
        // entrance.
        if (e->flourish && e->elapsed >= e->flourish_from()) {
            s.antic = scene::Antic::Arrive;
        }
    }
    s.holding_pointer = holding ? 1 : 0;
    return s;
}

}  // namespace quenlo::behavior
