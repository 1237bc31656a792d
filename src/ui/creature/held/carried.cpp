/*
 * Decides what a new carry request means for the sheets and moves them frame by frame. `take`
 * compares the requested count with the held one and with the panel's recent drop or pull,
 * replaces the held `Carried` and starts its arrival as a `Fly`. `place` then runs once a frame:
 * it eases the side, centre and hover, gets the geometry from `rest`, `pose` and `kept_in`, and
 * clears the `Fly` once it has settled. Both work on the same `Carried`, so what `take` sets up is
 * what the next `place` continues from.
 */
#include "ui/creature/held/carried.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::held {

namespace {

double distance(Vec a, Vec b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::optional<QImage> thumb_of(const module::carry::Carry& carry) {
    return carry.detail ? Look::thumb_at(*carry.detail) : std::nullopt;
}

}  // namespace

// A rise in the count soon after a drop is a catch, a fall soon after an accepted pull a
// give-away. With 2 held and 5 requested just after a drop, the outcome is Caught with 3.
Taken take(std::optional<Carried>& held, std::optional<module::carry::Carry> carry, Recent& recent,
           double now) {
    const std::uint64_t k = held ? held->carry.count : 0;
    const bool gave_lately = recent.pull_accepted && now - recent.pull_end < recent_seconds;
    if (!carry || carry->count == 0) {
        const bool had = held.has_value();
        held.reset();
        recent.pull_accepted = false;
        const Outcome out{gave_lately && k != 0 ? Outcome::Kind::Gave : Outcome::Kind::Nothing};
        return {out, had, true};
    }
    const std::uint64_t n = carry->count;
    const bool caught = recent.dropped && now - recent.dropped->second < recent_seconds && n > k;
    Outcome out;
    if (caught) {
        out = {Outcome::Kind::Caught, n - k};
    } else {
        out = {gave_lately && n < k ? Outcome::Kind::Gave : Outcome::Kind::Nothing};
        // The pull is used up here, so one pull cannot explain two changes.
        recent.pull_accepted = false;
    }
    const Vec from = recent.dropped ? recent.dropped->first : Vec{};
    if (!held) {
        Carried h;
        // The look is built before `carry` is moved from below, since it reads the carry's path
        // and sheet.
        h.look = std::make_shared<Look>(Look{n, thumb_of(*carry), carry->sheet});
        h.fly = caught ? Fly{Fly::State::Flying, now, 0, n, from}
                       : Fly{Fly::State::FadingIn, now, 0, n, {}};
        h.carry = std::move(*carry);
        h.updated = now;
        held = std::move(h);
    } else {
        Carried& h = *held;
        // An unchanged carry that is already showing returns before the drop is cleared, so the
        // drop can still explain a later request.
        if (*carry == h.carry && !h.hidden) {
            return {};
        }
        // Sheets that were dragged out fade back in, even when the count rose through a catch.
        if (h.hidden) {
            h.fly = {Fly::State::FadingIn, now, k, n > k ? n - k : 0, {}};
        } else if (caught) {
            h.fly = {Fly::State::Flying, now, k, n - k, from};
        }
        // The same picture keeps its thumbnail rather than reading it again.
        std::optional<QImage> picture =
            carry->detail == h.carry.detail && h.look ? h.look->thumbnail : thumb_of(*carry);
        // A new `Look` replaces the shared one instead of changing it, so whoever still holds the
        // old pointer keeps an unchanged picture.
        h.look = std::make_shared<Look>(Look{n, std::move(picture), carry->sheet});
        h.carry = std::move(*carry);
        h.hidden = false;
        h.busy = true;
    }
    recent.dropped.reset();
    return {out, true, true};
}

void place(Carried& h, const Frame& frame) {
    const double t = frame.now;
    const double dt = std::max(t - h.updated, 0.0);
    const bool reduced = frame.reduced;
    const double target = frame.faces_right ? 1.0 : -1.0;
    // The sheets cross to the side the creature faces, at once with reduced motion.
    const bool still = frame.resting || reduced;
    if (reduced || !h.side) {
        h.side = target;
    } else {
        // Crossing from -1 to 1 at 6 per second takes a third of a second.
        const double step = 6.0 * dt;
        h.side = *h.side + std::clamp(target - *h.side, -step, step);
    }
    const Sheet sheet = sheet_for(frame.body.unit);
    const Rest rest = held::rest(frame.body, frame.hold, sheet, still, *h.side, t);
    h.scale = rest.scale;
    // The centre eases toward where the sheets rest.
    if (!h.placed || distance(h.centre, rest.position) <= 0.05) {
        h.centre = rest.position;
    } else if (dt > 0) {
        // The exponential makes the easing independent of the frame rate: at 60 frames a second
        // each frame covers about 23% of the remaining way.
        const double k = 1 - std::exp(-16 * dt);
        h.centre = {h.centre.x + (rest.position.x - h.centre.x) * k,
                    h.centre.y + (rest.position.y - h.centre.y) * k};
    }
    h.placed = true;
    h.updated = t;
    if (h.hidden) {
        h.busy = false;
        h.hover = 0;
        return;
    }
    // The sheets rise toward the pointer over them and swing as they lag behind.
    const double hover_target = h.over ? 1.0 : 0.0;
    if (reduced) {
        h.hover = hover_target;
    } else {
        const double step = dt / 0.14;
        h.hover += std::clamp(hover_target - h.hover, -step, step);
    }
    Rest lifted = rest;
    lifted.position = h.centre;
    const double lag = rest.position.x - h.centre.x;
    // Style 2 moves down a point under the pointer and swings most, reaching its 0.5 radian limit
    // at a lag of about 14 points; style 1 does not swing.
    if (frame.hold.style == 2) {
        lifted.position.y -= h.hover;
        lifted.angle += std::clamp(0.035 * lag, -0.5, 0.5);
    } else if (frame.hold.style == 1) {
        lifted.position.y += 3 * h.hover;
        lifted.scale *= 1 + 0.05 * h.hover;
    } else {
        lifted.position.y += 3 * h.hover;
        lifted.scale *= 1 + 0.05 * h.hover;
        lifted.angle += std::clamp(0.012 * lag, -0.5, 0.5);
    }
    const bool arriving = h.fly.state != Fly::State::None;
    // With reduced motion an arrival is passed as still, which makes `pose` fade it in place
    // instead of flying it.
    const Placement placed = pose(h.fly, lifted, h.carry.count, arriving && reduced, t);
    if (placed.settled && arriving) {
        h.fly.state = Fly::State::None;
    }
    h.busy = (*h.side > -1 && *h.side < 1) || h.fly.state != Fly::State::None ||
             distance(h.centre, rest.position) > 0.5 || h.hover != hover_target;
    h.placement = kept_in(placed, frame.area, sheet, 0.0);
}

Sheet sheet_for(double unit) {
    // A unit of 100 gives 19 by 24 points; below a unit of about 84 the width stays at 16.
    const double s = std::max(0.19 * unit, 16.0);
    return {s, s * 0.24 / 0.19};
}

creature::footprint::Rect hit_box(Vec centre, double scale, double body_width, double unit) {
    const double m = std::max(0.4 * body_width, 12.0);
    const double s = sheet_for(unit).width;
    // The body's limit is applied after the minimum of 20, so it decides on a narrow body: 40
    // points wide gives m = 16 and a box 16 wide.
    const double w = std::min(m, std::max(scale * s + 6, 20.0));
    const double h = std::min(1.25 * m, std::max(scale * s * 0.24 / 0.19 + 6, 20.0));
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace quenlo::ui::held
