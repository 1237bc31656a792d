// The pocket rendered from the modules' cards, and opened beside the
// creature, in reading or in edit mode.

#include <charconv>

#include "app/core.hpp"
#include "app/pocket.hpp"
#include "app/standing.hpp"

namespace quenlo::app::core {

namespace {

// The number after a slot's "#": an unsigned 32-bit decimal with at most one
// leading "+"; anything else, or no "#", gives 0.
std::uint32_t slot_number(std::string_view card) {
    // The "+" is taken off by hand because from_chars accepts none, and comparing `end` with the
    // end of the text makes trailing characters a failure. So "#12" and "#+12" give 12, while "#",
    // "#++1", "#12a" and "#4294967296", one past the largest value, give 0.
    const auto hash = card.find('#');
    if (hash == std::string_view::npos) {
        return 0;
    }
    std::string_view digits = card.substr(hash + 1);
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    std::uint32_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return n;
}

}  // namespace

// A module without cards still gets an entry, with an empty list. The ids are held as views, not
// copies.
pocket::ModuleCards Core::module_cards() const {
    pocket::ModuleCards cards;
    for (const host::Slot& slot : modules.slots) {
        cards.emplace_back(slot.module->id(), slot.module->cards(*texts.tr));
    }
    return cards;
}

// Walks the active profile's slots and makes a fix-it card for each plain card missing from
// `cards`. Other tiles, and slots whose module is not registered, get none. `i` counts skipped
// slots too, since it has to be the slot's index in the profile.
std::vector<pocket::StandIn> Core::fixes_for(const pocket::ModuleCards& cards) const {
    std::vector<pocket::StandIn> fixes;
    const module::pocket::Profile* profile = settings.setup.pocket.active_profile();
    if (profile == nullptr) {
        return fixes;
    }
    const std::vector<pocket::Ordered> present = pocket::ordered(cards);
    for (std::size_t i = 0; i < profile->slots.size(); ++i) {
        const module::pocket::CardId& card = profile->slots[i].card;
        if (card.tile() != module::pocket::Tile::Card) {
            continue;
        }
        if (std::any_of(present.begin(), present.end(),
                        [&card](const pocket::Ordered& o) { return o.id == card; })) {
            continue;
        }
        const host::Slot* owner = slot_of(card.module());
        if (owner == nullptr) {
            continue;
        }
        // The catalogue is matched by the base id, so the number has to be read again from the
        // full text below: "m/x#2" finds the entry "m/x" and then makes a key with number 2.
        const auto catalogue = owner->module->catalogue(*texts.tr);
        const auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const auto& info) {
            return module::pocket::card_id_of(owner->module->id(), info).text == card.base();
        });
        if (entry == catalogue.end()) {
            // A card its module no longer offers at all (a Claude account
            // whose folder is not found): said so, with a way to remove it.
            fixes.push_back(
                pocket::StandIn{card, std::string(owner->module->id()),
                                pocket::not_found(owner->module->name(*texts.tr), i, *texts.tr)});
            continue;
        }
        const auto state = pocket::state_of(owner->module->settings(*texts.tr));
        const module::ControlKey key{entry->card, slot_number(card.text)};
        fixes.push_back(pocket::StandIn{
            card, std::string(owner->module->id()),
            pocket::stand_in(owner->module->id(), entry->title, key, state, i, *texts.tr)});
    }
    return fixes;
}

// The function returned holds this Core's pointer and looks the module up at each call, so it must
// not outlive the Core. An id without a module adds no blocks.
pocket::MoreOf Core::more_of() const {
    return [this](std::string_view id, const module::ui::Card& card) {
        const host::Slot* owner = slot_of(id);
        return owner != nullptr ? owner->module->card_more(card.key, *texts.tr)
                                : std::vector<module::ui::Block>{};
    };
}

// Null when no module has this id, so callers check first. The pointer leads into `modules.slots`
// and is good only while that list stays unchanged.
const host::Slot* Core::slot_of(std::string_view id) const {
    for (const host::Slot& slot : modules.slots) {
        if (slot.module->id() == id) {
            return &slot;
        }
    }
    return nullptr;
}

