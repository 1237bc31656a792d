#include "ui/layer/render.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/shadow_blur.hpp"
#include "ui/layer/unscaled_draw.hpp"

namespace quenlo::ui::layer {

namespace {

QTransform local_transform(const State& s) {
    const double w = s.bounds.width();
    const double h = s.bounds.height();
    const double ax = -s.bounds.x() - s.anchor.x() * w;
    const double ay = -s.bounds.y() - s.anchor.y() * h;
    if (s.transform.is_identity()) {
        // Two translations in one, summed as their product would sum them.
        return QTransform::fromTranslate(ax + s.position.x(), ay + s.position.y());
    }
    QTransform to_anchor = QTransform::fromTranslate(ax, ay);
    to_anchor *= s.transform.to_qtransform();
    return to_anchor * QTransform::fromTranslate(s.position.x(), s.position.y());
}

// Sublayers of a geometry-flipped layer live in a space flipped about the
// middle of its bounds.
QTransform children_transform(const State& s) {
    if (!s.geometry_flipped) {
        return {};
    }
    return {1, 0, 0, -1, 0, s.bounds.top() + s.bounds.bottom()};
}

// The corners' radius as drawn: never more than half a side.
double radius_of(const State& s) {
    return std::min({std::max(s.corner_radius, 0.0), s.bounds.width() / 2, s.bounds.height() / 2});
}

QPainterPath outline(const State& s) {
    QPainterPath path;
    if (s.corner_radius > 0) {
        const double r = radius_of(s);
        path.addRoundedRect(s.bounds, r, r);
    } else {
        path.addRect(s.bounds);
    }
    return path;
}

bool shadow_visible(const State& s) {
    return s.shadow_opacity > 0 && s.shadow_color.alpha() > 0;
}

double margin_of(const State& s) {
    if (!shadow_visible(s)) {
        return 0;
    }
    return std::abs(s.shadow_radius) * 2 +
           std::max(std::abs(s.shadow_offset.x()), std::abs(s.shadow_offset.y()));
}

QRectF local_visual_rect(const Layer& layer, const State& s, double time);

// The layer's memo, emptied when it was taken at another time.
Layer::VisualMemo& memo_at(const Layer& layer, double time) {
    auto& memo = layer.visual_memo;
    if (!memo.valid || memo.time != time) {
        memo = {time, std::nullopt, std::nullopt, true};
    }
    return memo;
}

QRectF visual_in_parent(const Layer& layer, double time) {
    if (const auto& kept = memo_at(layer, time).in_parent) {
        return *kept;
    }
    const State& s = layer.presented_at(layer.shown_time(time));
    const QRectF rect =
        s.hidden ? QRectF() : local_transform(s).mapRect(local_visual_rect(layer, s, time));
    memo_at(layer, time).in_parent = rect;
    return rect;
}

QRectF local_visual_rect_now(const Layer& layer, const State& s, double time);

// `s` is the layer's presentation at `time`.
QRectF local_visual_rect(const Layer& layer, const State& s, double time) {
    if (const auto& kept = memo_at(layer, time).local) {
        return *kept;
    }
    const QRectF rect = local_visual_rect_now(layer, s, time);
    memo_at(layer, time).local = rect;
    return rect;
}

// The layer's bounds and its path grown by `pad` each way.
QRectF bounds_and_path(const State& s, double pad) {
    return s.bounds.united(s.path.boundingRect().adjusted(-pad, -pad, pad, pad));
}

QRectF local_visual_rect_now(const Layer& layer, const State& s, double time) {
    QRectF rect = s.bounds;
    if (layer.model().path.elementCount() > 0 || !s.path.isEmpty()) {
        rect =
            bounds_and_path(s, s.stroke_color.alpha() > 0 ? s.line_width / 2 + s.miter_limit : 0);
    }
    if (!s.masks_to_bounds) {
        const QTransform inner = children_transform(s);
        for (const auto& child : layer.sublayers()) {
            const QRectF r = visual_in_parent(*child, time);
            if (!r.isEmpty()) {
                rect = rect.united(inner.mapRect(r));
            }
        }
    }
    if (shadow_visible(s)) {
        const QRectF base = s.shadow_path ? s.shadow_path->boundingRect() : rect;
        const double m = std::abs(s.shadow_radius) * 2;
        rect = rect.united(base.translated(s.shadow_offset).adjusted(-m, -m, m, m));
    }
    return rect;
}

// Whether a stroke of the path meets no join: each piece one line or one
// curve, left open (a piece that ends where it began is joined there).
bool joinless(const QPainterPath& path) {
    int segments = 0;
    QPointF start;
    QPointF last;
    const auto open_and_single = [&] { return segments == 0 || (segments == 1 && last != start); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!open_and_single()) {
                return false;
            }
            segments = 0;
            start = e;
        } else if (e.isLineTo() || e.isCurveTo()) {
            ++segments;
        }
        // A curve's last data point is where it ends.
        last = e;
    }
    return open_and_single();
}

