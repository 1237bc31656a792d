/*
 * Paints a dot layer and its halo for a status, with the colour tokens and the ring choice taken
 * from touches::dot_paint.
 */
#include "ui/detail/settings/tile/dot.hpp"

#include <QColor>
#include <QRectF>

#include "ui/design/pebble_outline.hpp"
#include "ui/detail/settings/touches.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page::tile {

void paint_dot(layer::ShapeLayer& dot, layer::ShapeLayer& halo, module::ui::Status status,
               const design::palette::Palette& palette) {
    const QRectF box(0, 0, DOT, DOT);
    // A radius of 4 on an 8 point box makes a circle.
    const auto round = design::pebble::uniform(DOT / 2);
    const touches::DotPaint paint = touches::dot_paint(status, palette.dark());
    // Off: only the band between the outline moved in by 1.5 and the outline.
    dot.set_path(paint.ring ? design::pebble::ring(box, round, -1.5, 1.5)
                            : design::pebble::path(box, round));
    // The ring path holds two outlines, and even-odd leaves the inner one open whichever way they
    // run.
    dot.set_fill_rule(paint.ring ? layer::FillRule::even_odd : layer::FillRule::non_zero);
    dot.set_fill(palette.color(paint.fill));
    // The layer is reused between statuses, so a missing stroke is set as transparent to clear an
    // earlier one.
    dot.set_stroke(paint.stroke ? palette.color(*paint.stroke) : QColor(Qt::transparent));
    dot.set_line_width(1);
    halo.set_path(design::pebble::path(box, round));
    halo.set_fill(palette.color(paint.halo));
    halo.set_stroke(QColor(Qt::transparent));
}

}  // namespace quenlo::ui::settings_page::tile
