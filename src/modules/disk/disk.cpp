/*
 * Watches the free space of one file system and gives a sign when it runs low. A background
 * sampler takes the readings; poll drains them, decides on the sign and keeps the last one, from
 * which the card, panel, glance and watch reading are built. input changes the two preferences,
 * then saves them and refreshes what is shown. Both work on armed_, which lets one sign through
 * and then blocks more until the space has recovered.
 */
#include "modules/disk/disk.hpp"

#include <algorithm>

#include "module/saved.hpp"
#include "modules/disk/probe.hpp"
#include "modules/disk/strings.hpp"

namespace quenlo::modules::disk {

namespace {

using namespace std::chrono_literals;

constexpr module::Gesture NEARLY_FULL = module::Gesture::Drained;

// The thresholds offered, by the index of the settings' choice.
constexpr std::uint32_t THRESHOLDS[] = {5, 10, 20};

}  // namespace

json::Value DiskPrefs::serialize() const {
    return json::Value{{"on", on}, {"warn", warn}};
}

std::expected<DiskPrefs, std::string> DiskPrefs::deserialize(const json::Value& value) {
    DiskPrefs prefs;
    json::Record record(value, "DiskPrefs");
    record.field("on", prefs.on).field("warn", prefs.warn);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Starter sampler_starter(std::filesystem::path folder) {
    // The inner lambda copies folder instead of moving it, so the starter can be called more than
    // once.
    return [folder = std::move(folder)] {
        return Sampler::every("disk", 2s, 180s, [folder] { return probe::read(folder); });
    };
}

std::uint32_t threshold(const DiskPrefs& prefs) {
    return prefs.warn == 5 || prefs.warn == 10 || prefs.warn == 20 ? prefs.warn : 10;
}

double free_share(const read::Space& space) {
    if (space.total == 0)
        return 100;
    return static_cast<double>(std::min(space.available, space.total)) /
           static_cast<double>(space.total) * 100;
}

Disk::Disk(Starter start_sampler) : sampler_(std::move(start_sampler)) {}

i18n::Strings Disk::strings() const {
    return strings::STRINGS;
}

std::string Disk::name(const i18n::Tr& tr) const {
    return std::string(tr.get("disk.title"));
}

void Disk::start(module::Host& host) {
    prefs_ = module::read_settings<DiskPrefs>(host);
    shown_.keep(*this, host.tr());
}

void Disk::poll(module::Host& host, module::Instant) {
    const double t = threshold(prefs_);
    const std::size_t drained =
        sampler_.drain_while(prefs_.on, [&](const sensing::Stamped<read::Space>& reading) {
            const double f = free_share(reading.value);
            // With a threshold of 10, a fall to 9.9 signs once and disarms; 10 or 11.9 changes
            // nothing, and 12 arms again. The gap keeps a value hovering around 10 from signing
            // again and again.
            if (reading.value.total == 0 || f >= t + 2) {
                armed_ = true;
            } else if (f < t && armed_) {
                armed_ = false;
                host.gesture(NEARLY_FULL);
            }
            last_ = reading.value;
        });
    // One refresh covers the whole batch of readings.
    if (drained > 0)
        refresh(host);
}

void Disk::input(module::Input input, module::Host& host) {
    if (input.key.item != 0)
        return;
    if (const auto* toggle = std::get_if<module::Toggle>(&input.value);
        toggle != nullptr && input.key.id == "on") {
        if (toggle->on == prefs_.on)
            return;
        prefs_.on = toggle->on;
        // Dropping the reading keeps an old figure from showing when the module is switched on
        // again.
        if (!prefs_.on) {
            last_.reset();
            armed_ = true;
        }
    } else if (const auto* choose = std::get_if<module::Choose>(&input.value);
               choose != nullptr && input.key.id == "warn") {
        if (choose->index >= std::size(THRESHOLDS))
            return;
        prefs_.warn = THRESHOLDS[choose->index];
        // Picking 20 with 15 percent free disarms, so the new choice gives no sign until the space
        // has climbed to 22 and fallen again.
        if (last_)
            armed_ = free_share(*last_) >= prefs_.warn;
    } else {
        return;
    }
    save(host);
    refresh(host);
}

void Disk::save(module::Host& host) {
    module::save_settings(host, "disk space", prefs_);
}

void Disk::refresh(module::Host& host) {
    shown_.refresh(*this, host);
}

std::vector<module::watch::Reading> Disk::readings() const {
    const read::Space* space = shown();
    if (space == nullptr)
        return {};
    return {module::watch::reading::Disk{space->available, space->total}};
}

}  // namespace quenlo::modules::disk
