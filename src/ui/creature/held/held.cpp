/*
 * Works out where the carried sheets are in a frame and paints them. `rest` turns the body and
 * hand hold into a resting place, `pose` lays the arrival over it, `kept_in` pushes the result
 * inside the panel, and `draw` paints it through `sheet`. The geometry keeps no state between
 * frames: it follows from the arguments and the time, so an arrival can be evaluated at any
 * moment. Points are y up throughout, which is why shadows move by a negative y and images are
 * flipped, and a badge is an offset from the stack's position, already scaled and turned.
 */
#include "ui/creature/held/held.hpp"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "ui/design/habitat.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/thoughts.hpp"

namespace quenlo::ui::held {
namespace {

// Eases 0 to 1 with no speed at either end; 0.25 gives about 0.16. The curve leaves that range
// outside 0 to 1, so the callers clamp first.
double smooth(double p) {
    return p * p * (3 - 2 * p);
}
// A value that is not finite becomes 0, since std::clamp would let a NaN through into the drawing.
double clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// Turns `v` about the origin, counterclockwise for a positive angle as y points up.
Vec turned(Vec v, double a) {
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}
Vec add(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
// A quadratic curve from `a` at q = 0 to `b` at q = 1; `c` only pulls it and is not passed
// through.
Vec bezier(Vec a, Vec c, Vec b, double q) {
    const double u = 1 - q;
    return {u * u * a.x + 2 * q * u * c.x + q * q * b.x,
            u * u * a.y + 2 * q * u * c.y + q * q * b.y};
}

// Times in seconds, apart from `bounce`, the share by which the stack grows at a landing. Sheets
// start `stagger` apart after `delay`; after the last landing the stack waits `settle_delay` and
// takes `settle_time` to reach its rest.
struct Timing {
    double delay, flight, stagger, bounce, settle_delay, settle_time;
};

// `single` means that fewer than two things arrive. In style 0 three sheets start at 0, 0.06 and
// 0.12 s and land at 0.34, 0.40 and 0.46 s.
Timing timing(std::uint8_t style, bool single) {
    switch (style) {
        case 0:
            return {0, 0.34, 0.06, 0.16, 0, 0};
        case 1:
            return {single ? 0.08 : 0, single ? 0.36 : 0.34, single ? 0.06 : 0.07, 0.2, 0, 0};
        case 2:
            return {single ? 0.08 : 0, 0.22, 0.05, 0.22, single ? 0.12 : 1.15, single ? 0.2 : 0.35};
        case 3:
            return {single ? 0.15 : 0, single ? 0.52 : 0.47, 0.09, 0.08, single ? 0.2 : 0.3, 0.5};
        case 4:
            return {single ? 0.08 : 0, single ? 0.55 : 0.5, 0.1, 0.1, 0, 0};
        default:
            return {0, single ? 0.3 : 0.34, 0.07, 0.18, 0, 0};
    }
}

Placement resting(const Rest& rest, std::uint64_t held) {
    Placement p;
    p.position = rest.position;
    p.scale = rest.scale;
    p.angle = rest.angle;
    p.count = held;
    p.badge = rest.badge;
    // At most three sheets are drawn, while `count` keeps the full number for the badge.
    p.sheets = static_cast<std::uint8_t>(std::min<std::uint64_t>(held, 3));
    return p;
}

// The design colours the sheets always use: the light half.
const design::thought::Colours& colours() {
    // One object per thread, filled again at each call: a reference a caller still holds, as
    // `sheet` does while calling `paper`, sees the refreshed colours.
    static thread_local design::thought::Colours c;
    c = design::thought::Colours::current(false);
    return c;
}

struct Corner {
    double x, y, r;
};

// A closed outline through rounded corners, each rounded with its radius.
QPainterPath shape(std::initializer_list<Corner> list) {
    const std::vector<Corner> c(list);
    const std::size_t n = c.size();
    const auto mid = [&](std::size_t i, std::size_t j) {
        return QPointF((c[i].x + c[j].x) / 2, (c[i].y + c[j].y) / 2);
    };
    QPainterPath path;
    // Starting in the middle of an edge lets each corner, the first included, be rounded between
    // two straight pieces.
    QPointF at = mid(n - 1, 0);
    path.moveTo(at);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF corner(c[i].x, c[i].y);
        const QPointF next = mid(i, (i + 1) % n);
        const QPointF u1 = at - corner;
        const QPointF u2 = next - corner;
        const double l1 = std::hypot(u1.x(), u1.y());
        const double l2 = std::hypot(u2.x(), u2.y());
        const double r = c[i].r;
        // A radius of 0 asks for a sharp corner, and an edge of no length has no direction to
        // divide out below.
        if (r <= 0 || l1 == 0 || l2 == 0) {
            path.lineTo(corner);
        } else {
            const QPointF d1 = u1 / l1;
            const QPointF d2 = u2 / l2;
            // Rounding can push the product just past 1, where acos would give NaN.
            const double cos_t = std::clamp(d1.x() * d2.x() + d1.y() * d2.y(), -1.0, 1.0);
            const double theta = std::acos(cos_t);
            // Edges that fold back or run straight on have no usable arc: the tangent below would
            // be near 0 or huge.
            if (theta < 1e-6 || theta > M_PI - 1e-6) {
                path.lineTo(corner);
            } else {
                // The arc begins `t` from the corner along both edges; at a right angle `t` equals
                // `r`. Nothing limits `t` to half an edge, so a radius must be small enough for
                // its neighbours.
                const double t = r / std::tan(theta / 2);
                const QPointF t1 = corner + d1 * t;
                const QPointF t2 = corner + d2 * t;
                // The handle length that makes one cubic follow a circular arc, about 0.55 r for a
                // right angle.
                const double k = 4.0 / 3.0 * std::tan((M_PI - theta) / 4) * r;
                path.lineTo(t1);
                path.cubicTo(t1 - d1 * k, t2 - d2 * k, t2);
            }
        }
        at = next;
    }
    path.closeSubpath();
    return path;
}

// Paints the shadow first, at most 2 points lower, so that the filled sheet covers all but its
// lower rim, then the outline on top.
void paper(QPainter& p, const QPainterPath& path, int token) {
    const auto& c = colours();
    const double depth = std::min(design::habitat::current().forms.cast_depths[4], 2.0);
    p.save();
    p.translate(0, -depth);
    p.fillPath(path, c.token(design::thought::CAST));
    p.restore();
    p.fillPath(path, c.token(token));
    p.strokePath(path, QPen(c.token(design::thought::INK, c.dark ? 0.5 : 0.3), 1.0, Qt::SolidLine,
                            Qt::FlatCap, Qt::RoundJoin));
}

void stroke_line(QPainter& p, std::initializer_list<QPointF> points, double alpha, double width) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) {
            path.moveTo(pt);
            first = false;
        } else {
            path.lineTo(pt);
        }
    }
    p.strokePath(path, QPen(colours().token(design::thought::INK, alpha), width, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace

std::optional<QImage> Look::thumb_at(const std::string& path) {
    // Only a regular file: reading a pipe in a picture's place would wait for good.
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (!QFileInfo(name).isFile()) {
        return std::nullopt;
    }
    QImageReader reader(name);
    QImage image = reader.read();
    // A file that does not decode counts as having no picture, and `sheet` draws the lines or
    // signs of its kind instead.
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        return std::nullopt;
    }
    return image;
}

// `facing` may be any value from -1 to 1 while the creature turns. Offsets multiplied by it slide
// across, while places mirrored about the body's width switch at 0.
Rest rest(const Body& body, const Hold& hold, const Sheet& sheet, bool still, double facing,
          double t) {
    const double w = sheet.width;
    const double h = sheet.height;
    // Zero stops the swaying terms and leaves the fixed tilts in place.
    const double D = still ? 0.0 : 1.0;
    Rest r;
    r.badge = {w / 2 - 1, h / 2 + 1};
    if (hold.kind == HoldKind::None) {
        // Facing left mirrors the carrying point: at 80 on a body 100 wide it becomes 20.
        r.position = {facing < 0 ? body.width - body.carry.x : body.carry.x,
                      body.carry.y + 0.2 * h};
        r.arrival = r.position;
        return r;
    }
    r.style = hold.style;
    const bool through = hold.kind == HoldKind::ThroughArrival;
    switch (hold.style) {
        case 0:
            r.position = {hold.point.x, hold.point.y + 0.2 * h};
            break;
        case 1: {
            const double sx = 1.4 * D * std::sin(1.3 * t);
            const double sy = 1.8 * D * std::sin(0.9 * t + 1);
            r.position = {hold.point.x + sx, hold.point.y + sy};
            r.scale = 0.76;
            r.angle = 0.13 * D * std::sin(0.7 * t) + 0.05;
            // The badge takes the sway back out, so that position plus badge is a fixed point by
            // the hand while the sheet floats.
            r.badge = {0.112 * body.unit - sx, -0.108 * body.unit - sy};
            break;
        }
        case 2: {
            r.angle = 0.045 * D * std::sin(1.7 * t) - 0.16 * facing;
            r.scale = 0.9;
            // The centre is put below the hand along the sheet's own tilted axis, so the hand
            // stays at the same spot near the top edge while the sheet swings. 0.396 is 0.44 of
            // the height at the scale of 0.9.
            r.position = {hold.point.x + std::sin(r.angle) * 0.396 * h,
                          hold.point.y - std::cos(r.angle) * 0.396 * h};
            r.badge = turned({0.45 * w * facing, -0.45 * h}, r.angle);
            // Several sheets arriving together are caught at `catch_point` first, and `pose` then
            // carries the stack to `position`.
            r.two_hands = true;
            r.catch_point = {facing < 0 ? body.width - body.second_hand_x : body.second_hand_x,
                             0.45 * h + 3};
            // An arrival elsewhere returns here, since the common end of the function would
            // overwrite it with the resting place.
            if (through) {
                r.arrival = {hold.arrival.x, hold.arrival.y + 0.12 * h};
                r.arrival_angle = 0.5 * facing;
                return r;
            }
            break;
        }
        case 3: {
            // During such an arrival the sheet rests on the side away from the facing, so tilt,
            // offset and badge are all mirrored through `s`.
            const double s = through ? -facing : facing;
            r.angle = -0.3 * s;
            r.scale = 0.95;
            r.position = {hold.point.x - 0.3 * w * s, hold.point.y + 0.6 * h};
            r.badge = turned({0.95 * s * (w / 2 - 1), 0.95 * (h / 2 + 1)}, r.angle);
            if (through) {
                r.arrival = {hold.arrival.x - 0.1 * w * facing, hold.arrival.y + 0.42 * h};
                r.arrival_angle = -0.12 * facing;
                return r;
            }
            break;
        }
        case 4:
            // The sheet follows the hand's own angle, but never by more than 0.5 radians, about 29
            // degrees.
            r.angle = std::clamp(hold.angle, -0.5, 0.5);
            r.scale = 0.8;
            r.position = {hold.point.x, hold.point.y + 0.06 * h};
            // The factor repeats `scale`, because `draw` places the badge outside the scaled frame
            // of the sheets. A change to one needs the other.
            r.badge = turned({0.8 * (w / 2 - 1), 0.8 * (h / 2 + 1)}, r.angle);
            break;
        default:
            r.angle = 0.1 * facing;
            r.scale = 0.92;
            r.position = {hold.point.x + 0.3 * facing * w, hold.point.y + 0.42 * h};
            r.badge = turned({0.92 * facing * (w / 2 - 1), 0.92 * (h / 2 + 1)}, r.angle);
            break;
    }
    r.arrival = r.position;
    r.arrival_angle = r.angle;
    return r;
}

// Gives the arrival at `now` from its start time alone. `held` counts everything carried and is
// used at rest and in fades; a flight counts up from `fly.held` instead.
Placement pose(const Fly& fly, const Rest& rest, std::uint64_t held, bool still, double now) {
    const double x = now - fly.start;
    if (fly.state == Fly::State::None) {
        return resting(rest, held);
    }
    // A fade lasts 0.2 s. A true fade-in also grows from 0.8 of its scale, so halfway it has alpha
    // 0.5 and scale 0.9; a flight turned into a fade keeps its full size.
    if (fly.state == Fly::State::FadingIn || still) {
        const double p = clamp01(x / 0.2);
        const double m = smooth(p);
        Placement out = resting(rest, held);
        out.alpha = m;
        if (fly.state == Fly::State::FadingIn && !still) {
            out.scale *= 0.8 + 0.2 * m;
        }
        out.settled = p >= 1.0;
        return out;
    }
    // At most eight sheets fly, which also bounds the index into `out.flying`. An arrival of none
    // is treated as one so that it still ends.
    const std::uint64_t n = std::clamp<std::uint64_t>(fly.in_flight, 1, 8);
    const bool single = fly.in_flight < 2;
    const std::uint8_t style = rest.style;
    const Timing tm = timing(style, single);
    Vec target = rest.arrival;
    double target_angle = rest.arrival_angle;
    // Where to land: several sheets in a two-handed style go to the catch point, others join a
    // stack that is already held, and a first arrival goes to the hold's arrival point.
    if (!single && rest.two_hands) {
        target = rest.catch_point;
        target_angle = 0.0;
    } else if (fly.held > 0) {
        target = rest.position;
        target_angle = rest.angle;
    }
    const double e = rest.scale;
    const Vec S = fly.source;
    const double d = std::hypot(S.x - target.x, S.y - target.y);
    const Vec M{(S.x + target.x) / 2, (S.y + target.y) / 2};

    Placement out;
    out.settled = false;
    std::uint64_t landed = 0;
    double last_landing = -1e9;
    // Each sheet is waiting, flying or landed by its own start time. In style 0 at 0.36 s the
    // first has landed and the second is 0.30 / 0.34, about 88%, through its flight.
    for (std::uint64_t i = 0; i < n; ++i) {
        const double t0 = tm.delay + static_cast<double>(i) * tm.stagger;
        const double end = t0 + tm.flight;
        if (x >= end) {
            ++landed;
            last_landing = std::max(last_landing, end);
            continue;
        }
        if (x < t0) {
            continue;
        }
        const double p = clamp01((x - t0) / tm.flight);
        const double q = smooth(p);
        // Neighbouring sheets turn opposite ways.
        const double k = i % 2 == 0 ? 1.0 : -1.0;
        Slot slot;
        slot.present = true;
        Vec c;
        // Each style has its own path, but all end at `target` with scale `e` and `target_angle`,
        // where the landed stack takes over. A new style has to keep this or the sheet jumps on
        // landing.
        switch (style) {
            case 1:
                c = {M.x, M.y + 0.25 * d + 34};
                slot.at = bezier(S, c, target, q);
                slot.scale = 1.2 + (e - 1.2) * q * q;
                slot.angle = target_angle + 1.9 * k * (1 - q);
                break;
            case 2: {
                // The cube starts slowly and lands at full speed, unlike the eased `q` of the
                // other styles.
                const double p3 = p * p * p;
                c = {M.x, M.y + 8};
                slot.at = bezier(S, c, target, p3);
                slot.scale = 1.2 + (e - 1.2) * p3;
                slot.angle = target_angle + 0.5 * k * (1 - p3);
                break;
            }
            case 3:
                c = {M.x, M.y + 0.3 * d + 52};
                slot.at = bezier(S, c, target, q);
                slot.scale = 1.2 + (e - 1.2) * q;
                slot.angle = target_angle + 1.1 * k * (1 - q);
                break;
            case 4: {
                // The flutter crosses zero at each third of the flight, and the factor 1 - p
                // shrinks it to nothing by the landing.
                const double wave = std::sin(3 * M_PI * p);
                c = {M.x, M.y + 18};
                slot.at = bezier(S, c, target, q);
                slot.at.x += 16 * k * (1 - p) * wave;
                slot.scale = 1.15 + (e - 1.15) * q;
                slot.angle = target_angle * q - 0.45 * k * (1 - p) * wave;
                break;
            }
            default:
                c = {M.x, M.y + 0.25 * d + 30};
                slot.at = bezier(S, c, target, q);
                slot.scale = 1.25 + (e - 1.25) * q;
                slot.angle = target_angle + 0.42 * k * (1 - q);
                break;
        }
        out.flying[i] = slot;
    }
    const bool at_rest = target == rest.position;
    // From a higher target the stack drops first and then curves sideways to its rest; otherwise
    // the midpoint makes the way a straight line.
    const Vec Q = target.y > rest.position.y
                      ? Vec{target.x, rest.position.y}
                      : Vec{(target.x + rest.position.x) / 2, (target.y + rest.position.y) / 2};
    const double badge_from = style == 3 ? -rest.badge.x : rest.badge.x;
    out.scale = e;
    out.badge = rest.badge;
    double r = 0.0;
    if (landed == 0) {
        // Until the first landing the stack goes from its rest to the target, arriving just as the
        // first sheet does. Settling later follows the same curve back.
        const double s = 1 - smooth(clamp01(x / (tm.delay + tm.flight)));
        out.position = {
            s * s * rest.position.x + 2 * s * (1 - s) * Q.x + (1 - s) * (1 - s) * target.x,
            (1 - s) * (1 - s) * target.y + 2 * s * (1 - s) * Q.y + s * s * rest.position.y};
        out.angle = rest.angle + (target_angle - rest.angle) * (1 - s);
        out.badge.x = rest.badge.x + (badge_from - rest.badge.x) * (1 - s);
    } else {
        r = x - last_landing;
        // `r` counts from the latest landing, so each sheet restarts the bounce; the swing dies
        // away and is cut off after 0.3 s.
        if (r >= 0 && r < 0.3) {
            out.scale *= 1 + tm.bounce * std::exp(-9 * r) * std::cos(20 * r);
        }
        if (style == 1 && r >= 0 && r < 0.42) {
            out.ring = true;
            out.ring_progress = r / 0.42;
        }
        double wobble = 0.0;
        if (style >= 5 && r >= 0 && r < 0.5) {
            wobble = 0.16 * std::exp(-7 * r) * std::sin(40 * r);
        }
        double W = 1.0;
        if (!at_rest) {
            // Each landing restarts the wait too. In the styles that wait, the delay is longer
            // than the stagger, so the stack does not leave before the last sheet is in.
            const double span = r - tm.settle_delay;
            // Without a settling time the stack goes to its rest at once, and the division by zero
            // is avoided.
            W = tm.settle_time > 0 ? smooth(clamp01(span / tm.settle_time))
                                   : (span >= 0 ? 1.0 : 0.0);
            out.position = bezier(target, Q, rest.position, W);
        } else {
            out.position = rest.position;
        }
        out.angle = target_angle + (rest.angle - target_angle) * W + wobble;
        out.badge.x = badge_from + (rest.badge.x - badge_from) * W;
    }
    const bool all = landed == n;
    // Sheets beyond the eighth are added when the last flying one lands: 12 things count 1 to 7
    // and then 12.
    out.count = fly.held + (all ? fly.in_flight : landed);
    out.sheets = static_cast<std::uint8_t>(std::min<std::uint64_t>(out.count, 3));
    out.alpha = 1.0;
    double move = 0.0;
    if (style == 1) {
        move = 0.42;
    } else if (style >= 5) {
        move = 0.5;
    } else if (!at_rest) {
        move = tm.settle_delay + tm.settle_time;
    }
    // Settled only when the longest effect is over: the bounce, the ring of style 1, the wobble of
    // styles from 5 up, or the settling move. `place` ends the arrival on this, so a shorter time
    // would cut the effect off.
    out.settled = all && r >= std::max(0.3, move);
    return out;
}

Placement kept_in(const Placement& placement, const Area& area, const Sheet& sheet, double floor) {
    const double low_x = area.x;
    const double high_x = area.x + area.width;
    const double bottom = area.y;
    const double high_y = area.y + area.height;
    const auto keep = [](double v, double half, double low, double high) {
        // When the box is larger than the area the upper limit wins: half 8 between 0 and 10 gives
        // 2. std::clamp may not be called with its limits crossed like that.
        return std::max(std::min(v, high - half), std::min(low + half, high - half));
    };
    const auto keep_box = [&](Vec at, double scale, double angle, double low_y) {
        const double c = std::abs(std::cos(angle));
        const double s = std::abs(std::sin(angle));
        // Half the width of the upright box around the turned sheet, with a margin of 2 points;
        // the height below has 3.
        const double across = scale * (sheet.width * c + sheet.height * s) / 2 + 2;
        const double up = scale * (sheet.width * s + sheet.height * c) / 2 + 3;
        return Vec{keep(at.x, across, low_x, high_x), keep(at.y, up, low_y, high_y)};
    };
    Placement out = placement;
    for (Slot& slot : out.flying) {
        if (slot.present) {
            slot.at = keep_box(slot.at, slot.scale, slot.angle, bottom);
        }
    }
    // Only the stack and its badge respect `floor`; flying sheets may go down to the bottom of the
    // area.
    const double stack_low = std::max(floor, bottom);
    out.position = keep_box(placement.position, placement.scale, placement.angle, stack_low);
    const Vec badge = add(out.position, placement.badge);
    // The badge is kept in by itself after the stack has moved, then stored as an offset from the
    // new position. At an edge it therefore slides over the sheets.
    const Vec kept{keep(badge.x, 11.5, low_x, high_x), keep(badge.y, 11.5, stack_low, high_y)};
    out.badge = {kept.x - out.position.x, kept.y - out.position.y};
    return out;
}

// 99 is written out, 100 becomes "99+", which keeps the badge narrow.
std::string count_text(std::uint64_t count) {
    return count >= 100 ? "99+" : std::to_string(count);
}

// Draws one sheet centred on the painter's origin. Kind 1 has its own shape and ignores the
// thumbnail; for the others a thumbnail takes the place of the drawn lines.
void sheet(QPainter& p, std::uint8_t kind, const std::optional<QImage>& thumbnail,
           const Sheet& size) {
    const double w = size.width;
    const double h = size.height;
    const double r = std::min(0.1 * w, 3.0);
    const double L = std::clamp(0.045 * h, 1.2, 2.0);
    const auto& c = colours();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 1) {
        paper(p,
              shape({{-w / 2, -h / 2, r},
                     {w / 2, -h / 2, r},
                     {w / 2, 0.34 * h, r},
                     {0.02 * w, 0.34 * h, 1},
                     {-0.08 * w, 0.48 * h, 1.5},
                     {-w / 2, 0.48 * h, r}}),
              design::thought::PAPER_EDGE);
        QPainterPath fold(QPointF(-w / 2 + 1, 0.2 * h));
        fold.lineTo(w / 2 - 1, 0.2 * h);
        p.strokePath(fold, QPen(c.token(design::thought::INK, 0.3), 1.0));
        p.restore();
        return;
    }
    // The cut corner takes 28% of the width. The outline leaves it out and the flap below is
    // painted into it with the same `f`.
    const double f = 0.28 * w;
    paper(p,
          shape({{-w / 2, -h / 2, r},
                 {w / 2, -h / 2, r},
                 {w / 2, h / 2 - f, 0},
                 {w / 2 - f, h / 2, 0},
                 {-w / 2, h / 2, r}}),
          design::thought::PAPER);
    const QPainterPath corner =
        shape({{w / 2 - f, h / 2, 0}, {w / 2 - f, h / 2 - f, 1}, {w / 2, h / 2 - f, 0}});
    p.fillPath(corner, c.token(design::thought::PAPER_EDGE));
    p.strokePath(corner,
                 QPen(c.token(design::thought::INK, 0.3), 1.0, Qt::SolidLine, Qt::RoundCap));
    if (thumbnail && thumbnail->width() > 0 && thumbnail->height() > 0) {
        // The box stops short of the top by most of the fold, so the picture stays mostly clear of
        // the flap.
        const QRectF box(-w / 2 + 2.5, -h / 2 + 2.5, w - 5, h - 5 - 0.9 * f);
        // The larger ratio fills the whole box and the clip cuts the rest: a 200 by 100 image in a
        // 20 by 20 box is drawn 40 by 20, losing 10 points at each side.
        const double k =
            std::max(box.width() / thumbnail->width(), box.height() / thumbnail->height());
        const QSizeF drawn(thumbnail->width() * k, thumbnail->height() * k);
        p.save();
        p.setClipPath(design::pebble::path(box, design::pebble::uniform(1.5)));
        // The image is drawn upright in the y-up painter.
        p.translate(box.center());
        p.scale(1, -1);
        p.drawImage(QRectF(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height()),
                    *thumbnail);
        p.restore();
        p.restore();
        return;
    }
    // The drawn lines keep a margin of 16% of the width at both sides, and `K` is the 68% between
    // them.
    const double x0 = -w / 2 + 0.16 * w;
    const double K = w - 0.32 * w;
    switch (kind) {
        case 0:
            stroke_line(p, {{x0, 0.06 * h}, {x0 + 0.62 * K, 0.06 * h}}, 0.32, L);
            stroke_line(p, {{x0, -0.1 * h}, {x0 + K, -0.1 * h}}, 0.32, L);
            stroke_line(p, {{x0, -0.26 * h}, {x0 + 0.8 * K, -0.26 * h}}, 0.32, L);
            break;
        case 2: {
            stroke_line(p,
                        {{x0, -0.2 * h},
                         {x0 + 0.38 * K, 0.04 * h},
                         {x0 + 0.62 * K, -0.12 * h},
                         {x0 + 0.8 * K, -0.02 * h},
                         {w / 2 - 0.16 * w, -0.2 * h}},
                        0.45, L);
            QPainterPath disc;
            disc.addEllipse(QRectF(x0, 0.16 * h, 0.14 * w, 0.14 * w));
            p.fillPath(disc, c.token(design::thought::INK, 0.45));
            break;
        }
        case 3:
            // The two outlines are 0.34 w wide with centres 0.218 w apart, so they overlap in the
            // middle.
            for (const double cx : {-0.109 * w, 0.109 * w}) {
                const QRectF link(cx - 0.17 * w, -0.08 * h - 0.08 * h, 0.34 * w, 0.16 * h);
                p.strokePath(
                    design::pebble::path(link, design::pebble::uniform(0.08 * h)),
                    QPen(c.token(design::thought::INK, 0.5), L, Qt::SolidLine, Qt::RoundCap));
            }
            break;
        default:
            stroke_line(p, {{x0, 0.14 * h}, {x0 + 0.7 * K, 0.14 * h}}, 0.4, L);
            stroke_line(p, {{x0, 0}, {x0 + K, 0}}, 0.4, L);
            stroke_line(p, {{x0, -0.14 * h}, {x0 + K, -0.14 * h}}, 0.4, L);
            stroke_line(p, {{x0, -0.28 * h}, {x0 + 0.55 * K, -0.28 * h}}, 0.4, L);
            break;
    }
    p.restore();
}

