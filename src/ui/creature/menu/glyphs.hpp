#pragma once
// The creature menu's own pictures: the kinds' playthings and the marks for
// playing, hiding, quitting, looking, choosing, more entries and a kind's
// colour dot, each a fill list and a stroke list on the icons' 24-unit grid
// (y down), so they scale and recolour like the design system's icons. A
// glyph of the icon code is that icon.

#include <memory>

#include "ui/creature_menu_model.hpp"
#include "ui/design/color.hpp"
#include "ui/design/icons.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::creature_menu::glyphs {

// The picture of a glyph: empty lists for codes without a picture; an
// icon's own lists for the icon code.
[[nodiscard]] design::icons::Glyph drawing(model::Glyph glyph);

// A layer of size x size holding the fill shape layer then the stroke shape
// layer in the colour (recoloured later with design::icons::recolor).
[[nodiscard]] std::shared_ptr<layer::Layer> layer(model::Glyph glyph, design::Rgb colour,
                                                  double size);

// The crescent: the long way round one circle, back along the part of a
// second circle that faces it; one closed subpath.
[[nodiscard]] std::vector<design::icons::Cmd> moon();

}  // namespace quenlo::ui::creature_menu::glyphs
