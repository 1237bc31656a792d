/*
 * Keeps the one toy in play, a dish or a ball in `c.toy`, and moves the creature that uses it. The
 * offer functions place a toy and pick the activity: an `OwnPlay` when there is a playbook for it,
 * else the built-in meal or the chase, which takes turns with the play. `update` moves and ages
 * the toy, while the activity's step or the playbook's cues change its state. From the type of
 * `c.doing`, `update` tells an abandoned toy and starts its removal. `props` and `scene_toy` read
 * the result without changing it.
 */
#include "behavior/toy_play.hpp"

#include <algorithm>
#include <cmath>

#include "base/clamp.hpp"
#include "creature/scene.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::toys {

namespace scene = creature::scene;

namespace {

double sign(bool right) {
    return right ? 1.0 : -1.0;
}

// The body centre less the creature's x.
double body_offset(const Creature& c) {
    return c.body_centre() - c.x;
}

double radius(const Creature& c) {
    return radius_per_unit * c.unit();
}

// The activities that use the toy.
bool toy_activity(const Creature& c) {
    return c.is<Meal>() || c.is<Chase>() || c.is<Play>() || c.is<own_play::OwnPlay>();
}

// Only an idle, strolling, napping, rolling or fidgeting creature on the
// floor takes a toy, and only one at a time.
bool free_for_a_toy(const Creature& c) {
    const bool free =
        c.is<Idle>() || c.is<doing::Stroll>() || c.is<Nap>() || c.is<roll::Roll>() || c.is<Antic>();
    return free && c.height <= 0.0 && !in_play(c);
}

const creature::kind::Plaything* first_of_way(std::span<const creature::kind::Plaything> all,
                                              creature::kind::Way way) {
    for (const auto& plaything : all) {
        if (plaything.way == way)
            return &plaything;
    }
    return nullptr;
}

bool has_ball(std::span<const creature::kind::Plaything> all, std::uint8_t look) {
    return std::any_of(all.begin(), all.end(), [&](const auto& p) {
        return p.way == creature::kind::Way::Ball && p.look == look;
    });
}

// Whether the dish lies within the creature's panel with `spare` on each side.
bool in_panel(const Creature& c, double x, double spare) {
    return x >= c.x + spare && x <= c.x + c.footprint.panel.width - spare;
}

bool engaged(const Creature& c, const Dish& dish) {
    if (const auto* own = std::get_if<own_play::OwnPlay>(&c.doing)) {
        return own->beat() != nullptr && in_panel(c, dish.x, 0.143 * c.unit());
    }
    return c.is<Meal>() && dish.stage == DishStage::Eaten;
}

bool engaged(const Creature& c, const Ball& ball) {
    if (const auto* own = std::get_if<own_play::OwnPlay>(&c.doing)) {
        // A held ball counts wherever the cue puts it. A free one must fit the panel whole; `y` is
        // its bottom, so its top is y + 2r.
        if (ball.held)
            return true;
        const double r = radius(c);
        return own->beat() != nullptr && in_panel(c, ball.x, r) &&
               ball.y + 2.0 * r <= c.footprint.panel.height;
    }
    return c.is<Play>() && ball.state == BallState::Played && !ball.kicked;
}

// The meal's count of bites left after `eaten` seconds of eating.
std::uint8_t bites_after(double eaten) {
    // The first bite goes at 0.4 s and the others at 3.9 and 7.4 s. At 5 s floor(4.6 / 3.5) + 1 =
    // 2 are taken and 1 is left; before 0.4 s the floor is -1 and none is taken.
    const double taken = base::clamp(std::floor((eaten - 0.4) / 3.5) + 1.0, 0.0, 3.0);
    return static_cast<std::uint8_t>(3.0 - taken);
}

void update_ball(Creature& c, Ball& ball, double dt) {
    const double size = c.size();
    bool moves = true;
    if (!c.is<Chase>() && !c.is<Play>() && !c.is<own_play::OwnPlay>()) {
        // Nobody plays with it: it comes to rest, dropped if it was held.
        if (ball.state == BallState::Played)
            ball.vy = 60.0 * size;
        // Relies on the order of the enumerators: the states up to Played become Resting, and
        // those after it keep their timer.
        if (ball.state <= BallState::Played) {
            ball.state = BallState::Resting;
            ball.timer_s = 0.0;
        }
        if (ball.held) {
            ball.held = nullptr;
            ball.vy = 60.0 * size;
        }
    } else if (ball.held) {
        ball.held_s += dt;
        moves = false;  // the cues place it
    } else if (ball.state == BallState::Played && !ball.kicked) {
        moves = false;  // the play clip carries it
    }
    if (moves) {
        const double r = radius(c);
        if (c.pointer) {
            const double distance = std::hypot(c.pointer->x - ball.x, c.pointer->y - (ball.y + r));
            const double speed = std::hypot(c.pointer_velocity.x, c.pointer_velocity.y);
            // A fast pointer close by bats the ball. It adds 0.6 of its own speed across, so 500
            // points/s adds 300, within a cap of 900 * size. Upward the largest value wins, so a
            // push never slows a rising ball.
            if (distance <= r + 10.0 * size && speed >= 250.0) {
                ball.vx =
                    base::clamp(ball.vx + 0.6 * c.pointer_velocity.x, -900.0 * size, 900.0 * size);
                ball.vy = std::max({ball.vy, 90.0 * size, 0.25 * c.pointer_velocity.y});
                if (ball.state == BallState::Resting)
                    ball.timer_s = 0.0;
            }
        }
        // The range bounds the ball's edges; taking r off each end gives the bounds for its
        // centre.
        const Range range = toy_range(c, c.ground.left, c.ground.right);
        const double u = c.unit();
        if (ball.look == dandelion_look) {
            floating(ball, dt, range.low + r, range.high - r, r, 110.0 * size,
                     creature::gravity * u, 0.4 * u);
        } else {
            roll(ball, dt, range.low + r, range.high - r, r, 110.0 * size, creature::gravity * u);
        }
    }
    const double rest_time = ball.look == dandelion_look ? 5.0 : 1.6;
    if (ball.state == BallState::Resting) {
        // The rest must be unbroken: leaving the floor, or a speed of 6 or more, sets the timer
        // back to zero.
        if (ball.y <= 0.0 && std::fabs(ball.vx) < 6.0) {
            ball.timer_s += dt;
            if (ball.timer_s >= rest_time) {
                ball.state = BallState::Fading;
                ball.timer_s = 0.0;
            }
        } else {
            ball.timer_s = 0.0;
        }
    } else if (ball.state == BallState::Fading) {
        ball.timer_s += dt;
        // This destroys the ball that `ball` refers to, so nothing may use the reference after it.
        if (ball.timer_s >= 0.3)
            c.toy = std::monostate{};
    }
}

void update_dish(Creature& c, Dish& dish, double dt) {
    if (c.is<Meal>() || c.is<own_play::OwnPlay>()) {
        if (dish.bite)
            dish.bite_s += dt;
    } else {
        // The bite count is fixed from the time eaten, which has to happen before `stage_s` is
        // reset below.
        if (dish.stage == DishStage::Eaten)
            dish.bites = bites_after(dish.stage_s);
        if (dish.stage <= DishStage::Eaten) {
            dish.stage = DishStage::LeftOver;
            dish.stage_s = 0.0;
        }
        dish.bite = nullptr;
    }
    if (dish.stage == DishStage::LeftOver) {
        dish.stage_s += dt;
        // The last 0.3 s of these 1.5 are the fade in `props`, so the two must change together.
        // The reset also ends the life of `dish`.
        if (dish.stage_s >= 1.5)
            c.toy = std::monostate{};
    }
}

// The ball's place for a cue: `at` in model metres from the panel's middle,
// mirrored when the creature faces left; the cue's height is the centre.
void place_at_cue(const Creature& c, Ball& ball, const creature::play::Cue& cue) {
    // With a panel 200 wide, an anchor of 80 and a cue offset of 30, facing right gives x + 110
    // and facing left x + 200 - 80 - 30 = x + 90, its mirror place.
    const double u = c.unit();
    const double anchor = c.footprint.anchor.x;
    ball.x = c.facing ? c.x + anchor + u * cue.at.x
                      : c.x + (c.footprint.panel.width - anchor) - u * cue.at.x;
    ball.y = std::max(u * cue.at.y - radius(c), 0.0);
}

}  // namespace