// Paints from back to front: the sheets behind, the front sheet, the ring, the badge, then what is
// still flying. The opacity is set once and holds for all of them.
void draw(QPainter& p, const Look& look, const Placement& placement, const Sheet& size) {
    p.save();
    p.setOpacity(clamp01(placement.alpha));
    // Moves, then turns, then scales, so that the scale does not stretch the position. It changes
    // the painter for good, so each use sits between a save and a restore.
    const auto place = [&](Vec at, double angle, double scale) {
        p.translate(at.x, at.y);
        p.rotate(angle * 180.0 / M_PI);
        p.scale(scale, scale);
    };
    // Zero while a first arrival is still in the air; then only the flying sheets are drawn.
    if (placement.sheets > 0) {
        p.save();
        place(placement.position, placement.angle, placement.scale);
        const struct {
            Vec at;
            double angle;
            // A sheet behind shows from this many sheets on: two show the nearer one, three both,
            // the farther painted first.
            std::uint8_t needs;
        } behind[] = {{{-3, 4}, -0.14, 3}, {{3.5, 2.5}, 0.1, 2}};
        for (const auto& b : behind) {
            if (placement.sheets >= b.needs) {
                p.save();
                place(b.at, b.angle, 1);
                sheet(p, 0, std::nullopt, size);
                p.restore();
            }
        }
        p.save();
        place({0, 0}, -0.03, 1);
        sheet(p, look.kind, look.thumbnail, size);
        p.restore();
        p.restore();
    }
    if (placement.ring && placement.sheets > 0) {
        const double progress = clamp01(placement.ring_progress);
        const double radius = size.width * (0.35 + 0.45 * smooth(progress));
        QPainterPath ring;
        ring.addEllipse(QPointF(placement.position.x, placement.position.y), radius, radius);
        p.strokePath(ring, QPen(colours().token(design::thought::INK, (1 - progress) * 0.45), 1.5));
    }
    if (placement.sheets > 0 && placement.count > 1) {
        p.save();
        // Drawn outside the sheets' frame with angle 0, so the number stays upright on a tilted
        // stack. Its scale has a lower limit: a sheet 19 wide would give 0.67 and gets 0.72.
        place(add(placement.position, placement.badge), 0,
              std::clamp(size.width / 28.5, 0.72, 1.0));
        const auto line = design::thought::figure_line(count_text(placement.count));
        const double text_width = line ? line->width : 0.0;
        // The pill grows with the number but is never narrower than it is high: a text 12.3 wide
        // gives 23, a text 5 wide gives 17. Without a text line the empty pill is still painted.
        const double width = std::max(17.0, std::ceil(text_width) + 10);
        const QPainterPath pill =
            design::pebble::path(QRectF(-width / 2, -8.5, width, 17), design::pebble::uniform(8.5));
        paper(p, pill, design::thought::PAPER);
        if (line) {
            p.translate(std::round(-std::ceil(text_width) / 2), std::round(-line->cap_height / 2));
            p.fillPath(line->path, colours().token(design::thought::INK));
        }
        p.restore();
    }
    for (const Slot& slot : placement.flying) {
        if (slot.present) {
            p.save();
            place(slot.at, slot.angle, slot.scale);
            sheet(p, look.kind, look.thumbnail, size);
            p.restore();
        }
    }
    p.restore();
}

}  // namespace quenlo::ui::held
