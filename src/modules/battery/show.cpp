// What the battery module shows: its card, the card's more view, its panel,
// its glance, its settings and its entry in the card picker.
#include <fmt/format.h>

#include <algorithm>

#include "module/icon.hpp"
#include "modules/battery/battery.hpp"

namespace quenlo::modules::battery {

namespace {

namespace ui = module::ui;

// A charge of exactly 20 is not low, and a plugged-in battery never is, even when it isn't
// charging.
bool low(const read::Battery& b) {
    return b.level < 20 && !b.charging && !b.on_ac;
}

// Either sign is enough: a battery may report itself charged below 100, or reach 100 without the
// flag.
bool full(const read::Battery& b) {
    return b.charged || b.level == 100;
}

// The share of the charge from 0 to 1 for the gauges, so 72 gives 0.72; the cap keeps it from
// passing 1.
float fraction(const read::Battery& b) {
    return static_cast<float>(std::min<unsigned>(b.level, 100)) / 100.0F;
}

// None when the time is unknown, which lets callers choose a wording without it or leave the fact
// out.
std::optional<std::string> time_text(const read::Battery& b, const i18n::Tr& tr) {
    if (!b.minutes)
        return std::nullopt;
    return duration(*b.minutes, tr);
}

// The card and panel's state line, or the glance's sentence: the key for each
// state, without and with a time.
struct Keys {
    std::string_view charging;
    std::string_view charging_for;
    std::string_view low;
    std::string_view low_for;
    std::string_view on;
    std::string_view on_for;
};

// Chooses one sentence from the state, shared by detail and glance, which differ only in the keys
// they hand in.
std::string say(const read::Battery& b, const i18n::Tr& tr, const Keys& keys) {
    // Plugged in without charging has no wording of its own in `keys`, so the card, the panel and
    // the glance say the same here.
    if (b.on_ac && !b.charging)
        return std::string(tr.get(full(b) ? "battery.full" : "battery.resting"));
    const auto time = time_text(b, tr);
    const std::string level = percent(b.level, tr);
    // Charging is tested first, so 15 % on a charging battery reads as charging and not as low.
    // Past that test the battery is off the charger, so the bare level check agrees with low().
    const std::string_view key = b.charging     ? (time ? keys.charging_for : keys.charging)
                                 : b.level < 20 ? (time ? keys.low_for : keys.low)
                                                : (time ? keys.on_for : keys.on);
    // Both values are handed over whichever key was chosen. The empty time goes only with the keys
    // picked for having no time.
    return tr.with(key, {{"time", time.value_or("")}, {"level", level}});
}

// Grades a low battery: 1 from 10 to 19 %, 2 below 10 %, and 0 whenever low() does not hold, so 5
// % on the charger is still 0.
std::uint8_t urgency(const read::Battery& b) {
    if (!low(b))
        return 0;
    return b.level < 10 ? 2 : 1;
}

}  // namespace

std::string percent(unsigned n, const i18n::Tr& tr) {
    return tr.with("battery.percent", {{"n", std::to_string(n)}});
}

// Picks the shortest form: 45 gives minutes alone, 120 gives "2 h", 190 gives "3 h 10 min".
std::string duration(std::uint32_t minutes, const i18n::Tr& tr) {
    if (minutes < 60)
        return tr.with("battery.minutes", {{"m", std::to_string(minutes)}});
    if (minutes % 60 == 0)
        return tr.with("battery.hours", {{"h", std::to_string(minutes / 60)}});
    // The minutes are padded to two digits, so 125 gives 2 and 05; the French text ends on them
    // without a unit.
    return tr.with("battery.hours_minutes", {{"h", std::to_string(minutes / 60)},
                                             {"m", fmt::format("{:02}", minutes % 60)}});
}

// The wording without the percentage, since the card and the panel show that beside it.
std::string detail(const read::Battery& b, const i18n::Tr& tr) {
    return say(b, tr,
               Keys{"battery.charging", "battery.charging_for", "battery.low", "battery.low_for",
                    "battery.on_battery", "battery.on_battery_for"});
}

// No card at all while the module is off or no battery reading is known.
std::vector<ui::Card> Battery::cards(const i18n::Tr& tr) const {
    const read::Battery* b = shown();
    if (b == nullptr)
        return {};
    ui::Card card;
    card.title = std::string(tr.get("battery.title"));
    card.value = percent(b->level, tr);
    card.note = detail(*b, tr);
    card.gauge = ui::gauge::Ring{fraction(*b), b->charging};
    // The icon follows the level alone, so a battery charging at 15 % has the low icon though it
    // is not marked urgent.
    card.icon = b->level < 20   ? module::icon::BATTERY_LOW
                : b->level < 80 ? module::icon::BATTERY
                                : module::icon::BATTERY_FULL;
    // The same name and number as the entry in catalogue, so the two must change together.
    card.key = module::ControlKey{"battery", 0};
    card.urgent = low(*b) ? 1 : 0;
    card.urgency = urgency(*b);
    return {std::move(card)};
}

std::vector<ui::Block> Battery::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    const read::Battery* b = shown();
    // Without a wear figure there is nothing to add to what the card already tells, so the view
    // stays empty.
    if (b == nullptr || (!b->cycles && !b->health))
        return {};
    ui::block::Facts facts;
    facts.facts.push_back(ui::Fact::make(tr.get("battery.fact_level"), percent(b->level, tr)));
    // One figure, minutes, carries both times; the charging state decides which label is true of
    // it.
    if (const auto time = time_text(*b, tr)) {
        if (b->charging)
            facts.facts.push_back(ui::Fact::make(tr.get("battery.fact_full_in"), *time));
        else if (!b->on_ac)
            facts.facts.push_back(ui::Fact::make(tr.get("battery.fact_left"), *time));
    }
    if (b->health)
        facts.facts.push_back(
            ui::Fact::make(tr.get("battery.fact_health"), percent(*b->health, tr)));
    if (b->cycles)
        facts.facts.push_back(
            ui::Fact::make(tr.get("battery.fact_cycles"), std::to_string(*b->cycles)));
    return {std::move(facts)};
}

