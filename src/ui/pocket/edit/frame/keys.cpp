// The keyboard in the editor: the key table decides what a key asks for,
// and each act on the grid is carried out here and spoken. Ctrl plays the
// part of Command: Ctrl+Z undoes; every other key with Ctrl is the window's.

#include <QKeyEvent>
#include <QWidget>

#include "ui/design/views/button.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/focus_after.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/frame/parts.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using gesture::Focus;
using gesture::Intent;
namespace acts = gesture::acts;

// Qt does not count a widget as its own ancestor, hence the separate comparison. A null on either
// side gives false.
bool inside(const QWidget* view, const QWidget* outer) {
    return view != nullptr && outer != nullptr && (view == outer || outer->isAncestorOf(view));
}

// Joins several lambdas into one visitor, so that `std::visit` picks the lambda by the type of the
// act. An act type that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace

// Whether the keyboard is in the bar, the key help or an open popover rather than on the grid. It
// asks the editor's own window for its focus widget, which Qt remembers even while another window
// is active.
bool EditFrame::focus_aside() const {
    const QWidget* focused =
        over_ != nullptr && over_->window() != nullptr ? over_->window()->focusWidget() : nullptr;
    if (focused == nullptr) {
        return false;
    }
    if (bar_ && inside(focused, bar_->root())) {
        return true;
    }
    if (help_ && inside(focused, help_->card())) {
        return true;
    }
    return open_ && inside(focused, open_->root());
}

