/*
 * Turns a stream of device readings into a settled "in a call" state, tells the host which stance
 * to take, and shows the state in the settings. poll() hands the readings to take(), which lets a
 * change settle before it flips in_call_ and then brings status_ in line for settings() and
 * readings(). input() changes the saved preferences, which the next reading is judged by. The
 * buttons carry a number made from an app id, and offered() turns it back into the id.
 */
#include "modules/calls/calls.hpp"

#include <algorithm>

#include "module/saved.hpp"
#include "modules/calls/strings.hpp"
#include "modules/sensing/key.hpp"
#include "modules/sensing/local.hpp"

namespace quenlo::modules::calls {

namespace {

using namespace std::chrono_literals;
namespace ui = module::ui;
using watch::InUse;

// How long in use, or not in use, must be seen before it settles.
constexpr std::int64_t STARTS_AFTER = 5;
// A gap shorter than this does not end a call. With readings at 0, 4, 8, 12 and 16 s that all say
// no, the call ends at 16.
constexpr std::int64_t ENDS_AFTER = 15;
// Readings in a row that cannot tell after which a call ends.
constexpr std::uint32_t DOUBTS = 5;

bool holds(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

json::Value CallsPrefs::serialize() const {
    return json::Value{{"on", on}, {"leave", leave}, {"ignored", ignored}};
}

std::expected<CallsPrefs, std::string> CallsPrefs::deserialize(const json::Value& value) {
    CallsPrefs prefs;
    json::Record record(value, "CallsPrefs");
    // The keys must match those in serialize(). An error from finish() discards the whole record,
    // so no half-read preferences reach the caller.
    record.field("on", prefs.on).field("leave", prefs.leave).field("ignored", prefs.ignored);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Starter sampler_starter(devices::Sources sources) {
    // Each run of the starter copies the sources into the sampler's own closure, so the starter
    // can be run again. Copies of system_sources() still share one sound server.
    return [sources = std::move(sources)] {
        auto sampler = Sampler::every("calls", 10s, 4s, [sources] {
            return std::optional<watch::Devices>(devices::read_devices(sources));
        });
        // A stream that starts or stops recording is read at once, not at
        // the next turn.
        if (sampler && sources.follow)
            sources.follow(sampler->waker());
        return sampler;
    };
}

Calls::Calls(Starter start_sampler) : sampler_(std::move(start_sampler)) {}

i18n::Strings Calls::strings() const {
    return strings::STRINGS;
}

std::string Calls::name(const i18n::Tr& tr) const {
    return std::string(tr.get("calls.title"));
}

void Calls::start(module::Host& host) {
    prefs_ = module::read_settings<CallsPrefs>(host);
}

module::Stance Calls::stance() const {
    return module::Stance{prefs_.leave ? module::Stance::Edge : module::Stance::Quiet, 0};
}

void Calls::poll(module::Host& host, module::Instant) {
    sampler_.drain_while(
        prefs_.on, [&](const sensing::Stamped<watch::Devices>& reading) { take(reading, host); });
}

void Calls::take(const sensing::Stamped<watch::Devices>& reading, module::Host& host) {
    // Waiting times are measured by the reading's own stamp, not by when poll() hands it over, so
    // a late poll does not stretch them.
    const auto t = static_cast<std::int64_t>(reading.at);
    const watch::Devices& devices = reading.value;
    if (devices.mic) {
        // Names are noted before the ignored list is applied and outlast the stream, so the
        // settings can still name an ignored app that has stopped recording. An empty name never
        // replaces a known one.
        for (const watch::User& user : devices.mic->users) {
            if (!user.name.empty())
                seen_[user.id] = user.name;
        }
    }
    const InUse in_use = devices.in_use(prefs_.ignored);
    if (in_use == InUse::CannotTell) {
        // A reading that cannot tell leaves the candidate and the shown status alone. The fifth in
        // a row ends a running call, and any clear reading in between starts the count again.
        ++doubtful_;
        if (doubtful_ >= DOUBTS && in_call_)
            end_call(host);
    } else {
        doubtful_ = 0;
        const bool now = in_use == InUse::Yes;
        // A reading that agrees with the settled state drops the candidate, so the opposite state
        // must be seen afresh for its whole waiting time. One stray "no" in a call therefore
        // changes nothing.
        if (now == in_call_) {
            candidate_.reset();
        } else if (candidate_ == now && std::max<std::int64_t>(t - candidate_since_, 0) >=
                                            (now ? STARTS_AFTER : ENDS_AFTER)) {
            in_call_ = now;
            candidate_.reset();
            // The start is reckoned back from the settling reading by the waiting time: in use
            // seen at 100, 104 and 108 settles at 108 and gives 103.
            if (now)
                since_ = std::max<std::int64_t>(t - STARTS_AFTER, 0);
            host.stance(now ? std::optional(stance()) : std::nullopt);
        } else if (candidate_ != now) {
            // An empty candidate differs from both true and false, so the first reading against
            // the settled state lands here and starts the wait.
            candidate_ = now;
            candidate_since_ = t;
        }
    }
    // During a call the status follows the users and the camera, and the host hears of it only
    // when something differs. Without the comparison every reading would report a change.
    if (in_call_ && in_use != InUse::CannotTell) {
        Status next{true, since_, devices.mic ? devices.mic->users : std::vector<watch::User>{},
                    devices.camera == InUse::Yes};
        if (next != status_) {
            status_ = std::move(next);
            host.changed(module::Part::Settings);
        }
    } else if (!in_call_ && (status_.in_call || !status_.users.empty() || status_.camera)) {
        // Reached once after a call ends, also when doubt ended it, because the cleared status no
        // longer meets the condition.
        status_ = Status{false, since_, {}, false};
        host.changed(module::Part::Settings);
    }
}

// Ends the call at once, with no waiting time. The host is told only if a call was on. status_ is
// left to the caller: take() clears it further down, input() right after.
void Calls::end_call(module::Host& host) {
    const bool was = in_call_;
    in_call_ = false;
    candidate_.reset();
    candidate_since_ = 0;
    doubtful_ = 0;
    if (was)
        host.stance(std::nullopt);
}

// Looks among the current users first, then among all names seen since start, because the app may
// have stopped recording between the drawing of its button and the press.
std::optional<std::string> Calls::offered(std::uint32_t item) const {
    for (const watch::User& user : status_.users) {
        if (sensing::item_of(user.id) == item)
            return user.id;
    }
    for (const auto& [id, name] : seen_) {
        if (sensing::item_of(id) == item)
            return id;
    }
    return std::nullopt;
}

void Calls::input(module::Input input, module::Host& host) {
    const std::string_view key = input.key.id;
    if (const auto* toggle = std::get_if<module::Toggle>(&input.value); toggle != nullptr) {
        if (input.key.item != 0)
            return;
        if (key == "leave") {
            // The stance is sent again during a call, so the creature moves at once instead of at
            // the next call.
            prefs_.leave = toggle->on;
            if (in_call_)
                host.stance(stance());
        } else if (key == "on") {
            prefs_.on = toggle->on;
            // Forgetting the candidate as well means that, once switched on again, a call still
            // going on must be seen for the full 5 s before it counts.
            if (!prefs_.on) {
                end_call(host);
                status_ = Status{};
            }
        } else {
            return;
        }
    } else if (std::holds_alternative<module::Press>(input.value)) {
        if (key == "ignore") {
            const auto id = offered(input.key.item);
            if (!id)
                return;
            // Kept free of duplicates, since settings() lists every entry. A running call does not
            // stop here: if later readings no longer count as in use, it ends after the usual 15
            // s.
            if (!holds(prefs_.ignored, *id))
                prefs_.ignored.push_back(*id);
        } else if (key == "count_all" && input.key.item == 0) {
            prefs_.ignored.clear();
        } else {
            return;
        }
    } else {
        return;
    }
    module::save_settings(host, "calls", prefs_);
}

std::vector<ui::Section> Calls::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = std::string(tr.get("calls.title"));
    const module::ControlKey on_key{"on", 0};
    section.controls.emplace_back(
        ui::control::Toggle{tr.with("calls.on"), tr.with("calls.on_about"), on_key, prefs_.on});
    if (prefs_.on) {
        section.controls.emplace_back(
            ui::control::Toggle{tr.with("calls.leave"), tr.with("calls.leave_about"),
                                module::ControlKey{"leave", 0}, prefs_.leave});
        const std::string an_app = tr.with("calls.an_app");
        // Without a time to show, the whole passage on the current call is left out, the ignore
        // buttons included.
        const auto time =
            status_.in_call ? sensing::hours_minutes(status_.since, tr.locale) : std::nullopt;
        if (time) {
            // Names are merged by what is shown, buttons further down by id: two ids that share a
            // name give one name in the sentence but two buttons.
            std::vector<std::string> names;
            for (const watch::User& user : status_.users) {
                std::string name = user.name.empty() ? an_app : user.name;
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(std::move(name));
            }
            std::string apps;
            for (const std::string& name : names)
                apps += (apps.empty() ? "" : ", ") + name;
            const std::string what =
                !names.empty()
                    ? tr.with(status_.camera ? "calls.mic_by_and_camera" : "calls.mic_by",
                              {{"apps", apps}})
                : status_.camera ? tr.with("calls.camera")
                                 : tr.with("calls.mic");
            section.controls.emplace_back(
                ui::control::Say{tr.with("calls.since", {{"time", *time}, {"what", what}})});
            std::vector<std::string_view> offered;
            for (const watch::User& user : status_.users) {
                if (holds(prefs_.ignored, user.id) ||
                    std::find(offered.begin(), offered.end(), user.id) != offered.end())
                    continue;
                offered.push_back(user.id);
                const std::string label =
                    tr.with("calls.ignore", {{"app", user.name.empty() ? an_app : user.name}});
                section.controls.emplace_back(
                    ui::control::Button{label, label, std::nullopt,
                                        module::ControlKey{"ignore", sensing::item_of(user.id)}});
            }
        }
        if (!prefs_.ignored.empty()) {
            std::string apps;
            // seen_ is not saved, so after a restart an ignored app appears by its id until it
            // records again under a name.
            for (const std::string& id : prefs_.ignored) {
                const auto found = seen_.find(id);
                apps += (apps.empty() ? "" : ", ") + (found != seen_.end() ? found->second : id);
            }
            section.controls.emplace_back(
                ui::control::Say{tr.with("calls.ignored", {{"apps", apps}})});
            const std::string again = tr.with("calls.count_all");
            section.controls.emplace_back(ui::control::Button{again, again, std::nullopt,
                                                              module::ControlKey{"count_all", 0}});
        }
    }
    section.bubbles = {{on_key, ui::Bubble::Hush}};
    section.anchor = on_key;
    section.page = ui::Page::Reactions;
    section.band = ui::Band::Quiet;
    return {std::move(section)};
}

// Switched off, it gives no reading at all rather than a 0, which would claim that there is no
// call.
std::vector<module::watch::Reading> Calls::readings() const {
    if (!prefs_.on)
        return {};
    return {module::watch::reading::Call{static_cast<std::uint8_t>(status_.in_call ? 1 : 0)}};
}

}  // namespace quenlo::modules::calls