// The span given is for the creature's x; the result bounds the toy's edges, shifted by the
// footprint's inset on the left and its extent on the right.
Range toy_range(const Creature& c, double span_low, double span_high) {
    return {span_low + c.footprint.left_inset, span_high + c.footprint.right_extent};
}

// Lands exactly on the target once a step would reach it, so it cannot swing to and fro: with 10
// to go and steps of 4 the third call arrives. The arriving call leaves the facing as it was.
bool walk_to(Creature& c, double target, double step) {
    const double distance = std::fabs(target - c.x);
    if (distance <= step) {
        c.x = target;
        return true;
    }
    const bool right = target > c.x;
    c.x += sign(right) * step;
    if (distance > 1e-6)
        c.facing = right;
    return false;
}

bool in_play(const Creature& c) {
    return !std::holds_alternative<std::monostate>(c.toy);
}

// Tries a place in front first, then one behind, and changes nothing on the creature until one is
// found. A place must let the creature stand to eat within lo..hi and keep the whole dish, margin
// included, in the toy range.
std::optional<Doing> offer_dish(Creature& c, double lo, double hi) {
    if (!free_for_a_toy(c))
        return std::nullopt;
    const double u = c.unit();
    const double centre = c.body_centre();
    const double offset = body_offset(c);
    const double margin = 0.143 * u + 2.0;
    const Range range = toy_range(c, lo, hi);
    auto good = [&](double dish_x, double eat_x) {
        return eat_x >= lo && eat_x <= hi && dish_x - margin >= range.low &&
               dish_x + margin <= range.high;
    };
    double dir = sign(c.facing);
    // With a unit of 100, centre 300 and facing right, the dish goes to 395 and the body centre
    // has to reach 347 to eat.
    double dish_x = centre + 0.95 * u * dir;
    if (!good(dish_x, dish_x - 0.48 * u * dir - offset)) {
        // `dir` still has the old direction here, hence the turned signs; it flips only when the
        // place behind is good.
        dish_x = centre - 0.95 * u * dir;
        if (!good(dish_x, dish_x + 0.48 * u * dir - offset))
            return std::nullopt;
        dir = -dir;
    }
    // The toy must be in place before `OwnPlay::begin`, which may turn the creature to face it.
    // The 3 bites match the number `bites_after` counts down from.
    c.toy = Dish{DishStage::Served, 0.0, dish_x, nullptr, 0.0, 3};
    c.facing = dir > 0.0;
    const auto* dish = first_of_way(c.playthings, creature::kind::Way::Dish);
    const creature::play::PlayBook* book =
        dish ? c.plays->book(static_cast<scene::ToyLook>(dish->look)) : nullptr;
    if (book)
        return Doing{own_play::OwnPlay::begin(c, *book)};
    return Doing{Meal{}};
}

