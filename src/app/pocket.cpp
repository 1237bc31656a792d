#include "app/pocket.hpp"

#include <algorithm>
#include <array>

#include "module/icon.hpp"

namespace quenlo::app::pocket {

namespace icon = module::icon;

unsigned rank(std::string_view module) {
    static constexpr std::array<std::string_view, 12> order{
        "timer",  "agenda", "reminders", "agents", "keep_awake", "battery",
        "system", "note",   "network",   "disk",   "clipboard",  "watches"};
    const auto at = std::find(order.begin(), order.end(), module);
    return static_cast<unsigned>(at - order.begin());
}

std::uint8_t icon_of(std::string_view module) {
    static constexpr std::pair<std::string_view, std::uint8_t> icons[] = {
        {"agenda", icon::CALENDAR},       {"agents", icon::CODING_AGENT},
        {"battery", icon::BATTERY},       {"calls", icon::CALL},
        {"clipboard", icon::CLIPBOARD},   {"disk", icon::DISK},
        {"keep_awake", icon::KEEP_AWAKE}, {"music", icon::MUSIC},
        {"network", icon::INTERNET},      {"note", icon::NOTE},
        {"reminders", icon::REMINDERS},   {"shelf", icon::ATTACH},
        {"system", icon::PROCESSOR},      {"timer", icon::TIMER},
        {"updates", icon::CHARGING},      {"watches", icon::WATCHES}};
    for (const auto& [id, number] : icons) {
        if (id == module) {
            return number;
        }
    }
    return icon::YOUR_DAY;
}

bool holds_chat(const module::pocket::Profile& profile) {
    return std::any_of(profile.slots.begin(), profile.slots.end(), [](const auto& slot) {
        return slot.card.tile() == module::pocket::Tile::Chat;
    });
}

ui::pocket::Look look_of(const module::pocket::Profile& profile, bool talk) {
    using module::pocket::Density;
    ui::pocket::Look look;
    look.compact = profile.density == Density::Compact ? 1 : 0;
    look.ask_at = static_cast<std::uint8_t>(profile.ask_at);
    if (talk) {
        look.talk = holds_chat(profile) ? 2 : (profile.ask_field ? 1 : 0);
    }
    look.position = static_cast<std::uint8_t>(profile.position);
    return look;
}

}  // namespace quenlo::app::pocket
