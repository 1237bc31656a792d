/*
 * Moves an airborne creature through one tick from event to event. Each turn of the loop finds the
 * earliest contact with floor, ceiling or wall, or change of gravity, advances to it under
 * constant gravity and handles it; position and velocity stay on the creature, where velocity_set
 * is read and written through references. Bounces and gravity changes go on with the remaining
 * time, while landing or clinging names the next activity and drops that time. A pounce also tests
 * for a catch along the way.
 */
#include "behavior/flight.hpp"

#include <algorithm>
#include <cmath>

#include "behavior/creature.hpp"
#include "creature/world.hpp"

namespace quenlo::behavior::flight {

namespace {

enum class Event { None, Band, Left, Right, Top, Floor };

// Whether a pounce that lands or flies by takes the pointer.
void try_catch(Creature& c) {
    const auto& t = *c.temperament;
    if (c.pointer_play != PointerPlay::Catch || c.holding || !c.pointer)
        return;
    const double dx = c.pointer->x - c.nose_x();
    const double dy = c.pointer->y - (c.height + c.footprint.nose.y);
    if (std::hypot(dx, dy) <= t.catch_radius * c.unit()) {
        c.holding = t.catch_hold;
        c.catch_cooldown_left = t.catch_cooldown;
    }
}

}  // namespace

void Airborne::step(Creature& c, double dt) {
    const auto& t = *c.temperament;
    const double u = c.unit();
    const double G = creature::gravity * u;
    const double band = 0.8 * u;
    const Ground& g = c.ground;
    double& vx = c.velocity_set.x;
    double& vy = c.velocity_set.y;
    double remaining = dt;
    int events = 0;
    // More than 16 events in one step drop the rest of the step's time.
    while (remaining > 0.0 && events < 16) {
        // A jump floats through its apex: slow gravity while -band < vy <= band.
        const bool floating = mode == Mode::Jump && vy <= band && vy > -band;
        const double gravity = floating ? 0.45 * G : G;
        double when = remaining;
        Event event = Event::None;
        // Keeps the earliest event within the remaining time; on equal times the one considered
        // first stays, so the floor wins over a wall.
        auto consider = [&](double time, Event e) {
            if (time >= 0.0 && time <= when && (event == Event::None || time < when)) {
                when = time;
                event = e;
            }
        };
        // The floor.
        if (c.height <= 0.0 && vy <= 0.0) {
            consider(0.0, Event::Floor);
        } else {
            // The larger root is the way down: from height 0 with vy upward it gives 2 vy /
            // gravity, not the take-off itself.
            const double disc = vy * vy + 2.0 * gravity * c.height;
            if (disc >= 0.0 && gravity > 0.0)
                consider((vy + std::sqrt(disc)) / gravity, Event::Floor);
        }
        if (!g.open_top) {
            if (c.height > g.top) {
                consider(0.0, Event::Top);
            } else if (vy > 0.0) {
                // A negative value means the apex stays below the ceiling; the smaller root is the
                // crossing on the way up.
                const double disc = vy * vy - 2.0 * gravity * (g.top - c.height);
                if (disc >= 0.0)
                    consider((vy - std::sqrt(disc)) / gravity, Event::Top);
            }
        }
        if (!g.open_right) {
            if (c.x > g.right) {
                consider(0.0, Event::Right);
            } else if (vx > 0.0) {
                consider((g.right - c.x) / vx, Event::Right);
            }
        }
        if (!g.open_left) {
            if (c.x < g.left) {
                consider(0.0, Event::Left);
            } else if (vx < 0.0) {
                consider((g.left - c.x) / vx, Event::Left);
            }
        }
        if (mode == Mode::Jump) {
            if (vy > band) {
                // Floor and ceiling times assume one gravity, so the turn has to end where the
                // gravity changes.
                consider((vy - band) / G, Event::Band);
            } else if (vy > -band) {
                consider((vy + band) / (0.45 * G), Event::Band);
            }
        }
        // Short slices let try_catch test along the flight: a 1/30 s tick without contact is
        // tested about four times instead of once. They carry no event, so they don't count toward
        // the 16.
        if (mode == Mode::Pounce && when > 1.0 / 120.0) {
            when = 1.0 / 120.0;
            event = Event::None;
        }

        c.x += vx * when;
        c.height += vy * when - gravity * when * when / 2.0;
        vy -= gravity * when;
        remaining -= when;
        if (mode == Mode::Pounce)
            try_catch(c);
        if (event == Event::None)
            continue;
        ++events;

        switch (event) {
            case Event::Band:
                // The exact limit, free of rounding, puts the next turn on the right side of the
                // floating test.
                vy = vy > 0.0 ? band : -band;
                break;
            case Event::Left:
            case Event::Right: {
                const bool left = event == Event::Left;
                c.x = left ? g.left : g.right;
                const double into = left ? -vx : vx;
                if (mode == Mode::Fall && into >= t.cling_speed * u &&
                    c.height >= t.cling_height * u) {
                    c.become(hang::Hang::on(c, left ? creature::scene::HangSide::Left
                                                    : creature::scene::HangSide::Right));
                    return;
                }
                // fabs turns the speed away from the wall even when the creature was already
                // outside and moving back in; with a bounce of 0.5, 300 into the wall becomes 150
                // away from it.
                vx = (left ? 1.0 : -1.0) * std::fabs(vx) * t.bounce;
                break;
            }
            case Event::Top:
                c.height = g.top;
                if (mode == Mode::Fall && vy >= t.cling_speed * u) {
                    hang::Hang h;
                    h.side = creature::scene::HangSide::Top;
                    // Unlike in Hang::on, no ending is drawn and the facing stays.
                    h.ending = hang::Ending::LetGo;
                    h.hang_time = c.rng.in(t.hang_time);
                    c.velocity_set = {};
                    c.become(h);
                    return;
                }
                vy = std::min(vy, 0.0);
                break;
            case Event::Floor: {
                c.height = 0.0;
                // vy refers into velocity_set, so the impact has to be read before the clearing.
                const double impact = -vy;
                c.velocity_set = {};
                if (mode == Mode::Jump) {
                    c.rest_time = 0.0;
                    c.become(Idle{1.5});
                } else if (mode == Mode::Fall) {
                    const bool heavy = impact / u >= t.heavy_landing_speed;
                    c.become(Idle{c.rng.in(heavy ? t.heavy_landing_rest : t.landing_rest)});
                } else {
                    try_catch(c);
                    if (c.holding) {
                        // The rest lasts at least as long as the catch is held.
                        c.become(Idle{std::max(c.rng.in(t.landing_rest), *c.holding)});
                    } else if (c.wiggle) {
                        pointer_play::Hunt hunt;
                        hunt.elapsed = t.notice_time;
                        hunt.delay = t.stalk ? 1.4 : 0.0;
                        c.become(hunt);
                    } else {
                        c.become(Idle{c.rest_time_draw()});
                    }
                }
                return;
            }
            case Event::None:
                break;
        }
    }
}

}  // namespace quenlo::behavior::flight
