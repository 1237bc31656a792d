#include "platform/thermal.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace quenlo::platform::thermal {
namespace {

std::optional<std::string> first_line(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return std::nullopt;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) {
        line.pop_back();
    }
    return line;
}

// Millidegrees Celsius.
std::optional<long long> number_at(const std::filesystem::path& path) {
    const auto line = first_line(path);
    if (!line || line->empty()) {
        return std::nullopt;
    }
    long long value = 0;
    const auto* end = line->data() + line->size();
    const auto [next, error] = std::from_chars(line->data(), end, value);
    if (error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

Level level_of_trip(const std::string& type) {
    if (type == "critical") {
        return Level::Critical;
    }
    if (type == "passive" || type == "hot") {
        return Level::Serious;
    }
    return Level::Nominal;  // "active" trips only start fans
}

Level zone_level(const std::filesystem::path& zone) {
    const auto temp = number_at(zone / "temp");
    if (!temp) {
        return Level::Nominal;
    }
    Level level = Level::Nominal;
    // Trip points are numbered from 0 without gaps.
    for (int n = 0; n < 64; ++n) {
        const std::string stem = "trip_point_" + std::to_string(n);
        const auto type = first_line(zone / (stem + "_type"));
        if (!type) {
            break;
        }
        const auto trip = number_at(zone / (stem + "_temp"));
        if (!trip || *trip <= 0 || *temp < *trip) {
            continue;
        }
        level = std::max(level, level_of_trip(*type));
    }
    return level;
}

}  // namespace

Level read(const std::filesystem::path& root) {
    Level level = Level::Nominal;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (entry.path().filename().string().starts_with("thermal_zone")) {
            level = std::max(level, zone_level(entry.path()));
        }
    }
    return level;
}

}  // namespace quenlo::platform::thermal
