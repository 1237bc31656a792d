/*
 * Builds a Power from a folder of supplies, where each supply is a subfolder and each value a
 * small file in it. read sorts the subfolders, passes over peripherals, hands each battery to
 * cell_of and folds the online flags of the other supplies into mains. A missing value leaves its
 * field at its default instead of failing the read.
 */
#include "platform/battery/sysfs.hpp"

#include <algorithm>
#include <system_error>

#include "platform/sysfs.hpp"

namespace quenlo::platform::battery::sysfs {

namespace {

namespace fs = std::filesystem;

State state_of(const std::optional<std::string>& status) {
    if (!status)
        return State::Unknown;
    if (*status == "Charging")
        return State::Charging;
    if (*status == "Discharging")
        return State::Discharging;
    if (*status == "Full")
        return State::Full;
    if (*status == "Not charging")
        return State::Resting;
    return State::Unknown;
}

// A value in millionths (µWh, µAh, µW, µA) as a whole unit; none for a missing
// or negative one.
std::optional<double> millionths(const fs::path& path) {
    const auto value = platform::sysfs::number(path);
    if (!value || *value < 0)
        return std::nullopt;
    // An energy_now of 48500000 gives 48.5.
    return static_cast<double>(*value) / 1e6;
}

// Zero counts as no estimate here, while millionths keeps a zero because an empty battery does
// hold 0.
std::optional<double> seconds(const fs::path& path) {
    const auto value = platform::sysfs::number(path);
    if (!value || *value <= 0)
        return std::nullopt;
    return static_cast<double>(*value);
}

Cell cell_of(const fs::path& folder) {
    Cell cell;
    cell.name = folder.filename().string();
    if (const auto present = platform::sysfs::number(folder / "present"))
        cell.present = *present != 0;
    cell.state = state_of(platform::sysfs::line(folder / "status"));
    if (const auto capacity = platform::sysfs::number(folder / "capacity"))
        cell.percent = std::clamp<double>(static_cast<double>(*capacity), 0, 100);
    cell.now = millionths(folder / "energy_now");
    cell.full = millionths(folder / "energy_full");
    cell.design = millionths(folder / "energy_full_design");
    cell.rate = millionths(folder / "power_now");
    // Either energy figure is enough to stay in watt-hours. Without both, all four values are read
    // again from the charge files, so that a cell never mixes watts with ampere-hours.
    if (!cell.now && !cell.full) {
        cell.in_charge = true;
        cell.now = millionths(folder / "charge_now");
        cell.full = millionths(folder / "charge_full");
        cell.design = millionths(folder / "charge_full_design");
        cell.rate = millionths(folder / "current_now");
    }
    // millionths lets 0 through, but a rate is either unset or above 0.
    if (cell.rate && *cell.rate <= 0)
        cell.rate.reset();
    cell.to_empty = seconds(folder / "time_to_empty_now");
    cell.to_full = seconds(folder / "time_to_full_now");
    if (const auto cycles = platform::sysfs::number(folder / "cycle_count"); cycles && *cycles > 0)
        cell.cycles = cycles;
    return cell;
}

}  // namespace

std::expected<Power, std::string> read(const fs::path& root) {
    std::error_code error;
    fs::directory_iterator entries(root, error);
    if (error)
        return std::unexpected(root.string() + " cannot be read: " + error.message());
    std::vector<fs::path> folders;
    for (const auto& entry : entries)
        folders.push_back(entry.path());
    // The kernel lists supplies in no particular order; BAT0 before BAT1.
    std::sort(folders.begin(), folders.end());
    Power power;
    for (const fs::path& folder : folders) {
        // A supply with no scope file compares unequal and is kept.
        if (platform::sysfs::line(folder / "scope") == "Device")
            continue;
        const auto type = platform::sysfs::line(folder / "type");
        if (type == "Battery") {
            power.cells.push_back(cell_of(folder));
        } else if (type == "Mains" || type == "USB" || type == "Wireless") {
            const bool online = platform::sysfs::number(folder / "online").value_or(0) != 0;
            // One online supply is enough: Mains at 0 and USB at 1 give true, in either order.
            // With no such supply at all mains stays unset, which is not the same as false.
            power.mains = power.mains.value_or(false) || online;
        }
    }
    return power;
}

}  // namespace quenlo::platform::battery::sysfs
