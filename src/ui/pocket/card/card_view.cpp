#include "ui/pocket/card/card_view.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/gauge.hpp"
#include "ui/pocket/card/inks.hpp"
#include "ui/pocket/card/more_part.hpp"
#include "ui/pocket/more/more_view.hpp"
#include "ui/pocket/text.hpp"
#include "ui/top_down/top_down_view.hpp"

namespace quenlo::ui::pocket::card {

namespace {

namespace views = design::views;
namespace palette = design::palette;
using palette::Token;
using views::button::PebbleButton;

bool same_kind(const module::ui::Gauge& a, const module::ui::Gauge& b) {
    return a.index() == b.index();
}

}  // namespace

CardView::CardView(QWidget* parent, std::string module, const module::ui::Card& card,
                   const CardLook& look, bool compact, std::size_t index, InputPoster poster)
    : module_(std::move(module)),
      card_(card),
      look_(look),
      compact_(compact),
      poster_(std::move(poster)) {
    // Neighbouring cards take the habitat's three pebble sizes in turn; a
    // fix-it card is flat, on the surface colour.
    const bool dashed = look.stand_in != 0;
    pebble_ =
        views::pebble_view::Pebble::make(parent, {0, 0, 1, 1}, static_cast<int>(index % 3), 2,
                                         dashed ? Token::Surface : Token::Paper, dashed ? 0 : 4);
    pebble_->set_label(QString::fromStdString(spoken(card)));
    title_ = std::make_unique<text::Text>(title_style(look.lead == 1, compact));
    value_ = std::make_unique<text::Text>(value_style(value_size(look, compact)));
    note_ = std::make_unique<text::Text>(note_style());
    for (text::Text* t : {title_.get(), value_.get(), note_.get()}) {
        pebble_->content().add(t->layer());
    }
    for (std::size_t j = 0; const auto& action : press_actions(card)) {
        PebbleButton* button =
            action.icon ? PebbleButton::icon_only(
                              pebble_, static_cast<design::icons::Icon>(*action.icon), action.label)
                        : PebbleButton::small(pebble_, action.label, std::nullopt, action.label);
        button->set_enabled(action.enabled);
        button->set_frame(
            {0, 0, action.icon ? ICON_BUTTON_WIDTH : button->fitting_width(), BUTTON_HEIGHT});
        buttons_.push_back(button);
        ++j;
    }
    wire();
    palette::watch(pebble_, [this] { restyle(); });
}

CardView::~CardView() {
    more_.reset();  // its view is the pebble's child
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

double CardView::icon_size() const {
    return look_.lead == 1 && !compact_ ? 18 : 15;
}

double CardView::face_width(double width) const {
    // A wide single-row card keeps its face to one cell.
    return look_.columns >= 3 && look_.rows <= 1 ? std::min(width, compact_ ? 164.0 : 196.0)
                                                 : width;
}

ButtonPlaces CardView::button_places(double width) const {
    std::vector<std::pair<double, bool>> items;
    const auto actions = press_actions(card_);
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        items.emplace_back(buttons_[i]->size().width(), actions[i].icon.has_value());
    }
    return button_places_in(items, !rows_.beside,
                            std::max(face_width(width) - 2 * pad(compact_), 0.0));
}

double CardView::fit(double width) {
    const Rows rows = Rows::with(card_, look_, compact_, face_width(width));
    const bool changed = rows != rows_ || width != width_;
    rows_ = rows;
    width_ = width;
    places_ = button_places(width);
    if (changed) {
        restyle();
    }
    const double plain = height_for(rows_, places_.rows);
    if (!more_) {
        return std::ceil(plain);
    }
    return std::ceil(grown_for_more(more_shape(look_), more_->blocks(), look_, compact_, width,
                                    face_width(width), plain));
}

void CardView::set_more(const std::vector<module::ui::Block>& blocks) {
    if (blocks.empty() || more_shape(look_) == MoreShape::none) {
        more_.reset();
        return;
    }
    if (!more_) {
        more_ = std::make_unique<more::MoreView>(pebble_);
        more_->view()->show();
    }
    if (more_->blocks() != blocks) {
        more_->set_blocks(blocks);
        width_ = -1;  // measured afresh
    }
}

void CardView::restyle() {
    const palette::Palette p = palette::for_view(pebble_);
    const bool dashed = look_.stand_in != 0;
    const auto tinted = dashed ? std::nullopt : tint_ink(look_.tint, p, 4.5);
    title_->show(rows_.title, p.rgb(dashed || look_.lead != 1 ? Token::InkSoft : Token::Ink));
    value_->set_style(value_style(value_size(rows_.look, compact_)));
    value_->show(rows_.value, dashed ? p.rgb(Token::InkSoft) : tinted.value_or(p.rgb(Token::Ink)));
    note_->show(rows_.note, p.rgb(Token::InkSoft));
    if (look_.icon != 255) {
        // The icon before the title, in the value's ink; made afresh for a new palette.
        if (icon_) {
            icon_->remove_from_parent();
        }
        icon_ = design::icons::layer(
            static_cast<design::icons::Icon>(look_.icon),
            dashed ? p.rgb(Token::InkSoft) : tinted.value_or(p.rgb(Token::Ink)), icon_size());
        layer::quietly([&] { pebble_->content().add(icon_); });
    }
    const bool gauge_on = look_.gauge_hidden == 0 && card_.gauge && !dashed;
    if (!gauge_on) {
        if (gauge_) {
            gauge_->container()->remove_from_parent();
            gauge_.reset();
        }
        return;
    }
    if (gauge_ == nullptr || shown_gauge_ == std::nullopt ||
        !same_kind(*shown_gauge_, *card_.gauge)) {
        if (gauge_) {
            gauge_->container()->remove_from_parent();
        }
        gauge_ = std::make_unique<blocks::GaugeLayers>(*card_.gauge, compact_);
        layer::quietly([&] { pebble_->content().add(gauge_->container()); });
    }
    shown_gauge_ = card_.gauge;
    gauge_->paint(*card_.gauge, gauge_inks(look_.tint, look_.gauge_style, p));
}

void CardView::place() {
    const QSizeF size = pebble_->size();
    if (size.width() != width_) {
        fit(size.width());
    }
    const double w = face_width(size.width());
    const double h = size.height();
    const double p = pad(compact_);
    const Measures m = measures_of(rows_);
    const double tl = m.title_line;
    const double block = m.block;
    // y up in the pebble's bounds, from its top.
    const double top = h;
    const double y1 = top - m.head;
    const double mark = look_.tint != 0 || card_.urgent != 0 ? 14 : 0;
    const double icon_room = look_.icon == 255 ? 0 : (look_.lead == 1 && !compact_ ? 24 : 21);
    title_->place(p + icon_room + mark, top - p, w, h);
    if (icon_) {
        const double s = icon_size();
        layer::quietly([&] {
            icon_->set_frame({std::round(p + mark), std::round(top - p - tl / 2 - s / 2), s, s});
        });
    }
    value_->place(
        p, y1 - std::round((block - (m.value_lines + m.extra)) / 2) - std::round(m.extra / 2), w,
        h);
    note_->place(p, y1 - block - rows_.band, w, h);
    if (gauge_) {
        if (rows_.beside) {
            gauge_->place({std::round(w - p - rows_.gauge_width),
                           std::round(y1 - block / 2 - rows_.gauge_height / 2), rows_.gauge_width,
                           rows_.gauge_height});
        } else if (rows_.band > 0) {
            gauge_->place({p, std::round(y1 - block - 6 - (rows_.band - 8)),
                           std::max(w - 2 * p, 0.0), rows_.band - 8});
        }
    }
    // Buttons: beside the value (row -1) or in rows along the bottom, from the top.
    for (std::size_t i = 0; i < buttons_.size() && i < places_.places.size(); ++i) {
        const auto [x, row] = places_.places[i];
        const double bottom_row = places_.rows - 1 - row;
        const double from_top = row < 0 ? (top - y1) + (block - BUTTON_HEIGHT) / 2
                                        : h - p - BUTTON_HEIGHT - bottom_row * (BUTTON_HEIGHT + 4);
        views::place(buttons_[i], {p + x, from_top}, buttons_[i]->size());
    }
    if (more_) {
        const MoreFrame f = more_frame(more_shape(look_), look_, compact_, size.width(), h, w,
                                       height_for(rows_, 0), places_.rows);
        more_->place(f.frame.translated(views::View::child_origin()), f.columns);
    }
}

bool CardView::same_shape(std::string_view module, const module::ui::Card& card,
                          const CardLook& look, bool compact) const {
    const auto mine = press_actions(card_);
    const auto theirs = press_actions(card);
    return module == module_ && compact == compact_ && look == look_ && card.key == card_.key &&
           has_switch(card) == has_switch(card_) &&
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
    pebble_->set_label(QString::fromStdString(spoken(card)));
    const auto actions = press_actions(card);
    for (std::size_t i = 0; i < buttons_.size() && i < actions.size(); ++i) {
        if (actions[i].icon) {
            buttons_[i]->set_spoken(actions[i].label);
        } else {
            buttons_[i]->set_content({actions[i].label, {}, {}});
            buttons_[i]->set_frame({0, 0, buttons_[i]->fitting_width(), BUTTON_HEIGHT});
        }
        buttons_[i]->set_enabled(actions[i].enabled);
    }
    wire();
    width_ = -1;  // measured afresh
    return true;
}

}  // namespace quenlo::ui::pocket::card
