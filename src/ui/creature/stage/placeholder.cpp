/*
 * Turns the stage's current state into a small set of rounded values and paints a flat vector
 * creature from them. figure() reads the scene and the frame's face, and the drawing functions
 * then use only that Figure and the footprint, which is why comparing two Figures is enough to
 * decide on a repaint. The body and the face are separate layers that set up the same transform,
 * so either can be painted alone and still line up. Shapes are given in figure units, y up, with
 * the origin between the feet, while the overhead sign is placed in points.
 */
#include "ui/creature/stage/placeholder.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "ui/design/thoughts.hpp"

namespace quenlo::ui::creature_view {

using creature::scene::State;
namespace {

// Fixed colours that stay the same whatever the creature's palette is.
const QColor SHADOW(0x1A, 0x18, 0x30);
const QColor CREAM(0xFF, 0xF7, 0xEC);
const QColor INK(0x17, 0x14, 0x2B);

QColor colour(const creature::palette::Rgb& c, double alpha = 1.0) {
    QColor q(c.r, c.g, c.b);
    q.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return q;
}

// `w` and `h` are full extents, halved here because drawEllipse takes radii; circle() below takes
// a radius.
void ellipse(QPainter& p, QColor c, double cx, double cy, double w, double h) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy), w / 2, h / 2);
}

QPainterPath circle(double cx, double cy, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

// Each eye closed: the lid's shape is "closed" or the upper lid is almost down.
bool eyes_closed(const Shown& shown) {
    // Without a frame there are no lids to read, so only a nap counts as closed.
    if (!shown.frame) {
        return shown.scene.state == State::Nap;
    }
    const auto closed = [](const creature::face::Lid& lid) {
        return lid.shape == 2 || lid.upper > 0.9f;
    };
    // Both lids must be down: a wink counts as open, and both eyes are then drawn open.
    return closed(shown.frame->face.lid_l) && closed(shown.frame->face.lid_r);
}

}  // namespace

Point sign_at(const creature::footprint::Footprint& footprint) {
    return {footprint.centre, footprint.tall};
}

// Only the dots of the Rising and Nap signs scale with this; badges and thought signs are drawn
// without it.
double sign_size(const creature::footprint::Footprint& footprint) {
    return footprint.settle_tolerance;
}

const std::array<QPointF, 34>& outline() {
    static const std::array<QPointF, 34> points = [] {
        // The right half from the top centre down to the bottom centre; the first and last points
        // lie on the axis.
        const std::array<QPointF, 18> half{{{0, 0.767},
                                            {0.044, 0.764},
                                            {0.075, 0.757},
                                            {0.117, 0.74},
                                            {0.155, 0.715},
                                            {0.183, 0.69},
                                            {0.209, 0.66},
                                            {0.236, 0.62},
                                            {0.266, 0.56},
                                            {0.288, 0.5},
                                            {0.303, 0.44},
                                            {0.313, 0.38},
                                            {0.32, 0.3},
                                            {0.322, 0.23},
                                            {0.31, 0.13},
                                            {0.262, 0.09},
                                            {0.12, 0.083},
                                            {0, 0.083}}};
        std::array<QPointF, 34> all{};
        for (std::size_t i = 0; i < 18; ++i) {
            all[i] = half[i];
        }
        // Mirrors half[16] back to half[1], so the loop runs on from the bottom up the left side:
        // all[18] is (-0.12, 0.083) and all[33] is (-0.044, 0.764). The two axis points are left
        // out, since repeating them would put zero-length segments into the spline; 18 + 16 gives
        // the 34 points.
        for (std::size_t i = 0; i < 16; ++i) {
            const QPointF& p = half[16 - i];
            all[18 + i] = QPointF(-p.x(), p.y());
        }
        return all;
    }();
    return points;
}

QPainterPath body_path() {
    const auto& pts = outline();
    const int n = static_cast<int>(pts.size());
    QPainterPath path;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        // The indices wrap so that the curve closes smoothly: at i = 0 the point before is
        // pts[33], and at i = 33 the two after are pts[0] and pts[1].
        const QPointF& p0 = pts[(i - 1 + n) % n];
        const QPointF& p1 = pts[i];
        const QPointF& p2 = pts[(i + 1) % n];
        const QPointF& p3 = pts[(i + 2) % n];
        // At t = 0 the formula gives p1, so the curve passes through each outline point. t = 1 is
        // left out because it is the next segment's start; the path gets 34 * 6 = 204 points.
        for (int k = 0; k < 6; ++k) {
            // Catmull-Rom with tension 0.5.
            const double t = k / 6.0;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const QPointF q =
                0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                       (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
            if (first) {
                path.moveTo(q);
                first = false;
            } else {
                path.lineTo(q);
            }
        }
    }
    path.closeSubpath();
    return path;
}

