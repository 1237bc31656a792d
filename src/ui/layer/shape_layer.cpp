#include "ui/layer/shape_layer.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/layer/render.hpp"
#include "ui/layer/shape_pictures.hpp"
#include "ui/layer/unscaled_draw.hpp"

namespace quenlo::ui::layer {

void ShapeLayer::set_stroke_range(double start, double end) {
    set_value("strokeStart", start);
    set_value("strokeEnd", end);
}

void ShapeLayer::set_fill_rule(FillRule rule) {
    if (model().fill_rule != rule) {
        edit_model().fill_rule = rule;
        changed();
    }
}

void ShapeLayer::set_line_style(LineCap cap, LineJoin join, double miter_limit) {
    auto& s = edit_model();
    s.line_cap = cap;
    s.line_join = join;
    s.miter_limit = miter_limit;
    changed();
}

void ShapeLayer::set_dashes(Numbers pattern, double phase) {
    auto& s = edit_model();
    s.dash_pattern = std::move(pattern);
    s.dash_phase = phase;
    changed();
}

QPainterPath ShapeLayer::trimmed(const QPainterPath& path, double start, double end) {
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    QPainterPath out;
    if (end <= start) {
        return out;
    }
    const auto polygons = path.toSubpathPolygons();
    double total = 0;
    for (const auto& polygon : polygons) {
        for (int i = 1; i < polygon.size(); ++i) {
            total += QLineF(polygon[i - 1], polygon[i]).length();
        }
    }
    const double from = start * total;
    const double to = end * total;
    double walked = 0;
    for (const auto& polygon : polygons) {
        bool open = false;
        for (int i = 1; i < polygon.size(); ++i) {
            const QLineF segment(polygon[i - 1], polygon[i]);
            const double length = segment.length();
            const double a = walked;
            const double b = walked + length;
            walked = b;
            if (b < from || a > to || length <= 0) {
                open = false;
                continue;
            }
            const QPointF p0 = segment.pointAt(std::max(0.0, (from - a) / length));
            const QPointF p1 = segment.pointAt(std::min(1.0, (to - a) / length));
            if (!open) {
                out.moveTo(p0);
                open = true;
            }
            out.lineTo(p1);
        }
    }
    return out;
}

namespace {

// A closed polygon cut to a rectangle (Sutherland and Hodgman's way): inside
// the rectangle it winds as the whole polygon does, so a fill of the cut
// pieces, by either rule, gives the same pixels there.
QPolygonF clipped(const QPolygonF& polygon, const QRectF& r) {
    QPolygonF out = polygon;
    if (!out.isEmpty() && out.first() == out.last()) {
        out.removeLast();
    }
    const auto cut = [&out](const auto& inside, const auto& cross) {
        QPolygonF in;
        in.reserve(out.size() + 4);
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QPointF& a = out[i];
            const QPointF& b = out[(i + 1) % out.size()];
            const bool ia = inside(a);
            const bool ib = inside(b);
            if (ia) {
                in.push_back(a);
            }
            if (ia != ib) {
                in.push_back(cross(a, b));
            }
        }
        out = std::move(in);
    };
    const auto at_x = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            const double t = (x - a.x()) / (b.x() - a.x());
            return QPointF(x, a.y() + t * (b.y() - a.y()));
        };
    };
    const auto at_y = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            const double t = (y - a.y()) / (b.y() - a.y());
            return QPointF(a.x() + t * (b.x() - a.x()), y);
        };
    };
    cut([&](const QPointF& p) { return p.x() >= r.left(); }, at_x(r.left()));
    cut([&](const QPointF& p) { return p.x() <= r.right(); }, at_x(r.right()));
    cut([&](const QPointF& p) { return p.y() >= r.top(); }, at_y(r.top()));
    cut([&](const QPointF& p) { return p.y() <= r.bottom(); }, at_y(r.bottom()));
    return out;
}

// `device` less its translation: what a kept outline or flattening holds for.
QTransform linear_part(const QTransform& device) {
    return {
        device.m11(), device.m12(), device.m13(), device.m21(), device.m22(), device.m23(), 0, 0,
        device.m33()};
}

}  // namespace