std::optional<Doing> offer_marble(Creature& c, double lo, double hi, std::uint8_t look) {
    if (!free_for_a_toy(c))
        return std::nullopt;
    const double u = c.unit();
    const double size = c.size();
    const double r = radius_per_unit * u;
    const double centre = c.body_centre();
    const Range range = toy_range(c, lo, hi);
    const double left_room = centre - range.low;
    const double right_room = range.high - centre;
    bool from_left = false;
    // When the two sides differ by less than 100 points a draw decides; a clear difference takes
    // no number from the generator.
    if (std::fabs(left_room - right_room) >= 100.0) {
        from_left = left_room > right_room;
    } else {
        from_left = c.rng.draw() < 0.5;
    }
    const double side = from_left ? -1.0 : 1.0;
    const double start = from_left ? range.low + r : range.high - r;
    // The speed from which a steady slowing of 110 * size, the figure `update_ball` passes to
    // `roll`, stops 0.85 units short of the centre: v = sqrt(2ad), so 220 points at size 1 give
    // 220 points/s.
    const double speed =
        std::min(1100.0 * size,
                 std::sqrt(2.0 * 110.0 * size * std::fabs(start - (centre + 0.85 * u * side))));
    Ball ball;
    ball.x = start;
    ball.vx = -side * speed;
    ball.look = look;
    c.toy = ball;
    if (const auto* book = c.plays->book(static_cast<scene::ToyLook>(look)))
        return Doing{own_play::OwnPlay::begin(c, *book)};
    return Doing{Chase{0.0}};
}