// A shape stroked with round or bevel joins, or with none to make (a
// tuft's stem: one curve), and nothing beside it (no sublayers, shadow,
// mask or fade) inks no further than half its line past its path, a square
// cap's corner a little further: its repaint needs no more than that,
// though pictures that hold it keep the wider visual rectangle.
bool plain_stroke(const Layer& layer, const State& s) {
    return s.stroke_color.alpha() > 0 && !s.path.isEmpty() &&
           (s.line_join != LineJoin::miter || joinless(s.path)) && layer.sublayers().empty() &&
           layer.mask() == nullptr && !shadow_visible(s) && layer.transitions().empty();
}

QRectF stroke_ink(const State& s) {
    const double half = s.line_width / 2;
    return bounds_and_path(s, s.line_cap == LineCap::square ? half * std::numbers::sqrt2 : half);
}

struct Painting {
    const RenderOptions& options;
    double time;
    // Where the painter's device sits in the host: layers drawn into an
    // offscreen picture still record where they land on the host.
    QPointF origin;
    // Layers wholly outside this device rectangle are skipped (empty: none).
    QRectF clip;
    // The host's whole area in this device's coordinates, which a cached
    // layer's picture covers however little a repaint shows (empty: the
    // device's own rectangle).
    QRectF room;
};

void paint_layer(QPainter& painter, const Layer& layer, const QTransform& parent, bool y_up,
                 const Painting& p);

// `clip`: the part of the device this repaint shows (empty: all of it).
void paint_path_shadow(QPainter& painter, const Layer& layer, const State& s,
                       const QTransform& world, const QRectF& clip) {
    const double dpr = painter.device()->devicePixelRatioF();
    // The blurred image depends on the path, the transform without its
    // translation, the radius, the colour and the pixel ratio: a still or
    // moving layer reuses it.
    const QTransform linear(world.m11(), world.m12(), world.m13(), world.m21(), world.m22(),
                            world.m23(), 0, 0, world.m33());
    auto& cache = layer.shadow_cache;
    const bool same_shape = cache && cache->path == *s.shadow_path &&
                            cache->radius == s.shadow_radius && cache->dpr == dpr &&
                            cache->colour == s.shadow_color;
    // A blur looks the same turned or evenly scaled (its radius scales with
    // the shape): a card that tilts as it is dragged turns its kept shadow
    // instead of blurring it again on every frame.
    std::optional<QTransform> turn;
    if (same_shape && cache->linear != linear) {
        bool invertible = false;
        const QTransform rel = cache->linear.inverted(&invertible) * linear;
        constexpr double EPS = 1e-9;
        if (invertible && std::abs(rel.m13()) < EPS && std::abs(rel.m23()) < EPS &&
            std::abs(rel.m33() - 1) < EPS && std::abs(rel.m11() - rel.m22()) < EPS &&
            std::abs(rel.m12() + rel.m21()) < EPS) {
            turn = rel;
        }
    }
    if (!same_shape || (cache->linear != linear && !turn)) {
        const QPainterPath path = linear.map(*s.shadow_path);
        const double scale = std::sqrt(std::abs(linear.determinant()));
        const double radius = s.shadow_radius * scale;
        const QRectF dev = path.boundingRect().adjusted(-2 * radius - 1, -2 * radius - 1,
                                                        2 * radius + 1, 2 * radius + 1);
        const QSize size((dev.size() * dpr).toSize().expandedTo(QSize(1, 1)));
        if (size.width() * size.height() > 16'000'000) {
            return;
        }
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        {
            QPainter q(&shape);
            q.setRenderHint(QPainter::Antialiasing);
            q.scale(dpr, dpr);
            q.translate(-dev.topLeft());
            q.fillPath(path, Qt::black);
        }
        shape.setDevicePixelRatio(dpr);
        cache = std::make_shared<Layer::ShadowCache>(
            Layer::ShadowCache{*s.shadow_path, linear, s.shadow_radius, dpr, s.shadow_color,
                               cast_shadow(shape, s.shadow_color, radius * dpr), dev.topLeft()});
    }
    const QPointF offset = world.map(s.shadow_offset) - world.map(QPointF(0, 0));
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * s.shadow_opacity);
    const QPointF at = QPointF(world.dx(), world.dy()) + offset;
    if (turn) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(*turn * QTransform::fromTranslate(at.x(), at.y()));
        painter.drawImage(cache->origin, cache->image);
    } else {
        // Only the pixels this repaint shows: a window's shadow blended
        // whole for a sliver of its edge went through Qt's pool of threads.
        const double ratio = cache->image.devicePixelRatio();
        const QRectF placed(cache->origin + at, QSizeF(cache->image.size()) / ratio);
        const QRectF shown = clip.isEmpty() ? placed : placed.intersected(clip);
        const QRect source =
            QRectF((shown.topLeft() - placed.topLeft()) * ratio, shown.size() * ratio)
                .toAlignedRect()
                .intersected(cache->image.rect());
        if (!source.isEmpty()) {
            draw_unscaled(painter,
                          QRectF(placed.topLeft() + QPointF(source.topLeft()) / ratio,
                                 QSizeF(source.size()) / ratio),
                          cache->image, QRectF(source));
        }
    }
    painter.restore();
}

