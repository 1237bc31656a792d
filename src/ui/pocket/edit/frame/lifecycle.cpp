// The editor's run: made over the grid with its two containers, the
// backdrop, the lift mark and the bar; fed new data within the echo window;
// stepping back once per Escape; ended once.

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>

#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/bubble/bubble_view.hpp"
#include "ui/pocket/edit/bubble/words.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/frame/parts.hpp"
#include "ui/pocket/edit/grid/grid_pop.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"
#include "ui/pocket/edit/picker/words.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/window/announce.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using design::palette::Token;
using spot::EditSpot;
using spot::Kind;

}  // namespace

// Runs an editor from its first views to its end. make() builds a shared frame, and update() then
// passes new data to the model, which answers whether it is held, unchanged or to be shown.
// escape() undoes one layer per call and returns true only when nothing is left to step back from;
// it does not end the editor itself. end() runs its closing steps once, guarded by ended_, which
// relayout() and the echo timer check too, so late calls have no effect. Edits the model produces
// go out through hand_over().
EditWords edit_words_of(const i18n::Tr& tr) {
    const auto get = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    EditWords w;
    w.name = tr.name;
    w.entered = get("core.pocket.edit.entered");
    w.saved = get("core.pocket.edit.saved");
    w.still = get("core.pocket.edit.still");
    w.done = get("core.pocket.edit.done");
    w.keys_title = get("core.pocket.keys.title");
    w.bar = bar::bar_words_of(tr);
    w.grid = grid::grid_words_of(tr);
    // Shared and const, so that each bubble built later is handed these same words instead of a
    // fresh set.
    w.bubble = std::make_shared<const bubble::BubbleWords>(bubble::bubble_words_of(tr));
    w.picker = std::make_shared<const picker::PickerWords>(picker::picker_words_of(tr));
    w.texts = edit_texts_of(tr);
    // Every key the editor answers, as this desktop writes them.
    constexpr std::array<std::string_view, 10> lines{
        "arrows", "return", "space", "grow", "delete", "undo", "tab", "rename", "escape", "help"};
    for (const std::string_view line : lines) {
        // Each name gives two keys that differ only in "key" and "keys": "undo" reads
        // core.pocket.edit.key.undo, then core.pocket.edit.keys.undo. A new name in the list needs
        // both texts.
        w.key_lines.push_back({get(std::string("core.pocket.edit.key.") + std::string(line)),
                               get(std::string("core.pocket.edit.keys.") + std::string(line))});
    }
    return w;
}

std::string entered_text(const EditWords& words, const EditData& data) {
    // An active index past the end, as with an empty list of names, fills the place with an empty
    // name instead of reading out of range.
    const std::string pocket = data.active < data.names.size() ? data.names[data.active] : "";
    const std::array places{i18n::Place{"pocket", pocket}};
    return i18n::fill_places(words.entered, words.name, places);
}

std::vector<QWidget*> Marks::views() const {
    // Only the tag is tested: the list holds three views, or four with a tag.
    std::vector<QWidget*> out{card, remove, resize};
    if (tag != nullptr) {
        out.push_back(tag);
    }
    return out;
}

std::shared_ptr<EditFrame> EditFrame::make(QWidget* card_layer, EditData data,
                                           EditHandlers handlers,
                                           std::shared_ptr<const EditWords> words, Hooks hooks) {
    std::shared_ptr<EditFrame> frame(new EditFrame(card_layer, std::move(data), std::move(handlers),
                                                   std::move(words), std::move(hooks)));
    // Building waits until the shared pointer owns the frame, because make_bar() takes weak
    // handles from me() and these need an owner.
    frame->build();
    return frame;
}

// The model's pointer aims at the texts inside the words but shares ownership of the whole set, so
// the texts live as long as the model holds it.
EditFrame::EditFrame(QWidget* card_layer, EditData data, EditHandlers handlers,
                     std::shared_ptr<const EditWords> words, Hooks hooks)
    : card_layer_(card_layer),
      model_(std::move(data), std::shared_ptr<const EditTexts>(words, &words->texts)),
      handlers_(std::move(handlers)),
      words_(std::move(words)),
      hooks_(std::move(hooks)),
      created_(layer::now()) {}

