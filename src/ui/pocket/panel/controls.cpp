/*
 * Puts three controls into panel blocks: a text box with a message line, a set of options and a
 * switch row. In each, the constructor builds the child views, show() brings in new values, wire()
 * attaches the sending of input under the block's key, and place() lays the children out and
 * returns the height used. The text box can also change its height while the user types, which it
 * reports through on_resized.
 */
#include <cmath>

#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/choice.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/geometry.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {
using design::palette::Token;
using design::views::text_box::Capped;
using design::views::text_box::TextBox;
namespace choice = design::views::choice;
namespace toggle = design::views::toggle;
}  // namespace

// lines_ is raised to at least 2, so a block asking for one line gets the height of two.
TextBoxBlock::TextBoxBlock(QWidget* container, const module::ui::block::TextBox& block)
    : KindView(container), lines_(std::max<unsigned>(block.lines, 2)) {
    box_ = TextBox::make(this, block.label, block.hint, block.text, lines_, 200);
    // The firmer look the pocket's text fields share.
    box_->on_surface = false;
    box_->restyle();
    box_->firm_rim = true;
    box_->restyle();
    box_->layout_parts();
    box_->set_note_keys();
    // What is typed reaches its module once typing pauses, as the note's does.
    box_->commit_after_pause(std::chrono::seconds(1));
    box_->text_view()->limit = block.limit.value_or(0);
    // Starts hidden and takes no room until a cut or a full box gives it words.
    cut_ = design::views::paragraph::Paragraph::make(this, "", text_styles::small(), Token::InkSoft,
                                                     true);
    cut_->hide();
    cut_words_ = block.cut;
    full_words_ = block.full;
    capped_ = Capped::No;
    // Each edit withdraws the message first; the two callbacks further down can then set it again
    // for the same edit.
    box_->set_edited([this] {
        say_capped(Capped::No);
        if (on_edited) {
            on_edited();
        }
    });
    // Told after the edit that made the cut, or that typing met the limit.
    box_->set_cut([this] { say_capped(Capped::Pasted); });
    box_->set_full([this] { say_capped(Capped::Typed); });
}

void TextBoxBlock::show(const module::ui::block::TextBox& block) {
    box_->set_value(block.text);
    box_->set_placeholder(block.hint);
    box_->text_view()->limit = block.limit.value_or(0);
    cut_words_ = block.cut;
    full_words_ = block.full;
    // capped_ stays as it was, so a message on show is only reworded with the block's new words.
    if (!cut_->isHidden()) {
        cut_->set_text(capped_words());
    }
}

std::string TextBoxBlock::capped_words() const {
    return design::views::text_box::said_of(capped_, cut_words_, full_words_);
}

// Runs on every edit, so the early return keeps plain typing from asking for a new layout each
// time. On a real change the line appears, goes or gets other words, and the block's height may
// follow, hence on_resized.
void TextBoxBlock::say_capped(Capped capped) {
    if (capped == capped_) {
        return;
    }
    capped_ = capped;
    cut_->set_text(capped_words());
    cut_->setVisible(capped != Capped::No);
    if (on_resized) {
        on_resized();
    }
}

// on_save is looked up at each save, so it may be assigned after wiring; it runs before the input
// is sent.
void TextBoxBlock::wire(const module::ui::block::TextBox& block, const Context& context) {
    box_->set_save([this, context, key = block.key](const std::string& text) {
        if (on_save) {
            on_save(text);
        }
        context.send_input({key, module::Text{text}});
    });
}

double TextBoxBlock::place(double x, double y, double width) {
    // Three lines without extra give 3 * 21 + 20 = 83. A message 15 high adds its gap of 6 and
    // makes 104.
    const double h = extra_ + (lines_ == 1 ? 36 : lines_ * 21.0 + 20);
    place_child(box_, {0, 0, width, h});
    if (cut_->isHidden()) {
        return frame_at(x, y, width, h);
    }
    const double said = cut_->fit(width);
    place_child(cut_, {0, h + 6, width, said});
    return frame_at(x, y, width, h + 6 + said);
}

ChoiceBlock::ChoiceBlock(QWidget* container, const module::ui::block::Choice& block)
    : KindView(container) {
    std::vector<choice::ChoiceOption> options;
    for (const auto& o : block.options) {
        options.push_back({o, std::nullopt});
    }
    choice_ = choice::Choice::make(this, false, block.label, std::move(options), block.chosen);
    for (PebbleButton* b : choice_->buttons()) {
        b->on_surface = false;
        b->restyle();
    }
}

