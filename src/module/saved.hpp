#pragma once
// How every module reads and saves its settings record through its host, so
// that the user always hears of a failure in the module's own words and
// nothing the file holds stops the module.

#include <expected>
#include <string>
#include <string_view>

#include "base/i18n.hpp"
#include "base/log.hpp"
#include "base/prefs.hpp"
#include "module/host.hpp"
#include "module/part.hpp"

namespace quenlo::module {

// Reads the module's record. A section that cannot be read leaves the
// defaults and shows the module's "<id>.unreadable" text with {why}.
template <prefs::Stored T>
T read_settings(Host& host) {
    const prefs::ModulePrefs section = host.prefs();
    auto [record, why] = section.template read<T>();
    if (why) {
        host.problem(host.tr().with(section.id() + ".unreadable", {{"why", *why}}));
    }
    return std::move(record);
}

// Saves the module's record after a change. On success the problem is
// cleared; on failure the warning "the {what} settings were not saved: {}"
// is logged and the module's "<id>.unsaved" text with {why} is shown. Either
// way the settings are marked changed. Gives the reason a save failed.
// Where saves are written behind, a success only queued the save: the
// problem stays until `Module::saved` tells how it went.
template <prefs::Stored T>
std::expected<void, std::string> save_settings(Host& host, std::string_view what, const T& record) {
    prefs::ModulePrefs section = host.prefs();
    const auto saved = section.write(record);
    if (saved) {
        if (!section.behind())
            host.problem(std::nullopt);
    } else {
        log::warn("the {} settings were not saved: {}", what, saved.error());
        host.problem(host.tr().with(section.id() + ".unsaved", {{"why", saved.error()}}));
    }
    host.changed(Part::Settings);
    if (!saved) {
        return std::unexpected(saved.error());
    }
    return {};
}

}  // namespace quenlo::module
