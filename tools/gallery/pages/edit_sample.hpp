/*
 * Supplies the fixed words and editing data that the bubble and picker pages draw from. Each call
 * to the pocket builder returns a fresh value, so a page can change its copy, for instance switch
 * talk off, without touching another page. The pages rely on the content: the bubble pages pick
 * slots by index, and the picker pages search for words in the titles and descriptions. Qt's slots
 * macro has to be undefined before the pocket headers are read, because the model has a field of
 * that name.
 */
#pragma once
// A pocket being edited for the editor's popover pages: a free 3 x 2 grid
// with a card, a choice tile and the chat, cards on every shelf, titles in
// several scripts and with emoji, a module that is off and asks for access.

// clang-format off
#include <QString>
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::gallery::edit_sample {

namespace mp = module::pocket;

// The table is built on first use and then shared, so the reference stays good until the program
// ends.
inline const i18n::Tr& english() {
    static const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return tr;
}

// The module is read from the id, so the two cannot disagree; module_name is only the name given
// beside it.
inline mp::Available card(std::string id, std::string module_name, std::string title,
                          std::string about, bool on) {
    mp::CardId c(std::move(id));
    std::string module(c.module());
    return {c,    std::move(module_name), std::move(title), std::move(about), module, {1, 1}, on,
            false};
}

inline ui::pocket::edit::EditData pocket() {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Free;
    p.grid = {3, 2};
    p.ask_field = true;
    mp::Slot battery = mp::Slot::of(mp::CardId("battery/level"), {2, 1}, mp::At{0, 0});
    battery.tint = mp::Tint::Moss;
    mp::Slot choice = mp::Slot::of(mp::CardId("pocket/choice"), {1, 1}, mp::At{2, 0});
    choice.urgent = true;
    // The bubble pages address these by position: 0 is the battery card, 1 the urgent choice, 2
    // the chat.
    p.slots = {battery, choice, mp::Slot::of(mp::CardId("pocket/chat"), {2, 2}, mp::At{0, 1})};
    p.open = mp::CardId("battery/level");
    ui::pocket::edit::EditData data;
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.names = {"Every day"};
    // Written by hand, not solved. The chat starts in row 1 and is two rows high, so it needs
    // three rows although the grid asks for two.
    data.solved.columns = 3;
    data.solved.rows = 3;
    data.room = {5, 4};
    data.talk = true;
    data.catalogue.available = {
        card("music/now", "Music", "🎵 Now playing", "What plays now", true),
        card("agenda/next", "Agenda", "Next up", "Your next event", false),
        card("battery/level", "Battery", "Charge", "How full it is", true),
        card("disk/space", "Disk", "Espace écran", "Room left on the disk", true),
        card("network/speed", "Network", "Сеть и скорость", "Up and down", true),
        card("note/sticky", "Note", "メモ帳のカード", "A sticky note", true),
        card("weather/today", "Weather", "الطقس اليوم", "Outside now", true),
        card("timer/focus", "Timer", "Focus timer", "A pomodoro", true),
    };
    data.catalogue.shelves = {
        {"music", module::ui::Shelf::Apps},       {"agenda", module::ui::Shelf::Apps},
        {"battery", module::ui::Shelf::Computer}, {"disk", module::ui::Shelf::Computer},
        {"network", module::ui::Shelf::Computer}, {"note", module::ui::Shelf::Tools},
        {"timer", module::ui::Shelf::Tools},      {"weather", module::ui::Shelf::Advanced}};
    data.catalogue.offers = {{mp::CardId("music/now"), "Now playing", "Song 2 · Blur", 0},
                             {mp::CardId("network/speed"), "Network", "↓ 12 MB/s", 0}};
    data.catalogue.icons = {{"music", 4},    {"agenda", 2}, {"battery", 17}, {"disk", 22},
                            {"network", 21}, {"note", 26},  {"timer", 20},   {"weather", 28}};
    data.catalogue.services = {{"agenda", "Calendars"}};
    return data;
}

}  // namespace quenlo::gallery::edit_sample
