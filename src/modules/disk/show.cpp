// What the disk module shows: its card, more view, panel with the capacity
// bar, glance, settings and card-picker entry.
#include <algorithm>

#include "module/icon.hpp"
#include "modules/disk/disk.hpp"

namespace quenlo::modules::disk {

namespace {

namespace ui = module::ui;

// The values index the keys in state_text, so the order has to match there.
enum class Fill : std::uint8_t { Plenty, Filling, AlmostFull };

// Filling begins one step above the threshold: 10 points, or 5 for a 5 % threshold.
std::uint32_t step_of(std::uint32_t t) {
    // Gives 10 for 20 and for 10, and 5 for 5, so filling begins below 30, 20 and 10 percent free.
    return t >= 10 ? 10 : t;
}

// Both limits are exclusive: with a threshold of 10, exactly 10 percent free is Filling and
// exactly 20 is Plenty. Expects the result of threshold(), not the raw stored warn.
Fill fill_of(const read::Space& space, std::uint32_t t) {
    const double f = free_share(space);
    if (f < t)
        return Fill::AlmostFull;
    if (f < t + step_of(t))
        return Fill::Filling;
    return Fill::Plenty;
}

std::string state_text(Fill fill, const i18n::Tr& tr) {
    constexpr std::string_view keys[] = {"disk.plenty", "disk.filling", "disk.almost_full"};
    return std::string(tr.get(keys[static_cast<int>(fill)]));
}

std::uint64_t used(const read::Space& space) {
    // Capping available at total keeps the unsigned subtraction from wrapping to a huge number.
    return space.total - std::min(space.available, space.total);
}

// A fraction from 0 to 1, unlike free_share, which gives percent. The zero check avoids 0 / 0 and
// agrees with free_share, which calls that case 100 percent free.
float used_share(const read::Space& space) {
    if (space.total == 0)
        return 0;
    return static_cast<float>(static_cast<double>(used(space)) / static_cast<double>(space.total));
}

std::string free_text(const read::Space& space, const i18n::Tr& tr) {
    return tr.with("disk.free",
                   {{"free", size(space.available, tr)}, {"total", size(space.total, tr)}});
}

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

}  // namespace

std::string size(std::uint64_t bytes, const i18n::Tr& tr) {
    // The unit's value picks the key, so the keys have to follow the order of read::Unit. The
    // number arrives with its decimal mark already set for the language; the unit's name comes
    // from the texts.
    const auto [number, unit] = read::size(bytes, tr.lang() == i18n::Lang::Fr);
    constexpr std::string_view keys[] = {"disk.mb", "disk.gb", "disk.tb"};
    return tr.with(keys[static_cast<int>(unit)], {{"n", number}});
}

std::string percent(std::uint64_t n, const i18n::Tr& tr) {
    return tr.with("disk.percent", {{"n", std::to_string(n)}});
}

// Gives no card while the module is off or no reading has come in, as shown() then returns null;
// the more view, the panel and the glance start with the same check.
std::vector<ui::Card> Disk::cards(const i18n::Tr& tr) const {
    const read::Space* space = shown();
    if (space == nullptr)
        return {};
    const Fill fill = fill_of(*space, threshold(prefs_));
    ui::Card card;
    card.title = text(tr, "disk.title");
    card.value = state_text(fill, tr);
    card.note = free_text(*space, tr);
    card.gauge = ui::gauge::Bar{used_share(*space)};
    card.icon = module::icon::NONE;
    card.key = module::ControlKey{"disk", 0};
    card.urgent = fill == Fill::AlmostFull ? 1 : 0;
    card.urgency = fill == Fill::AlmostFull ? 1 : 0;
    return {std::move(card)};
}

// The key is ignored because the module has just one card.
std::vector<ui::Block> Disk::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    const read::Space* space = shown();
    if (space == nullptr)
        return {};
    return {ui::block::Facts{{
        ui::Fact::make(tr.get("disk.more_used"), size(used(*space), tr)),
        ui::Fact::make(tr.get("disk.more_free"), size(space->available, tr)),
        ui::Fact::make(tr.get("disk.more_size"), size(space->total, tr)),
        ui::Fact::make(tr.get("disk.warn"), percent(threshold(prefs_), tr)),
    }}};
}