bool EditFrame::key(QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    const keys::Mods mods{(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0,
                          (m & Qt::AltModifier) != 0, (m & Qt::MetaModifier) != 0};
    keys::Context at;
    at.renaming = rename_box_ != nullptr;
    at.picker_open = pop_ && pop_->kind == popover::PopKind::Picker;
    at.focus_aside = focus_aside();
    if (const QWidget* window = over_ != nullptr ? over_->window() : nullptr;
        at.focus_aside && window != nullptr && bar_) {
        at.in_bar = inside(window->focusWidget(), bar_->root());
    }
    // The table sees only the key, the modifiers and the context gathered above, so anything that
    // should change a key's meaning has to be put into that context first.
    const keys::Command c = keys::command_of(static_cast<std::uint32_t>(event.key()), mods, at);
    // Commands that carry no direction get Left merely as a filler, for example Lift and TakeOut.
    const auto dir = c.dir.value_or(keys::Dir::Left);
    switch (c.does) {
        case keys::Does::NotTaken:
            return false;
        case keys::Does::Rename:
            start_rename(current_of(model_.data()));
            return true;
        case keys::Does::ToBar:
            if (bar_) {
                // With no pocket pills to land on, the Done button takes the keyboard instead.
                QWidget* first = bar_->pills().empty() ? static_cast<QWidget*>(bar_->done())
                                                       : bar_->pills().front();
                first->setFocus(Qt::TabFocusReason);
            }
            return true;
        case keys::Does::ToGrid:
            focus_grid();
            return true;
        case keys::Does::Lift:
            // A held key lifts or puts down once, not on every repeat.
            return event.isAutoRepeat() || press_key(Intent::Lift, dir);
        // A repeat counts as taken but does nothing. Without this a held key would go on from the
        // emptied cell to whatever the keyboard rests on next.
        case keys::Does::TakeOut:
            return event.isAutoRepeat() || press_key(Intent::TakeOut, dir);
        case keys::Does::Step:
            return press_key(Intent::Step, dir);
        case keys::Does::Grow:
            return press_key(Intent::Grow, dir);
        case keys::Does::Undo: {
            // From the grid, the keyboard follows what the undo put back.
            const bool in_grid = !at.focus_aside;
            // A copy, not a reference: the undo changes the model's data, and the comparison
            // afterwards needs the profile as it was. Where the keyboard was is likewise settled
            // before the undo.
            const mp::Profile before = profile_of(model_.data());
            undo();
            if (in_grid) {
                follow_restore(before);
            }
            return true;
        }
        case keys::Does::PickerReturn:
        case keys::Does::PickerStep: {
            auto* picker =
                open_ ? std::get_if<std::shared_ptr<picker::PickerView>>(&open_->view) : nullptr;
            // Without a picker in the open popover the key is reported as not taken.
            if (picker == nullptr || !*picker) {
                return false;
            }
            using K = design::views::text_box::Key;
            const K k = c.does == keys::Does::PickerReturn ? K::Return
                        : dir == keys::Dir::Left           ? K::Left
                        : dir == keys::Dir::Right          ? K::Right
                        : dir == keys::Dir::Up             ? K::Up
                                                           : K::Down;
            // The picker may close, and go, inside its own key.
            const std::shared_ptr<picker::PickerView> keep = *picker;
            return keep->key(k);
        }
    }
    return false;
}

// What the keyboard is really on, told as a grid place: the card marks are searched first, then
// the placeholders, then the "+" places. When the focused widget is none of these, or nothing is
// focused, the remembered focus answers instead, so a key still acts from the last known place.
std::optional<Focus> EditFrame::responder_focus() const {
    const QWidget* focused =
        over_ != nullptr && over_->window() != nullptr ? over_->window()->focusWidget() : nullptr;
    if (focused != nullptr) {
        for (const Marks& m : marks_) {
            if (m.card == focused) {
                return Focus::card(m.index);
            }
        }
        for (const auto& [slot, view] : ghosts_) {
            if (view == focused) {
                return Focus::card(slot);
            }
        }
        for (const auto& [target, view] : plus_) {
            if (view == focused) {
                return Focus::spot(target);
            }
        }
    }
    return focus_;
}

// `gesture::act` only decides, from the focus, the held card, the profile and the free places; the
// visitor below does the work and speaks it. False comes back only when there was nothing to do,
// which leaves the key untaken.
bool EditFrame::press_key(Intent intent, keys::Dir dir) {
    const EditData& data = model_.data();
    // Copied, so it keeps showing the profile from before the act while the model changes below.
    // What must reflect the result is read from the model again.
    const mp::Profile shown = profile_of(data);
    const std::size_t current = current_of(data);
    std::vector<cells::Target> targets;
    for (const auto& [target, rect] : spots_) {
        targets.push_back(target);
    }
    const gesture::Act act =
        gesture::act(intent, dir, responder_focus(), model_.held(), shown, shown.grid, targets);
    const EditTexts& t = words_->texts;
    // Reads the model when called, not when defined, so words asked for after an edit describe the
    // card as it then is.
    const auto card_words = [&](std::size_t slot) { return said(model_.data(), slot, t); };
    return std::visit(
        Overloaded{
            [&](const acts::FocusOn& a) {
                focus_on(a.focus);
                return true;
            },
            [&](const acts::Lift& a) {
                set_pop(std::nullopt);
                model_.lift(a.slot);
                refresh_bar();
                relayout();
                focus_on(Focus::card(a.slot));
                say(fill(t, t.taken, {{"card", card_words(a.slot).title}}));
                return true;
            },
            [&](const acts::Move& a) {
                // A move keeps the card's size. A slot beyond the profile's list falls back to one
                // by one rather than reading past the end.
                const mp::Size size =
                    a.slot < shown.slots.size() ? shown.slots[a.slot].size : mp::Size{1, 1};
                // Sent without an undo record, since each arrow press moves a lifted card by a
                // separate edit.
                send_held(PocketEdit::Place{current, a.slot, a.at, size}, false);
                focus_on(Focus::card(a.slot));
                const Said s = card_words(a.slot);
                say(s.title + ", " + place_of(t, a.at.column, a.at.row));
                return true;
            },
            [&](const acts::PutDown& a) {
                model_.put_down();
                refresh_bar();
                relayout();
                focus_on(Focus::card(a.slot));
                const Said s = card_words(a.slot);
                say(fill(t, t.put_down, {{"card", s.title}, {"place", s.place}}));
                return true;
            },
            [&](const acts::Resize& a) {
                // Recorded for undo only when no card is held, as steps made while holding one are
                // not recorded singly. The result tells whether the size changed, which decides
                // between naming the new size and saying there is no room.
                const bool sent = send_held(
                    PocketEdit::Size{current, a.slot, a.size, room_of(data)}, !model_.held());
                focus_on(Focus::card(a.slot));
                if (sent) {
                    const mp::Profile& now_shown = profile_of(model_.data());
                    say(card_words(a.slot).title + ", " +
                        size_name(t, a.size.columns, a.size.rows, now_shown.grid.columns));
                } else {
                    say(t.no_room);
                }
                return true;
            },
            [&](const acts::TakeOut& a) {
                if (model_.too_soon(now())) {
                    // Not silently: the last change is still on its way.
                    model_.drop_hold();
                    say(t.not_yet);
                    return true;
                }
                set_pop(std::nullopt);
                take_out(a.slot);
                return true;
            },
            [&](const acts::Blocked&) {
                // Still taken, so a blocked key is answered aloud and does not travel on to the
                // window.
                say(t.blocked);
                return true;
            },
            [](const acts::Nothing&) { return false; },
        },
        act);
}

// Finds the widget that stands for a focus, or null when none is there. For a slot, a hidden card
// mark is passed over: if the mark of slot 2 is hidden and a placeholder for slot 2 exists, the
// placeholder is returned. A focus without a target must hold a slot, as it is dereferenced
// unchecked.
QWidget* EditFrame::view_of(const Focus& focus) const {
    if (const cells::Target* target = focus.target()) {
        for (const auto& [t, view] : plus_) {
            if (t.same_place(*target)) {
                return view;
            }
        }
        return nullptr;
    }
    const std::size_t slot = *focus.slot();
    for (const Marks& m : marks_) {
        if (m.index == slot && !m.card->isHidden()) {
            return m.card;
        }
    }
    for (const auto& [s, view] : ghosts_) {
        if (s == slot) {
            return view;
        }
    }
    return nullptr;
}

// The cell to rest on is worked out before the model changes, because afterwards the slot no
// longer tells where the card was. The remembered focus is dropped too, as its slot number may
// then stand for another card.
void EditFrame::take_out(std::size_t slot) {
    // The card's mark goes with it: the keyboard rests on the cell it left.
    const std::optional<Focus> emptied = focus_after::taken_out(profile_of(model_.data()), slot);
    focus_.reset();
    const Act out = model_.take_out(slot, now());
    if (out.done()) {
        hand_over(out.out);
    }
    if (emptied) {
        rest_on(*emptied);
    }
}

// Does nothing when the restore ended on another pocket: slots and cells of two different profiles
// cannot be compared. The keyboard also stays put when nothing came back to rest on.
void EditFrame::follow_restore(const mp::Profile& before) {
    const mp::Profile& after = profile_of(model_.data());
    if (after.id != before.id) {
        return;
    }
    if (const std::optional<Focus> back = focus_after::restored(before, after)) {
        rest_on(*back);
    }
}

// Focuses at once if the last layout has the place, otherwise leaves it waiting for
// `take_waiting_focus`.
void EditFrame::rest_on(const Focus& focus) {
    if (has_focus(focus)) {
        focus_on(focus);
        return;
    }
    // Its mark comes with the core's echo, which lays the editor out again.
    focus_ = focus;
    // Both are set: the remembered focus lets keys pressed meanwhile start from the right place,
    // and the waiting one makes a later layout move the real keyboard focus there.
    waiting_focus_ = focus;
}

void EditFrame::take_waiting_focus() {
    // Unless the keyboard went on to the bar or a popover meanwhile.
    if (waiting_focus_ && has_focus(*waiting_focus_) && !focus_aside()) {
        // Copied out first, because `focus_on` clears the waiting focus at its start and a
        // reference into it would then refer to nothing.
        const Focus focus = *waiting_focus_;
        focus_on(focus);
    }
}

// Any explicit focus cancels one still waiting, so a late layout cannot pull the keyboard back.
// The place is remembered even when no widget shows it yet.
void EditFrame::focus_on(const Focus& focus) {
    waiting_focus_.reset();
    focus_ = focus;
    if (QWidget* view = view_of(focus);
        view != nullptr && over_ != nullptr && over_->window() != nullptr) {
        view->setFocus(Qt::OtherFocusReason);
    }
}

// Despite the name this does not ask where the keyboard is: it tells whether the last layout laid
// a card or free place for this focus. With frames for slots 0 and 1, a focus on slot 2 gives
// false.
bool EditFrame::has_focus(const Focus& focus) const {
    if (const cells::Target* target = focus.target()) {
        for (const auto& [t, rect] : spots_) {
            if (t.same_place(*target)) {
                return true;
            }
        }
        return false;
    }
    for (const auto& [slot, rect] : card_frames_) {
        if (slot == *focus.slot()) {
            return true;
        }
    }
    return false;
}

// An open picker gets the keyboard before the grid does. Otherwise it returns to the remembered
// place if that is still laid out, and failing that a step to the right lets the gesture rules
// choose where to begin.
void EditFrame::focus_grid() {
    if (open_) {
        if (auto* picker = std::get_if<std::shared_ptr<picker::PickerView>>(&open_->view);
            picker != nullptr && *picker) {
            (*picker)->focus();
            return;
        }
    }
    if (focus_ && has_focus(*focus_)) {
        focus_on(*focus_);
        return;
    }
    (void)press_key(Intent::Step, keys::Dir::Right);
}

}  // namespace quenlo::ui::pocket::edit