// Reads the modules' cards once and uses that reading for the fix-it cards, the row test, the
// arrangement and the edit data, so that all of them agree.
pocket::Picked Core::render_pocket() {
    const pocket::ModuleCards cards = module_cards();
    windows.pocket->set_body(panels.creature->body_on_screen());
    const auto [x, y] = point_over_creature();
    const std::vector<pocket::StandIn> fixes = fixes_for(cards);

    const module::pocket::Pocket& held = settings.setup.pocket;
    const bool talk = talking.conversation.has_value();
    const module::pocket::Profile* profile = held.active_profile();
    const ui::pocket::Look look =
        profile != nullptr ? pocket::look_of(*profile, talk) : ui::pocket::Look{};
    windows.pocket->set_look(look);
    const ui::displays::Rect visible = windows.pocket->visible_at(x, y);
    const ui::pocket::Room room = windows.pocket->room_in(look, visible, x, y);
    const bool editing = windows.pocket->in_edit();
    const std::vector<module::pocket::CardId> unpicked = taken_out_in_edit();
    const pocket::MoreOf more = more_of();
    // Tries arrangements against the window with the same inputs `pick_how` gets below, so the one
    // tested is the one drawn. If 6 and 5 rows do not fit but 4 do, 4 are used. The minimum
    // matters for a room of 0 rows: the search answers 1 there, and the result stays 0.
    const std::uint8_t rows = std::min(room.rows, pocket::room_held_how(
                                                      room, cards, fixes, held, talk, editing,
                                                      [this](const ui::pocket::Shown& shown) {
                                                          return windows.pocket->holds_in(shown);
                                                      },
                                                      more, unpicked));
    pocket::Picked picked =
        pocket::pick_how(cards, fixes, held, talk, editing, room.columns, rows, unpicked);

    ui::pocket::Shown shown = pocket::shown_of(picked, more);
    for (const host::Slot& slot : modules.slots) {
        const std::string_view id = slot.module->id();
        // `cards` and `shows` run in parallel, so one index reads both. A module shown only
        // through fix-it cards gets no panel.
        bool real = false;
        for (std::size_t i = 0; i < picked.cards.size(); ++i) {
            real = real || (picked.cards[i].first == id && !picked.shows[i].stand_in);
        }
        if (real) {
            if (auto panel = slot.module->panel(*texts.tr)) {
                panel->saves = settings.prefs.standing(id);
                shown.panels.emplace_back(std::string(id), std::move(*panel));
            }
        }
    }
    windows.pocket->render(shown, channel.input_poster);

    for (host::Slot& slot : modules.slots) {
        slot.clear(module::Part::Cards);
    }
    // The editor gets the arrangement just drawn; when an edit begins there is none yet, and
    // `open_pocket` passes null.
    if (windows.pocket->in_edit()) {
        windows.pocket->update_edit(edit_data(cards, &picked));
    }
    return picked;
}

// Keeps, per profile id, the cards held when the edit first showed that profile. `try_emplace`
// leaves an existing entry alone, so later renders compare with the same start: if it held A and B
// and now holds A, B is returned. Outside an edit the record is emptied.
std::vector<module::pocket::CardId> Core::taken_out_in_edit() {
    const module::pocket::Profile* profile = settings.setup.pocket.active_profile();
    if (!windows.pocket->in_edit() || profile == nullptr) {
        windows.edit_began.clear();
        return {};
    }
    // A profile the edit shows for the first time is held as it stands.
    const auto& began =
        windows.edit_began.try_emplace(profile->id, pocket::cards_of(*profile)).first->second;
    return pocket::taken_out(began, *profile);
}

void Core::open_pocket(bool edit) {
    expression.end();
    set_ask();
    if (edit) {
        if (windows.pocket->in_edit()) {
            return;
        }
        // A welcome ends, unless the creature stands out beside its window.
        if (!out_beside_welcome()) {
            pause_welcome();
            windows.detail->hide();
        }
        // Emptied before the first render of the edit, which then records the profile as it
        // stands. `begin_edit` also comes before that render, so it already lays out for editing.
        windows.edit_began.clear();
        windows.pocket->begin_edit(edit_data(module_cards(), nullptr), edit_handlers());
    }
    const pocket::Picked picked = render_pocket();
    const auto [x, y] = point_over_creature();
    windows.pocket->show(x, y);
    if (edit) {
        windows.pocket->announce_edit();
        panels.creature->shiver(windows.pocket->shiver());
    } else if (picked.open) {
        // An index into the shown cards, so it fits only the arrangement rendered just above.
        windows.pocket->open_card(*picked.open);
    }
}

}  // namespace quenlo::app::core