void EditFrame::build() {
    under_ = EditSpot::make(card_layer_, {Kind::Plain, false, false});
    over_ = EditSpot::make(card_layer_, {Kind::Plain, false, false});
    over_->set_label(words_->texts.label);
    over_->setAccessibleName(QString::fromStdString(words_->texts.label));
    // One view goes below the layer's other children and one above them, so the cards lie between
    // the backdrop and the bar.
    under_->lower();
    over_->raise();
    under_->show();
    over_->show();
    backdrop_ =
        design::views::pebble_view::Pebble::make(under_, {0, 0, 10, 10}, 1, 2, Token::Surface, 4);
    backdrop_->show();
    lift_ = EditSpot::make(under_, {Kind::Hollow, false, false});
    lift_->hide();
    make_bar();
}

EditFrame::~EditFrame() {
    if (dwell_timer_) {
        dwell_timer_->stop();
        dwell_timer_->deleteLater();
    }
    if (echo_timer_) {
        echo_timer_->stop();
        echo_timer_->deleteLater();
    }
    if (follow_timer_) {
        follow_timer_->stop();
        follow_timer_->deleteLater();
    }
    // The cards stay with the pocket: their pictures go with the editor.
    let_pictures_go();
    // The popover, the help card and the bar were built on over_, so they are let go before it is
    // retired.
    open_.reset();
    help_.reset();
    bar_.reset();
    // A mark's own press may be running this very end.
    for (QWidget* view : {static_cast<QWidget*>(under_), static_cast<QWidget*>(over_)}) {
        if (view != nullptr) {
            layer::LayerHost::retire(view);
        }
    }
}

double EditFrame::now() const {
    return layer::now();
}

void EditFrame::relayout() {
    if (hooks_.relayout && !ended_) {
        // The call runs on a copy, so the function stays alive even if the callback replaces or
        // clears the hooks.
        const auto relayout = hooks_.relayout;
        relayout();
    }
}

void EditFrame::say(const std::string& text) {
    if (text.empty()) {
        return;
    }
    spoken_.push_back(text);
    if (over_ != nullptr) {
        assistive::announce(over_, text);
    }
}

void EditFrame::update(EditData data) {
    const Echo echo = model_.update(data, now());
    if (echo == Echo::Held) {
        // Kept, not lost: taken once the window closes unless newer data comes.
        wait_echo();
        return;
    }
    if (echo == Echo::Same) {
        return;
    }
    follow_switches();
    // During a gesture the preview shows what the hand is doing, so new data must not wipe it.
    if (!hands_.gesture()) {
        preview_.reset();
    }
    const mp::Profile& shown = profile_of(model_.data());
    // A bubble whose card is no longer there loses its wish. Only pop_ is cleared here: the view
    // itself is closed by the next make_pop(), which finds nothing wanted.
    if (pop_ && pop_->kind == popover::PopKind::Bubble && !bubble_stays(pop_->slot, shown)) {
        pop_.reset();
        page_ = 0;
    }
    refresh_bar();
}

void EditFrame::follow_switches() {
    // A copy of the list, since the loop below calls back into the model about its entries.
    const std::vector<std::string> owned = model_.switched_on();
    // Only what editing switched on now is followed: a module added again
    // starts afresh.
    std::erase_if(seen_on_,
                  [&](const std::string& m) { return std::ranges::find(owned, m) == owned.end(); });
    for (const std::string& module : owned) {
        const auto& available = model_.data().catalogue.available;
        const auto entry = std::ranges::find_if(
            available, [&](const mp::Available& a) { return a.module == module; });
        if (entry == available.end()) {
            continue;
        }
        if (entry->on) {
            // Off counts as the user's doing only after the module was seen on. For data that
            // reads off, on, off, the first off is passed over, as the switch may not have arrived
            // yet, and the last one is reported.
            seen_on_.push_back(module);
        } else if (std::ranges::find(seen_on_, module) != seen_on_.end()) {
            // The user switched it off since: whatever they do with it now
            // is theirs, and no undo switches it off for them.
            model_.switched_by_user(module);
        }
    }
}