// False leaves the creature as it was, since the offer writes to it only on success.
bool serve_dish(Creature& c, double lo, double hi) {
    if (!first_of_way(c.playthings, creature::kind::Way::Dish))
        return false;
    auto next = offer_dish(c, lo, hi);
    if (!next)
        return false;
    c.doing = std::move(*next);
    return true;
}

bool roll_ball(Creature& c, double lo, double hi, std::uint8_t look) {
    if (!has_ball(c.playthings, look))
        return false;
    auto next = offer_marble(c, lo, hi, look);
    if (!next)
        return false;
    c.doing = std::move(*next);
    return true;
}

// Walks to a spot `reach` from the ball, on the creature's side of it, and answers true once it
// stands there with the ball on the floor and nearly still. Called each step, it follows a moving
// ball by working the spot out afresh.
bool reach_ball_at(Creature& c, Ball& ball, double lo, double hi, bool* running, double reach,
                   double dt) {
    const double size = c.size();
    const double centre = c.body_centre();
    const double offset = body_offset(c);
    const double dir = ball.x >= centre ? 1.0 : -1.0;
    // A negative dir * vx means the ball rolls toward the creature: to its right with vx -50 gives
    // -50, under -30. Once within `reach` it is no longer waited for.
    if (ball.y <= 0.0 && dir * ball.vx < -30.0 && std::fabs(ball.x - centre) > reach) {
        c.facing = dir > 0.0;  // it comes: wait for it
        return false;
    }
    const double d = ball.look == dandelion_look && ball.y > 0.0 ? 2.0 * reach : reach;
    double target = ball.x - dir * d - offset;
    // Near a wall the spot on the creature's side may be out of bounds; the far side is tried
    // then, and the clamp settles the case where neither fits.
    if (target < lo || target > hi)
        target = ball.x + dir * d - offset;
    target = base::clamp(target, lo, hi);
    const double distance = std::fabs(target - c.x);
    bool run = distance > 220.0 * size;
    if (running) {
        // It starts to run above 220 * size but keeps running down to 88 * size, so the gait does
        // not flicker around one limit. Without `running` there is no memory, and 220 * size is
        // the only limit.
        run = distance > (*running ? 0.4 : 1.0) * 220.0 * size;
        *running = run;
    }
    const double step = dt * (run ? 210.0 : 75.0) * size;
    // Being at the right spot is not enough: while the ball is in the air or moves at 30 or more,
    // the creature goes on shadowing it.
    if (ball.y <= 0.0 && distance <= std::max(step, 2.0) && std::fabs(ball.vx) < 30.0) {
        c.x = target;
        ball.vx = 0.0;
        return true;
    }
    const bool right = target > c.x;
    c.x += sign(right) * std::min(step, distance);
    if (distance > 1.0)
        c.facing = right;
    return false;
}

void step_meal(Creature& c, double dt) {
    auto* dish = std::get_if<Dish>(&c.toy);
    if (!dish) {
        c.become(Idle{1.0});
        return;
    }
    const double u = c.unit();
    switch (dish->stage) {
        case DishStage::Served: {
            const double centre = c.body_centre();
            const bool right_of = dish->x >= centre;
            double target = right_of ? dish->x - 0.48 * u - body_offset(c)
                                     : dish->x + 0.48 * u - body_offset(c);
            target = base::clamp(target, c.ground.left, c.ground.right);
            if (walk_to(c, target, dt * 45.0 * c.size())) {
                // It eats with its back to the dish, from its side.
                c.facing = dish->x < centre;
                dish->stage = DishStage::Eaten;
                dish->stage_s = 0.0;
            }
            return;
        }
        case DishStage::Eaten:
            dish->stage_s += dt;
            // The third bite goes at 7.4 s, so the meal ends with 2.6 s at an empty dish.
            if (dish->stage_s >= 10.0) {
                dish->stage = DishStage::LeftOver;
                dish->stage_s = 0.0;
                dish->bites = 0;
                c.become(Idle{2.5});
                return;
            }
            dish->bites = bites_after(dish->stage_s);
            return;
        default:
            c.become(Idle{2.0});
            return;
    }
}

