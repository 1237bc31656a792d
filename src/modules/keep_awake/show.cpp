// What the keep-awake module shows: its menu item, card, more view, panel
// with the cup, glance, settings and card-picker entry.
#include <fmt/format.h>

#include <algorithm>

#include "module/icon.hpp"
#include "modules/keep_awake/keep_awake.hpp"

namespace quenlo::modules::keep_awake {

namespace {

namespace ui = module::ui;

// The place of the module's own items in the creature menu.
constexpr std::uint8_t MENU_OWN = 1;
// The menu's glyph code for an icon.
constexpr std::uint8_t GLYPH_ICON = 0;

// Gives the place of the chosen length in the option lists: 0 for no end, 1 for one hour, 2 for
// three. The lists in panel() and settings() must keep that order, or the wrong option shows as
// chosen. A value such as 2 hours, kept as read from the settings file, falls to place 0, in line
// with its meaning of no end.
std::size_t chosen_length(std::uint32_t hours) {
    return hours == 3 ? 2 : hours == 1 ? 1 : 0;
}

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

}  // namespace

// Whole hours drop the minutes, and minutes after an hour are padded to two digits. So 59 gives
// the minutes text, 60 gives 1 hour, and 125 gives 125 / 60 = 2 and 125 % 60 = 5, passed on as
// "05".
std::string duration(std::uint64_t m, const i18n::Tr& tr) {
    if (m < 60)
        return tr.with("keep_awake.minutes", {{"m", std::to_string(m)}});
    if (m % 60 == 0)
        return tr.with("keep_awake.hours", {{"h", std::to_string(m / 60)}});
    return tr.with("keep_awake.hours_minutes",
                   {{"h", std::to_string(m / 60)}, {"m", fmt::format("{:02}", m % 60)}});
}

// An empty left_ reads as "no end", but it says nothing on whether a hold stands. Callers in this
// file therefore check held() and lost() first, or they would promise wakefulness that is not
// there.
std::string KeepAwake::how_long(const i18n::Tr& tr) const {
    if (left_)
        return tr.with("keep_awake.left", {{"time", duration(*left_, tr)}});
    return text(tr, "keep_awake.until_you");
}

// A hold outranks an earlier refusal, and refused_ counts only when nothing is held. The result is
// a key, which callers still have to look up.
std::string_view KeepAwake::reading() const {
    if (held())
        return lost() ? "keep_awake.reading_lost" : "keep_awake.reading_on";
    return refused_ ? "keep_awake.could_not" : "keep_awake.reading_off";
}

std::vector<ui::MenuItem> KeepAwake::menu(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    // On from the moment it is asked, and off with the refusal said in its
    // own label when the desktop will not hold it: an open menu shows the
    // answer where the user switched.
    const std::string_view label = refused_ ? "keep_awake.menu_refused"
                                   : lost() ? "keep_awake.menu_lost"
                                            : "keep_awake.menu";
    // The cup's button in panel() carries the same "awake" key, so both switches stand for one
    // control and a renamed key must change in both places.
    return {ui::MenuItem{text(tr, label), ui::menu::Switch{keeping()},
                         ui::Glyph{GLYPH_ICON, module::icon::KEEP_AWAKE},
                         module::ControlKey{"awake", 0}, MENU_OWN}};
}

std::vector<ui::Card> KeepAwake::cards(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    ui::Card card;
    card.title = text(tr, "keep_awake.title");
    card.value = text(tr, reading());
    // Without a standing hold the note stays unset; how_long() would otherwise say "Until you turn
    // it off" on a card that reads as asleep.
    if (held() && !lost())
        card.note = how_long(tr);
    card.key = module::ControlKey{"keep_awake", 0};
    card.urgent = held() ? 2 : 0;
    return {std::move(card)};
}

std::vector<ui::Block> KeepAwake::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    // While a hold stands this is the time it has left; otherwise it is the length the next one
    // would get. With hours at 3 and nothing held, 3 * 60 = 180 minutes reads as 3 hours.
    std::string length;
    if (held() && !lost())
        length = how_long(tr);
    else if (prefs_.hours == 1 || prefs_.hours == 3)
        length = duration(std::uint64_t{prefs_.hours} * 60, tr);
    else
        length = text(tr, "keep_awake.until_off");
    ui::block::Facts facts;
    facts.facts.push_back(ui::Fact::make(tr.get("keep_awake.more_now"), tr.get(reading())));
    facts.facts.push_back(ui::Fact::make(tr.get("keep_awake.length"), length));
    facts.facts.push_back(ui::Fact::make(
        tr.get("keep_awake.more_battery"),
        tr.get(prefs_.low_battery ? "keep_awake.more_lets_go" : "keep_awake.more_holds")));
    return {std::move(facts)};
}