// How a repaint of a part clips to the layer's rounded bounds. The painter
// rasterises a clip path over its whole outline on every repaint (the
// case's, for each mote rising in it); a part clear of the corners' curves
// needs the bounds' rectangle at most, or nothing when it lies inside.
enum class BoundsClip { none, rectangle, outline };

// Whether the layer stands square on the device (no turn, no skew, no
// perspective): its bounds' sides are then the device's rows and columns.
bool stands_square(const QTransform& world) {
    constexpr double EPS = 1e-9;
    return world.isAffine() && std::abs(world.m12()) <= EPS && std::abs(world.m21()) <= EPS;
}

BoundsClip clip_for(const State& s, const QTransform& world, const QRectF& part, double dpr) {
    if (part.isEmpty() || !stands_square(world)) {
        return BoundsClip::outline;
    }
    const double r = radius_of(s);
    // A pixel's margin: what the painter's rounding of the outline may take.
    const QRectF within = part.adjusted(-1, -1, 1, 1);
    const QRectF wide = world.mapRect(s.bounds.adjusted(0, r, 0, -r));
    const QRectF tall = world.mapRect(s.bounds.adjusted(r, 0, -r, 0));
    if (wide.contains(within) || tall.contains(within)) {
        return BoundsClip::none;
    }
    // Clear of the corners, on whole pixels, the outline's straight sides
    // clip as its rectangle does.
    const QRectF whole = world.mapRect(s.bounds);
    const auto on_pixels = [dpr](double v) {
        return std::abs(v * dpr - std::round(v * dpr)) < 1e-6;
    };
    if (!on_pixels(whole.left()) || !on_pixels(whole.right()) || !on_pixels(whole.top()) ||
        !on_pixels(whole.bottom())) {
        return BoundsClip::outline;
    }
    const QRectF shown = within.intersected(whole);
    const bool clear = shown.isEmpty() || wide.contains(shown) || tall.contains(shown);
    return clear ? BoundsClip::rectangle : BoundsClip::outline;
}

