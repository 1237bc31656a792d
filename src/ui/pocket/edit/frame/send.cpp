// Every change the editor makes goes through `send_with`: applied to the
// local copy at once so the editor shows it, recorded for undo when asked,
// and handed to the app core through the hooks, which only post signals.

#include <QWidget>

#include "ui/pocket/edit/bubble/bubble_view.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/frame/parts.hpp"
#include "ui/pocket/edit/grid/grid_pop.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

void EditFrame::hand_over(const Outgoing& out) {
    // The hooks only post; the bar and the layout read the editor again.
    for (const PocketEdit& e : out.edits) {
        if (handlers_.edit) {
            handlers_.edit(e);
        }
    }
    for (const auto& [module, input] : out.inputs) {
        if (handlers_.input) {
            handlers_.input(module, input);
        }
    }
    notice_time.reset();
    refresh_bar();
    relayout();
}

bool EditFrame::send_with(const PocketEdit& edit, bool record) {
    const Act act = model_.send_with(edit, record, now());
    if (!act.done()) {
        return false;
    }
    hand_over(act.out);
    return true;
}

bool EditFrame::send_held(const PocketEdit& edit, bool record) {
    const Act act = model_.send_with(edit, record, now());
    if (!act.done()) {
        return false;
    }
    // What was just sent stays on screen until the core's data arrives.
    const mp::Profile& shown = profile_of(model_.data());
    preview_ = Preview{shown.slots, shown.grid};
    hand_over(act.out);
    return true;
}

void EditFrame::new_pocket() {
    if (model_.too_soon(now())) {
        return;
    }
    set_pop(std::nullopt);
    std::optional<std::size_t> rename;
    const Act act = model_.new_pocket(now(), rename);
    if (!act.done()) {
        return;
    }
    hand_over(act.out);
    // Only the pocket this press made is renamed, never another.
    if (rename) {
        start_rename(*rename);
    }
}

void EditFrame::plus_pressed(cells::Target target) {
    if (model_.too_soon(now())) {
        return;
    }
    if (pop_ && pop_->kind == popover::PopKind::Picker &&
        from_popover(pop_->target).same_place(target)) {
        set_pop(std::nullopt);
        return;
    }
    QWidget* focused =
        over_ != nullptr && over_->window() != nullptr ? over_->window()->focusWidget() : nullptr;
    picker_by_keys_ = focused != nullptr && focused == view_of(gesture::Focus::spot(target));
    set_pop(popover::Wanted::picker(to_popover(target)));
}

popover::Target to_popover(const cells::Target& t) {
    return {static_cast<popover::Target::Kind>(t.kind), t.first, t.second};
}

cells::Target from_popover(const popover::Target& t) {
    return {static_cast<cells::Kind>(t.kind), t.first, t.second};
}

}  // namespace quenlo::ui::pocket::edit
