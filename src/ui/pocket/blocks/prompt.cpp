/*
 * Puts a one-line text with a caret after it and wrapped rows of pill buttons into one slot, which
 * fills the block. The constructor fixes how many buttons exist; show and wire then match them to
 * new data by index. place measures downwards from the top first and sets positions only once the
 * height is known. The whole labels are kept apart from the buttons, since place may cut a title
 * to the width it is given.
 */
#include "ui/pocket/blocks/prompt.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/design/keyframes.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/dash_view.hpp"
#include "ui/pocket/blocks/sentences.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {
using design::views::button::PebbleButton;
constexpr double ROW = 28;
}  // namespace

PromptBlock::PromptBlock(QWidget* container, const module::ui::block::Prompt& prompt)
    : KindView(container),
      slot_(DashView::make(this)),
      text_(styles::line(3), Token::InkSoft, design::views::label::Wrap::one_line, prompt.text),
      caret_(layer::Layer::make()) {
    layer::quietly([&] {
        slot_->content().add(text_.layer());
        caret_->set_anchor({0, 0});
        caret_->set_corner_radius(1);
        slot_->content().add(caret_);
    });
    if (!reduced()) {
        design::keyframes::play(*caret_, "opacity", {1.0, 1.0, 0.0, 0.0}, true, 1.06);
    }
    for (const module::ui::CardAction& action : prompt.buttons) {
        buttons_.push_back(pill_button(slot_, action.label, false));
        labels_.push_back(action.label);
    }
    slot_->setAccessibleName(QString::fromStdString(prompt.text));
    restyle();
}

void PromptBlock::show(const module::ui::block::Prompt& prompt) {
    text_.set_text(prompt.text);
    slot_->setAccessibleName(QString::fromStdString(prompt.text));
    // No button is added or removed here, so the shorter of the two lists sets the range.
    for (std::size_t i = 0; i < std::min(buttons_.size(), prompt.buttons.size()); ++i) {
        PebbleButton& b = *buttons_[i];
        const module::ui::CardAction& action = prompt.buttons[i];
        labels_[i] = action.label;
        // An infinite width puts the whole title on the button; place cuts it again where the row
        // needs it.
        panel::fit_title(b, action.label, std::numeric_limits<double>::infinity());
        b.set_spoken(action.label);
    }
    restyle();
}

void PromptBlock::wire(const module::ui::block::Prompt& prompt, const panel::Context& context) {
    for (std::size_t i = 0; i < std::min(buttons_.size(), prompt.buttons.size()); ++i) {
        panel::wire(*buttons_[i], prompt.buttons[i], context);
    }
}

double PromptBlock::place(double x, double y, double width) {
    const double b = std::max(width - 24, 0.0);
    const QSizeF text = text_.fit(b - 4);
    double p = 12 + text.height();
    struct At {
        PebbleButton* button;
        double x;
        double y;
    };
    // Buttons are collected here and placed after the slot has its size.
    std::vector<At> placed;
    if (!buttons_.empty()) {
        p += 8;
        double bx = 12;
        bool row_start = true;
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            PebbleButton* button = buttons_[i];
            // A button too long for a row of its own is cut.
            const double bw = panel::fit_title(*button, labels_[i], b);
            // A button wraps when it would pass the right edge, but never as the first of a row.
            // With b at 200 and widths 90, 80 and 60, the second ends at 188, the third would end
            // at 254, past 212, and starts a new row at 12.
            if (!row_start && bx + bw > 12 + b) {
                bx = 12;
                p += 32;
            }
            placed.push_back({button, bx, p});
            bx += bw + 6;
            row_start = false;
        }
        p += ROW;
    }
    const double h = std::ceil(p + 12);
    place_child(slot_, {0, 0, width, h});
    text_.set_origin(from_top(12, 12, text.height(), h));
    // The caret stands 2 after the text and is 2 wide, which is the 4 held back when the text was
    // fitted.
    layer::quietly([&] {
        caret_->set_frame(
            up_rect({12 + text.width() + 2, 14, 2, std::max(text.height() - 4, 0.0)}, h));
    });
    for (const At& at : placed) {
        place_child(at.button, {at.x, at.y, at.button->size().width(), ROW});
    }
    return frame_at(x, y, width, h);
}

void PromptBlock::paint(const design::palette::Palette& palette) {
    text_.restyle(palette);
    caret_->set_background(palette.color(Token::AccentFixed));
}

}  // namespace quenlo::ui::pocket::blocks