// Built from the same helpers as the card, so both show the same percentage and state line.
std::optional<ui::Panel> Battery::panel(const i18n::Tr& tr) const {
    const read::Battery* b = shown();
    if (b == nullptr)
        return std::nullopt;
    ui::Panel panel;
    panel.width = 320;
    panel.title = std::string(tr.get("battery.title"));
    ui::block::Charge charge;
    charge.title = percent(b->level, tr);
    charge.caption = detail(*b, tr);
    // Joins the two visible texts into one, such as "72%, Charging".
    charge.spoken = fmt::format("{}, {}", charge.title, charge.caption);
    charge.level = fraction(*b);
    charge.charging = b->charging;
    charge.tint = low(*b) ? 2 : 3;
    panel.blocks.emplace_back(std::move(charge));
    // The outer test keeps an empty block of chips out of the panel when neither figure is known.
    if (b->health || b->cycles) {
        ui::block::Chips chips;
        if (b->health)
            chips.facts.push_back(
                ui::Fact::make(tr.get("battery.fact_health"), percent(*b->health, tr)));
        if (b->cycles)
            chips.facts.push_back(
                ui::Fact::make(tr.get("battery.fact_cycles"), std::to_string(*b->cycles)));
        panel.blocks.emplace_back(std::move(chips));
    }
    return panel;
}

std::optional<ui::Glance> Battery::glance(const i18n::Tr& tr) const {
    const read::Battery* b = shown();
    if (b == nullptr)
        return std::nullopt;
    ui::Glance glance;
    glance.figure = percent(b->level, tr);
    // These wordings carry the level themselves, except for the two plugged-in sentences that say
    // picks on its own.
    glance.sentence =
        say(*b, tr,
            Keys{"battery.glance_charging", "battery.glance_charging_for", "battery.glance_low",
                 "battery.glance_low_for", "battery.glance_on", "battery.glance_on_for"});
    glance.key = "battery";
    glance.priority = urgency(*b);
    // Any plugged-in battery gets the charging icon here, even one that is full or resting; the
    // card's icon ignores the charger.
    glance.icon = b->on_ac || b->charging ? module::icon::CHARGING : module::icon::BATTERY;
    return glance;
}

// Does not go through shown(), so the section remains when the module is off and can be used to
// turn it on again.
std::vector<ui::Section> Battery::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = std::string(tr.get("battery.title"));
    section.controls.emplace_back(ui::control::Toggle{std::string(tr.get("battery.on")),
                                                      std::string(tr.get("battery.on_about")),
                                                      module::ControlKey{"on", 0}, prefs_.on});
    if (prefs_.on) {
        // Only a definite NoBattery replaces the reaction switch with the explanation; before the
        // first reading, last_ holds NoneYet and the switch is shown.
        if (std::holds_alternative<probe::NoBattery>(last_)) {
            section.controls.emplace_back(ui::control::Say{std::string(tr.get("battery.none"))});
        } else {
            section.controls.emplace_back(ui::control::Toggle{
                tr.with("battery.react"), std::string(tr.get("battery.react_about")),
                module::ControlKey{"react", 0}, prefs_.react});
        }
    }
    section.controls.push_back(ui::Control::card_link(tr));
    section.note = ui::SectionNote{std::nullopt, prefs_.on ? ui::Status::On : ui::Status::Off,
                                   ui::Shelf::Computer, module::icon::BATTERY};
    // Must match the key of the first toggle above.
    section.anchor = module::ControlKey{"on", 0};
    section.page = ui::Page::Services;
    return {std::move(section)};
}

// Depends on neither the settings nor the last reading, so the entry is listed even while cards
// returns nothing.
std::vector<module::pocket::CardInfo> Battery::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{std::string(tr.get("battery.title")),
                                     std::string(tr.get("battery.card_about")), "battery", 0,
                                     module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::battery
