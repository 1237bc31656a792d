// The pocket's keys: "?" shows or hides the key help, Tab goes to the ask
// field (while editing, to the editor's bar), the arrows move the focus
// between the cards' switches along the grid; Space and Return press the
// focused card through its switch. Escape reaches the app core first, which
// asks `escape` what to close.

#include <QKeyEvent>
#include <algorithm>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/solve.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/hosting.hpp"
#include "ui/pocket/panel/panel_view.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {

namespace {

using module::pocket::solve::Direction;

std::uint8_t saturated(std::uint32_t n) {
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(n, 255));
}

}  // namespace

bool Shell::key(QKeyEvent& event) {
    if (edit_) {
        // The editor has the keys, and "?" shows its own.
        if (event.text() == QStringLiteral("?")) {
            edit_->set_pop(edit::popover::toggled(edit_->pop(), edit::popover::Wanted::keys()));
            return true;
        }
        return edit_->key(event);
    }
    if (event.text() == QStringLiteral("?")) {
        show_help(help_ == nullptr);
        return true;
    }
    if (open_panel()) {
        return false;  // the panel's controls have the keyboard
    }
    switch (event.key()) {
        case Qt::Key_Left:
            step(static_cast<std::uint8_t>(Direction::Left));
            return true;
        case Qt::Key_Right:
            step(static_cast<std::uint8_t>(Direction::Right));
            return true;
        case Qt::Key_Up:
            step(static_cast<std::uint8_t>(Direction::Up));
            return true;
        case Qt::Key_Down:
            step(static_cast<std::uint8_t>(Direction::Down));
            return true;
        default:
            return false;
    }
}

bool Shell::tab() {
    // While editing, the editor's own Tab has been asked already; the rest
    // moves along the bar and the popovers, never to the ask field.
    if (edit_ || open_panel() || !asking()) {
        return false;
    }
    // The ask field is built beside the shell; whichever shows takes the focus.
    QWidget* field = ask_field();
    if (field == nullptr || !field->isVisible()) {
        return false;
    }
    field->setFocus(Qt::TabFocusReason);
    return true;
}

bool Shell::tab_kept(bool next) {
    std::vector<const QWidget*> areas;
    if (edit_) {
        areas = {edit_->root(), edit_->under()};
    } else if (hosting_->opened) {
        areas = {hosting_->opened->panel->pebble()};
    } else {
        return false;
    }
    const auto kept = [&](const QWidget* w) {
        return std::ranges::any_of(
            areas, [w](const QWidget* area) { return area != nullptr && area->isAncestorOf(w); });
    };
    const auto takes_tab = [&](const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled() &&
               w->window() == panel_.get() && kept(w);
    };
    // Along Qt's focus chain from the focused control, the others passed by.
    QWidget* const from = panel_->focusWidget() != nullptr ? panel_->focusWidget() : panel_.get();
    QWidget* at = from;
    do {
        at = next ? at->nextInFocusChain() : at->previousInFocusChain();
        if (at != nullptr && takes_tab(at)) {
            at->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (at != nullptr && at != from);
    return true;  // nothing else takes the keyboard meanwhile
}

QWidget* Shell::switch_of(std::size_t card) const {
    if (card >= cards_.size()) {
        return nullptr;
    }
    QWidget* pebble = cards_[card]->pebble();
    if (pebble->isHidden()) {
        return nullptr;
    }
    return cards_[card]->press_surface();
}

std::optional<std::size_t> Shell::focused_card() const {
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const QWidget* s = switch_of(i);
        if (s != nullptr && s->hasFocus()) {
            return i;
        }
    }
    return std::nullopt;
}

void Shell::step(std::uint8_t direction) {
    const std::optional<std::size_t> from = focused_card();
    if (!from) {
        focus_card(0);
        return;
    }
    const std::vector<layout::Spot> spots =
        spots_.size() == cards_.size() ? spots_ : layout::flow(cards_.size());
    std::vector<module::pocket::place::Span> spans;
    for (const layout::Spot& s : spots) {
        spans.push_back(
            {saturated(s.column), saturated(s.row), saturated(s.columns), saturated(s.rows)});
    }
    // A card without a switch is stepped over.
    std::size_t at = *from;
    for (std::size_t tries = 0; tries < cards_.size(); ++tries) {
        const auto next =
            module::pocket::solve::step_spans(spans, at, static_cast<Direction>(direction));
        if (!next || *next == at) {
            return;
        }
        at = *next;
        if (QWidget* s = switch_of(at)) {
            s->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool Shell::escape() {
    if (edit_) {
        if (edit_->escape()) {
            end_edit();
        }
        return true;
    }
    if (help_) {
        show_help(false);
        return true;
    }
    return close_panel();
}

bool Shell::focus_edit() {
    if (!edit_) {
        return false;
    }
    if (visible()) {
        panel_->activateWindow();
    }
    edit_->focus_grid();
    return true;
}

void Shell::focus_card(std::size_t index) {
    if (focus_edit() || focus_panel()) {
        return;
    }
    QWidget* target = switch_of(index);
    for (std::size_t i = 0; target == nullptr && i < cards_.size(); ++i) {
        target = switch_of(i);
    }
    if (auto* control = dynamic_cast<design::views::focusable::Focusable*>(target)) {
        // The pocket may only now be coming up: the focus must outlast its
        // window's activation.
        control->take_keyboard();
    } else if (target != nullptr) {
        target->setFocus(Qt::TabFocusReason);
    }
}

void Shell::focus_ask() {
    if (focus_edit() || focus_panel() || !asking()) {
        return;
    }
    if (QWidget* field = ask_field(); field != nullptr && field->isVisible()) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

void Shell::start_afresh() {
    // Ctrl+N starts a new conversation in the chat card: with the chat card
    // showing, nothing else open, and something to start afresh from.
    if (!chat_shows() || open_panel() || help_ || edit_) {
        return;
    }
    const module::talk::Conversation& talk = *conversation_;
    const bool under_way = !talk.turns.empty() || talk.waiting_a != 0 || talk.confirm.has_value();
    if (!talk.fresh || !under_way || !handlers_.talk_press) {
        return;
    }
    handlers_.talk_press(*talk.fresh);
    focus_ask();
}

}  // namespace quenlo::ui::pocket
