#pragma once
// The app core's side of the pocket: the order of the modules' cards, their
// icons, the pocket look of a profile, the fix-it cards that stand in for
// cards a module does not show now, and the arrangement handed to the
// pocket window.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/i18n.hpp"
#include "module/module.hpp"
#include "module/pocket/place.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/solve.hpp"
#include "ui/pocket_editing.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::app::pocket {

// The order of modules in the pocket: lower ranks first, ties in registry order.
unsigned rank(std::string_view module);
// The icon of a module's cards (an icon number).
std::uint8_t icon_of(std::string_view module);
// The pocket look of a profile; `talk`: a conversing module exists.
ui::pocket::Look look_of(const module::pocket::Profile& profile, bool talk);
// Whether a profile holds the chat card (under any number).
bool holds_chat(const module::pocket::Profile& profile);

// The cards every module shows now, in registry order.
using ModuleCards = std::vector<std::pair<std::string_view, std::vector<module::ui::Card>>>;

// The id of a module's card: "{module}/{name}", with "#{number}" when it has one.
module::pocket::CardId card_id(std::string_view module, const module::ControlKey& key);

// One card in the pocket's order.
struct Ordered {
    module::pocket::CardId id;
    std::string_view module;
    const module::ui::Card* card = nullptr;
};
// Every module's cards, modules by rank (ties in registry order), each's in
// its own order; an id met again is skipped.
std::vector<Ordered> ordered(const ModuleCards& cards);
// The editor's offers of an ordered list.
std::vector<ui::pocket::edit::Offer> offers(std::span<const Ordered> cards);

// What a module is, as a fix-it card tells it.
struct State {
    bool on = true;
    bool needs_service = false;  // its first note names a service or permission
    bool waiting = false;        // ... whose status is waiting
};
State state_of(std::span<const module::ui::Section> sections);

// A fix-it card standing in for a slot's card its module does not show now.
struct StandIn {
    module::pocket::CardId slot;  // the slot's card id
    std::string module;
    module::ui::Card card;
};
module::ui::Card stand_in(std::string_view module, const std::string& title, module::ControlKey key,
                          State state, std::size_t slot, const i18n::Tr& tr);
// The fix-it card of a slot whose card its module no longer offers: not
// found on this computer, and a button that removes the slot.
module::ui::Card not_found(const std::string& title, std::size_t slot, const i18n::Tr& tr);

// The input that switches a module on, when its switch is off.
std::optional<module::Input> switch_on(std::span<const module::ui::Section> sections);

// How one shown card is drawn.
struct Shows {
    std::uint8_t lead = 0;
    bool icon = true;
    bool gauge = true;
    bool picked = false;    // a choice tile shows it
    bool stand_in = false;  // a fix-it card
    std::uint8_t tint = 0;
    std::uint8_t columns = 1;
    std::uint8_t rows = 1;
    friend bool operator==(const Shows&, const Shows&) = default;
};

// The arrangement chosen.
struct Picked {
    std::optional<std::size_t> open;  // the shown card whose panel opens with the pocket
    std::vector<std::pair<std::string, module::ui::Card>> cards;  // module id, card
    std::vector<module::pocket::place::Span> spots;
    std::vector<module::pocket::At> free;
    std::vector<Shows> shows;
    module::pocket::solve::Solved solved;
    std::uint8_t used_columns = 0;
    std::uint8_t used_rows = 0;
    std::uint8_t room_columns = 0;
    std::uint8_t room_rows = 0;
    std::optional<module::pocket::place::Span> chat;
    bool whole_grid = false;
    std::uint8_t talk = 0;
};

// `unpicked`: cards the choice tiles leave alone (`taken_out`).
Picked pick_how(const ModuleCards& cards, std::span<const StandIn> fixes,
                const module::pocket::Pocket& pocket, bool talk, bool editing, std::uint8_t columns,
                std::uint8_t rows, std::span<const module::pocket::CardId> unpicked = {});

// The cards of a profile as the editor first showed it (`held`) that it no
// longer holds: taken out in this edit. The choice tiles leave them alone
// until the edit ends, or a card taken out would show up in one at once, as
// if it had jumped there.
std::vector<module::pocket::CardId> taken_out(std::span<const module::pocket::CardId> held,
                                              const module::pocket::Profile& now);
// A profile's cards, choice tiles and the chat left out.
std::vector<module::pocket::CardId> cards_of(const module::pocket::Profile& profile);

// Each shown card's look.
std::vector<ui::pocket::CardLook> looks_of(const Picked& picked);

// What a module's card adds when big enough; asked of the module by id.
using MoreOf = std::function<std::vector<module::ui::Block>(std::string_view module,
                                                            const module::ui::Card& card)>;
std::vector<std::vector<module::ui::Block>> blocks_of(const Picked& picked,
                                                      std::span<const ui::pocket::CardLook> looks,
                                                      const MoreOf& more);

// The window's rendering of an arrangement, without panels.
ui::pocket::Shown shown_of(const Picked& picked, const MoreOf& more);

// The rows to offer the solver: the most, from the room's down to 2, whose
// arrangement the window holds (`holds`); 1 when none does or the room has
// fewer than 2 rows.
std::uint8_t room_held_how(const ui::pocket::Room& room, const ModuleCards& cards,
                           std::span<const StandIn> fixes, const module::pocket::Pocket& pocket,
                           bool talk, bool editing,
                           const std::function<bool(const ui::pocket::Shown&)>& holds,
                           const MoreOf& more,
                           std::span<const module::pocket::CardId> unpicked = {});

}  // namespace quenlo::app::pocket
