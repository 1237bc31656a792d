/*
 * Reads temperatures and their limits from sysfs folders into plain lists, then reduces the lists
 * to one level. zones() and sensors() keep no state, so each call reads the files again. The
 * level() that takes lists only compares numbers and touches no disk; the one that takes paths
 * joins the reading to it.
 */
#include "platform/heat.hpp"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/sysfs.hpp"

namespace quenlo::platform::heat {

namespace {

namespace fs = std::filesystem;

Trip trip_of(const std::string& type) {
    if (type == "active")
        return Trip::Active;
    if (type == "passive")
        return Trip::Passive;
    if (type == "hot")
        return Trip::Hot;
    if (type == "critical")
        return Trip::Critical;
    return Trip::Other;
}

// The scale that level() takes the maximum of. A trip of unknown type gives 0 and so can never
// raise the result.
std::uint8_t level_of(Trip trip) {
    switch (trip) {
        case Trip::Critical:
            return 3;
        case Trip::Passive:
        case Trip::Hot:
            return 2;
        case Trip::Active:
            return 1;
        case Trip::Other:
            break;
    }
    return 0;
}

template <class F>
void each_folder(const fs::path& root, std::string_view prefix, F&& take) {
    // With the error code, a root that cannot be opened gives an empty range instead of an
    // exception, and the caller ends with an empty list.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error)) {
        if (entry.path().filename().string().starts_with(prefix))
            take(entry.path());
    }
}

}  // namespace

std::vector<Zone> zones(const fs::path& root) {
    std::vector<Zone> out;
    each_folder(root, "thermal_zone", [&](const fs::path& folder) {
        const auto temp = sysfs::number(folder / "temp");
        if (!temp)
            return;
        Zone zone{*temp, {}};
        // Trip points are numbered from 0 without gaps.
        for (int n = 0; n < 64; ++n) {
            // The loop normally ends at the first missing type file: with trips 0 to 2 it stops at
            // n = 3, and 64 is only an upper bound.
            const std::string stem = "trip_point_" + std::to_string(n);
            const auto type = sysfs::line(folder / (stem + "_type"));
            if (!type)
                break;
            const auto at = sysfs::number(folder / (stem + "_temp"));
            // A trip left out here does not end the loop; the next number is still tried.
            if (at && *at > 0)
                zone.trips.emplace_back(trip_of(*type), *at);
        }
        out.push_back(std::move(zone));
    });
    return out;
}

std::vector<Sensor> sensors(const fs::path& root) {
    std::vector<Sensor> out;
    each_folder(root, "hwmon", [&](const fs::path& monitor) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(monitor, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("temp") || !name.ends_with("_input"))
                continue;
            const auto temp = sysfs::number(entry.path());
            if (!temp)
                continue;
            // The 6 is the length of "_input": "temp1_input" becomes "temp1", whose marks are in
            // "temp1_max" and "temp1_crit".
            const std::string stem = name.substr(0, name.size() - 6);
            Sensor sensor{*temp, sysfs::number(monitor / (stem + "_max")),
                          sysfs::number(monitor / (stem + "_crit"))};
            // A mark at 0 or below is unset.
            if (sensor.high && *sensor.high <= 0)
                sensor.high.reset();
            if (sensor.critical && *sensor.critical <= 0)
                sensor.critical.reset();
            out.push_back(sensor);
        }
    });
    return out;
}

std::optional<std::uint8_t> level(const std::vector<Zone>& zones,
                                  const std::vector<Sensor>& sensors) {
    if (zones.empty() && sensors.empty())
        return std::nullopt;
    std::uint8_t level = 0;
    for (const Zone& zone : zones) {
        for (const auto& [trip, at] : zone.trips) {
            // Reaching the mark is enough. A zone at 72000 with an active trip at 60000 and a
            // passive one at 80000 gives 1; the maximum makes the order of the trips irrelevant.
            if (zone.temp >= at)
                level = std::max(level, level_of(trip));
        }
    }
    for (const Sensor& sensor : sensors) {
        // The critical mark is tested first, since a sensor past it is usually past its high mark
        // too. At 85000 with high 84000 and critical 100000 the sensor gives 2.
        if (sensor.critical && sensor.temp >= *sensor.critical)
            level = std::max<std::uint8_t>(level, 3);
        else if (sensor.high && sensor.temp >= *sensor.high)
            level = std::max<std::uint8_t>(level, 2);
    }
    return level;
}

std::optional<std::uint8_t> level(const fs::path& thermal_root, const fs::path& hwmon_root) {
    return level(zones(thermal_root), sensors(hwmon_root));
}

}  // namespace quenlo::platform::heat
