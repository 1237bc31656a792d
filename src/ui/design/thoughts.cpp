/*
 * Paints the bubbles and badges that hang over a tip point, with y pointing up, so larger offsets
 * from `tip_y` are higher on screen. `draw` and `draw_badge` both lay down `draw_paper` first,
 * which fills the shape from `outline` in layers, and then put dots, an exclamation mark or an
 * icon and figure on top. Shapes and fonts come from the current habitat, colours from the
 * `Colours` passed in. Each painter change is wrapped in save and restore.
 */
#include "ui/design/thoughts.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::design::thought {
namespace {

void fill(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    painter.fillPath(path, colour);
}

}  // namespace

// The sign is tested before the cast, since a negative number would turn into a huge index. Alpha
// is clamped to 0 to 1.
QColor Colours::token(int n, double alpha) const {
    const Rgb c = n >= 0 && static_cast<std::size_t>(n) < palette::TOKEN_KINDS
                      ? palette.rgb(palette::token(static_cast<std::uint8_t>(n)))
                      : Rgb{};
    return c.qcolor_alpha(std::clamp(alpha, 0.0, 1.0));
}

Colours Colours::current(bool dark) {
    Colours colours;
    colours.palette = palette::current();
    colours.palette.mode = dark ? palette::Mode::Dark : palette::Mode::Light;
    colours.dark = dark;
    return colours;
}

QPainterPath outline(const QRectF& rect, const pebble::Radii& radii, double tip_x, double tip_y) {
    QPainterPath path = pebble::path(rect, radii);
    // Non-zero: the tail's base overlaps the paper and must not cut a hole.
    path.setFillRule(Qt::WindingFill);
    const double left = rect.x() + 12;
    const double right = rect.x() + rect.width() - 12;
    // Keeps the tail's base, 6 points to either side of c, at least 6 points from the paper's
    // sides while the tip itself may lie further out. For paper from x 100 to 146 and a tip at 90,
    // c is 112. Under 24 points of width left exceeds right; this nesting then gives left, where
    // std::clamp would be undefined.
    const double c = std::max(left, std::min(tip_x, right));
    // One point inside the lower edge, so tail and paper overlap without a seam.
    const double y0 = rect.y() + 1;
    path.moveTo(c + 6, y0);
    path.quadTo(c + 2, y0 - 2.4, tip_x, tip_y);
    path.quadTo(c - 1, y0 - 3.2, c - 6, y0);
    path.closeSubpath();
    return path;
}

void draw_paper(QPainter& painter, const QRectF& rect, const Colours& colours, int fill_token,
                double tip_x, double tip_y) {
    const habitat::Habitat& h = habitat::current();
    const pebble::Radii radii = h.forms.pebbles[0][1];
    const double depth = h.forms.cast_depths[3];
    const QPainterPath paper = outline(rect, radii, tip_x, tip_y);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.save();
    // Y points up, so a negative shift drops the cast below the paper.
    painter.translate(0, -depth);
    fill(painter, paper, colours.token(CAST));
    painter.restore();
    if (colours.dark) {
        pebble::Radii rim = radii;
        for (double& r : rim.radii) {
            r = std::max(r + 1, 0.0);
        }
        // The rim is the same outline grown by a point on each side, with radii and tip to match.
        // It is filled before the paper, so just its edge stays visible.
        const QRectF grown(rect.x() - 1, rect.y() - 1, std::max(rect.width() + 2, 0.0),
                           std::max(rect.height() + 2, 0.0));
        fill(painter, outline(grown, rim, tip_x, tip_y - 1), colours.token(CAST));
    }
    fill(painter, paper, colours.token(fill_token));
    painter.restore();
}

void draw(QPainter& painter, bool alert, int step, const Colours& colours, double tip_x,
          double tip_y) {
    painter.save();
    if (!alert) {
        draw_paper(painter, QRectF(tip_x - 23, tip_y + 8, 46, 28), colours, PAPER, tip_x, tip_y);
        // Steps 0 and 1 both enlarge the first dot, and steps from 3 up the third.
        const int big = std::clamp(step, 1, 3) - 1;
        for (int i = 0; i < 3; ++i) {
            const double r = i == big ? 4.8 : 3.2;
            const double cx = tip_x + 11.0 * (i - 1);
            const double cy = tip_y + 22;
            fill(painter, pebble::path(QRectF(cx - r, cy - r, 2 * r, 2 * r), pebble::uniform(r)),
                 colours.token(INK));
        }
    } else {
        draw_paper(painter, QRectF(tip_x - 15, tip_y + 8, 30, 30), colours, ALERT_PAPER, tip_x,
                   tip_y);
        // The bar stands from 20 to 32 above the tip and the point from 13 to 17.4, which puts the
        // point underneath.
        fill(painter, pebble::path(QRectF(tip_x - 2, tip_y + 20, 4, 12), pebble::uniform(2)),
             colours.token(ALERT_INK));
        fill(painter, pebble::path(QRectF(tip_x - 2.2, tip_y + 13, 4.4, 4.4), pebble::uniform(2.2)),
             colours.token(ALERT_INK));
    }
    painter.restore();
}

std::optional<Line> figure_line(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const habitat::Habitat& h = habitat::current();
    typography::TextStyle style;
    style.face = 2;
    style.size = 11.5;
    style.line_height = 15;
    style.weight = h.fonts.weights[6];
    style.tabular = true;
    const auto font = style.font();
    // Callers must cope with no line, both for an empty figure and for a face that cannot be had.
    if (!font) {
        return std::nullopt;
    }
    const auto run = font->shape(QString::fromStdString(text));
    return Line{font->path(run), std::ceil(run.width), font->metrics().cap_height};
}

QRectF badge_rect(const Badge& badge, double tip_x, double tip_y) {
    double width = 33;
    if (!badge.figure.empty()) {
        const auto line = figure_line(badge.figure);
        // The 38 points are 9 of padding, a 15-point icon, a gap of 5 and 9 of padding again. A
        // figure 20 wide gives paper 58 wide.
        width = (line ? line->width : 0.0) + 38;
    }
    width = std::max(width, 30.0);
    return {tip_x - width / 2, tip_y + 8, width, 26};
}

void draw_badge(QPainter& painter, const Badge& badge, const Colours& colours, double tip_x,
                double tip_y) {
    const auto line = figure_line(badge.figure);
    const QRectF rect = badge_rect(badge, tip_x, tip_y);
    painter.save();
    draw_paper(painter, rect, colours, badge.alert ? ALERT_PAPER : PAPER, tip_x, tip_y);
    const QColor ink = colours.token(badge.alert ? ALERT_INK : INK);
    // Without a line the icon is centred; with one it keeps the left padding.
    const double icon_left = line ? rect.x() + 9 : rect.x() + (rect.width() - 15) / 2;
    if (badge.icon < icons::ICON_COUNT) {
        const auto [fill_path, stroke_path] = icons::paths(icons::Icon{badge.icon}, 15);
        painter.save();
        painter.translate(icon_left, tip_y + 13.5);
        fill(painter, fill_path, ink);
        QPen pen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(stroke_path, pen);
        painter.restore();
    }
    if (line) {
        painter.save();
        // The text starts 20 past the icon's left edge even when no icon is drawn. The baseline
        // sits half a cap height below the paper's middle at 21, rounded to a whole point to keep
        // the figures crisp.
        painter.translate(icon_left + 20, std::round(tip_y + 21 - line->cap_height / 2));
        fill(painter, line->path, ink);
        painter.restore();
    }
    painter.restore();
}

}  // namespace quenlo::ui::design::thought
