#include "ui/pocket/card/card_view.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"

namespace quenlo::ui::pocket::card {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;
using views::paragraph::Paragraph;

constexpr double BUTTON_GAP = 6;

design::typography::TextStyle value_style(bool compact) {
    return compact ? views::styles::text(15, 19, 1) : views::styles::text(18, 23, 1);
}

}  // namespace

std::vector<module::ui::CardAction> press_actions(const module::ui::Card& card) {
    std::vector<module::ui::CardAction> out;
    for (const auto& action : card.actions) {
        if (std::holds_alternative<module::ui::menu::Press>(action.kind) &&
            out.size() < MOST_BUTTONS) {
            out.push_back(action);
        }
    }
    return out;
}

CardView::CardView(QWidget* parent, std::string module, const module::ui::Card& card,
                   bool compact, std::size_t index, InputPoster poster)
    : module_(std::move(module)), card_(card), compact_(compact), poster_(std::move(poster)) {
    // Neighbouring cards take the habitat's three pebble sizes in turn.
    pebble_ = views::pebble_view::Pebble::make(parent, {0, 0, 1, 1}, static_cast<int>(index % 3),
                                               2, Token::Paper, 4);
    pebble_->set_label(QString::fromStdString(card.title));
    title_ = Paragraph::make(pebble_, card.title, views::styles::caption(), Token::InkSoft, false);
    value_ = Paragraph::make(pebble_, card.value, value_style(compact), Token::Ink, true);
    note_ = Paragraph::make(pebble_, card.note.value_or(""), views::styles::caption(),
                            Token::InkSoft, true);
    for (const auto& action : press_actions(card)) {
        PebbleButton* button =
            action.icon ? PebbleButton::icon_only(pebble_, static_cast<design::icons::Icon>(*action.icon),
                                                  action.label)
                        : PebbleButton::small(pebble_, action.label, std::nullopt, action.label);
        button->set_enabled(action.enabled);
        button->set_frame({0, 0, button->fitting_width(), BUTTON_HEIGHT});
        buttons_.push_back(button);
    }
    wire();
}

CardView::~CardView() {
    delete pebble_;
}

void CardView::wire() {
    const auto actions = press_actions(card_);
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        buttons_[i]->set_action([poster = poster_, module = module_, action = actions[i]] {
            if (poster && action.enabled) {
                poster(module, module::Input{action.key, module::Press{}});
            }
        });
    }
}

double CardView::fit(double width) {
    width_ = width;
    const double inner = std::max(width - 2 * pad(compact_), 1.0);
    double h = 2 * pad(compact_) + title_->fit(inner) + (compact_ ? 2 : 4) + value_->fit(inner);
    if (card_.note && !card_.note->empty()) {
        h += 2 + note_->fit(inner);
    }
    if (!buttons_.empty()) {
        h += 8 + BUTTON_HEIGHT;
    }
    return std::ceil(h);
}

void CardView::place() {
    const QSizeF size = pebble_->size();
    if (size.width() != width_) {
        fit(size.width());
    }
    const double p = pad(compact_);
    double top = p;
    views::place(title_, {p, top}, title_->size());
    top += title_->size().height() + (compact_ ? 2 : 4);
    views::place(value_, {p, top}, value_->size());
    top += value_->size().height();
    const bool noted = card_.note && !card_.note->empty();
    note_->setVisible(noted);
    if (noted) {
        views::place(note_, {p, top + 2}, note_->size());
    }
    double x = p;
    for (PebbleButton* button : buttons_) {
        views::place(button, {x, size.height() - p - BUTTON_HEIGHT},
                     {button->fitting_width(), BUTTON_HEIGHT});
        x += button->fitting_width() + BUTTON_GAP;
    }
}

bool CardView::same_shape(std::string_view module, const module::ui::Card& card,
                          bool compact) const {
    const auto mine = press_actions(card_);
    const auto theirs = press_actions(card);
    return module == module_ && compact == compact_ && card.key == card_.key &&
           std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(),
                      [](const auto& a, const auto& b) {
                          return a.icon.has_value() == b.icon.has_value();
                      });
}

bool CardView::update(const module::ui::Card& card, InputPoster poster) {
    poster_ = std::move(poster);
    if (card == card_) {
        wire();
        return false;
    }
    card_ = card;
    pebble_->set_label(QString::fromStdString(card.title));
    title_->set_text(card.title);
    value_->set_text(card.value);
    note_->set_text(card.note.value_or(""));
    const auto actions = press_actions(card);
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        if (actions[i].icon) {
            buttons_[i]->set_spoken(actions[i].label);
        } else {
            buttons_[i]->set_content({actions[i].label, {}, {}});
        }
        buttons_[i]->set_enabled(actions[i].enabled);
    }
    wire();
    return true;
}

}  // namespace quenlo::ui::pocket::card