void ChoiceBlock::show(const module::ui::block::Choice& block) {
    // A choice already showing is left alone, as when the module answers with the option the user
    // just picked.
    if (choice_->selected() != block.chosen) {
        choice_->select(block.chosen, true);
    }
}

void ChoiceBlock::wire(const module::ui::block::Choice& block, const Context& context) {
    choice_->set_action([context, key = block.key](std::size_t index) {
        context.send_input({key, module::Choose{index}});
    });
}

double ChoiceBlock::place(double x, double y, double width) {
    const double fitting = choice_->fitting_width();
    // Options fitting 180 in a width of 300 are centred at 60. A fitting width that is not finite
    // takes the full width, and a larger one is held to it.
    const double w = std::isfinite(fitting) ? std::min(fitting, width) : width;
    place_child(choice_, {std::round((width - w) / 2), 0, w, choice::HEIGHT});
    choice_->layout_options();
    return frame_at(x, y, width, choice::HEIGHT);
}

// The click area and the switch are children of pebble_, so it has to exist before either. detail_
// is made only here: a block that gains a detail later needs a new view to show it.
ToggleBlock::ToggleBlock(QWidget* container, const module::ui::block::Toggle& block)
    : KindView(container),
      pebble_(Pebble::make(this, {0, 0, 1, 1}, 1, 0, Token::Surface, 0)),
      label_(text_styles::strong_line(), Token::Ink, design::views::label::Wrap::wraps,
             block.label),
      click_(design::views::card_switch::CardSwitch::make(
          pebble_, design::views::card_switch::Role::button)),
      toggle_(toggle::Toggle::make(pebble_, block.label, block.on)) {
    if (block.detail) {
        detail_ = std::make_unique<design::views::label::Label>(
            text_styles::small(), Token::InkSoft, design::views::label::Wrap::wraps, *block.detail);
    }
    layer::quietly([&] {
        pebble_->content().add(label_.layer());
        if (detail_) {
            pebble_->content().add(detail_->layer());
        }
    });
    // The row's text is not a control of its own: the switch speaks for it.
    click_->setFocusPolicy(Qt::NoFocus);
    click_->set_handlers({}, [this] {
        // The click area covers the whole row and is not disabled along with the switch, so the
        // switch's state is checked here.
        if (toggle_->isEnabled()) {
            toggle_->flip();
        }
    });
    pebble_->set_label(QString::fromStdString(block.label));
    restyle();
}

void ToggleBlock::show(const module::ui::block::Toggle& block) {
    label_.set_text(block.label);
    if (detail_ && block.detail) {
        detail_->set_text(*block.detail);
    }
    toggle_->set_on(block.on);
    pebble_->set_label(QString::fromStdString(block.label));
}

void ToggleBlock::wire(const module::ui::block::Toggle& block, const Context& context) {
    toggle_->set_action([context, key = block.key](bool on) {
        context.send_input({key, module::Toggle{on}});
    });
}

double ToggleBlock::place(double x, double y, double width) {
    const double tw = toggle::WIDTH;
    const double th = toggle::HEIGHT;
    const double t = std::max(width - 24 - 16 - tw, 0.0);
    const double lh = label_.fit(t).height();
    const double dh = detail_ ? detail_->fit(t).height() : 0;
    const double h = std::ceil(std::max(th + 9, lh + dh + 18));
    place_child(pebble_, {0, 0, width, h});
    // Label origins count up from the pebble's bottom. With a label 18 high, a detail 14 high and
    // a switch of at most 41, the row is 50 high, the label starts at 23 and the detail at 9,
    // which leaves 9 above and below.
    const double label_y = h - std::round((h - lh - dh) / 2) - lh;
    label_.set_origin({12, label_y});
    if (detail_) {
        detail_->set_origin({12, label_y - dh});
    }
    place_child(click_, {0, 0, width, h});
    place_child(toggle_, {width - 12 - tw, h - std::round((h - th) / 2) - th, tw, th});
    return frame_at(x, y, width, h);
}

void ToggleBlock::paint(const design::palette::Palette& palette) {
    label_.restyle(palette);
    if (detail_) {
        detail_->restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::panel
