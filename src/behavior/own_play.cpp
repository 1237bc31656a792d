/*
 * Drives one play as a state machine over `stage`. Each step first checks that the toy still suits
 * the book, then waits, walks, or runs the clock of the current beat and fires its cues. An
 * arrival leads to the settle beat once and to an act after that; the end of an act leads to a
 * repeat, another act, another walk or the finish. A running play changes stage through
 * `begin_beat` and `walk_again`, which also reset the clocks.
 */
#include "behavior/own_play.hpp"

#include <algorithm>

#include "base/clamp.hpp"
#include "behavior/toy_play.hpp"

namespace quenlo::behavior::own_play {

namespace play = creature::play;

namespace {

// The toy's place across, none without a toy.
std::optional<double> toy_x(const Creature& c) {
    if (const auto* dish = std::get_if<toys::Dish>(&c.toy))
        return dish->x;
    if (const auto* ball = std::get_if<toys::Ball>(&c.toy))
        return ball->x;
    return std::nullopt;
}

void face_toy(Creature& c) {
    if (const auto x = toy_x(c))
        c.facing = *x >= c.body_centre();
}

// Applies the cues of `beat` timed in (after, upto], in list order.
void fire(Creature& c, const play::Beat& beat, double after, double upto) {
    // The interval is open below and closed above, so back-to-back steps fire a cue once; starting
    // from -1 lets in the cues at time 0.
    for (const play::Cue& cue : beat.cues) {
        if (cue.time_s > after && cue.time_s <= upto)
            toys::cue(c, cue);
    }
}

// Whether a Release cue of the beat throws across.
bool throws(const play::Beat& beat) {
    return std::any_of(beat.cues.begin(), beat.cues.end(), [](const play::Cue& cue) {
        const auto* release = std::get_if<play::Release>(&cue.action);
        return release && release->velocity.x != 0.0f;
    });
}

}  // namespace

// Splits the draw evenly over span + 1 values: low 2, high 4 and draw 0.5 give floor(0.5 * 3) = 1,
// so 3. An empty or reversed range gives low, and a draw of 1 is held just under it so that high
// is not passed.
std::uint8_t between(const play::Range8& range, double draw) {
    if (range.high <= range.low)
        return range.low;
    const unsigned span = range.high - range.low;
    const double picked = std::floor(std::min(draw, 0.999999) * (span + 1));
    const unsigned offset = picked <= 0.0 ? 0u : std::min(static_cast<unsigned>(picked), span);
    return static_cast<std::uint8_t>(std::min(range.low + offset, 255u));
}

OwnPlay OwnPlay::begin(Creature& c, const play::PlayBook& book) {
    OwnPlay own;
    own.book = &book;
    // Without a settle beat the play counts as settled, so the first arrival goes straight to an
    // act.
    own.settled = !book.settle.has_value();
    own.rounds_left = between(book.rounds, c.rng.draw());
    if (book.notice) {
        // `beat_s` stays at -infinity here, so the first step fires the cues at time 0;
        // `begin_beat` fires those itself.
        own.stage = Stage::Notice;
        own.serial = 1;
        face_toy(c);
    }
    return own;
}

const play::Beat* OwnPlay::beat() const {
    if (!book)
        return nullptr;
    switch (stage) {
        case Stage::Notice:
            return book->notice ? &*book->notice : nullptr;
        case Stage::Settle:
            return book->settle ? &*book->settle : nullptr;
        case Stage::Act:
            return act_index < book->acts.size() ? &book->acts[act_index].beat : nullptr;
        case Stage::Finish:
            return book->finish ? &*book->finish : nullptr;
        case Stage::GiveUp:
            return book->give_up ? &*book->give_up : nullptr;
        default:
            return nullptr;
    }
}

bool OwnPlay::for_dish() const {
    return book && creature::scene::is_dish_look(static_cast<std::uint8_t>(book->toy));
}

// `stage` must change before `beat()` is asked, which looks the beat up by stage. The cues at time
// 0 fire here, and `beat_s` = 0 keeps the next step from firing them again.
void OwnPlay::begin_beat(Creature& c, Stage next_stage) {
    stage = next_stage;
    ++serial;
    beat_s = 0.0;
    if (const play::Beat* now = beat())
        fire(c, *now, -1.0, 0.0);
}

void OwnPlay::walk_again() {
    stage = Stage::Approach;
    approach_s = 0.0;
}

void OwnPlay::start(Creature& c, std::size_t index, std::uint8_t plays) {
    const play::Beat& next = book->acts[index].beat;
    if (toys::held(c) && throws(next)) {
        // Throwing into a wall close ahead: turn round when there is more room behind.
        const double centre = c.body_centre();
        // Room from the body centre to the end of the toy range in front; `step` refreshes `low`
        // and `high` before it starts an act.
        const double ahead = c.facing ? high - centre : centre - low;
        const double behind = (high - low) - ahead;
        if (ahead < 1.5 * c.unit() && behind > ahead)
            c.facing = !c.facing;
    }
    act_index = index;
    plays_left = plays;
    begin_beat(c, Stage::Act);
}

void OwnPlay::first_act(Creature& c) {
    const auto chosen = book->pick(toys::held(c), c.rng.draw());
    if (!chosen) {
        finish(c);
        return;
    }
    // The draw is the total of plays, this one included, so 3 leaves 2 further plays; 0 still
    // plays once.
    const std::uint8_t plays = between(book->acts[*chosen].repeat, c.rng.draw());
    start(c, *chosen, plays > 0 ? plays - 1 : 0);
}

void OwnPlay::finish(Creature& c) {
    if (!book->finish) {
        toys::let_go(c);
        c.become(Idle{3.0});
        return;
    }
    plays_left = 0;
    begin_beat(c, Stage::Finish);
}

void OwnPlay::step(Creature& c, double dt) {
    total_s += dt;
    const toys::Range range = toys::toy_range(c, c.ground.left, c.ground.right);
    low = range.low;
    high = range.high;
    if (!toys::in_play(c)) {
        c.become(Idle{2.0 + 2.0 * c.rng.draw()});
        return;
    }
    auto* dish = std::get_if<toys::Dish>(&c.toy);
    auto* ball = std::get_if<toys::Ball>(&c.toy);
    // Any dish suits a dish book, but a ball must have the very look the book names.
    const bool fits =
        for_dish() ? dish != nullptr : ball && ball->look == static_cast<std::uint8_t>(book->toy);
    if (!fits) {
        c.become(Idle{2.0});
        return;
    }

    if (stage == Stage::Wait) {
        face_toy(c);
        if (total_s >= c.temperament->notice_time)
            walk_again();
        return;
    }

    if (stage == Stage::Approach) {
        approach_s += dt;
        if (approach_s > approach_limit) {
            if (book->give_up) {
                plays_left = 0;
                begin_beat(c, Stage::GiveUp);
            } else {
                toys::let_go(c);
                c.become(Idle{3.0});
            }
            return;
        }
        const double d = book->stand_m * c.unit();
        bool arrived = false;
        if (dish) {
            const double centre = c.body_centre();
            // The dish is measured from the body centre but `target` is for the creature's x. With
            // x 80, centre 100, dish 200 and d 30 it is 200 - 30 - 20 = 150, which puts the centre
            // at 170, 30 short.
            const double offset = centre - c.x;
            double target = dish->x >= centre ? dish->x - d - offset : dish->x + d - offset;
            target = base::clamp(target, c.ground.left, c.ground.right);
            arrived = toys::walk_to(c, target, dt * 45.0 * c.size());
        } else {
            arrived = toys::reach_ball_at(c, *ball, c.ground.left, c.ground.right, &running, d, dt);
        }
        if (!arrived)
            return;
        face_toy(c);
        if (book->face == play::Face::Away)
            c.facing = !c.facing;
        if (settled) {
            first_act(c);
        } else {
            settled = true;
            plays_left = 0;
            begin_beat(c, Stage::Settle);
        }
        return;
    }

    const play::Beat* now_beat = beat();
    if (!now_beat) {
        // A beat stage whose beat the book lacks is never entered.
        toys::let_go(c);
        c.become(Idle{3.0});
        return;
    }
    // A beat not yet stepped fires from -1 to 0 and spends no dt on this first step.
    const bool stepped = std::isfinite(beat_s);
    const double prev = stepped ? beat_s : -1.0;
    const double now = stepped ? std::max(beat_s, 0.0) + dt : 0.0;
    fire(c, *now_beat, prev, now);
    beat_s = now;
    if (now < now_beat->length_s)
        return;

    switch (stage) {
        case Stage::Finish:
        case Stage::GiveUp:
            toys::let_go(c);
            c.become(Idle{3.0});
            return;
        case Stage::Notice:
            walk_again();
            return;
        case Stage::Settle:
            first_act(c);
            return;
        default:
            break;
    }
    if (plays_left > 0) {
        start(c, act_index, plays_left - 1);
        return;
    }
    // `rounds_left` still counts the act that just ended: with 2, the first end leaves 1 and goes
    // on, and the second finishes. A dish also finishes early, once it has no bites left and none
    // is held.
    const std::uint8_t rounds = rounds_left;
    rounds_left = rounds > 0 ? rounds - 1 : 0;
    // The dish pointers may have moved with the cues: look again.
    dish = std::get_if<toys::Dish>(&c.toy);
    if (rounds < 2 || (dish && dish->bites == 0 && !dish->bite)) {
        finish(c);
        return;
    }
    if (!toys::held(c)) {
        walk_again();  // back to the toy; on arriving the next act follows
        return;
    }
    if (const auto chosen = book->pick(true, c.rng.draw())) {
        const std::uint8_t plays = between(book->acts[*chosen].repeat, c.rng.draw());
        start(c, *chosen, plays > 0 ? plays - 1 : 0);
        return;
    }
    // Nothing to do with the toy held: put it down where it is and go back to it.
    if (dish)
        dish->bite = nullptr;
    if (auto* held_ball = std::get_if<toys::Ball>(&c.toy))
        held_ball->held = nullptr;
    walk_again();
}

}  // namespace quenlo::behavior::own_play
