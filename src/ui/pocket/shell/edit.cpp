// Editing in place: the editor lies over the grid from `begin_edit` until
// `end_edit` (its Done, Escape with nothing left open, or hiding the
// pocket). Meanwhile the cards' own controls step aside, a signal that would
// put the pocket away nudges it instead, and the keyboard comes back a moment
// after the editor handed it to another window.

#include <fmt/format.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QTimer>
#include <cmath>

#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/look.hpp"
#include "ui/pocket/opening.hpp"
#include "ui/pocket/shell/room.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/announce.hpp"
#include "ui/window/cursor.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {

namespace {

// Seconds between two nudges that both show, and within which a hand-off
// to another window takes the keys back instead.
constexpr double NUDGE_GAP = 0.45;
constexpr double HAND_OFF = 30;
constexpr int KEYS_BACK_MS = 600;
constexpr int NUDGE_MS = 450;

// Sideways and back, dying out: the whole window, so that everything in it
// moves together.
void play_nudge(QWidget& window) {
    auto* nudge = new QPropertyAnimation(&window, "pos", &window);
    const QPoint at = window.pos();
    nudge->setDuration(NUDGE_MS);
    const int steps[] = {0, -8, 8, -6, 6, -3, 0};
    for (int i = 0; i < 7; ++i) {
        nudge->setKeyValueAt(i / 6.0, at + QPoint(steps[i], 0));
    }
    nudge->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace

void Shell::mark_editing(bool editing) {
    for (const auto& card : cards_) {
        if (auto* surface = card->press_surface()) {
            surface->setVisible(!editing);
        }
        for (auto* button : card->buttons()) {
            // The editor speaks for the cards meanwhile.
            button->setEnabled(!editing);
        }
    }
}

void Shell::begin_edit(edit::EditData data, edit::EditHandlers handlers) {
    if (edit_) {
        return;
    }
    settle_opening();  // the editor lies over the live cards
    close_now();
    focus_before_edit_ = panel_->focusWidget();
    const auto* host = dynamic_cast<const layer::LayerHost*>(focus_before_edit_.data());
    ring_before_edit_ = host != nullptr && host->focus_ring_visible();
    show_help(false);
    const std::weak_ptr<bool> alive = alive_;
    edit::EditFrame::Hooks hooks{[this, alive] {
                                     if (alive.lock()) {
                                         layout();
                                     }
                                 },
                                 [this, alive] {
                                     if (alive.lock()) {
                                         end_edit();
                                     }
                                 }};
    edit_ = edit::EditFrame::make(card_layer_, std::move(data), std::move(handlers), edit_words_,
                                  std::move(hooks));
    mark_editing(true);
    show_talk();
    layout();
    // A click anywhere else on the desktop, in another program, nudges the
    // pocket: the editing is not done.
    if (!click_monitor_) {
        click_monitor_ = std::make_unique<QObject>();
        QObject* monitor = click_monitor_.get();
        (void)cursor::on_press(monitor, [this, alive, monitor](std::uint32_t) {
            if (alive.lock() && QGuiApplication::topLevelAt(QCursor::pos()) == nullptr) {
                // Once the press has gone its way.
                QTimer::singleShot(0, monitor, [this] { nudge(true); });
            }
        });
    }
}

layout::Size Shell::lay_edit() {
    const bool compact = (look_.compact & 1) != 0;
    const Cells c = cells(compact);
    see_all_->hide();
    hide_button_->hide();
    edit_button_->hide();
    empty_->hide();
    edit::EditFrame::Inputs in;
    in.metrics = {compact, c.width, c.gap, c.height};
    const std::vector<layout::Spot> spots =
        spots_.size() == cards_.size() ? spots_ : layout::flow(cards_.size());
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        card::CardView& card = *cards_[i];
        const module::ControlKey& key = card.card().key;
        const std::string id = key.item == 0
                                   ? fmt::format("{}/{}", card.module(), key.id)
                                   : fmt::format("{}/{}#{}", card.module(), key.id, key.item);
        const double w = card_width(c, spots[i].columns);
        in.cards.push_back({module::pocket::CardId(id), card.pebble(), spots[i], card.fit(w),
                            card.pebble()->radii()});
    }
    if (chat_shows()) {
        const auto& s = *grid_.chat;
        in.chat = chat_->card();
        in.chat_spot = {s.column, s.row, s.width, s.height};
    }
    if (bar_shows()) {
        in.field = ask_bar_;
        in.field_height = bar_height();
    }
    const edit::EditFrame::Placement p = edit_->lay_out(in);
    for (std::size_t i = 0; i < cards_.size() && i < p.card_rects.size(); ++i) {
        // Every gesture lays the cards out again: a card that only moves
        // keeps its drawing, so only what changed is painted.
        const QSizeF before = cards_[i]->pebble()->size();
        cards_[i]->pebble()->set_frame(p.card_rects[i]);
        if (cards_[i]->pebble()->size() != before || cards_[i]->pebble()->isHidden()) {
            cards_[i]->place();
        }
        cards_[i]->pebble()->show();
    }
    if (in.chat != nullptr && p.chat_rect) {
        chat_->card()->set_frame(*p.chat_rect);
        chat_->layout();
    }
    if (in.field != nullptr) {
        ask_bar_->setVisible(p.field_rect.has_value());
        if (p.field_rect) {
            ask_bar_->set_frame(*p.field_rect);
            design::views::place(bar_field_, {8, 8},
                                 {p.field_rect->width() - 16, p.field_rect->height() - 16});
        }
    }
    return {p.width, p.height};
}

void Shell::update_edit(edit::EditData data) {
    if (!edit_) {
        return;
    }
    edit_->update(std::move(data));
    layout();
}

void Shell::announce_edit() {
    if (edit_) {
        assistive::announce(card_layer_, edit::entered_text(*edit_words_, edit_->data()));
    }
}

double Shell::shiver() {
    if (!edit_ || design::motion::reduced()) {
        return 0;
    }
    std::vector<layout::Rect> tiles;
    for (const auto& card : cards_) {
        const QRectF f = card->pebble()->frame();
        tiles.push_back({f.x(), f.y(), f.width(), f.height()});
    }
    const double now = layer::now();
    const double start =
        std::max(static_cast<double>(tiles.size()) * opening::STEP + 0.4 + (opened_at_ - now), 0.0);
    const double w = content_.width;
    const std::vector<std::size_t> ranks = layout::ranks(tiles, w / 2, content_.height);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        // The card's marks shiver with it.
        const double delay = start + static_cast<double>(ranks[i]) * 0.02;
        edit::look::play_shiver_about(cards_[i]->pebble()->root(), 0.5, 0.5, delay);
        for (QWidget* mark : edit_->marks_over(cards_[i]->pebble()->frame())) {
            if (auto* view = dynamic_cast<design::views::View*>(mark)) {
                edit::look::play_shiver_about(view->root(), 0.5, 0.5, delay);
            }
        }
    }
    return start;
}