// `since` passes from chase to play and back, so the 25 s cover the whole game, though they are
// checked only while chasing. For the same reason the notice time holds up the first chase but not
// the later ones.
void step_chase(Chase& chase, Creature& c, double dt) {
    chase.since += dt;
    auto* ball = std::get_if<Ball>(&c.toy);
    if (!ball) {
        c.become(Idle{2.0 + 2.0 * c.rng.draw()});
        return;
    }
    if (ball->state != BallState::Rolling || chase.since > 25.0) {
        if (ball->state == BallState::Rolling) {
            ball->state = BallState::Resting;
            ball->timer_s = 0.0;
        }
        c.become(Idle{2.0});
        return;
    }
    if (chase.since < c.temperament->notice_time)
        return;
    if (reach_ball_at(c, *ball, c.ground.left, c.ground.right, nullptr, 0.42 * c.unit(), dt)) {
        c.facing = ball->x < c.body_centre();
        ball->state = BallState::Played;
        ball->timer_s = 0.0;
        // Played with `kicked` false makes `update_ball` leave the ball where it is until the
        // kick.
        ball->kicked = false;
        c.become(Play{chase.since});
    }
}

void step_play(Play& play, Creature& c, double dt) {
    play.since += dt;
    auto* ball = std::get_if<Ball>(&c.toy);
    if (!ball) {
        c.become(Idle{2.0 + 2.0 * c.rng.draw()});
        return;
    }
    if (ball->state != BallState::Played) {
        c.become(Chase{play.since});
        return;
    }
    // The ball's timer doubles as the clock of the play clip; `step_chase` zeroed it at the start.
    const double p = ball->timer_s + dt;
    const double size = c.size();
    if (p >= 76.0 / creature::frames_per_second && !ball->kicked) {
        // The moment the play clip lets go: a kick toward the roomier side,
        // now and then the other way.
        const double centre = c.body_centre();
        const Range range = toy_range(c, c.ground.left, c.ground.right);
        ball->x = centre;
        ball->y = 0.966 * c.unit();
        double dir = range.high - centre > centre - range.low ? 1.0 : -1.0;
        if (c.rng.draw() >= 0.75)
            dir = -dir;
        ball->vx = dir * (150.0 + 110.0 * c.rng.draw()) * size;
        ball->vy = 160.0 * size;
        ++ball->kicks;
        // From here `update_ball` moves the ball again, and the flag keeps the later steps of the
        // clip from kicking twice.
        ball->kicked = true;
    }
    if (p >= 4.0) {
        // The first two kicks lead to another chase; the third ends the game and leaves the ball
        // to rest and fade.
        if (ball->kicks < 3) {
            ball->state = BallState::Rolling;
            ball->timer_s = p;
            c.become(Chase{play.since});
        } else {
            ball->state = BallState::Resting;
            ball->timer_s = 0.0;
            c.become(Idle{3.0});
        }
        return;
    }
    ball->timer_s = p;
}

// Either call may empty `c.toy`, so the activities look the toy up again on each step and allow
// for none.
void update(Creature& c, double dt) {
    if (auto* ball = std::get_if<Ball>(&c.toy)) {
        update_ball(c, *ball, dt);
    } else if (auto* dish = std::get_if<Dish>(&c.toy)) {
        update_dish(c, *dish, dt);
    }
}

