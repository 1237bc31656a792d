/*
 * Follows the battery and lets the creature react to its changes. A sampler made by
 * `sampler_starter` probes every 3 seconds; `poll` drains what it gathered into `take`, which
 * compares each reading with `last_` to find the moments worth a gesture or a remark. `shown` is
 * the gate for what others see: it gives nothing while the module is off or no battery is known.
 */
#include "modules/battery/battery.hpp"

#include <memory>

#include "module/saved.hpp"
#include "modules/battery/strings.hpp"

namespace quenlo::modules::battery {

namespace {

using namespace std::chrono_literals;

// Gestures of the creature.
constexpr module::Gesture PLUGGED_IN = module::Gesture::Glad;
constexpr module::Gesture RUNNING_LOW = module::Gesture::Drained;

}  // namespace

json::Value BatteryPrefs::serialize() const {
    return json::Value{{"on", on}, {"react", react}};
}

std::expected<BatteryPrefs, std::string> BatteryPrefs::deserialize(const json::Value& value) {
    BatteryPrefs prefs;
    json::Record record(value, "BatteryPrefs");
    record.field("on", prefs.on).field("react", prefs.react);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Starter sampler_starter(probe::Source source) {
    return [source = std::move(source)]() -> std::optional<Sampler> {
        // Made inside the starter, so each start gets a new probe with no state from an earlier
        // run. The step function shares its ownership and keeps it alive.
        auto probe = std::make_shared<probe::Probe>(source);
        return Sampler::spawn("battery", 3s, [probe] {
            return probe::step(*probe, std::chrono::steady_clock::now());
        });
    };
}

Battery::Battery(Starter start_sampler) : sampler_(std::move(start_sampler)) {}

i18n::Strings Battery::strings() const {
    return strings::STRINGS;
}

std::string Battery::name(const i18n::Tr& tr) const {
    return std::string(tr.get("battery.title"));
}

void Battery::start(module::Host& host) {
    prefs_ = module::read_settings<BatteryPrefs>(host);
    shown_.keep(*this, host.tr());
}

void Battery::poll(module::Host& host, module::Instant) {
    const auto take_one = [&](const sensing::Stamped<Reading>& stamped) {
        take(stamped.value, host);
    };
    // The refresh comes once after all waiting readings are taken, and not at all when there were
    // none.
    if (sampler_.drain_while(prefs_.on, take_one) > 0)
        refresh(host);
}

void Battery::take(const Reading& reading, module::Host& host) {
    if (!reading) {
        // The next real reading then has no earlier one to compare with, so a battery that comes
        // back causes no gesture.
        last_ = probe::NoBattery{};
        return;
    }
    const read::Battery& now = *reading;
    const auto* before = std::get_if<read::Battery>(&last_);
    // Gestures mark a crossing, not a state: going from 20 to 19 on battery tells once, while a
    // first reading of 15 tells nothing.
    if (before != nullptr && prefs_.react) {
        if (now.on_ac) {
            if (!before->on_ac)
                host.gesture(PLUGGED_IN);
            low_told_ = false;
        } else if (now.level < 20 && before->level >= 20 && !low_told_) {
            low_told_ = true;
            host.gesture(RUNNING_LOW);
        }
    }
    // The warning is armed again above 24, not at 20, so a level wavering 19, 21, 19 does not
    // repeat it.
    if (now.level > 24 || now.on_ac)
        low_told_ = false;
    // The earlier reading has to be charging and this one not, so the remark comes at the change
    // and is not repeated while the battery stays full. It does not depend on `react`.
    if (now.on_ac && !now.charging && (now.charged || now.level == 100) && before != nullptr &&
        before->charging) {
        host.remark(module::ui::Remark{std::string(host.tr().get("battery.remark_full"))});
    }
    // This has to come last: `before` points into `last_`, and storing the new reading sooner
    // would make it compare with itself.
    last_ = now;
}

void Battery::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr || input.key.item != 0)
        return;
    if (input.key.id == "on") {
        prefs_.on = toggle->on;
        if (!prefs_.on) {
            // Forgetting the reading means that switching on again starts afresh, with no gesture
            // for what changed in between.
            last_ = NoneYet{};
            low_told_ = false;
        }
    } else if (input.key.id == "react") {
        prefs_.react = toggle->on;
    } else {
        return;
    }
    module::save_settings(host, "battery", prefs_);
    refresh(host);
}

void Battery::refresh(module::Host& host) {
    shown_.refresh(*this, host);
}

const read::Battery* Battery::shown() const {
    return prefs_.on ? std::get_if<read::Battery>(&last_) : nullptr;
}

std::vector<module::watch::Reading> Battery::readings() const {
    const read::Battery* battery = shown();
    if (battery == nullptr)
        return {};
    return {module::watch::reading::Battery{battery->on_ac, battery->charging, battery->charged,
                                            battery->level}};
}

}  // namespace quenlo::modules::battery