// The rounded bounds as a repaint of a part sees them: the bounds cut to
// the part (with a corner's reach around it) and rounded only at the
// corners whose curves the part reaches, each by the arc the whole outline
// draws there. The painter rasterises a clip path over all it spans: the
// case's whole outline, for a mote rising by one of its corners, becomes a
// small rectangle with one corner's curve.
QPainterPath outline_near(const QRectF& bounds, double r, const QRectF& part) {
    const QRectF near = bounds.intersected(part.adjusted(-r, -r, r, r));
    QPainterPath path;
    if (near.isEmpty()) {
        return path;
    }
    const double d = 2 * r;
    const auto reaches = [&](QPointF corner_square) {
        return r > 0 && QRectF(corner_square, QSizeF(r, r)).intersects(part);
    };
    const bool tl = reaches(bounds.topLeft());
    const bool tr = reaches({bounds.right() - r, bounds.top()});
    const bool br = reaches({bounds.right() - r, bounds.bottom() - r});
    const bool bl = reaches({bounds.left(), bounds.bottom() - r});
    // The same arcs, in the same order, as QPainterPath::addRoundedRect.
    if (tl) {
        path.arcMoveTo(bounds.left(), bounds.top(), d, d, 180);
        path.arcTo(bounds.left(), bounds.top(), d, d, 180, -90);
    } else {
        path.moveTo(near.topLeft());
    }
    if (tr) {
        path.arcTo(bounds.right() - d, bounds.top(), d, d, 90, -90);
    } else {
        path.lineTo(near.topRight());
    }
    if (br) {
        path.arcTo(bounds.right() - d, bounds.bottom() - d, d, d, 0, -90);
    } else {
        path.lineTo(near.bottomRight());
    }
    if (bl) {
        path.arcTo(bounds.left(), bounds.bottom() - d, d, d, 270, -90);
    } else {
        path.lineTo(near.bottomLeft());
    }
    path.closeSubpath();
    return path;
}

// The clip path of a part touching the rounded bounds' corners: only the
// corners it reaches when the layer stands square on the device.
QPainterPath clip_outline(const State& s, const QTransform& world, const QRectF& part) {
    bool invertible = false;
    const QTransform back = world.inverted(&invertible);
    if (part.isEmpty() || s.corner_radius <= 0 || !invertible || !stands_square(world)) {
        return outline(s);
    }
    // A pixel's margin, as clip_for takes it.
    return outline_near(s.bounds, radius_of(s), back.mapRect(part.adjusted(-1, -1, 1, 1)));
}

