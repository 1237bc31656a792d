/*
 * Places the creature while it is off the normal stage, as a machine with three states: Hiding,
 * Off and Peeking. Each step advances the current state and writes the creature's position. A
 * finished hide or peek falls back to Off at parked_x, and after a peek the entry setting may
 * start an entrance at once. For a peek, peek_amount turns time into how far out it is, and
 * peek_at turns that into a spot.
 */
#include "behavior/backstage.hpp"

#include <algorithm>

#include "base/clamp.hpp"
#include "behavior/creature.hpp"

namespace quenlo::behavior::backstage {

namespace {

using creature::scene::HideEdge;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

void Peeking::cut_short() {
    // Makes the time already run the peek's length, so the slide out begins now and step ends the
    // peek half a second later: cut at 0.8 s, it is over at 1.3 s. A length already reached is
    // kept, so a repeated call does not prolong the peek.
    if (!(own_time && clock >= *own_time)) {
        own_time = std::min(clock, usual_length);
    }
}

bool Backstage::lead_into_entrance(double to, entrance::Mode mode, bool reduced) {
    auto* peek = std::get_if<Peeking>(&state);
    if (peek == nullptr)
        return false;
    // Only stored here; step reads these when the peek's time is up.
    return_x = to;
    entrance_mode = mode;
    entry = reduced ? Entry::InPlace : Entry::WalkIn;
    peek->cut_short();
    return true;
}

double peek_amount(const Peeking& peek) {
    const double t = peek.clock;
    const double length = peek.length();
    // The slide out lasts half a second. Its factor smoothstep(length / 0.55) is the value g had
    // on reaching the length, so a peek cut short goes back from where it was instead of jumping.
    const double g =
        t < length ? hide::smoothstep(t / 0.55)
                   : (1.0 - hide::smoothstep(2.0 * (t - length))) * hide::smoothstep(length / 0.55);
    return hide::smoothstep((t - 0.55) / 0.4) * g;
}

hide::Spot peek_at(HideEdge edge, const Ground& g, const creature::footprint::Footprint& f,
                   double along, double amount, double reach) {
    const double u = f.unit;
    const double a = base::clamp(amount, 0.0, 1.0);
    const double r = base::clamp(reach, 0.0, 1.0);
    const double b = f.body_offset();
    const double top = f.body_top();
    switch (edge) {
        case HideEdge::Left:
        case HideEdge::Right: {
            const bool left = edge == HideEdge::Left;
            // Starts 0.62 of a unit outside the edge. b is taken off because the body stands that
            // far from the creature's x.
            const double start = left ? g.left + f.left_inset - 0.62 * u - b
                                      : g.right + f.right_extent + 0.62 * u - b;
            const hide::Spot end = hide::peek_origin(edge, g, f, 0.3, 0.0, along);
            return {lerp(start, end.x, a), end.height};
        }
        case HideEdge::Bottom:
            return {base::clamp(along, g.left, g.right),
                    lerp(-(0.4 * u + top), -(0.86 - 0.36 * r) * u, a)};
        default:
            return {base::clamp(along, g.left, g.right),
                    lerp(g.top + f.crown + top + 0.4 * u - f.panel.height,
                         g.top + f.crown + (0.86 - 0.36 * r) * u - f.panel.height, a)};
    }
}

// For the bottom and top, position is an x, held within the ground, and the box is centred on the
// body. For the sides it goes into the box as given, without a clamp.
creature::footprint::Rect peek_box(HideEdge edge, const Ground& g,
                                   const creature::footprint::Footprint& f, double position) {
    const double u = f.unit;
    const double b = f.body_offset();
    switch (edge) {
        case HideEdge::Bottom:
            return {base::clamp(position, g.left, g.right) + b - 0.45 * u, 0.0, 0.9 * u, 0.62 * u};
        case HideEdge::Top:
            return {base::clamp(position, g.left, g.right) + b - 0.45 * u,
                    g.top + f.crown - 0.62 * u, 0.9 * u, 0.62 * u};
        case HideEdge::Left:
            return {g.left + f.left_inset, position, 0.62 * u, f.body_top()};
        default:
            return {g.right + f.right_extent - 0.62 * u, position, 0.62 * u, f.body_top()};
    }
}

void Backstage::step(Creature& c, double dt) {
    c.holding.reset();
    c.velocity_set = {};
    if (auto* hiding = std::get_if<Hiding>(&state)) {
        const hide::Hidden& h = hiding->hidden;
        hiding->hidden.step(c, dt);
        // Cleared again, so nothing hidden.step put there stays.
        c.velocity_set = {};
        // Out of view: slipped past the edge, or faded out where it stood (a
        // hidden spot under a window's floor is on the screen: it must not
        // be seen there).
        const bool faded = h.fade && h.clock >= hide::fade_time;
        if (h.phase != creature::scene::PeekPhase::GoingIn || faded) {
            // h refers into the state, so it must not be read after this assignment.
            state = Off{};
            c.x = parked_x;
            c.height = 0.0;
        }
        return;
    }
    if (std::holds_alternative<Off>(state)) {
        // Written at every step, so a changed parked_x takes effect at the next one.
        c.x = parked_x;
        c.height = 0.0;
        return;
    }
    auto& peek = std::get<Peeking>(state);
    peek.clock += dt;
    // The length plus the half second of the slide out; 2.4 is the usual 1.9 and 0.5.
    const double over = peek.own_time ? *peek.own_time + 0.5 : 2.4;
    if (peek.clock >= over) {
        // Ends the life of peek, which refers into the state. The creature is parked before any
        // entrance takes over.
        state = Off{};
        c.x = parked_x;
        c.height = 0.0;
        if (entry != Entry::None)
            c.become(c.entrance(entrance_mode, c.ground, entry == Entry::InPlace, return_x));
        return;
    }
    // A fading peek does not slide: it stands fully out from its first step.
    const double amount = peek.fade ? 1.0 : peek_amount(peek);
    const hide::Spot spot = peek_at(peek.edge, c.ground, c.footprint, peek.along, amount, reach);
    c.x = spot.x;
    c.height = spot.height;
    switch (peek.edge) {
        case HideEdge::Left:
            c.facing = true;
            break;
        case HideEdge::Right:
            c.facing = false;
            break;
        default: {
            // Bottom and top peeks have no inward side, so the creature looks to the middle of the
            // ground, widened by the footprint's margins.
            const double middle = ((c.ground.left + c.footprint.left_inset) +
                                   (c.ground.right + c.footprint.right_extent)) /
                                  2.0;
            c.face_toward(middle);
            break;
        }
    }
    c.lean = c.facing ? 1.0 : -1.0;
}

}  // namespace quenlo::behavior::backstage