std::optional<ui::Panel> KeepAwake::panel(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    ui::block::Cup cup;
    // The order of these cases matters: lost() implies held(), and it must come before left_,
    // since a lost hold may still have time left and would then be drawn as a working one.
    if (!held()) {
        // After a refusal the cup says so where it was pressed, not "At rest".
        cup.caption = text(tr, refused_ ? "keep_awake.cup_refused" : "keep_awake.cup_rest");
        cup.spoken = text(tr, reading());
    } else if (lost()) {
        // Still asked for (its switch stays on), but nothing holds: no steam.
        cup.caption = text(tr, "keep_awake.cup_lost");
        cup.spoken = text(tr, reading());
    } else if (left_) {
        const std::string time = duration(*left_, tr);
        cup.title = text(tr, "keep_awake.cup_left");
        cup.caption = time;
        cup.spoken = tr.with("keep_awake.glance_left", {{"time", time}});
        // The cup empties as time runs out: 45 minutes left of 1 hour fill it to 45 / 60 = 0.75,
        // and 90 left of 3 hours to 90 / 180 = 0.5. Should more be left than the length now
        // chosen, min() stops at a full cup. Any other length is drawn full, which also avoids
        // dividing by zero hours.
        const bool ends = prefs_.hours == 1 || prefs_.hours == 3;
        cup.fill = ends ? std::min(1.0F, static_cast<float>(static_cast<double>(*left_) /
                                                            (prefs_.hours * 60.0)))
                        : 1.0F;
    } else {
        cup.title = text(tr, "keep_awake.cup_awake");
        cup.caption = text(tr, "keep_awake.cup_no_end");
        cup.spoken = tr.with("keep_awake.glance_until");
        cup.fill = 1;
    }
    cup.button = ui::CardAction{text(tr, "keep_awake.menu"), ui::menu::Switch{held()},
                                module::ControlKey{"awake", 0}, true, std::nullopt};
    // One standing half is enough for state 1; a lost hold is drawn like no hold.
    cup.state = held() && !lost() ? 1 : 0;

    ui::Panel panel;
    panel.width = 296;
    panel.title = text(tr, "keep_awake.title");
    panel.blocks.emplace_back(std::move(cup));
    if (!held() && refused_)
        panel.blocks.emplace_back(ui::block::Hint{text(tr, "keep_awake.cup_refused_why")});
    // Held in part: the half that does not stand is said under the cup, in
    // one line when neither does.
    if (lost())
        panel.blocks.emplace_back(ui::block::Hint{text(tr, "keep_awake.no_hold")});
    else if (held() && !halves_.display)
        panel.blocks.emplace_back(ui::block::Hint{text(tr, "keep_awake.no_display")});
    else if (held() && !halves_.system)
        panel.blocks.emplace_back(ui::block::Hint{text(tr, "keep_awake.no_system")});
    // The options follow the places chosen_length() gives, and the "length" key is the one the
    // Pick in settings() uses.
    panel.blocks.emplace_back(
        ui::block::Choice{text(tr, "keep_awake.length"),
                          {text(tr, "keep_awake.short_until"), text(tr, "keep_awake.short_one"),
                           text(tr, "keep_awake.short_three")},
                          module::ControlKey{"length", 0},
                          chosen_length(prefs_.hours)});
    panel.blocks.emplace_back(ui::block::Toggle{
        text(tr, "keep_awake.more_battery"),
        text(tr, prefs_.low_battery ? "keep_awake.more_lets_go" : "keep_awake.more_holds"),
        module::ControlKey{"low_battery", 0}, prefs_.low_battery});
    return panel;
}

std::optional<ui::Glance> KeepAwake::glance(const i18n::Tr& tr) const {
    // A lost hold gives no glance, as both sentences below claim that the computer is being kept
    // awake.
    if (!prefs_.on || !held() || lost())
        return std::nullopt;
    ui::Glance glance;
    if (left_) {
        // The figure is reused in the sentence, so both show the same time.
        glance.figure = duration(*left_, tr);
        glance.sentence = tr.with("keep_awake.glance_left", {{"time", glance.figure}});
    } else {
        glance.figure = text(tr, "keep_awake.glance_on");
        glance.sentence = tr.with("keep_awake.glance_until");
    }
    glance.key = "keep_awake";
    glance.icon = module::icon::KEEP_AWAKE;
    return glance;
}

std::vector<ui::Section> KeepAwake::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = text(tr, "keep_awake.title");
    section.controls.emplace_back(ui::control::Toggle{text(tr, "keep_awake.on"), std::nullopt,
                                                      module::ControlKey{"on", 0}, prefs_.on});
    // The switch above and the card link below stay when the module is off. Unlike the other
    // views, this one cannot return early, or there would be no control here to turn the module on
    // again.
    if (prefs_.on) {
        section.controls.emplace_back(
            ui::control::Pick{chosen_length(prefs_.hours),
                              text(tr, "keep_awake.length"),
                              {text(tr, "keep_awake.until_off"), text(tr, "keep_awake.one_hour"),
                               text(tr, "keep_awake.three_hours")},
                              text(tr, "keep_awake.length_about"),
                              module::ControlKey{"length", 0},
                              0});
        section.controls.emplace_back(ui::control::Toggle{
            text(tr, "keep_awake.low_battery"), text(tr, "keep_awake.low_battery_about"),
            module::ControlKey{"low_battery", 0}, prefs_.low_battery});
    }
    section.controls.push_back(ui::Control::card_link(tr));
    // The status follows the module's own switch, not whether a hold stands.
    section.note = ui::SectionNote{std::nullopt, prefs_.on ? ui::Status::On : ui::Status::Off,
                                   ui::Shelf::Tools, module::icon::KEEP_AWAKE};
    // Anchored to the first toggle, which is there whether the module is on or off.
    section.anchor = module::ControlKey{"on", 0};
    section.page = ui::Page::Services;
    return {std::move(section)};
}

// Does not look at prefs_.on, so the card is listed even while cards() gives none. The name and
// number match card.key in cards() and must change together with it.
std::vector<module::pocket::CardInfo> KeepAwake::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{text(tr, "keep_awake.title"),
                                     text(tr, "keep_awake.card_about"), "keep_awake", 0,
                                     module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::keep_awake
