/*
 * Shows a name and a close button on a strip, in an ink chosen by contrast. A new name is only
 * stored until paint, which takes the sky's colour, picks the ink, sets the text and lays out; a
 * new frame lays out again with the text as it is. The view and the button are plain pointers that
 * the destructor does not delete.
 */
#include "ui/detail/terrarium/band.hpp"

#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::terrarium::band {

namespace {

using design::Rgb;
using design::palette::Token;
namespace views = design::views;

typography::TextStyle label_style() {
    typography::TextStyle s;
    s.face = 2;
    s.size = 10.5;
    s.line_height = 14;
    s.tracking = 0.4;
    // The habitat's sixth role weight (500 for jelly).
    s.weight = design::habitat::current().fonts.weights[5];
    return s;
}

}  // namespace

// With the soft ink at 3.8, the ink at 6 and the paper at 3, the result is Ink.
Token ink_over(const design::palette::Palette& palette, Rgb backdrop) {
    if (Rgb::contrast(palette.rgb(Token::InkSoft), backdrop) >= 4.5) {
        return Token::InkSoft;
    }
    const double ink = Rgb::contrast(palette.rgb(Token::Ink), backdrop);
    const double paper = Rgb::contrast(palette.rgb(Token::Paper), backdrop);
    return paper > ink ? Token::Paper : Token::Ink;
}

Band::Band(QWidget* parent, const QRectF& frame, std::function<void()> close)
    : view_(new views::View(parent)), label_(label_style()) {
    view_->content().add(std::static_pointer_cast<layer::Layer>(label_.layer()));
    button_ = views::button::PebbleButton::small(view_, "", design::icons::Icon::Close, "");
    button_->set_action(std::move(close));
    view_->set_frame(frame);
}

Band::~Band() = default;

void Band::set_name(std::string name) {
    name_ = std::move(name);
}

void Band::set_spoken(std::string spoken) {
    button_->set_spoken(std::move(spoken));
}

void Band::paint(const design::palette::Palette& palette, design::sky::SkyPhase phase) {
    const Rgb backdrop = design::palette::sky_of(palette.half(), phase)[0];
    // Set anew on each paint, because the weight follows the current habitat.
    label_.set_style(label_style());
    label_.set_rgb(name_, palette.rgb(ink_over(palette, backdrop)));
    layout();
}

void Band::set_frame(const QRectF& frame) {
    view_->set_frame(frame);
    layout();
}

void Band::layout() {
    const double w = view_->size().width();
    double bw = button_->width_with(0);
    // NaN needs its own test, since comparing it with the least width is false.
    if (std::isnan(bw) || bw < LEAST_BUTTON) {
        bw = LEAST_BUTTON;
    }
    // At a width of 200 and a button of 32, the button starts at 168 and the name gets 158.
    views::place(button_, {w - bw, 0}, {bw, HEIGHT});
    label_.limit(std::max(w - bw - 10, 0.0));
    // y up in the band's content: the capitals' middle on the band's middle.
    design::views::skin::quietly([&] { label_.place(0, view_->size().height() / 2); });
}

}  // namespace quenlo::ui::terrarium::band
