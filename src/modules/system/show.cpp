// What the system module shows: its card ("cpu"), the card's more view, its
// panel, its glance, its settings and card-picker entry.
#include <cmath>

#include "module/icon.hpp"
#include "modules/system/system.hpp"

namespace quenlo::modules::system {

namespace {

namespace ui = module::ui;

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

// Rounds a share to steps of 0.02, so small wobbles give the same value: 0.531 and 0.549 both
// become 0.54.
float fiftieths(float v) {
    return static_cast<float>(std::round(static_cast<double>(v) * 50) / 50);
}

// Gives the key of a sentence, not its text, and only for the two upper heat levels. A fair,
// nominal or unknown state says nothing, and the callers then add no block.
std::optional<std::string_view> say_heat(std::uint8_t thermal) {
    if (thermal == 3)
        return "system.say_very_hot";
    if (thermal == 2)
        return "system.say_hot";
    return std::nullopt;
}

}  // namespace

// Gives one card or none. The value pairs a word with the processor's percentage; without a
// processor reading a heat word alone can carry the card, and with neither there is no card.
std::vector<ui::Card> System::cards(const i18n::Tr& tr) const {
    const read::Sample* s = latest();
    if (s == nullptr)
        return {};
    const std::uint8_t h = s->thermal;
    // Only levels 1 to 3 have a heat word here; nominal and unknown leave it empty, so the
    // processor's load picks the word instead.
    const auto heat = h >= 1 && h <= 3 ? heat_word(h) : std::nullopt;
    ui::Card card;
    if (s->processor) {
        card.value =
            tr.with("system.reading", {{"words", tr.get(heat ? *heat : load_word(*s->processor))},
                                       {"cpu", percent(tr, *s->processor)}});
    } else if (heat) {
        card.value = text(tr, *heat);
    } else {
        return {};
    }
    card.title = text(tr, "system.title");
    if (prefs_.top_apps) {
        card.note = s->apps.empty() ? text(tr, "system.napping")
                                    : tr.with("system.busiest", {{"app", s->apps.front().name}});
    }
    // Heat outranks a busy spell: 2 for a hot machine, 1 for a spell of at least 120 seconds, else
    // 0. The bounds match `hot` and `NOTABLE_SECS` behind `notable`, so the card is urgent exactly
    // when the glance has something to tell; change them together. The upper bound keeps the
    // unknown state, 255, from counting as heat.
    card.urgency = h >= 2 && h <= 254 ? 2 : busy_for(120) ? 1 : 0;
    // A line needs two points, so the gauge waits for a second processor value.
    if (history_.cpu_count() >= 2) {
        std::vector<float> series = history_.cpu(24);
        for (float& v : series)
            v = fiftieths(v);
        card.gauge = ui::gauge::Line{std::move(series)};
    }
    card.key = module::ControlKey{"cpu", 0};
    card.urgent = card.urgency != 0 ? 1 : 0;
    return {std::move(card)};
}

// Blocks come in a fixed order: the processor's pulse, the bars, a heat sentence, then the busiest
// apps. Each reading that the sample lacks is left out, so a panel may hold little more than its
// title.
std::optional<ui::Panel> System::panel(const i18n::Tr& tr) const {
    const read::Sample* s = latest();
    if (s == nullptr)
        return std::nullopt;
    ui::Panel panel;
    panel.width = 402;
    panel.title = text(tr, "system.title");
    if (s->processor)
        panel.blocks.emplace_back(pulse(history_, *s->processor, tr));
    ui::block::Bars bars;
    // Only unreadable memory drops the bar. An unknown pressure still leaves valid byte counts, so
    // it is passed on to the meter.
    if (s->memory_pressure != read::MEMORY_UNREADABLE)
        bars.bars.push_back(
            memory_bar(memory_meter(s->memory_used, s->memory_total, s->memory_pressure, tr)));
    if (s->cores)
        bars.bars.push_back(cores_bar(*s->cores, tr));
    // The preference is checked as well as the reading, because the latest sample may still hold
    // disk rates from before the switch was turned off. The network below works the same way.
    if (prefs_.disk && s->disk)
        bars.bars.push_back(disk_bar(disk_graph(history_, *s->disk, tr), *s->disk, tr));
    if (prefs_.network && s->network)
        bars.bars.push_back(network_bar(network_graph(history_, *s->network, tr)));
    if (!bars.bars.empty())
        panel.blocks.emplace_back(std::move(bars));
    if (const auto say = say_heat(s->thermal))
        panel.blocks.emplace_back(ui::block::Text{text(tr, *say)});
    if (prefs_.top_apps) {
        panel.blocks.emplace_back(ui::block::Heading{text(tr, "system.pulse_top")});
        // An empty list also occurs just after the switch is turned, since `input` clears the apps
        // of the latest sample; the hint then stands until a new sample brings some.
        if (s->apps.empty()) {
            panel.blocks.emplace_back(ui::block::Hint{text(tr, "system.say_nobody")});
        } else {
            ui::block::Busiest busiest;
            for (const read::AppLoad& app : s->apps)
                busiest.shares.push_back(app_share(app, tr));
            panel.blocks.emplace_back(std::move(busiest));
        }
    }
    return panel;
}

// Tells more than the panel does: the two core groups get meters of their own, and heat and
// battery are added. The key is not looked at, as the module has a single card.
std::vector<ui::Block> System::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    const read::Sample* s = latest();
    if (s == nullptr)
        return {};
    std::vector<ui::Block> blocks;
    if (s->processor)
        blocks.emplace_back(ui::block::Graph{cpu_graph(history_, *s->processor, tr)});
    if (s->cores) {
        blocks.emplace_back(
            ui::block::Meters{{cores_meter("system.cores_performance", s->cores->first, tr),
                               cores_meter("system.cores_efficiency", s->cores->second, tr)}});
    }
    ui::block::Meters meters;
    if (s->memory_pressure != read::MEMORY_UNREADABLE)
        meters.meters.push_back(
            memory_meter(s->memory_used, s->memory_total, s->memory_pressure, tr));
    if (s->thermal != read::THERMAL_UNKNOWN)
        meters.meters.push_back(heat_meter(s->thermal, tr));
    // A charging code of 2 means no battery, and the level beside it then means nothing, so no
    // meter is shown.
    if (s->battery.charging != 2)
        meters.meters.push_back(battery_meter(s->battery, tr));
    if (!meters.meters.empty())
        blocks.emplace_back(std::move(meters));
    if (const auto say = say_heat(s->thermal))
        blocks.emplace_back(ui::block::Text{text(tr, *say)});
    if (prefs_.top_apps) {
        blocks.emplace_back(ui::block::Heading{text(tr, "system.panel_top")});
        if (s->apps.empty()) {
            blocks.emplace_back(ui::block::Hint{text(tr, "system.say_nobody")});
        } else {
            ui::block::Shares shares;
            for (const read::AppLoad& app : s->apps)
                shares.shares.push_back(app_share(app, tr));
            blocks.emplace_back(std::move(shares));
        }
    }
    if (prefs_.disk && s->disk)
        blocks.emplace_back(ui::block::Graph{disk_graph(history_, *s->disk, tr)});
    if (prefs_.network && s->network)
        blocks.emplace_back(ui::block::Graph{network_graph(history_, *s->network, tr)});
    return blocks;
}

