/*
 * Draws through layers in colours taken from the current palette, and repaints when that palette
 * changes. A palette notice or a new routine leads to the same restyle, which runs the stored
 * routine and then the subclass hook. The link doesn't watch the palette: its owner passes one in,
 * usually from its own painting. Between those calls the link recolours only its underline, when
 * the switch reports new flags.
 */
#include "ui/design/views/painted.hpp"

#include "ui/design/palette_listeners.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views::painted {

namespace palette = design::palette;

Painted::Painted(QWidget* parent) : View(parent) {
    palette::watch(this, [this] { restyle(); });
}

Painted* Painted::make(QWidget* parent) {
    auto* view = new Painted(parent);
    view->set_frame({0, 0, 1, 1});
    return view;
}

void Painted::set_paint(Paint paint) {
    paint_ = std::move(paint);
    // Called from inside a running routine, this paints at once, nested: the new routine and the
    // subclass's `paint` finish before the old routine goes on, and `paint` then runs a second
    // time.
    restyle();
}

void Painted::restyle() {
    const palette::Palette p = palette::for_view(this);
    layer::quietly([&] {
        if (paint_) {
            // A copy, so that the routine may replace itself.
            const Paint routine = paint_;
            routine(p);
        }
        paint(p);
    });
}

void paint_line(layer::Layer& line, palette::Token token, bool strong,
                const palette::Palette& palette) {
    layer::quietly([&] { line.set_background(palette.color(token, strong ? 0.9 : 0.45)); });
}

TextLink::TextLink(design::views::View& owner, std::string_view text, typography::TextStyle style,
                   palette::Token ink)
    : owner_(owner),
      label_(std::move(style), ink, design::views::label::Wrap::one_line, text),
      underline_(layer::Layer::make()),
      switch_(design::views::card_switch::CardSwitch::make(
          &owner, design::views::card_switch::Role::button)),
      ink_(ink) {
    layer::quietly([&] {
        owner.content().add(label_.layer());
        owner.content().add(underline_);
    });
    switch_->set_spoken(std::string(text), false);
    paint_line(*underline_, ink_, false, palette::for_view(&owner));
}

TextLink::~TextLink() = default;

// Neither the underline nor the switch is resized here; both keep the old text's width until the
// owner calls `place` again.
void TextLink::set_text(std::string_view text) {
    label_.set_text(text);
    switch_->set_spoken(std::string(text), false);
}

void TextLink::set_action(std::function<void()> action) {
    switch_->set_handlers(
        [this](const design::views::skin::Flags& flags) {
            // Kept in a member so that a later palette change repaints the underline at the same
            // strength.
            strong_ = flags.hovered != 0 || flags.pressed != 0 || flags.focused != 0;
            paint_line(*underline_, ink_, strong_, palette::for_view(&owner_));
        },
        std::move(action));
}

double TextLink::place(double x, double top, double owner_height) {
    const double w = label_.natural_width();
    const QSizeF size = label_.fit(w + 1);
    const double h = size.height();
    label_.set_origin({x, top - h});
    layer::quietly([&] { underline_->set_frame({x, top - h - 2, size.width(), 1}); });
    // The catcher's rectangle is y up in the owner; Qt places it from the top.
    const QSizeF catcher{size.width() + 8, h + 8};
    // With top 100, owner height 200 and text 50 by 16, the underline lies at y 82, the catcher is
    // 58 by 24 with its bottom at 78, and Qt's y is 200 - 78 - 24 = 98. The result is 19, so the
    // catcher reaches 3 points below the height given back.
    const double bottom = top - h - 6;
    views::place(switch_, {x - 4, owner_height - bottom - catcher.height()}, catcher);
    return h + 3;
}

void TextLink::restyle(const palette::Palette& palette) {
    label_.restyle(palette);
    paint_line(*underline_, ink_, strong_, palette);
}

}  // namespace quenlo::ui::design::views::painted
