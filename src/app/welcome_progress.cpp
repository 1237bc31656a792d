// The welcome's stored progress: the section "welcome" read and written. A
// section that does not read is warned about like any unreadable setting and
// copied beside the settings file before a write replaces it.

#include "app/core.hpp"
#include "app/welcome/plan.hpp"
#include "base/log.hpp"
#include "modules/creature/aside.hpp"

namespace quenlo::app::core {

namespace {

constexpr std::string_view section = "welcome";

}  // namespace

welcome::plan::Saved Core::read_welcome() {
    auto read = settings.prefs.read<welcome::plan::Saved>(section);
    if (read) {
        return std::move(*read);
    }
    if (!settings.welcome_aside) {
        log::warn(
            "the welcome's progress cannot be read and is kept aside before it is "
            "replaced: {}",
            read.error().display());
        settings.welcome_aside = true;
    }
    return {};
}

std::expected<void, std::string> Core::write_welcome(const welcome::plan::Saved& saved) {
    if (settings.welcome_aside && settings.prefs.path()) {
        const auto readable = [](const json::Value& value) {
            return welcome::plan::Saved::deserialize(value).has_value();
        };
        const auto kept = modules::creature::aside::keep(*settings.prefs.path(), section, readable);
        if (!kept) {
            // What the user's file holds is never replaced without a copy.
            return std::unexpected("the unreadable progress could not be kept aside: " +
                                   kept.error());
        }
        if (*kept) {
            log::warn("the welcome's unreadable progress was kept as {}",
                      kept->value().filename().string());
        }
        settings.welcome_aside = false;
    }
    if (auto written = settings.prefs.write(section, saved); !written) {
        return std::unexpected(written.error().display());
    }
    return {};
}

}  // namespace quenlo::app::core
