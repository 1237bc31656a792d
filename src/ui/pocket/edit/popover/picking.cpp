/*
 * Turns a pick into the one edit to send, reading the profile and its index from the editor's
 * data. It changes nothing itself: the result either turns the ask field on or puts a card at the
 * target.
 */
#include "ui/pocket/edit/popover/picking.hpp"

#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/model.hpp"

namespace quenlo::ui::pocket::edit::popover {

namespace mp = module::pocket;
using mp::edit::PocketEdit;

namespace {

mp::place::Grow grow_of(Target::Kind kind) {
    switch (kind) {
        case Target::Kind::Top:
            return mp::place::Grow::Top;
        case Target::Kind::Right:
            return mp::place::Grow::Right;
        case Target::Kind::Cell:
            break;
    }
    return mp::place::Grow::None;
}

}  // namespace

PocketEdit pick_edit(const EditData& data, Target target, Picked picked, const mp::CardId& card) {
    const mp::Profile& profile = profile_of(data);
    const std::size_t current = current_of(data);
    // The ask field stands in for the chat card.
    const bool has_chat = profile.chat().has_value() || profile.ask_field;
    // With neither chat card nor ask field, a picked chat ends here and the target goes unused.
    // With either one present, it goes on as a put of "pocket/chat".
    if (picked == Picked::Chat && !has_chat) {
        return PocketEdit::AskField{current, true};
    }
    const mp::CardId id = picked == Picked::Chat     ? mp::CardId("pocket/chat")
                          : picked == Picked::Choice ? mp::CardId("pocket/choice")
                                                     : card;
    // The column count is read from the profile at the time of the pick.
    return PocketEdit::Put{current, id, target.cell(profile.grid.columns), room_of(data),
                           grow_of(target.kind)};
}

}  // namespace quenlo::ui::pocket::edit::popover
