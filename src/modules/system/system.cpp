/*
 * Runs the system module: it starts the sampler, takes in its samples, and keeps the history, the
 * latest sample and the start of a busy spell that the views read. Settings reach the sampler
 * thread through the shared `Switches`, written in `start`, `poll` and `input`. `poll` drains
 * waiting samples into `take`, which updates the state and may send a remark or a gesture, and
 * then refreshes what is shown.
 */
#include "modules/system/system.hpp"

#include "base/i18n.hpp"
#include "module/saved.hpp"
#include "modules/system/machine.hpp"
#include "modules/system/strings.hpp"

namespace quenlo::modules::system {

namespace {

using namespace std::chrono_literals;

constexpr module::Gesture HOT = module::Gesture::Drained;

constexpr float BUSY = 0.8F;                 // a share at or above this is a busy spell
constexpr std::uint64_t SPRINT_SECS = 600;   // a busy spell this long is told
constexpr std::uint64_t WARM_EVERY = 1800;   // the least time between two heat gestures
constexpr std::uint64_t NOTABLE_SECS = 120;  // a busy spell this long shows on the card

// Leaves out 255, the unknown state, which a plain "2 or more" would count as hot.
bool hot(std::uint8_t thermal) {
    return thermal >= 2 && thermal <= 254;
}

// Gives 0 instead of wrapping to a huge span when the stamps are out of order.
std::uint64_t since(std::uint64_t later, std::uint64_t earlier) {
    return later > earlier ? later - earlier : 0;
}

}  // namespace

json::Value SystemPrefs::serialize() const {
    return json::Value{{"on", on}, {"top_apps", top_apps}, {"disk", disk}, {"network", network}};
}

// The field names must stay the same as in `serialize`, or saved settings no longer read back.
std::expected<SystemPrefs, std::string> SystemPrefs::deserialize(const json::Value& value) {
    SystemPrefs prefs;
    json::Record record(value, "SystemPrefs");
    record.field("on", prefs.on)
        .field("top_apps", prefs.top_apps)
        .field("disk", prefs.disk)
        .field("network", prefs.network);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

MakeSource machine_source() {
    return [] {
        Roots roots;
        roots.lang = system_lang();
        return std::make_unique<Machine>(std::move(roots), battery::probe::system_source(),
                                         network::probe::system_source());
    };
}

Spawner spawner(MakeSource make_source) {
    return [make_source = std::move(make_source)](
               std::shared_ptr<const Switches> switches) -> std::optional<Sampler> {
        // The probe lives in a shared holder so that it outlasts a single run and keeps its
        // earlier counters, while the closure stays copyable. It is built inside the first run, so
        // the source is made and used there too.
        auto probe = std::make_shared<std::unique_ptr<probe::Probe>>();
        return Sampler::spawn("system", 3s, [probe, make_source, switches] {
            if (!*probe)
                *probe = std::make_unique<probe::Probe>(make_source(), switches);
            auto sample = (*probe)->sample(std::chrono::steady_clock::now());
            const bool live = switches->live.load();
            // The first run only primes the counters and gives no sample, so the next follows
            // after 2 seconds instead of 5. An open panel shortens either wait to 1 second.
            const sensing::Duration next = live ? 1s : sample ? 5s : 2s;
            return std::pair<std::optional<read::Sample>, sensing::Duration>(std::move(sample),
                                                                             next);
        });
    };
}

System::System(Spawner spawn)
    : switches_(std::make_shared<Switches>()),
      sampler_([spawn = std::move(spawn), switches = switches_]() -> std::optional<Sampler> {
          return spawn ? spawn(switches) : std::nullopt;
      }) {}

i18n::Strings System::strings() const {
    return strings::STRINGS;
}

std::string System::name(const i18n::Tr& tr) const {
    return std::string(tr.get("system.title"));
}

void System::start(module::Host& host) {
    prefs_ = module::read_settings<SystemPrefs>(host);
    switches_->top_apps.store(prefs_.top_apps);
    switches_->disk.store(prefs_.disk);
    switches_->network.store(prefs_.network);
    shown_.keep(*this, host.tr());
}

void System::poll(module::Host& host, module::Instant) {
    const bool live = host.panel_open();
    if (live != live_) {
        live_ = live;
        switches_->live.store(live);
        // Waking the sampler on opening spares the panel the rest of a wait of up to 5 seconds.
        // Closing needs no wake, as the next run picks the longer wait itself.
        if (live && sampler_.running())
            sampler_.running()->wake();
    }
    const auto take_one = [&](const sensing::Stamped<read::Sample>& sample) { take(sample, host); };
    if (sampler_.drain_while(prefs_.on, take_one) > 0)
        refresh(host);
}

void System::take(const sensing::Stamped<read::Sample>& stamped, module::Host& host) {
    const read::Sample& sample = stamped.value;
    const std::uint64_t t = stamped.at;
    history_.add(sample);
    // A spell starts at its first busy sample and is told once: busy from 1000 on, the remark
    // comes with the first sample stamped 1600 or later. One sample below the limit, or without a
    // processor share, ends the spell and allows a new remark.
    if (sample.processor && *sample.processor >= BUSY) {
        if (!busy_since_) {
            busy_since_ = t;
        } else if (since(t, *busy_since_) >= SPRINT_SECS && !sprint_told_) {
            sprint_told_ = true;
            host.remark(module::ui::Remark{std::string(host.tr().get("system.remark_sprint"))});
        }
    } else {
        busy_since_.reset();
        sprint_told_ = false;
    }
    // Must be read before `latest_` is replaced below. The gesture marks the step into heat, so
    // going from 2 to 3 sends none, and a machine hovering around the limit sends at most one per
    // `WARM_EVERY`.
    const bool was_hot = latest_ && hot(latest_->value.thermal);
    if ((sample.thermal == 2 || sample.thermal == 3) && !was_hot &&
        (!warm_at_ || since(t, *warm_at_) >= WARM_EVERY)) {
        warm_at_ = t;
        host.gesture(HOT);
    }
    latest_ = stamped;
}

// Measured up to the latest sample's stamp, not the present time, so the answer changes only as
// samples arrive or are cleared.
bool System::busy_for(std::uint64_t secs) const {
    return busy_since_ && latest_ && since(latest_->at, *busy_since_) >= secs;
}

bool System::notable() const {
    return (latest_ && hot(latest_->value.thermal)) || busy_for(NOTABLE_SECS);
}

void System::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr || input.key.item != 0)
        return;
    const bool on = toggle->on;
    if (input.key.id == "on") {
        prefs_.on = on;
        if (!on) {
            // Drops all that the views and the busy spell rest on, so turning the module on again
            // doesn't join new samples to old ones across the gap.
            latest_.reset();
            busy_since_.reset();
            sprint_told_ = false;
            history_.clear();
        }
    } else if (input.key.id == "top_apps") {
        prefs_.top_apps = on;
        if (latest_)
            latest_->value.apps.clear();
    } else if (input.key.id == "disk") {
        prefs_.disk = on;
        if (!on)
            history_.clear_disk();
    } else if (input.key.id == "network") {
        prefs_.network = on;
        if (!on)
            history_.clear_network();
    } else {
        // An unknown key leaves before anything is saved or redrawn.
        return;
    }
    switches_->top_apps.store(prefs_.top_apps);
    switches_->disk.store(prefs_.disk);
    switches_->network.store(prefs_.network);
    module::save_settings(host, "system", prefs_);
    refresh(host);
}

void System::refresh(module::Host& host) {
    shown_.refresh(*this, host);
}

std::vector<module::watch::Reading> System::readings() const {
    const read::Sample* sample = latest();
    if (sample == nullptr)
        return {};
    std::vector<module::watch::Reading> out;
    if (sample->processor) {
        // Clamped before rounding, so the percentage stays within 0 to 100; 0.876 gives 88.
        out.emplace_back(module::watch::reading::Cpu{static_cast<std::uint32_t>(
            std::lround(std::clamp(*sample->processor, 0.0F, 1.0F) * 100))});
    }
    // An unknown heat state gives no reading at all, rather than one that says "not hot".
    if (sample->thermal <= 3)
        out.emplace_back(module::watch::reading::Hot{sample->thermal >= 2});
    return out;
}

}  // namespace quenlo::modules::system