void line(QPainter& painter, QColor colour, std::initializer_list<QPointF> points, double width) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void bubble(QPainter& painter, const Overhead& overhead,
            const std::shared_ptr<const design::thought::Badge>& badge, QColor a, QColor b,
            double x, double y, double unit) {
    const auto colours = design::thought::Colours::current();
    // Runs from 0 to 7 and starts over, which loops the dots' climb. It is a double so that s / 2
    // below keeps its half steps.
    const double s = overhead.step % 8;
    painter.save();
    painter.setPen(Qt::NoPen);
    using creature::scene::Sign;
    switch (overhead.kind) {
        // A badge shows only while no sign does, and it may be null.
        case Sign::None:
            if (badge) {
                design::thought::draw_badge(painter, *badge, colours, x, y + 2);
            }
            break;
        case Sign::Thinking:
            design::thought::draw(painter, false, overhead.step, colours, x, y + 2);
            break;
        case Sign::Waiting:
            design::thought::draw(painter, true, overhead.step, colours, x, y + 2);
            break;
        // Two dots climb at different speeds: over one loop the left goes from 1 to 8 units above
        // y, the right from 4 to 7.5.
        case Sign::Rising: {
            b.setAlphaF(0.9f);
            painter.setBrush(b);
            painter.drawEllipse(QPointF(x - 3 * unit, y + (s + 1) * unit), 1.2 * unit, 1.2 * unit);
            painter.drawEllipse(QPointF(x + 3 * unit, y + (s / 2 + 4) * unit), unit, unit);
            break;
        }
        case Sign::Nap: {
            a.setAlphaF(0.7f);
            painter.setBrush(a);
            painter.drawEllipse(QPointF(x + 2 * unit, y + (s + 2) * unit), unit, unit);
            break;
        }
    }
    painter.restore();
}

namespace {

// `value` rounded to a multiple of `step`.
float snap(double value, double step) {
    return static_cast<float>(std::round(value / step) * step);
}

}  // namespace

Figure figure(const Shown& shown, const creature::footprint::Footprint& fp) {
    const auto& scene = shown.scene;
    const double unit = fp.unit > 0 ? fp.unit : 1.0;
    // A step of half a point across the figure (about a unit tall), which
    // antialiasing shows as a faint shift of an edge.
    const double fine = 0.5 / unit;
    Figure f;
    f.lift = snap(std::max(static_cast<double>(scene.position.y) / unit, 0.0), fine);
    f.swing = snap(scene.carry == creature::scene::Carry::None ? 0.0 : scene.carry_sway.x, fine);
    // Breathing swings the height by 1.2% either way every 3 seconds. The states below replace it
    // with a fixed height, so breathing causes no repaints during them.
    double e = 1.0 + 0.012 * std::sin(2 * M_PI * scene.state_time / 3.0);
    if (scene.state == State::Nap) {
        e = 0.96;
    } else if (scene.state == State::Carried) {
        e = 1.05;
    } else if (scene.state == State::Air) {
        e = 1.08;
    }
    e -= 0.04 * scene.excitement;
    f.stretch = snap(std::max(e, 0.01), fine);
    // Facing changes the drawn width by 0.15 at the most, so dividing by 0.15 makes one step of it
    // worth one `fine` step of width.
    f.facing = snap(std::clamp(static_cast<double>(scene.lean), -1.0, 1.0), fine / 0.15);
    f.closed = eyes_closed(shown);
    // With closed eyes the gaze stays zero, so a moving pointer does not make the figure differ.
    if (!f.closed) {
        double gx = 0.0;
        double gy = 0.0;
        if (scene.pointer_known != 0) {
            const double dx = scene.pointer.x;
            const double dy = scene.pointer.y - 90.0;
            const double len = std::hypot(dx, dy);
            // Only the direction counts: a pointer at (30, 130) gives (30, 40), length 50, and a
            // gaze of (0.6, 0.8). Within a length of 1 the eyes look straight ahead, which also
            // avoids dividing by almost nothing.
            if (len > 1.0) {
                gx = dx / len;
                gy = dy / len;
            }
        }
        // The frame's own gaze wins over the pointer, but a gaze of exactly zero leaves the
        // pointer's direction in place.
        if (shown.frame && (shown.frame->face.gaze.x != 0.0f || shown.frame->face.gaze.y != 0.0f)) {
            gx = shown.frame->face.gaze.x;
            gy = shown.frame->face.gaze.y;
        }
        // The pupils move 0.015 units at the most.
        f.gaze_x = snap(gx, fine / 0.015);
        f.gaze_y = snap(gy, fine / 0.015);
    }
    // This sets only the cheeks' opacity, so its step does not depend on the figure's size.
    f.excitement = snap(std::max(static_cast<double>(scene.excitement), 0.0), 1.0 / 64.0);
    f.palette = shown.palette;
    f.overhead = shown.overhead;
    // Figures compare this pointer, not the badge's contents: a new badge object counts as a
    // change even if it looks the same.
    f.badge = shown.badge;
    return f;
}