// A hold is kept as the address of the cue, so the cue must stay in place for as long as the toy
// is held.
void cue(Creature& c, const creature::play::Cue& cue) {
    using creature::play::Eat;
    using creature::play::Hold;
    using creature::play::Release;
    if (auto* dish = std::get_if<Dish>(&c.toy)) {
        if (std::holds_alternative<Hold>(cue.action)) {
            // A second Hold during a bite takes nothing more, and an empty dish gives nothing. The
            // count drops when the bite is taken up, not when it is eaten.
            if (!dish->bite && dish->bites > 0) {
                --dish->bites;
                dish->bite = &cue;
                dish->bite_s = 0.0;
            }
        } else {
            dish->bite = nullptr;
        }
        return;
    }
    auto* ball = std::get_if<Ball>(&c.toy);
    if (!ball)
        return;
    if (std::holds_alternative<Hold>(cue.action)) {
        ball->held = &cue;
        ball->held_s = 0.0;
        ball->vx = 0.0;
        ball->vy = 0.0;
        place_at_cue(c, *ball, cue);
    } else if (const auto* release = std::get_if<Release>(&cue.action)) {
        const double u = c.unit();
        const double vx = u * release->velocity.x * sign(c.facing);
        const double vy = u * release->velocity.y;
        if (ball->held) {
            ball->held = nullptr;
            place_at_cue(c, *ball, cue);
            ball->vx = vx;
            ball->vy = vy;
        } else {
            // The copy finds the cue's place without moving the ball. With nothing held a release
            // is a kick: it works only on a ball on the floor within two radii of that place, else
            // the ball goes on as it was.
            Ball spot = *ball;
            place_at_cue(c, spot, cue);
            if (ball->y <= 0.0 && std::fabs(ball->x - spot.x) <= 2.0 * radius(c)) {
                ball->vx = vx;
                ball->vy = vy;
            }
        }
    }
}

// Only begins the end: `update` removes the toy once its timers have run. A ball keeps the speed
// it has.
void let_go(Creature& c) {
    if (auto* dish = std::get_if<Dish>(&c.toy)) {
        dish->stage = DishStage::LeftOver;
        dish->stage_s = 0.0;
        dish->bite = nullptr;
    } else if (auto* ball = std::get_if<Ball>(&c.toy)) {
        ball->state = BallState::Resting;
        ball->timer_s = 0.0;
        ball->held = nullptr;
    }
}

bool held(const Creature& c) {
    if (const auto* dish = std::get_if<Dish>(&c.toy))
        return dish->bite != nullptr;
    if (const auto* ball = std::get_if<Ball>(&c.toy))
        return ball->held != nullptr;
    return false;
}

std::vector<ToyView> props(const Creature& c) {
    std::vector<ToyView> out;
    auto fade = [](double t) { return std::pow(1.0 - base::clamp(t, 0.0, 1.0), 0.7); };
    if (const auto* dish = std::get_if<Dish>(&c.toy)) {
        ToyView view;
        view.x = dish->x;
        view.scale = dish->stage == DishStage::LeftOver ? fade((dish->stage_s - 1.2) / 0.3) : 1.0;
        view.kind = scene::ToyKind::Dish;
        view.detail = dish->bites;
        view.engaged = engaged(c, *dish);
        out.push_back(view);
    } else if (const auto* ball = std::get_if<Ball>(&c.toy)) {
        ToyView view;
        view.x = ball->x;
        view.y = ball->y;
        view.angle = ball->angle;
        view.scale = ball->state == BallState::Fading ? fade(ball->timer_s / 0.3) : 1.0;
        view.kind = scene::ToyKind::Ball;
        view.detail = ball->look;
        view.engaged = engaged(c, *ball);
        out.push_back(view);
    }
    // Foam is kept apart from the toy in play, so both may be listed here, while `scene_toy` gives
    // foam only when no toy is in play.
    if (c.foam.present()) {
        ToyView view;
        view.x = c.foam.x;
        view.age = c.foam.age;
        view.kind = scene::ToyKind::Foam;
        view.detail = c.foam.lying() ? static_cast<std::uint8_t>(c.foam.bubbles()) : 0;
        out.push_back(view);
    }
    return out;
}

