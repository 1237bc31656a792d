/*
 * Folds every trip that a zone has reached into one level with std::max, so the order of zones and
 * trips does not matter and a milder trip seen later cannot lower the result.
 */
#include "platform/thermal.hpp"

#include <algorithm>

#include "platform/heat.hpp"

namespace quenlo::platform::thermal {

Level read(const std::filesystem::path& root) {
    Level level = Level::Nominal;
    for (const heat::Zone& zone : heat::zones(root)) {
        for (const auto& [trip, at] : zone.trips) {
            if (zone.temp < at)
                continue;
            if (trip == heat::Trip::Critical)
                level = std::max(level, Level::Critical);
            else if (trip == heat::Trip::Passive || trip == heat::Trip::Hot)
                level = std::max(level, Level::Serious);
            // "active" trips only start fans
        }
    }
    return level;
}

}  // namespace quenlo::platform::thermal