namespace {

// From the view's y-down points to the figure's metres, y up, origin between the feet.
void to_figure(QPainter& p, const creature::footprint::Footprint& fp, double view_height,
               double offset_x, double offset_y) {
    const double unit = fp.unit > 0 ? fp.unit : 1.0;
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(offset_x, view_height - offset_y);
    p.scale(1, -1);
    p.translate(fp.anchor.x, fp.anchor.y);
    p.scale(unit, unit);
}

// The swing about the top, then the breath's squash.
void turn_and_squash(QPainter& p, const Figure& f, const creature::footprint::Footprint& fp) {
    const double unit = fp.unit > 0 ? fp.unit : 1.0;
    const double pivot = fp.top.y / unit;
    // Painter transforms reach the shapes in reverse order: the squash at the end acts first,
    // about the floor, and the swing then turns the result about the top.
    p.translate(0, pivot);
    p.rotate(f.swing * 180.0 / M_PI);
    p.translate(0, -pivot);
    const double e = f.stretch;
    // Width shrinks by the root of the height's stretch, so a taller figure is thinner: a nap's
    // 0.96 makes it about 2% wider. Facing straight ahead narrows it to 0.85, and left and right
    // look alike.
    p.scale((std::abs(f.facing) * 0.15 + 0.85) / std::sqrt(e), e);
}

}  // namespace

void draw(QPainter& p, const Figure& f, const creature::footprint::Footprint& fp,
          double view_height, double offset_x, double offset_y) {
    draw_body(p, f, fp, view_height, offset_x, offset_y);
    draw_face(p, f, fp, view_height, offset_x, offset_y);
}

// draw_body reads none of the fields reset here. One that it comes to read must leave this list,
// or figures with different bodies would compare equal.
Figure body_of(Figure figure) {
    figure.closed = false;
    figure.gaze_x = 0.0f;
    figure.gaze_y = 0.0f;
    figure.excitement = 0.0f;
    figure.overhead = {};
    figure.badge.reset();
    return figure;
}

void draw_body(QPainter& p, const Figure& f, const creature::footprint::Footprint& fp,
               double view_height, double offset_x, double offset_y) {
    const auto& pal = f.palette;
    p.save();
    to_figure(p, fp, view_height, offset_x, offset_y);

    // Contact shadow, smaller and fainter the higher the creature is.
    const double h = f.lift;
    // At a lift of 0.3 units the shadow is half its size and its opacity falls from 0.3 to about
    // 0.14.
    const double g = 1.0 / (h / 0.3 + 1.0);
    QColor shadow = SHADOW;
    shadow.setAlphaF(static_cast<float>(0.3 * std::exp(-h / 0.4)));
    ellipse(p, shadow, 0, 0, 0.56 * g, 0.04 * g);

    // Comes after the shadow, which therefore stays flat on the floor while the creature swings
    // and breathes.
    turn_and_squash(p, f, fp);
    const QColor body = colour(pal.body);
    const QColor feet = colour(pal.feet);
    // Limbs and antenna are painted before the body, whose fill covers their inner ends.
    for (const double side : {-1.0, 1.0}) {
        line(p, body, {{0.27 * side, 0.345}, {0.33 * side, 0.295}}, 0.062);
        line(p, feet, {{0.335 * side, 0.29}, {0.372 * side, 0.255}}, 0.062);
        ellipse(p, feet, 0.165 * side, 0.045, 0.117, 0.09);
    }
    line(p, body, {{0, 0.745}, {0, 0.8}, {-0.005, 0.855}, {0, 0.896}}, 0.026);
    p.strokePath(circle(0, 0.948, 0.04), QPen(colour(pal.loop_c), 0.024));

    // The odd-even fill makes the circle a real hole through which the background shows; the
    // lining is a ring around its edge.
    QPainterPath shape = body_path();
    shape.addPath(circle(0, 0.31, 0.125));
    shape.setFillRule(Qt::OddEvenFill);
    p.fillPath(shape, body);
    QPainterPath lining = circle(0, 0.31, 0.153);
    lining.addPath(circle(0, 0.31, 0.125));
    lining.setFillRule(Qt::OddEvenFill);
    p.fillPath(lining, colour(pal.lining));

    // Ten freckles circle the hole from 57 degrees clockwise to -237, leaving a wider gap of 66
    // degrees at the top.
    for (int n = 0; n < 10; ++n) {
        const double a = (57.0 - n * 98.0 / 3.0) * M_PI / 180.0;
        ellipse(p, colour(pal.freckle), 0.184 * std::cos(a), 0.31 + 0.184 * std::sin(a), 0.024,
                0.024);
    }
    p.restore();
}