// Everything but the layer's group effects (group opacity, mask, content
// shadow, transitions): shadow path, background, content, sublayers, border.
void paint_plain(QPainter& painter, const Layer& layer, const State& s, const QTransform& world,
                 bool y_up, const Painting& p) {
    painter.save();
    if (shadow_visible(s) && s.shadow_path) {
        // The shadow is cast in the parent's space: the layer's own transform
        // turns the path but not the offset.
        paint_path_shadow(painter, layer, s, world, p.clip);
    }
    painter.setWorldTransform(world);
    if (s.masks_to_bounds) {
        switch (clip_for(s, world, p.clip, painter.device()->devicePixelRatioF())) {
            case BoundsClip::none:
                break;
            case BoundsClip::rectangle:
                painter.setClipRect(s.bounds, Qt::IntersectClip);
                break;
            case BoundsClip::outline:
                painter.setClipPath(clip_outline(s, world, p.clip), Qt::IntersectClip);
                break;
        }
    }
    if (s.background_color.alpha() > 0) {
        painter.fillPath(outline(s), s.background_color);
    }
    DrawContext context{p.time, y_up, p.clip};
    layer.draw(painter, s, context);
    if (!layer.sublayers().empty()) {
        std::vector<const Layer*> order;
        order.reserve(layer.sublayers().size());
        for (const auto& child : layer.sublayers()) {
            order.push_back(child.get());
        }
        std::stable_sort(order.begin(), order.end(), [](const Layer* a, const Layer* b) {
            return a->model().z_position < b->model().z_position;
        });
        const QTransform inner = children_transform(s) * world;
        const bool child_y_up = s.geometry_flipped ? !y_up : y_up;
        for (const Layer* child : order) {
            paint_layer(painter, *child, inner, child_y_up, p);
        }
        painter.setWorldTransform(world);
    }
    if (s.border_width > 0 && s.border_color.alpha() > 0) {
        const double inset = s.border_width / 2;
        State inner = s;
        inner.bounds = s.bounds.adjusted(inset, inset, -inset, -inset);
        inner.corner_radius = std::max(0.0, s.corner_radius - inset);
        QPen pen(s.border_color, s.border_width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.strokePath(outline(inner), pen);
    }
    painter.restore();
}

// What the device shows, in points: a widget counts its size in points, an
// image or a pixmap in device pixels (its pixel ratio to one point).
QRectF in_points(const QPaintDevice& device) {
    const QSizeF size(device.width(), device.height());
    const int type = device.devType();
    const bool pixels = type == QInternal::Image || type == QInternal::Pixmap;
    return {QPointF(0, 0), pixels ? size / device.devicePixelRatioF() : size};
}

void let_group_pixels_go(const Layer& layer) {
    if (!layer.group_buffers.image.isNull() || !layer.group_buffers.alpha.isNull()) {
        layer.group_buffers = {};
    }
}

QImage cleared(QSize size, double dpr) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// A cleared picture of `size` pixels over a buffer kept between repaints
// that only grows (to the layer's own area at most): a repaint of the same
// area or less writes into pages it already has.
QImage cleared_over(QImage& kept, QSize size, double dpr) {
    if (kept.width() < size.width() || kept.height() < size.height()) {
        kept = QImage(size.expandedTo(kept.size()), QImage::Format_ARGB32_Premultiplied);
    }
    QImage image(kept.bits(), size.width(), size.height(), kept.bytesPerLine(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

void paint_group(QPainter& painter, const Layer& layer, const State& s, const QTransform& parent,
                 const QTransform& world, bool y_up, const Painting& p) {
    const double dpr = painter.device()->devicePixelRatioF();
    QRectF dev = world.mapRect(local_visual_rect(layer, s, p.time));
    for (const auto& run : layer.transitions()) {
        dev = dev.united(parent.mapRect(run.before_rect));
    }
    const QRectF target = in_points(*painter.device());
    const double m = margin_of(s) * std::sqrt(std::abs(world.determinant())) + 2;
    dev = dev.intersected(target.adjusted(-m, -m, m, m)).toAlignedRect();
    // A mask, an opacity and a transition work pixel by pixel: the picture
    // needs only what this repaint shows (a mote's change in a masked case
    // would otherwise draw the whole case twice over). A content shadow's
    // blur reaches in from beyond it.
    const bool local = !(shadow_visible(s) && !s.shadow_path);
    if (local && !p.clip.isEmpty()) {
        dev = dev.intersected(p.clip.toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    if (dev.isEmpty()) {
        return;
    }
    const QSize size((dev.size() * dpr).toSize());
    if (size.isEmpty()) {
        return;
    }
    // A masked layer (a case in its outline) is a group for good and keeps
    // its pixels; a fade's group is passing and takes fresh ones.
    QImage image = layer.mask() != nullptr ? cleared_over(layer.group_buffers.image, size, dpr)
                                           : cleared(size, dpr);
    const QTransform shift = QTransform::fromTranslate(-dev.x(), -dev.y());
    {
        QPainter q(&image);
        q.setRenderHints(painter.renderHints());
        // Inside, the picture's own space: what lies outside it is skipped,
        // and cached pictures still cover the host's whole area.
        const Painting inner{
            p.options, p.time, p.origin + dev.topLeft(),
            local && !p.clip.isEmpty() ? QRectF(QPointF(0, 0), dev.size()) : QRectF(),
            (p.room.isEmpty() ? target : p.room).translated(-dev.topLeft())};
        paint_plain(q, layer, s, world * shift, y_up, inner);
        if (const auto& mask = layer.mask()) {
            QImage alpha = cleared_over(layer.group_buffers.alpha, size, dpr);
            {
                QPainter mq(&alpha);
                mq.setRenderHints(painter.renderHints());
                paint_layer(mq, *mask, world * shift, y_up, inner);
            }
            q.resetTransform();
            q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            draw_unscaled(q, QPointF(0, 0), alpha);
        }
    }
    for (const auto& run : layer.transitions()) {
        const double span = run.transition.duration > 0 ? run.transition.duration : 1e-9;
        const double progress = run.transition.timing(
            std::clamp((p.time - run.transition.begin_time) / span, 0.0, 1.0));
        // Each look is scaled on its own and the two are added (Qt's additive
        // mode would apply the opacity to alpha twice).
        const auto faded = [&](double opacity, const auto& draw) {
            QImage out(size, QImage::Format_ARGB32_Premultiplied);
            out.setDevicePixelRatio(dpr);
            out.fill(Qt::transparent);
            QPainter q(&out);
            q.setRenderHint(QPainter::SmoothPixmapTransform);
            q.setOpacity(opacity);
            draw(q);
            return out;
        };
        QImage mixed = faded(progress, [&](QPainter& q) { q.drawImage(QPointF(0, 0), image); });
        const QImage old = faded(1 - progress, [&](QPainter& q) {
            q.setWorldTransform(parent * shift);
            q.drawImage(run.before_rect, run.before);
        });
        {
            QPainter q(&mixed);
            q.setCompositionMode(QPainter::CompositionMode_Plus);
            q.drawImage(QPointF(0, 0), old);
        }
        image = std::move(mixed);
    }
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * std::clamp(s.opacity, 0.0, 1.0));
    if (shadow_visible(s) && !s.shadow_path) {
        const double scale = std::sqrt(std::abs(parent.determinant()));
        const QImage shadow = cast_shadow(image, s.shadow_color, s.shadow_radius * scale * dpr);
        const QPointF offset = parent.map(s.shadow_offset) - parent.map(QPointF(0, 0));
        painter.save();
        painter.setOpacity(painter.opacity() * s.shadow_opacity);
        draw_unscaled(painter, dev.topLeft() + offset, shadow);
        painter.restore();
    }
    draw_unscaled(painter, dev.topLeft(), image);
    painter.restore();
}

void paint_now(QPainter& painter, const Layer& layer, const State& s, const QTransform& parent,
               const QTransform& world, bool y_up, const Painting& p);

// How a picture drawn at `was` is carried to `now` when the two differ by a
// small turn or scale (and a move): none when `now` is level, so a layer
// that comes to rest is drawn afresh, sharp.
std::optional<QTransform> turn_between(const QTransform& was, const QTransform& now) {
    constexpr double EPS = 1e-9;
    // Scales a picture may be shown at without looking soft or coarse.
    constexpr double LEAST = 0.9;
    constexpr double MOST = 1.1;
    const bool level = std::abs(now.m12()) < EPS && std::abs(now.m21()) < EPS;
    bool invertible = false;
    const QTransform rel = was.inverted(&invertible) * now;
    if (level || !invertible || std::abs(rel.m13()) > EPS || std::abs(rel.m23()) > EPS ||
        std::abs(rel.m33() - 1) > EPS || std::abs(rel.m11() - rel.m22()) > 1e-6 ||
        std::abs(rel.m12() + rel.m21()) > 1e-6) {
        return std::nullopt;
    }
    const double scale = std::sqrt(std::abs(rel.determinant()));
    if (scale < LEAST || scale > MOST) {
        return std::nullopt;
    }
    return rel;
}

// A cached layer's picture, drawn again only when its subtree changed or it
// turns or scales. Moved only (a slide), the picture is shown shifted by
// whole pixels while it still covers what shows.
void paint_cached(QPainter& painter, const Layer& layer, const State& s, const QTransform& parent,
                  const QTransform& world, bool y_up, const Painting& p) {
    // Room around the picture for a slide without drawing it again.
    constexpr double ROOM = 32;
    const double dpr = painter.device()->devicePixelRatioF();
    const QRectF target = !p.room.isEmpty() ? p.room : in_points(*painter.device());
    const double m = margin_of(s) * std::sqrt(std::abs(world.determinant())) + 2;
    const QRectF reach = world.mapRect(local_visual_rect(layer, s, p.time));
    const QRectF needed = reach.intersected(target.adjusted(-m, -m, m, m)).toAlignedRect();
    if (needed.isEmpty()) {
        return;
    }
    auto& picture = layer.picture;
    // A picture kept through turns holds the layer's own placement too.
    const QTransform& key = layer.cached_through_turns() ? world : parent;
    const QTransform& was = picture.parent;
    QPointF shift;
    const bool usable = picture.valid && picture.image.devicePixelRatio() == dpr;
    bool fresh = usable && was.m11() == key.m11() && was.m12() == key.m12() &&
                 was.m21() == key.m21() && was.m22() == key.m22() && was.m13() == key.m13() &&
                 was.m23() == key.m23();
    if (fresh) {
        shift = QPointF(std::round((key.dx() - was.dx()) * dpr) / dpr,
                        std::round((key.dy() - was.dy()) * dpr) / dpr);
        fresh = picture.device.translated(shift).contains(needed);
    }
    if (!fresh && usable && layer.cached_through_turns()) {
        if (const auto through = turn_between(was, key)) {
            painter.save();
            painter.resetTransform();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(*through);
            painter.drawImage(picture.device, picture.image);
            painter.restore();
            return;
        }
    }
    if (!fresh) {
        const QRectF dev =
            reach.intersected(target.adjusted(-m - ROOM, -m - ROOM, m + ROOM, m + ROOM))
                .toAlignedRect();
        QImage image((dev.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        {
            QPainter q(&image);
            q.setRenderHints(painter.renderHints());
            const QTransform move = QTransform::fromTranslate(-dev.x(), -dev.y());
            // The picture is whole, whatever part of it this repaint shows.
            const Painting inner{p.options, p.time, p.origin + dev.topLeft(), {}, {}};
            paint_now(q, layer, s, parent * move, world * move, y_up, inner);
        }
        picture = {std::move(image), key, dev, true};
        shift = {};
    }
    // Only the part this repaint shows is copied: a small change in front of
    // a large picture costs its own area.
    const QRectF placed = picture.device.translated(shift);
    const QRectF shown = p.clip.isEmpty() ? needed : needed.intersected(p.clip.toAlignedRect());
    if (shown.isEmpty()) {
        return;
    }
    const QRectF source((shown.topLeft() - placed.topLeft()) * dpr, shown.size() * dpr);
    painter.save();
    painter.resetTransform();
    draw_unscaled(painter, shown, picture.image, source);
    painter.restore();
}

void paint_layer(QPainter& painter, const Layer& layer, const QTransform& parent, bool y_up,
                 const Painting& p) {
    const State& s = layer.presented_at(layer.shown_time(p.time));
    auto& record = layer.painted_rect;
    if (s.hidden || s.opacity <= 0) {
        if (p.options.record) {
            record = {};
        }
        let_group_pixels_go(layer);
        return;
    }
    const QTransform world = local_transform(s) * parent;
    if (p.options.record || !p.clip.isEmpty()) {
        const QRectF reach = world.mapRect(local_visual_rect(layer, s, p.time));
        if (p.options.record) {
            record = (plain_stroke(layer, s) ? world.mapRect(stroke_ink(s)) : reach)
                         .translated(p.origin);
        }
        if (!p.clip.isEmpty() && layer.transitions().empty() &&
            !reach.adjusted(-1, -1, 1, 1).intersects(p.clip)) {
            return;
        }
    }
    if (layer.cached()) {
        paint_cached(painter, layer, s, parent, world, y_up, p);
        return;
    }
    paint_now(painter, layer, s, parent, world, y_up, p);
}

void paint_now(QPainter& painter, const Layer& layer, const State& s, const QTransform& parent,
               const QTransform& world, bool y_up, const Painting& p) {
    const bool content_shadow = shadow_visible(s) && !s.shadow_path;
    const bool group = layer.mask() != nullptr || !layer.transitions().empty() || content_shadow ||
                       (s.opacity < 1 && !layer.sublayers().empty());
    if (group) {
        paint_group(painter, layer, s, parent, world, y_up, p);
        return;
    }
    let_group_pixels_go(layer);
    const double before = painter.opacity();
    painter.setOpacity(before * std::clamp(s.opacity, 0.0, 1.0));
    paint_plain(painter, layer, s, world, y_up, p);
    painter.setOpacity(before);
}

}  // namespace

void render(QPainter& painter, const Layer& root, const RenderOptions& options) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QTransform base = painter.worldTransform();
    if (!options.flipped) {
        base = QTransform(1, 0, 0, -1, 0, options.height) * base;
    }
    const Painting p{options, options.time, {}, options.clip};
    paint_layer(painter, root, base, !options.flipped, p);
    painter.restore();
}

QImage render_image(const Layer& root, QSize size, double scale, bool flipped, double time) {
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RenderOptions options;
    options.flipped = flipped;
    options.height = size.height();
    options.time = time < 0 ? now() : time;
    render(painter, root, options);
    return image;
}

QImage snapshot(const Layer& layer, double time, QRectF rect) {
    // Pixels of a snapshot at most: a layer far larger than the screen is
    // caught at a lower scale rather than in gigabytes.
    constexpr double MOST = 16'000'000;
    if (rect.isEmpty() || !std::isfinite(rect.width() * rect.height())) {
        return {};
    }
    const double scale = std::min(2.0, std::sqrt(MOST / (rect.width() * rect.height())));
    QImage image((rect.size() * scale).toSize().expandedTo(QSize(1, 1)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Image pixel (i, j) is the parent's point (x + i / scale, y + j / scale), the
    // mapping drawImage(rect, image) undoes in the parent's space.
    const QTransform map =
        QTransform::fromTranslate(-rect.x(), -rect.y()) * QTransform::fromScale(scale, scale);
    RenderOptions options;
    options.time = time;
    paint_layer(painter, layer, map, layer.parent_y_up(), Painting{options, time, {}, {}});
    return image;
}

namespace {

// Neighbouring parts merge while that adds little area: far-apart small
// changes cost their own area.
std::vector<QRect> merged(std::vector<QRect> out) {
    // Area a merge may add, in square points.
    constexpr double SLACK = 64.0 * 64.0;
    const auto area = [](const QRect& r) { return static_cast<double>(r.width()) * r.height(); };
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < out.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                const QRect both = out[i] | out[j];
                // Overlapping parts merge too: a pixel drawn twice would
                // blend a translucent layer twice.
                if (out[i].intersects(out[j]) ||
                    area(both) <= area(out[i]) + area(out[j]) + SLACK) {
                    out[i] = both;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                    again = true;
                    break;
                }
            }
        }
    }
    return out;
}

// A region of many rectangles (the ring a curved outline leaves around a
// cover is hundreds of thin bands) as the tiles it touches: each row's runs
// of tiles, a run stacked on the one above it when they span the same
// columns, so a ring becomes its sides instead of the area inside them.
std::vector<QRect> tiled(const QRegion& region) {
    constexpr int TILE = 32;
    const QRect box = region.boundingRect();
    const int columns = (box.width() + TILE - 1) / TILE;
    const int rows = (box.height() + TILE - 1) / TILE;
    std::vector<char> on(static_cast<std::size_t>(columns) * rows, 0);
    for (const QRect& r : region) {
        const int x0 = (r.left() - box.left()) / TILE;
        const int x1 = (r.right() - box.left()) / TILE;
        const int y0 = (r.top() - box.top()) / TILE;
        const int y1 = (r.bottom() - box.top()) / TILE;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                on[static_cast<std::size_t>(y) * columns + x] = 1;
            }
        }
    }
    std::vector<QRect> out;
    // The parts still open below, by their columns.
    std::vector<std::size_t> open;
    for (int y = 0; y < rows; ++y) {
        std::vector<std::size_t> next;
        for (int x = 0; x < columns;) {
            if (on[static_cast<std::size_t>(y) * columns + x] == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < columns && on[static_cast<std::size_t>(y) * columns + end + 1] != 0) {
                ++end;
            }
            const QRect run =
                QRect(box.left() + x * TILE, box.top() + y * TILE, (end - x + 1) * TILE, TILE) &
                box;
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return out[i].left() == run.left() && out[i].right() == run.right();
            });
            if (above != open.end()) {
                out[*above] |= run;
                next.push_back(*above);
            } else {
                out.push_back(run);
                next.push_back(out.size() - 1);
            }
            x = end + 1;
        }
        open = std::move(next);
    }
    return out;
}

}  // namespace

