#pragma once
// Text drawn from cached glyph images: when a run lands upright at a plain
// scale (the common, still case) each glyph is rasterised once per font,
// scale, quarter-pixel position and colour, then copied; otherwise (rotated
// or animating scale) the outlines are filled.

#include <QColor>
#include <QTransform>

#include "ui/typography/typography.hpp"

class QPainter;

namespace quenlo::ui::layer::glyph_cache {

// place maps the run's y-up glyph space into the painter's current space.
void draw_run(QPainter& painter, const typography::Font& font, const typography::GlyphRun& run,
              const QPainterPath& path, const QTransform& place, const QColor& colour);
// Whether a run placed so is drawn from glyph images (its outline path is
// then not needed).
[[nodiscard]] bool from_images(const QPainter& painter, const QTransform& place);

// Cached glyph images (tests and benchmarks).
[[nodiscard]] std::size_t size();
void clear();

}  // namespace quenlo::ui::layer::glyph_cache