void Shell::take_keys_back() {
    QTimer::singleShot(KEYS_BACK_MS, panel_.get(), [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock() && edit_ && visible()) {
            panel_->activateWindow();
        }
    });
}

void Shell::nudge(bool lost_keys) {
    if (!edit_) {
        return;
    }
    const double now = layer::now();
    if (lost_keys) {
        const std::optional<double> handed = edit_->take_hand_off();
        if (handed && now - *handed < HAND_OFF) {
            take_keys_back();
            return;
        }
    }
    if (now - last_nudge_ < NUDGE_GAP) {
        return;
    }
    last_nudge_ = now;
    edit_->notice_time = now;
    edit_->refresh_bar();
    if (!design::motion::reduced() && visible()) {
        play_nudge(*panel_);
    }
    edit_->pulse_done();
    assistive::announce(card_layer_, edit_words_->still);
}

void Shell::end_edit() {
    const std::shared_ptr<edit::EditFrame> frame = std::exchange(edit_, nullptr);
    if (!frame) {
        return;
    }
    click_monitor_.reset();
    frame->end();
    mark_editing(false);
    show_talk();
    layout();
    // The keyboard goes back where it was, not to whatever control Qt
    // handed it to as the editor's went.
    if (QWidget* back = std::exchange(focus_before_edit_, nullptr);
        back != nullptr && back->isVisible() && back->isEnabled()) {
        back->setFocus(ring_before_edit_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
    } else if (QWidget* focused = panel_->focusWidget()) {
        focused->clearFocus();
    }
    if (!design::motion::reduced()) {
        for (const auto& card : cards_) {
            auto settle =
                design::spring::Spring::animation("transform.translation.y", 0.38, 0.6, -10, 0);
            settle->additive = true;
            card->pebble()->root().add_animation(settle, "edit-settle");
        }
    }
    assistive::announce(card_layer_, edit_words_->saved);
}

}  // namespace quenlo::ui::pocket