std::vector<QRect> clusters(const QRegion& region) {
    // Past this many rectangles, merging them one by one costs more than it
    // saves: they are gathered by tiles first.
    constexpr int MANY = 48;
    if (region.rectCount() > MANY) {
        return merged(tiled(region));
    }
    return merged(std::vector<QRect>(region.begin(), region.end()));
}

QRectF visual_rect(const Layer& layer, double time) {
    return visual_in_parent(layer, time);
}

double corner_travel(const Layer& layer, double from, double to) {
    // The earlier time is the layer's last showing, kept while it waits.
    const QTransform ta = local_transform(layer.presented_at(from));
    const State& b = layer.presented_at(to);
    const QTransform tb = local_transform(b);
    // The sublayers' reach too: a layer of no size may carry shapes far
    // from its anchor.
    const QRectF r = local_visual_rect(layer, b, to);
    double most = 0;
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        most = std::max(most, QLineF(ta.map(corner), tb.map(corner)).length());
    }
    return most;
}

QRectF host_rect(const Layer& layer, double time, bool flipped, double height) {
    // The parent chain's transforms, innermost first.
    QTransform to_host;
    for (const Layer* l = layer.parent(); l != nullptr; l = l->parent()) {
        const State& s = l->presented_at(l->shown_time(time));
        to_host = to_host * children_transform(s) * local_transform(s);
    }
    if (!flipped) {
        to_host = to_host * QTransform(1, 0, 0, -1, 0, height);
    }
    const State& s = layer.presented_at(layer.shown_time(time));
    if (!s.hidden && plain_stroke(layer, s)) {
        return to_host.mapRect(local_transform(s).mapRect(stroke_ink(s)));
    }
    return to_host.mapRect(visual_in_parent(layer, time));
}

}  // namespace quenlo::ui::layer