std::optional<ui::Panel> Disk::panel(const i18n::Tr& tr) const {
    const read::Space* space = shown();
    if (space == nullptr)
        return std::nullopt;
    const std::uint32_t t = threshold(prefs_);
    const Fill fill = fill_of(*space, t);
    ui::block::Capacity capacity;
    capacity.title = state_text(fill, tr);
    capacity.caption = free_text(*space, tr);
    // The bar shows used space, so the free limits are turned round: a threshold of 10 gives 1 -
    // 0.20 = 0.80 for filling and 1 - 0.10 = 0.90 for almost full.
    capacity.samples = {1.0F - static_cast<float>(t + step_of(t)) / 100.0F,
                        1.0F - static_cast<float>(t) / 100.0F};
    capacity.left = tr.with("disk.sheet_used", {{"used", size(used(*space), tr)}});
    capacity.right = tr.with("disk.sheet_marks", {{"filling", tr.get("disk.filling")},
                                                  {"full", tr.get("disk.almost_full")}});
    // Needs title and caption to be set already; moved further up, it would lack their texts.
    capacity.spoken = capacity.title + ". " + capacity.caption;
    capacity.used = used_share(*space);
    capacity.state = fill == Fill::AlmostFull ? 2 : 1;
    ui::Panel panel;
    panel.width = 402;
    panel.title = text(tr, "disk.title");
    panel.blocks.emplace_back(std::move(capacity));
    return panel;
}

std::optional<ui::Glance> Disk::glance(const i18n::Tr& tr) const {
    const read::Space* space = shown();
    if (space == nullptr)
        return std::nullopt;
    const std::uint32_t t = threshold(prefs_);
    const double f = free_share(*space);
    ui::Glance glance;
    glance.figure = size(space->available, tr);
    glance.key = "disk";
    glance.icon = module::icon::DISK;
    if (space->total != 0 && f < t) {
        glance.sentence = tr.with("disk.glance_full", {{"free", glance.figure}});
        glance.priority = 1;
        // Half the threshold is taken as a double, so 5 gives 2.5: 4 percent free is stage 0 and 2
        // percent is stage 1.
        glance.stage = f < t / 2.0 ? 1 : 0;
    } else {
        glance.sentence = free_text(*space, tr);
    }
    return glance;
}

std::vector<ui::Section> Disk::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = text(tr, "disk.title");
    section.controls.emplace_back(ui::control::Toggle{
        text(tr, "disk.on"), text(tr, "disk.on_about"), module::ControlKey{"on", 0}, prefs_.on});
    if (prefs_.on) {
        // Row numbers have to match the THRESHOLDS table that input() reads in disk.cpp. A stored
        // value other than 5 or 20 marks the middle row, in line with threshold().
        const std::size_t chosen = prefs_.warn == 5 ? 0 : prefs_.warn == 20 ? 2 : 1;
        section.controls.emplace_back(
            ui::control::Pick{chosen,
                              text(tr, "disk.warn"),
                              {percent(5, tr), percent(10, tr), percent(20, tr)},
                              tr.with("disk.warn_about"),
                              module::ControlKey{"warn", 0},
                              0});
    }
    section.controls.push_back(ui::Control::card_link(tr));
    section.note = ui::SectionNote{std::nullopt, prefs_.on ? ui::Status::On : ui::Status::Off,
                                   ui::Shelf::Advanced, module::icon::DISK};
    section.anchor = module::ControlKey{"on", 0};
    section.page = ui::Page::Services;
    return {std::move(section)};
}

// Does not look at prefs_.on, so the entry is listed even while the module is off.
std::vector<module::pocket::CardInfo> Disk::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{text(tr, "disk.title"), text(tr, "disk.card_about"), "disk", 0,
                                     module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::disk