// Needs a processor share, since every sentence quotes it; a sample with heat alone gives no
// glance.
std::optional<ui::Glance> System::glance(const i18n::Tr& tr) const {
    const read::Sample* s = latest();
    if (s == nullptr || !s->processor)
        return std::nullopt;
    const std::string cpu = percent(tr, *s->processor);
    const bool tell = notable();
    ui::Glance glance;
    glance.figure = cpu;
    if (!tell) {
        // The order of the cases decides what is told. Heat is named before load, so a busy spell
        // on a machine at level 1 also reads as warm. The app is named only when the list is on
        // and has an entry, which keeps `front` off an empty list.
        glance.sentence = tr.with("system.glance_calm", {{"cpu", cpu}});
    } else if (s->thermal >= 1 && s->thermal <= 254) {
        glance.sentence = tr.with("system.glance_warm", {{"cpu", cpu}});
    } else if (prefs_.top_apps && !s->apps.empty()) {
        glance.sentence =
            tr.with("system.glance_busy_app", {{"cpu", cpu}, {"app", s->apps.front().name}});
    } else {
        glance.sentence = tr.with("system.glance_busy", {{"cpu", cpu}});
    }
    glance.key = "cpu";
    glance.priority = tell ? 1 : 0;
    glance.icon = module::icon::PROCESSOR;
    return glance;
}

std::vector<ui::Section> System::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = text(tr, "system.title");
    // Each key given here must be one that `input` compares against, with item 0, or turning the
    // switch does nothing.
    auto toggle = [&](std::string_view label, std::string_view about, std::string_view key,
                      bool on) {
        section.controls.emplace_back(
            ui::control::Toggle{text(tr, label), text(tr, about), module::ControlKey{key, 0}, on});
    };
    toggle("system.on", "system.on_about", "on", prefs_.on);
    // While the module is off its other switches are hidden, but their saved values stay and show
    // again when it is turned on.
    if (prefs_.on) {
        toggle("system.top", "system.top_about", "top_apps", prefs_.top_apps);
        toggle("system.disk", "system.disk_about", "disk", prefs_.disk);
        toggle("system.network", "system.network_about", "network", prefs_.network);
    }
    section.controls.push_back(ui::Control::card_link(tr));
    section.note = ui::SectionNote{std::nullopt, prefs_.on ? ui::Status::On : ui::Status::Off,
                                   ui::Shelf::Computer, module::icon::PROCESSOR};
    section.anchor = module::ControlKey{"on", 0};
    section.page = ui::Page::Services;
    return {std::move(section)};
}

// The id "cpu" with item 0 is the key that `cards` puts on its card, so the two must change
// together.
std::vector<module::pocket::CardInfo> System::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{text(tr, "system.title"), text(tr, "system.card_about"), "cpu",
                                     0, module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::system