void draw_face(QPainter& p, const Figure& f, const creature::footprint::Footprint& fp,
               double view_height, double offset_x, double offset_y) {
    const auto& pal = f.palette;
    p.save();
    to_figure(p, fp, view_height, offset_x, offset_y);
    turn_and_squash(p, f, fp);
    if (f.closed) {
        for (const double side : {-1.0, 1.0}) {
            line(p, INK, {{0.133 * side, 0.6}, {0.098 * side, 0.585}, {0.063 * side, 0.6}}, 0.008);
        }
    } else {
        const double gx = f.gaze_x;
        const double gy = f.gaze_y;
        // The creature faces the viewer, so its right eye is the one at negative x.
        const std::array<std::pair<double, creature::palette::Rgb>, 2> eyes{
            {{-0.098, pal.iris_r}, {0.098, pal.iris_l}}};
        for (const auto& [ex, iris] : eyes) {
            ellipse(p, CREAM, ex, 0.6, 0.112, 0.14);
            // For a gaze within -1 to 1 these shifts keep the iris inside the white: it has 0.014
            // units to spare sideways and 0.028 up and down.
            const double ix = ex + 0.012 * gx;
            const double iy = 0.6 + 0.015 * gy;
            ellipse(p, colour(iris), ix, iy, 0.084, 0.084);
            ellipse(p, INK, ix, iy, 0.044, 0.044);
            ellipse(p, CREAM, ix - 0.0125, iy + 0.019, 0.016, 0.016);
            if (f.excitement > 0) {
                ellipse(p, colour(pal.cheek, 0.6 * f.excitement), ex < 0 ? -0.135 : 0.135, 0.525,
                        0.06, 0.035);
            }
        }
    }
    QPainterPath mouth;
    const double r = 0.022;
    // Qt's arc angles assume y down, so in this flipped painter the arc through -270 degrees dips
    // below its centre and makes a smile.
    mouth.arcMoveTo(QRectF(-r, 0.533 - r, 2 * r, 2 * r), -207);
    mouth.arcTo(QRectF(-r, 0.533 - r, 2 * r, 2 * r), -207, -126);
    p.strokePath(mouth, QPen(INK, 0.008, Qt::SolidLine, Qt::RoundCap));
    p.restore();

    // The sign starts from a fresh transform in points, so it neither swings nor stretches with
    // the figure. The flip stays because bubble() expects y up.
    p.save();
    p.translate(offset_x, view_height - offset_y);
    p.scale(1, -1);
    const Point at = sign_at(fp);
    // Facing left mirrors the sign across the panel: in one 200 wide, an x of 120 becomes 80.
    const double x = f.facing < 0 ? fp.panel.width - at.x : at.x;
    bubble(p, f.overhead, f.badge, colour(pal.freckle), colour(pal.cheek), x, at.y, sign_size(fp));
    p.restore();
}

bool resting(const creature::scene::Scene& scene) {
    const bool still =
        scene.state == State::Nap ||
        (scene.state == State::OutOfView &&
         scene.peek_phase == creature::scene::PeekPhase::Hidden &&
         scene.peek_flag != creature::scene::PeekFlag::Absent && scene.peek_amount < 0.05f);
    // A reaction or a carry can move even a napping creature, so either one rules out rest; the
    // live view lowers its quality setting on this answer.
    return still && scene.reaction == creature::scene::no_reaction &&
           scene.carry == creature::scene::Carry::None;
}

}  // namespace quenlo::ui::creature_view