std::optional<scene::SceneToy> scene_toy(const Creature& c, double cx, double cy) {
    scene::SceneToy toy;
    const auto fx = static_cast<float>(cx);
    const auto fy = static_cast<float>(cy);
    if (!in_play(c)) {
        if (!c.foam.present())
            return std::nullopt;
        toy.place = {static_cast<float>(c.foam.x) - fx, -fy};
        toy.kind = scene::ToyKind::Foam;
        toy.detail = c.foam.lying() ? static_cast<std::uint8_t>(c.foam.bubbles()) : 0;
        return toy;
    }
    const auto* own = std::get_if<own_play::OwnPlay>(&c.doing);
    const creature::play::Beat* beat = own ? own->beat() : nullptr;
    if (beat) {
        toy.beat = beat;
        toy.serial = own->serial;
        // A beat not yet stepped has -infinity here and is shown at its start.
        toy.beat_s =
            static_cast<float>(std::isfinite(own->beat_s) ? std::max(own->beat_s, 0.0) : 0.0);
    }
    if (const auto* dish = std::get_if<Dish>(&c.toy)) {
        toy.place = {static_cast<float>(dish->x) - fx, -fy};
        toy.held = dish->bite;
        if (beat)
            toy.held_s = static_cast<float>(dish->bite_s);
        toy.kind = scene::ToyKind::Dish;
        toy.detail = dish->bites;
        toy.engaged = engaged(c, *dish);
        return toy;
    }
    // In play and not a dish leaves a ball; a third kind of toy in the variant would make this
    // `get` throw.
    const auto& ball = std::get<Ball>(c.toy);
    toy.place = {static_cast<float>(ball.x) - fx, static_cast<float>(ball.y) - fy};
    toy.velocity = {static_cast<float>(ball.vx), static_cast<float>(ball.vy)};
    toy.held = ball.held;
    if (beat)
        toy.held_s = static_cast<float>(ball.held_s);
    // The built-in play has no beat counter, so the serial is 1 until the kick and 0 after it.
    if (!own)
        toy.serial = ball.kicked ? 0 : 1;
    toy.kind = scene::ToyKind::Ball;
    toy.detail = ball.look;
    toy.engaged = engaged(c, ball);
    return toy;
}

void set_toys(Creature& c, std::span<const creature::kind::Plaything> playthings) {
    bool removed = false;
    if (std::holds_alternative<Dish>(c.toy)) {
        // The dish in play is judged by the first dish in the old list and in the new one, so
        // `c.playthings` must not be replaced before this.
        const auto* before = first_of_way(c.playthings, creature::kind::Way::Dish);
        const auto* after = first_of_way(playthings, creature::kind::Way::Dish);
        removed = !before || !after || before->look != after->look;
    } else if (const auto* ball = std::get_if<Ball>(&c.toy)) {
        removed = !has_ball(playthings, ball->look);
    }
    if (removed)
        c.toy = std::monostate{};
    const bool suds = first_of_way(playthings, creature::kind::Way::Suds) != nullptr;
    if (!suds)
        c.foam = foam::Foam{};
    // A creature using the removed toy, or hiccuping with no suds left, goes idle at once.
    if ((removed && toy_activity(c)) || (!suds && c.is<Hiccup>()))
        c.doing = Idle{2.0};
    c.playthings = playthings;
}

void set_plays(Creature& c, const creature::play::Plays& plays) {
    // A running play points to a book of the old plays, so it ends when others come in; setting
    // the same plays again leaves it running.
    if (c.plays != &plays && c.is<own_play::OwnPlay>())
        c.doing = Idle{2.0};
    c.plays = &plays;
}

}  // namespace quenlo::behavior::toys

namespace quenlo::behavior {

bool Creature::serve_dish(double span_low, double span_high) {
    return toys::serve_dish(*this, span_low, span_high);
}

bool Creature::roll_ball(double span_low, double span_high, std::uint8_t look) {
    return toys::roll_ball(*this, span_low, span_high, look);
}

void Creature::set_toys(std::span<const creature::kind::Plaything> next) {
    toys::set_toys(*this, next);
}

std::vector<toys::ToyView> Creature::props() const {
    return toys::props(*this);
}

std::optional<creature::scene::SceneToy> Creature::scene_toy(double cx, double cy) const {
    return toys::scene_toy(*this, cx, cy);
}

void Creature::cue(const creature::play::Cue& cue) {
    toys::cue(*this, cue);
}

}  // namespace quenlo::behavior