ShapeLayer::Turned ShapeLayer::turned(const QTransform& linear) {
    const double a = linear.m11();
    const double b = linear.m12();
    const double c = linear.m21();
    const double d = linear.m22();
    const double squared = a * a + b * b;
    constexpr double EPS = 1e-9;
    // Not turned, or stretched more one way than the other: kept as it is.
    if ((b == 0 && c == 0) || !linear.isAffine() || squared <= 0 ||
        std::abs(squared - c * c - d * d) > EPS * squared ||
        std::abs(a * c + b * d) > EPS * squared) {
        return {linear, QTransform()};
    }
    // A uniform scale (mirrored when the transform is) then a pure turn: a
    // shape's lines and outline worked out at the scale turn with it.
    // The scale, worked out anew at each angle, parts in its last bits:
    // held to a 65536th, so that it keys what was kept alike at every angle
    // (the turn then scales by as little, a thousandth of a pixel across a
    // hundred).
    constexpr double GRID = 65536;
    const double s = std::round(std::sqrt(squared) * GRID) / GRID;
    if (s <= 0) {
        return {linear, QTransform()};
    }
    const double flip = a * d - b * c < 0 ? -1 : 1;
    return {QTransform::fromScale(s, flip * s),
            QTransform(a / s, b / s, flip * c / s, flip * d / s, 0, 0)};
}

void ShapeLayer::fill(QPainter& painter, Flat& flat, const QPainterPath& path, Qt::FillRule rule,
                      QColor colour, const QRectF& clip) {
    // The painter flattens a path's curves into lines on every fill (in
    // device pixels, so as finely at any scale): an unchanged shape, or one
    // only moved, fills the lines kept from its last fill instead.
    const QTransform device = painter.deviceTransform();
    const QTransform linear = linear_part(device);
    const Turned parts = turned(linear);
    const bool again =
        flat.made > 0 && flat.rule == rule && flat.unturned == parts.unturned && flat.path == path;
    const bool same_colour = again && flat.colour == colour;
    if (linear.isAffine() && !again) {
        // Flattened at four times the scale, then brought back: as finely
        // as the painter flattens them itself (a quarter of a pixel).
        constexpr double FINER = 4;
        const QTransform back = QTransform::fromScale(1 / FINER, 1 / FINER);
        QPainterPath lines;
        lines.setFillRule(rule);
        std::vector<QPolygonF> polygons;
        for (const QPolygonF& polygon :
             path.toSubpathPolygons(parts.unturned * QTransform::fromScale(FINER, FINER))) {
            polygons.push_back(back.map(polygon));
            lines.addPolygon(polygons.back());
            lines.closeSubpath();
        }
        const QRectF bounds = lines.boundingRect();
        flat = {path,   rule, parts.unturned, lines, std::move(polygons), bounds,
                colour, 0,    flat.made + 1};
    }
    flat.colour = colour;
    if (!linear.isAffine()) {
        QPainterPath p = path;
        p.setFillRule(rule);
        painter.fillPath(p, colour);
        return;
    }
    // The lines are in device pixels, before the device's turn: the world
    // transform that undoes the device's own scale (its pixel ratio), turns
    // them and moves them into place.
    bool invertible = false;
    const QTransform extra = painter.worldTransform().inverted(&invertible) * device;
    const QTransform undo = extra.inverted(&invertible);
    if (!invertible) {
        QPainterPath p = path;
        p.setFillRule(rule);
        painter.fillPath(p, colour);
        return;
    }
    // A small shape seen again the same, only moved, draws its kept picture
    // (shared by every shape of its lines and colour). One that changes on
    // every paint (a gull's flap) never gets that far; a turned device,
    // another way of blending or hard edges are the painter's.
    if (same_colour && parts.turn.isIdentity() && linear.type() <= QTransform::TxScale &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
        painter.testRenderHint(QPainter::Antialiasing) &&
        flat.bounds.width() <= ShapePictures::MOST_SIDE &&
        flat.bounds.height() <= ShapePictures::MOST_SIDE) {
        if (flat.hash == 0) {
            flat.hash = mark_hash(flat.lines) | 1;
        }
        const Landing at = landing_of({device.dx(), device.dy()});
        const auto picture =
            shape_pictures().picture({flat.lines, rule, colour, flat.hash}, flat.bounds, at.within);
        if (picture != nullptr) {
            painter.save();
            painter.setWorldTransform(undo);
            draw_unscaled(painter, QPointF(at.whole + picture->offset), picture->image);
            painter.restore();
            return;
        }
    }
    painter.save();
    painter.setWorldTransform(parts.turn * QTransform::fromTranslate(device.dx(), device.dy()) *
                              undo);
    // A large shape of which a repaint shows a sliver (the window's rim
    // beneath the case, for a mote by its edge) is cut to that part first:
    // the painter walks every scanline a path spans, whatever the clip.
    const QRectF shown =
        clip.isEmpty() ? QRectF()
                       : parts.turn.inverted()
                             .mapRect(extra.mapRect(clip).translated(-device.dx(), -device.dy()))
                             .adjusted(-2, -2, 2, 2);
    const QRectF whole = flat.lines.boundingRect();
    const auto area = [](const QRectF& r) { return r.width() * r.height(); };
    if (!shown.isEmpty() && area(shown.intersected(whole)) * 4 < area(whole)) {
        QPainterPath cut;
        cut.setFillRule(rule);
        for (const QPolygonF& polygon : flat.polygons) {
            const QPolygonF part = clipped(polygon, shown);
            if (part.size() > 2) {
                cut.addPolygon(part);
                cut.closeSubpath();
            }
        }
        painter.fillPath(cut, colour);
    } else {
        painter.fillPath(flat.lines, colour);
    }
    painter.restore();
}

