/*
 * Writes small text files laid out like the kernel's thermal tree in sysfs and checks the level
 * that `read` derives from them. Temperatures are in millidegrees, as the kernel gives them, so
 * "45000" is 45 degrees Celsius. A zone is judged against its own trips, and the worst result
 * stands for the whole tree.
 */
#include "platform/thermal.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support/temp_folder.hpp"

namespace quenlo::platform::thermal {
namespace {

struct Trip {
    // Must not be null, since it is always written; a null `temp` leaves that trip's temperature
    // file out.
    const char* type;
    const char* temp;
};

// A fake /sys/class/thermal with one zone per call.
class Zones {
  public:
    void zone(const char* temp, std::vector<Trip> trips) {
        const auto folder = root_.path() / ("thermal_zone" + std::to_string(count_++));
        std::filesystem::create_directories(folder);
        // Null leaves the file out altogether, a different case from a file whose text is no
        // number.
        if (temp != nullptr) {
            std::ofstream(folder / "temp") << temp << "\n";
        }
        for (std::size_t i = 0; i < trips.size(); ++i) {
            const std::string stem = "trip_point_" + std::to_string(i);
            std::ofstream(folder / (stem + "_type")) << trips[i].type << "\n";
            if (trips[i].temp != nullptr) {
                std::ofstream(folder / (stem + "_temp")) << trips[i].temp << "\n";
            }
        }
    }
    const std::filesystem::path& path() const { return root_.path(); }

  private:
    test_support::TempFolder root_;
    int count_ = 0;
};

TEST(Thermal, ZonesAgainstTheirTrips) {
    struct Case {
        const char* name;
        const char* temp;
        std::vector<Trip> trips;
        Level level;
    };
    // Reaching a trip is enough: 90000 against 90000 is Serious. The unset trips, 0 and -273000,
    // both lie below 50000, so counting them would give Critical.
    const std::vector<Case> cases = {
        {"cool zone",
         "45000",
         {{"active", "40000"}, {"passive", "90000"}, {"critical", "105000"}},
         Level::Nominal},
        {"at the passive trip",
         "90000",
         {{"passive", "90000"}, {"critical", "105000"}},
         Level::Serious},
        {"hot trip counts as serious",
         "96000",
         {{"hot", "95000"}, {"critical", "105000"}},
         Level::Serious},
        {"past critical",
         "106000",
         {{"passive", "90000"}, {"critical", "105000"}},
         Level::Critical},
        {"unset trips are passed over",
         "50000",
         {{"passive", "0"}, {"critical", "-273000"}},
         Level::Nominal},
        {"a trip without a temperature",
         "99000",
         {{"passive", nullptr}, {"critical", "98000"}},
         Level::Critical},
        {"garbage temperature", "hot", {{"passive", "1000"}}, Level::Nominal},
        {"no temperature", nullptr, {{"passive", "1000"}}, Level::Nominal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, or zones of earlier cases would count too.
        Zones zones;
        zones.zone(c.temp, c.trips);
        EXPECT_EQ(read(zones.path()), c.level);
    }
}

TEST(Thermal, HottestZoneDecides) {
    Zones zones;
    zones.zone("40000", {{"critical", "100000"}});
    // The deciding zone is in the middle, so stopping at the first or keeping the last would fail.
    zones.zone("95000", {{"passive", "90000"}});
    zones.zone("30000", {});
    EXPECT_EQ(read(zones.path()), Level::Serious);
}

TEST(Thermal, MissingRootIsNominal) {
    EXPECT_EQ(read("/nonexistent/quenlo/thermal"), Level::Nominal);
}

}  // namespace
}  // namespace quenlo::platform::thermal
