/*
 * Builds the whole list of modules and wires each one to the clocks, samplers and services it will
 * use. Facts that several lines need, such as the state of the login item and the last crash, are
 * worked out first; the modules are then added one after another. The order of the `push_back`
 * calls is the registry order and has to match `ids` in the header entry by entry, because a
 * module is found by its index. Most modules get a starter or a function to call later, so the
 * outside world can be replaced by handing in something else.
 */
#include "modules/all.hpp"

#include "base/daytime.hpp"
#include "base/install.hpp"
#include "base/log.hpp"
#include "base/paths.hpp"
#include "base/safe_boot.hpp"
#include "modules/agenda/agenda.hpp"
#include "modules/agents/agents.hpp"
#include "modules/apps/apps.hpp"
#include "modules/battery/battery.hpp"
#include "modules/brain/brain.hpp"
#include "modules/calls/calls.hpp"
#include "modules/clipboard/clipboard.hpp"
#include "modules/creature/creature.hpp"
#include "modules/disk/disk.hpp"
#include "modules/focus/focus.hpp"
#include "modules/games/games.hpp"
#include "modules/games/screen.hpp"
#include "modules/keep_awake/keep_awake.hpp"
#include "modules/licences/licences.hpp"
#include "modules/login/login.hpp"
#include "modules/music/music.hpp"
#include "modules/network/network.hpp"
#include "modules/note/note.hpp"
#include "modules/presence/presence.hpp"
#include "modules/reminders/reminders.hpp"
#include "modules/report/report.hpp"
#include "modules/sensing/sampler.hpp"
#include "modules/shelf/shelf.hpp"
#include "modules/system/system.hpp"
#include "modules/timer/timer.hpp"
#include "modules/updates/updates.hpp"
#include "modules/watches/watches.hpp"
#include "platform/autostart.hpp"
#include "platform/open.hpp"
#include "platform/volume.hpp"

namespace quenlo::modules {

namespace {

// Seconds of stillness after which the user counts as away: the minutes of
// QUENLO_AWAY_MINUTES (default 5, at most 1440), read afresh for each module.
std::uint64_t away_secs(const env::Environment& environment) {
    // With the default of 5 minutes this gives 300 seconds.
    return sensing::minutes_from_env("AWAY_MINUTES", 5, environment) * 60;
}

}  // namespace

std::vector<std::unique_ptr<module::Module>> all(const env::Environment& environment) {
    // The login item is left alone in safe boot and for a moved support
    // folder (a test or second copy must not take over the user's login item).
    const bool login_quiet = safe_boot::enabled(environment) || paths::support_moved(environment);
    // The crash record is optional, so its presence is tested before `fresh` is read; with no
    // crash on record the report module gets false.
    const auto& crash = log::last_crash();
    const bool fresh_crash = crash.has_value() && crash->fresh;

    std::vector<std::unique_ptr<module::Module>> modules;
    // Room for all 25 at once, so the list does not move while it grows. This sets only the
    // capacity: adding a module also means raising `module_count` and putting its id at the same
    // index in `ids`.
    modules.reserve(module_count);
    modules.push_back(std::make_unique<creature::Look>(environment));
    modules.push_back(std::make_unique<agenda::Agenda>(agenda::open_calendar, daytime::now_secs));
    modules.push_back(std::make_unique<agents::Agents>());
    // The apps and games modules share one reader of the front app, its
    // games and films (a thread of its own).
    const auto desktop = std::make_shared<games::screen::Desktop>();
    // The shared pointer is copied here and not moved, since the games module needs the same
    // reader further down. The reader lives on in the sources built from it after the local
    // pointer is gone.
    modules.push_back(std::make_unique<apps::Apps>(apps::front_source(desktop), sensing::now_secs));
    modules.push_back(std::make_unique<battery::Battery>(battery::sampler_starter()));
    modules.push_back(std::make_unique<brain::Brain>(brain::Parts::real(environment)));
    modules.push_back(std::make_unique<calls::Calls>(calls::sampler_starter()));
    modules.push_back(std::make_unique<clipboard::Clipboard>(
        clipboard::board::sampler_starter(), &clipboard::board::put, sensing::now_secs));
    modules.push_back(
        std::make_unique<disk::Disk>(disk::sampler_starter(platform::volume::home())));
    modules.push_back(std::make_unique<focus::Focus>(focus::state::sampler_starter()));
    modules.push_back(std::make_unique<games::Games>(
        games::screen::source(desktop), games::screen::check(desktop), sensing::now_secs));
    modules.push_back(std::make_unique<keep_awake::KeepAwake>(
        std::make_unique<keep_awake::power::Desktop>(), daytime::Moment::of));
    modules.push_back(std::make_unique<licences::Licences>(licences::file(), platform::open::file));
    {
        // The autostart entry starts the installed program, never a build.
        const install::Running& running = install::running();
        // A prefix of /usr gives /usr/bin/quenlo. A program running without a prefix gives no path
        // at all, and the login service is built with that empty value.
        auto program =
            running.prefix ? std::optional(*running.prefix / "bin" / "quenlo") : std::nullopt;
        modules.push_back(std::make_unique<login::Login>(
            running, login_quiet,
            std::make_unique<login::service::System>(platform::autostart::entry_path(environment),
                                                     std::move(program))));
    }
    modules.push_back(std::make_unique<music::Music>(music::listener_starter(), sensing::now_secs));
    modules.push_back(std::make_unique<network::Network>(network::sampler_starter()));
    modules.push_back(std::make_unique<note::Note>());
    // Presence and watches both take their threshold from `away_secs` with the same environment,
    // so they agree on when the user is away. Giving one of them another source would let the two
    // drift apart.
    modules.push_back(
        std::make_unique<presence::Presence>(presence::sampler_starter(), away_secs(environment)));
    modules.push_back(
        std::make_unique<reminders::Reminders>(reminders::open_lists, daytime::now_secs));
    modules.push_back(std::make_unique<report::Report>(fresh_crash));
    modules.push_back(std::make_unique<shelf::Shelf>(std::nullopt, shelf::Hands::real()));
    modules.push_back(std::make_unique<system::System>(system::spawner(system::machine_source())));
    modules.push_back(std::make_unique<timer::Timer>(daytime::Moment::of, timer_length));
    modules.push_back(std::make_unique<updates::Updates>(install::running()));
    // The clock goes in twice in different forms: `now_secs()` is called here and fixes the moment
    // of building, while `now_secs` without the call is handed over as a function to ask again
    // later.
    modules.push_back(std::make_unique<watches::Watches>(watches::away::sampler_starter(),
                                                         away_secs(environment),
                                                         daytime::now_secs(), daytime::now_secs));
    return modules;
}

}  // namespace quenlo::modules