void EditFrame::wait_echo() {
    if (echo_timer_) {
        return;
    }
    const auto sent = model_.sent_at();
    // Seconds until the echo window closes, or 0 when no send is open.
    const double left = sent ? *sent + ECHO_SECONDS - now() : 0.0;
    auto* timer = new QTimer(over_);
    timer->setSingleShot(true);
    echo_timer_ = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [weak = me(), timer] {
        timer->deleteLater();
        const auto self = weak.lock();
        if (!self || self->ended_) {
            return;
        }
        if (self->model_.settle(self->now())) {
            if (!self->hands_.gesture()) {
                self->preview_.reset();
            }
            self->refresh_bar();
            self->relayout();
        } else if (self->model_.sent_at()) {
            // Another send reopened the window: wait for it to close too.
            self->wait_echo();
        }
    });
    // The extra 20 ms make the timer fire after the window has closed, not on its edge. With 0.25
    // seconds left it runs 270 ms; a window already past gives 20 ms, never a negative time.
    timer->start(static_cast<int>(std::max(left, 0.0) * 1000) + 20);
}

bool EditFrame::escape() {
    Escaping now_is;
    // Both must hold: the box on screen and a rename known to the model.
    now_is.renaming = rename_box_ != nullptr && model_.renaming().has_value();
    now_is.gesture = hands_.gesture().has_value();
    now_is.popover = pop_.has_value();
    now_is.holding = model_.held().has_value();
    switch (escape_step(now_is)) {
        case EscapeStep::EndRename:
            end_rename(std::nullopt);
            return false;
        case EscapeStep::CancelGesture:
            cancel_gesture();
            return false;
        case EscapeStep::ClosePopover:
            set_pop(std::nullopt);
            return false;
        case EscapeStep::Finish:
            return true;
        case EscapeStep::PutBack:
            break;
    }
    // Read before put_back(), after which the card may no longer be held; the focus and the spoken
    // words below still need its slot.
    const std::size_t slot = *model_.held();
    const Act back = model_.put_back(now());
    if (back.done()) {
        preview_ = Preview{profile_of(model_.data()).slots, profile_of(model_.data()).grid};
        hand_over(back.out);
    }
    refresh_bar();
    relayout();
    focus_on(gesture::Focus::card(slot));
    const Said s = said(model_.data(), slot, words_->texts);
    say(fill(words_->texts, words_->texts.put_back, {{"card", s.title}}));
    return false;
}

void EditFrame::end() {
    if (ended_) {
        return;
    }
    // An unfinished gesture is dropped, but a name being typed is kept. Both come before ended_ is
    // set, because relayout() and refresh_bar() do nothing after it.
    cancel_gesture();
    keep_rename();
    ended_ = true;
    // The model may have one last edit to send on leaving; it goes straight to the handler.
    if (const auto trim = model_.on_end(); trim && handlers_.edit) {
        handlers_.edit(*trim);
    }
    close_open();
    pop_.reset();
    for (EditSpot* view : {under_, over_}) {
        if (view != nullptr) {
            view->hide();
        }
    }
    if (handlers_.done) {
        // Copied before the call, as in relayout(), since the receiver may drop its handlers while
        // it runs.
        const auto done = handlers_.done;
        done();
    }
    if (hooks_.ended) {
        const auto ended = hooks_.ended;
        ended();
    }
}

void EditFrame::reset() {
    const Act act = model_.reset(now());
    if (act.done()) {
        hand_over(act.out);
    }
}

void EditFrame::undo() {
    const Act act = model_.undo(hands_.gesture().has_value(), now());
    if (act.done()) {
        // Busy leaves the bar as it is; any other refusal redraws it from the model's state.
        hand_over(act.out);
    } else if (act.refused != Refused::Busy) {
        refresh_bar();
    }
}

std::optional<double> EditFrame::take_hand_off() {
    // Reading empties it, so a second call gets nothing until a new value is set.
    return std::exchange(hand_off, std::nullopt);
}

QWidget* EditFrame::root() const {
    return over_;
}

}  // namespace quenlo::ui::pocket::edit
