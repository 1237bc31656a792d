/*
 * Holds the editor's state and turns each user action into an Act: either the edits and module
 * inputs to send out, or the reason for a refusal. Actions that change the pocket go through
 * send_with, which tries the edit on a copy and, if it applies, updates data_ at once without
 * waiting for an answer. Data from outside comes in through update, which may turn it away. The
 * session keeps the undo steps, each a state paired with the room grown by then, and lifting,
 * putting down and putting back a card work on that same history.
 */
#include "ui/pocket/edit/model.hpp"

#include <algorithm>
#include <variant>

#include "module/pocket/place.hpp"
#include "module/pocket/solve.hpp"
#include "ui/pocket/edit/data.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

namespace mp = module::pocket;
using E = PocketEdit;

template <class... T>
bool is_one_of(const PocketEdit& edit) {
    return (std::holds_alternative<T>(edit.what) || ...);
}

std::uint8_t saturating(std::uint8_t a, unsigned b) {
    // Added as unsigned and capped, so 250 + 10 gives 255 instead of wrapping round to 4.
    return static_cast<std::uint8_t>(std::min(255U, unsigned{a} + b));
}

std::optional<std::size_t> index_of(const mp::Pocket& pocket, std::string_view id) {
    for (std::size_t i = 0; i < pocket.profiles.size(); ++i) {
        if (pocket.profiles[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

bool owns_card(const mp::Pocket& pocket, std::string_view module) {
    // Looks through every profile and not just the current one, since a module is still in use if
    // a card of it lies in any pocket.
    return std::ranges::any_of(pocket.profiles, [module](const mp::Profile& p) {
        return std::ranges::any_of(
            p.slots, [module](const mp::Slot& s) { return s.card.module() == module; });
    });
}

Act refused(Refused why) {
    return Act{{}, why};
}

}  // namespace

bool bubble_stays(std::size_t index, const mp::Profile& profile) {
    if (index < profile.slots.size()) {
        return true;
    }
    // ASK_FIELD stands for the ask field in place of a slot, so its bubble lives as long as the
    // profile has that field and is no chat.
    return index == ASK_FIELD && profile.ask_field && !profile.chat();
}

Said said(const EditData& data, std::size_t slot, const EditTexts& texts) {
    const auto& slots = profile_of(data).slots;
    if (slot >= slots.size()) {
        return {};
    }
    const auto& s = slots[slot];
    return {title_of(data, s.card.text, texts),
            s.at ? place_of(texts, s.at->column, s.at->row) : std::string()};
}

EscapeStep escape_step(Escaping now) {
    // One press undoes one thing, and the order of the tests decides which: with a popover open
    // and a card held, the first Escape closes the popover and the second puts the card back.
    if (now.renaming) {
        return EscapeStep::EndRename;
    }
    if (now.gesture) {
        return EscapeStep::CancelGesture;
    }
    if (now.popover) {
        return EscapeStep::ClosePopover;
    }
    return now.holding ? EscapeStep::PutBack : EscapeStep::Finish;
}

mp::Grid room_of(const EditData& data) {
    // A room with a zero side counts as not known, and the largest grid stands in for it.
    if (data.room.columns == 0 || data.room.rows == 0) {
        return {mp::MAX_COLUMNS, mp::MAX_ROWS};
    }
    return {data.room.columns, data.room.rows};
}

// session_ is built from data_, not from the parameter, which has been moved from by then; data_
// must therefore be declared before session_ in the class.
EditModel::EditModel(EditData data, std::shared_ptr<const EditTexts> texts)
    : data_(std::move(data)),
      texts_(std::move(texts)),
      session_(mp::session::Snapshot{data_.pocket.profiles, data_.pocket.active}) {}

mp::session::Snapshot EditModel::snapshot() const {
    return {data_.pocket.profiles, data_.pocket.active};
}

Echo EditModel::update(const EditData& incoming, double now) {
    const Echo echo = arrive(echo_, data_, incoming, now);
    if (echo != Echo::Taken) {
        return echo;
    }
    data_ = incoming;
    // The held card is known by its slot number, which may lie past the end of the new data.
    if (held_ && *held_ >= profile_of(data_).slots.size()) {
        held_.reset();
    }
    return echo;
}

bool EditModel::settle(double now) {
    auto late = due(echo_, now);
    // True when a late state was waiting and was taken, so that data_ has changed.
    return late && update(*late, now) == Echo::Taken;
}

void EditModel::grow(const PocketEdit& edit, const std::optional<mp::Profile>& was,
                     mp::Pocket& work, Outgoing& out) {
    // These edits change the grid or the profile as a whole, so the count of rows and columns
    // added by single cards no longer applies.
    if (is_one_of<E::Profile, E::AddProfile, E::Reset, E::Grid, E::GridMode, E::Template, E::Tidy>(
            edit)) {
        session_.grown = {};
        return;
    }
    const std::size_t current = current_of(data_);
    if (!is_one_of<E::Add, E::Put, E::Remove, E::Place, E::Size>(edit) || !was ||
        current >= work.profiles.size()) {
        return;
    }
    unsigned top = 0;
    if (const auto* put = std::get_if<E::Put>(&edit.what)) {
        // The edit does not tell how many of the new rows went in at the top, so the same put is
        // run again on the profile as it was.
        if (const auto again = mp::place::put(*was, put->card, put->at, put->grow, put->room)) {
            top = again->top;
        }
    }
    const mp::Profile& now = work.profiles[current];
    // Compared before subtracting, since an unsigned difference would wrap if the grid shrank. If
    // it went from 4 to 6 rows and the put reports 1 at the top, top gains 1 and bottom gains 1.
    const unsigned rows = now.grid.rows > was->grid.rows ? now.grid.rows - was->grid.rows : 0U;
    const unsigned columns =
        now.grid.columns > was->grid.columns ? now.grid.columns - was->grid.columns : 0U;
    mp::place::Grown& g = session_.grown;
    g.top = saturating(g.top, std::min(rows, top));
    g.bottom = saturating(g.bottom, rows - std::min(rows, top));
    g.right = saturating(g.right, columns);
    const E::Fold fold{current, g};
    // Folding a copy tells how much growth stays. The copy must be made before the fold is applied
    // to `work`, because `now` refers into it.
    mp::Profile folded = now;
    const mp::place::Grown stays = mp::place::fold(folded, g);
    if (PocketEdit(fold).apply(work)) {
        out.edits.emplace_back(fold);
    }
    g = stays;
}

void EditModel::note_switches(const PocketEdit& edit, const mp::Pocket& work, Outgoing& out) {
    const mp::CardId* card = nullptr;
    if (const auto* add = std::get_if<E::Add>(&edit.what)) {
        card = &add->card;
    } else if (const auto* put = std::get_if<E::Put>(&edit.what)) {
        card = &put->card;
    }
    if (card) {
        const std::string_view module = card->module();
        const auto& available = data_.catalogue.available;
        const auto entry = std::ranges::find_if(
            available, [module](const mp::Available& a) { return a.module == module; });
        // Remembers a module that was off when its card was added, once per module, so that a
        // later Restore can switch it off again.
        if (entry != available.end() && !entry->on &&
            std::ranges::find(switched_on_, module) == switched_on_.end()) {
            switched_on_.emplace_back(module);
        }
        return;
    }
    if (!std::holds_alternative<E::Restore>(edit.what)) {
        return;
    }
    std::vector<std::string> kept;
    for (std::string& module : switched_on_) {
        // Checked against `work`, the state after the Restore. A module that still has a card
        // stays remembered; one without is switched off and forgotten.
        if (owns_card(work, module)) {
            kept.push_back(std::move(module));
            continue;
        }
        for (const auto& [id, key] : data_.switches) {
            if (id == module) {
                out.inputs.emplace_back(id, module::Input{key, module::Toggle{false}});
                break;
            }
        }
    }
    switched_on_ = std::move(kept);
}

Act EditModel::send_with(const PocketEdit& edit, bool record, double now) {
    const mp::Pocket before = data_.pocket;
    mp::Pocket work = before;
    const std::size_t current = current_of(data_);
    const mp::Grid room = room_of(data_);
    Outgoing out;
    // With a preview in place the user sees the fitted layout, so the fit goes first and the edit
    // then works on that layout. If the edit fails, the fit is dropped along with the copy.
    if (data_.preview &&
        is_one_of<E::Grid, E::Template, E::Add, E::Put, E::Remove, E::Place, E::Size, E::Tidy>(
            edit)) {
        const E::Fit fit{current, room};
        if (PocketEdit(fit).apply(work)) {
            out.edits.emplace_back(fit);
        }
    }
    std::optional<mp::Profile> was;
    // Taken after the fit and before the edit, so grow() counts just what this edit added.
    if (current < work.profiles.size()) {
        was = work.profiles[current];
    }
    if (!edit.apply(work)) {
        return refused(Refused::NoChange);
    }
    // Records the state from before the fit, so one undo takes back both. It must come before
    // grow() changes session_.grown. A Restore is never recorded, or undo would add a step for
    // itself.
    if (record && !std::holds_alternative<E::Restore>(edit.what)) {
        session_.record({before.profiles, before.active});
    }
    out.edits.push_back(edit);
    grow(edit, was, work, out);
    note_switches(edit, work, out);
    data_.names = named(work.profiles, before.profiles, data_.names, texts_->new_name);
    // The active index is set before the preview is worked out below, because current_of() reads
    // data_.
    if (work.active != before.active) {
        data_.active = index_of(work, work.active).value_or(0);
    }
    data_.pocket = std::move(work);
    data_.preview.reset();
    if (!data_.pocket.profiles.empty()) {
        data_.preview =
            mp::solve::fit_to(data_.pocket.profiles[current_of(data_)], room.columns, room.rows);
    }
    echo_.sent_at = now;
    return Act{std::move(out), std::nullopt};
}

std::optional<PocketEdit> EditModel::on_end() const {
    if (data_.pocket.profiles.empty() || profile_of(data_).mode == mp::GridMode::Fixed) {
        return std::nullopt;
    }
    const PocketEdit trim = E::Trim{current_of(data_)};
    // Tried on a copy, so that a trim that would change nothing is not sent.
    mp::Pocket copy = data_.pocket;
    if (!trim.apply(copy)) {
        return std::nullopt;
    }
    return trim;
}

Act EditModel::undo(bool gesture, double now) {
    if (gesture) {
        return refused(Refused::Busy);
    }
    held_.reset();
    lifted_from_.reset();
    if (session_.steps.empty()) {
        return refused(Refused::NoChange);
    }
    // Moved out before pop_back destroys the step. The stored growth is put back first, and grow()
    // leaves it alone for a Restore.
    auto [step, grown] = std::move(session_.steps.back());
    session_.steps.pop_back();
    session_.grown = grown;
    return send_with(E::Restore{std::move(step.profiles), std::move(step.active)}, false, now);
}

Act EditModel::reset(double now) {
    auto start = session_.reset(snapshot());
    if (!start) {
        return refused(Refused::NoChange);
    }
    return send_with(E::Restore{std::move(start->profiles), std::move(start->active)}, false, now);
}

void EditModel::lift(std::size_t slot) {
    const auto state = snapshot();
    // The history may already end with this very state (an echo put an edit
    // back): the lift then adds no step and must take none away.
    lift_pushed_ = session_.steps.empty() || !(session_.steps.back().first == state);
    session_.record(state);
    lifted_from_ = state;
    held_ = slot;
}

bool EditModel::put_down() {
    if (!held_) {
        return false;
    }
    held_.reset();
    // The lift's step goes if the history still ends with the present state, meaning that nothing
    // changed while the card was held. Otherwise it stays and undo can return to it.
    if (lift_pushed_ && !session_.steps.empty() && session_.steps.back().first == snapshot()) {
        session_.steps.pop_back();
    }
    lift_pushed_ = false;
    lifted_from_.reset();
    return true;
}

Act EditModel::put_back(double now) {
    if (!held_) {
        return refused(Refused::NotHolding);
    }
    held_.reset();
    // The state saved at the lift is the fallback for a lift that pushed no step. When it did push
    // one, the last step is used instead, together with its growth.
    auto from = std::exchange(lifted_from_, std::nullopt);
    if (lift_pushed_ && !session_.steps.empty()) {
        auto [step, grown] = std::move(session_.steps.back());
        session_.steps.pop_back();
        session_.grown = grown;
        from = std::move(step);
    }
    lift_pushed_ = false;
    if (!from) {
        return refused(Refused::NoChange);
    }
    return send_with(E::Restore{std::move(from->profiles), std::move(from->active)}, false, now);
}

Act EditModel::take_out(std::size_t slot, double now) {
    // The hold ends even if the removal is then refused.
    held_.reset();
    if (too_soon(now)) {
        return refused(Refused::TooSoon);
    }
    if (slot >= profile_of(data_).slots.size()) {
        return refused(Refused::Gone);
    }
    return send_with(E::Remove{current_of(data_), slot}, true, now);
}

Act EditModel::new_pocket(double now, std::optional<std::size_t>& rename) {
    rename.reset();
    if (too_soon(now)) {
        return refused(Refused::TooSoon);
    }
    // The id the new pocket takes: the rename must open on that pocket and no other.
    const std::string id = data_.pocket.fresh_id();
    Act added = send_with(E::AddProfile{texts_->new_name}, true, now);
    const auto index = added.done() ? index_of(data_.pocket, id) : std::nullopt;
    if (!index) {
        return added;
    }
    // Sent without a record of its own: the step of the added pocket also holds the old active
    // one, so a single undo takes back both. If it is refused, its edits are empty and nothing is
    // appended.
    Act shown = send_with(E::Profile{*index}, false, now);
    for (auto& e : shown.out.edits) {
        added.out.edits.push_back(std::move(e));
    }
    rename = index;
    start_rename(*index);
    return added;
}

void EditModel::start_rename(std::size_t profile) {
    if (profile < data_.pocket.profiles.size()) {
        // Kept as an id and looked up anew each time, since an index could point at another pocket
        // once the list changes.
        rename_id_ = data_.pocket.profiles[profile].id;
    }
}

std::optional<std::size_t> EditModel::renaming() const {
    return rename_id_ ? index_of(data_.pocket, *rename_id_) : std::nullopt;
}

Act EditModel::commit_rename(std::string_view text, double now) {
    const auto index = renaming();
    // Cleared after the lookup, which needs it, and before the check, so the rename ends whether
    // or not the pocket is still there.
    rename_id_.reset();
    if (!index) {
        return refused(Refused::Gone);
    }
    return send_with(E::Rename{*index, std::string(text)}, true, now);
}

void EditModel::switched_by_user(std::string_view module) {
    // Once the user has set the switch, a later Restore must not turn it off.
    std::erase(switched_on_, module);
}

}  // namespace quenlo::ui::pocket::edit
