// The heat level from thermal zones and hardware monitors.
#include "platform/heat.hpp"

#include <gtest/gtest.h>

#include "test_support/tree.hpp"

namespace quenlo::platform::heat {
namespace {

using test_support::Tree;

// Checks level() first on zones and sensors built by hand, then on sysfs-like folders written by
// Tree and read through zones() and sensors(). Temperatures are in thousandths of a degree; the
// result runs from 0 to 3, or is nothing when there is no reading at all.
TEST(Heat, TheHottestPartDecides) {
    struct Case {
        const char* name;
        std::vector<Zone> zones;
        std::vector<Sensor> sensors;
        std::optional<std::uint8_t> level;
    };
    const Zone cool{40'000, {{Trip::Active, 50'000}, {Trip::Passive, 90'000}}};
    // 55'000 is past the active trip at 50'000 but short of the passive one at 90'000, hence level
    // 1.
    const Zone fans{55'000, {{Trip::Active, 50'000}, {Trip::Passive, 90'000}}};
    const Zone passive{91'000, {{Trip::Passive, 90'000}, {Trip::Critical, 105'000}}};
    const Zone critical{106'000, {{Trip::Hot, 95'000}, {Trip::Critical, 105'000}}};
    // A sensor lists its reading, high mark and critical mark. Reaching a mark is enough: 80'000
    // against 80'000 gives 2.
    const std::vector<Case> cases = {
        {"no zone and no sensor", {}, {}, std::nullopt},
        {"below every trip", {cool}, {}, 0},
        {"a fan's trip is fair", {fans}, {}, 1},
        {"a passive trip is serious", {cool, passive}, {}, 2},
        {"a critical trip", {passive, critical}, {}, 3},
        {"a sensor under its marks", {}, {{60'000, 80'000, 100'000}}, 0},
        {"a sensor at its high mark", {cool}, {{80'000, 80'000, 100'000}}, 2},
        {"a sensor at its critical mark", {}, {{100'000, 80'000, 100'000}}, 3},
        {"a sensor without marks", {}, {{99'000, std::nullopt, std::nullopt}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(level(c.zones, c.sensors), c.level);
    }
}

TEST(Heat, ReadsZonesAndMonitors) {
    Tree thermal;
    thermal.file("thermal_zone0/temp", "55000\n")
        .file("thermal_zone0/trip_point_0_type", "active\n")
        .file("thermal_zone0/trip_point_0_temp", "50000\n")
        .file("thermal_zone0/trip_point_1_type", "passive\n")
        .file("thermal_zone0/trip_point_1_temp", "0\n")  // unset
        .file("cooling_device0/type", "Fan\n");
    thermal.folder("thermal_zone1");  // no temperature: left out
    Tree hwmon;
    hwmon.file("hwmon0/temp1_input", "70000\n")
        .file("hwmon0/temp1_max", "84000\n")
        .file("hwmon0/temp1_crit", "100000\n")
        .file("hwmon0/temp2_input", "30000\n")
        .file("hwmon0/in0_input", "1000\n");
    const auto zones = heat::zones(thermal.path());
    ASSERT_EQ(zones.size(), 1u);
    // The trip at 0 is dropped; if kept, 55'000 would exceed it and make the level 2 instead of 1.
    EXPECT_EQ(zones[0].trips.size(), 1u);
    const auto sensors = heat::sensors(hwmon.path());
    // Only the two temp inputs count, in0 being no temperature; temp2 is kept although it has no
    // marks.
    ASSERT_EQ(sensors.size(), 2u);
    EXPECT_EQ(level(thermal.path(), hwmon.path()), 1);
    Tree empty;
    EXPECT_EQ(level(empty.path(), empty.path()), std::nullopt);
}

}  // namespace
}  // namespace quenlo::platform::heat