void ShapeLayer::draw(QPainter& painter, const State& s, const DrawContext& context) const {
    if (s.path.isEmpty()) {
        return;
    }
    const Qt::FillRule rule = s.fill_rule == FillRule::even_odd ? Qt::OddEvenFill : Qt::WindingFill;
    if (s.fill_color.alpha() > 0) {
        fill(painter, flat_, s.path, rule, s.fill_color, context.clip);
    }
    if (s.stroke_color.alpha() == 0 || s.line_width <= 0) {
        return;
    }
    QPen pen(s.stroke_color, s.line_width);
    switch (s.line_cap) {
        case LineCap::butt:
            pen.setCapStyle(Qt::FlatCap);
            break;
        case LineCap::round:
            pen.setCapStyle(Qt::RoundCap);
            break;
        case LineCap::square:
            pen.setCapStyle(Qt::SquareCap);
            break;
    }
    switch (s.line_join) {
        case LineJoin::miter:
            pen.setJoinStyle(Qt::SvgMiterJoin);
            pen.setMiterLimit(s.miter_limit);
            break;
        case LineJoin::round:
            pen.setJoinStyle(Qt::RoundJoin);
            break;
        case LineJoin::bevel:
            pen.setJoinStyle(Qt::BevelJoin);
            break;
    }
    if (!s.dash_pattern.empty()) {
        // Qt measures dashes in line widths.
        QList<qreal> dashes;
        for (double d : s.dash_pattern) {
            dashes.push_back(std::max(d, 0.0) / s.line_width);
        }
        if (dashes.size() % 2 == 1) {
            dashes.append(dashes);
        }
        pen.setDashPattern(dashes);
        pen.setDashOffset(s.dash_phase / s.line_width);
    }
    if (s.stroke_start > 0 || s.stroke_end < 1) {
        painter.strokePath(trimmed(s.path, s.stroke_start, s.stroke_end), pen);
    } else {
        stroke(painter, s.path, pen, context.clip);
    }
}

void ShapeLayer::stroke(QPainter& painter, const QPainterPath& path, const QPen& pen,
                        const QRectF& clip) const {
    // The painter works a stroke's outline out afresh on every stroke, its
    // curves flattened each time (the motes' rings, ten times a second): a
    // stroke seen unchanged, or only moved or turned, fills the outline it
    // kept. It is worked out in device pixels before the device's turn (an
    // outline turns with its path), as finely as the painter strokes, and
    // brought back; a device that stretches one way more than the other (an
    // elliptical pen) is left to the painter.
    const QTransform device = painter.deviceTransform();
    const QTransform linear = linear_part(device);
    constexpr double EPS = 1e-9;
    const bool even = linear.isAffine() &&
                      std::abs(linear.m11() * linear.m11() + linear.m12() * linear.m12() -
                               linear.m21() * linear.m21() - linear.m22() * linear.m22()) < EPS &&
                      std::abs(linear.m11() * linear.m21() + linear.m12() * linear.m22()) < EPS;
    const QTransform unturned = turned(linear).unturned;
    bool invertible = false;
    const QTransform back = unturned.inverted(&invertible);
    const double scale = std::sqrt(std::abs(linear.determinant()));
    // A line a pixel wide or less the painter draws by a quicker road of
    // its own, without an outline.
    if (!even || !invertible || scale <= 0 || pen.widthF() * scale <= 1) {
        painter.strokePath(path, pen);
        return;
    }
    const bool same = outline_.seen && outline_.unturned == unturned && outline_.pen == pen &&
                      outline_.path == path;
    if (!same) {
        // A stroke that changes on every frame (a gull's wings) would work
        // its outline out for nothing: the painter strokes it until it is
        // seen unchanged.
        outline_ = {path, pen, unturned, {}, outline_.made, true, false};
        painter.strokePath(path, pen);
        return;
    }
    if (!outline_.built) {
        QPen wide = pen;
        wide.setWidthF(pen.widthF() * scale);
        QPainterPathStroker stroker(wide);
        stroker.setCurveThreshold(0.25);
        outline_.area = back.map(stroker.createStroke(unturned.map(path)));
        outline_.built = true;
        ++outline_.made;
    }
    fill(painter, stroke_flat_, outline_.area, Qt::WindingFill, pen.color(), clip);
}

}  // namespace quenlo::ui::layer
