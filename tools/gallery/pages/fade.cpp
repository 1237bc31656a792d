// The page scroller's edge fade at the top, in the middle and at the bottom
// of a page of rows.

#include <string>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/layer/gradient_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::gallery {
namespace {

namespace page_scroll = ui::design::views::page_scroll;
using ui::design::palette::Token;

constexpr double WIDTH = 220;
constexpr double HEIGHT = 180;
constexpr double CONTENT = 520;
constexpr double ROW = 26;

ui::typography::TextStyle style() {
    ui::typography::TextStyle s;
    s.size = 12;
    s.line_height = 16;
    s.weight = ui::design::habitat::current().fonts.weights[2];
    return s;
}

// Draws a still picture of a scrolled page. The offset runs from 0 at the top to CONTENT - HEIGHT,
// here 340, at the bottom.
void page(QWidget* stage, double offset) {
    auto* sheet = new Sheet(stage);
    const auto p = ui::design::palette::for_view(sheet);
    // The visible part of the page, its rows moved up by the offset.
    auto view = ui::layer::Layer::make();
    auto rows = ui::layer::Layer::make();
    ui::layer::quietly([&] {
        view->set_frame(sheet->at(20, 20, WIDTH, HEIGHT));
        view->set_masks_to_bounds(true);
        // Layer y runs upwards. At offset 0 the frame starts at -340, so its top meets the view's
        // top at 180; at 340 it starts at 0 and the last row rests on the view's bottom.
        rows->set_frame({0, HEIGHT - CONTENT + offset, WIDTH, CONTENT});
        view->add(rows);
        for (int i = 0; i * ROW < CONTENT; ++i) {
            auto row = ui::layer::Layer::make();
            row->set_background(p.color(Token::Surface));
            row->set_corner_radius(6);
            // Rows are counted from the top, so y is taken from CONTENT. The first lies from 496
            // to 518, and taking 4 off the height leaves a gap of 4 between neighbours.
            row->set_frame({0, CONTENT - (i + 1) * ROW + 2, WIDTH, ROW - 4});
            ui::design::views::skin::Line text(style());
            text.set_rgb("Row " + std::to_string(i + 1), p.rgb(Token::Ink));
            text.place(10, (ROW - 4) / 2);
            row->add(text.layer());
            rows->add(row);
        }
        auto mask = ui::layer::GradientLayer::make();
        page_scroll::paint_fade({WIDTH, HEIGHT, offset, CONTENT}, mask.get(), 36);
        // The mask belongs to the view, not to the moving rows, so the fade stays at the edges of
        // the visible part.
        view->set_mask(mask);
        sheet->root().add(view);
    });
    sheet->label(QStringLiteral("scrolled %1 of %2").arg(offset).arg(CONTENT - HEIGHT), 20,
                 HEIGHT + 34);
}

const Registration registration{
    "fade",
    {{"top", {260, 230}, [](QWidget* s) { page(s, 0); }},
     {"middle", {260, 230}, [](QWidget* s) { page(s, 160); }},
     {"bottom", {260, 230}, [](QWidget* s) { page(s, CONTENT - HEIGHT); }}}};

}  // namespace
}  // namespace quenlo::gallery
