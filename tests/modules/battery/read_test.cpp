// The battery reading from descriptions and lasting values.
#include "modules/battery/read.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::battery::read {
namespace {

// Fixing the parameter types makes the helper, not the literal, decide what a Raw holds: n(80) is
// a 64-bit integer and t("80") a text, a difference the reading depends on.
Raw n(std::int64_t value) {
    return Raw{value};
}
Raw t(std::string text) {
    return Raw{std::move(text)};
}
Raw b(bool value) {
    return Raw{value};
}

// Without a maximum the "Max Capacity" key is left out altogether, so a missing maximum and a
// maximum of 0 stay two separate cases.
Map internal(std::int64_t current, std::optional<std::int64_t> max = std::nullopt) {
    Map map{{"Type", t("InternalBattery")}, {"Current Capacity", n(current)}};
    if (max)
        map["Max Capacity"] = n(*max);
    return map;
}

TEST(BatteryLevel, TheFirstPresentInternalBatteryDecides) {
    Map ups{{"Type", t("UPS")}, {"Current Capacity", n(10)}};
    Map absent = internal(30);
    absent["Is Present"] = b(false);
    // The UPS at 10 and the absent battery at 30 stand first on purpose: reading either one would
    // give a level other than 80.
    const std::vector<Map> list{ups, absent, internal(80, 100)};
    ASSERT_TRUE(level(list));
    EXPECT_EQ(level(list)->level, 80);

    // No "Is Present" counts as present; a text capacity is no battery, even
    // with a good one after it.
    Map text_capacity{{"Type", t("InternalBattery")}, {"Current Capacity", t("80")}};
    EXPECT_FALSE(level(std::vector<Map>{text_capacity, internal(50)}));
    // With no internal battery to read, the answer is an empty optional and not a level of 0.
    EXPECT_FALSE(level(std::vector<Map>{}));
    EXPECT_FALSE(level(std::vector<Map>{ups}));
}

TEST(BatteryLevel, PercentOfTheCapacity) {
    struct Case {
        std::int64_t current;
        std::optional<std::int64_t> max;
        int level;
    };
    // 45 of 50 is 90. With a maximum of 0 or none, the current value is taken as the percentage
    // itself, so nothing is divided by 0. 105 is held to 100 and -3 to 0. 9999 of 10000 is 99.99
    // and gives 99: the share is cut down, not rounded, so 100 means full.
    const std::vector<Case> cases = {
        {45, 50, 90},          {90, 0, 90},       {90, std::nullopt, 90}, {105, std::nullopt, 100},
        {-3, std::nullopt, 0}, {9999, 10000, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(level(std::vector<Map>{internal(c.current, c.max)})->level, c.level);
    }
}

TEST(BatteryLevel, ChargerChargingAndMinutes) {
    struct Case {
        const char* name;
        Map extra;
        bool on_ac;
        bool charging;
        std::optional<std::uint32_t> minutes;
    };
    // While charging, the minutes come from "Time to Full Charge", and on battery from "Time to
    // Empty". On the charger without charging, the 50 minutes to empty are ignored. A time of -1
    // or 0 gives no minutes, and a missing power source state reads as not on the charger.
    const std::vector<Case> cases = {
        {"on the charger, not charging",
         {{"Power Source State", t("AC Power")}, {"Time to Empty", n(50)}},
         true,
         false,
         std::nullopt},
        {"charging, still working it out",
         {{"Power Source State", t("AC Power")},
          {"Is Charging", b(true)},
          {"Time to Full Charge", n(-1)}},
         true,
         true,
         std::nullopt},
        {"on battery",
         {{"Power Source State", t("Battery Power")}, {"Time to Empty", n(95)}},
         false,
         false,
         95},
        {"charging as a number",
         {{"Is Charging", n(1)}, {"Time to Full Charge", n(30)}},
         false,
         true,
         30},
        {"no time", {{"Time to Empty", n(0)}}, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's keys are laid over a battery at 50, so a key the row leaves out is truly
        // missing from the description.
        Map map = internal(50);
        for (const auto& [key, value] : c.extra)
            map[key] = value;
        const auto battery = level(std::vector<Map>{map});
        ASSERT_TRUE(battery);
        EXPECT_EQ(battery->on_ac, c.on_ac);
        EXPECT_EQ(battery->charging, c.charging);
        EXPECT_EQ(battery->minutes, c.minutes);
    }
}

TEST(BatteryWear, CyclesAndHealth) {
    struct Case {
        const char* name;
        Map values;
        // Cycles come first, then health in percent; either one can be empty without the other.
        Wear wear;
    };
    // Health is the nominal capacity over the design capacity: 185 of 200 is 92.5 and gives 93. 12
    // of 200 would be 6 percent and is dropped, while 224 of 200 is held to 100. In the row with a
    // top-level 0, the nested 190 would give 95, but the raw maximum of 150 is used and gives 75.
    // A cycle count of 0 is a real count; -1 is not.
    const std::vector<Case> cases = {
        {"nominal inside the battery data, rounded half up",
         {{"DesignCapacity", n(200)}, {"BatteryData", Raw{Map{{"NominalChargeCapacity", n(185)}}}}},
         {std::nullopt, 93}},
        {"the raw maximum alone",
         {{"DesignCapacity", n(200)}, {"AppleRawMaxCapacity", n(184)}},
         {std::nullopt, 92}},
        {"too little to be true",
         {{"DesignCapacity", n(200)}, {"NominalChargeCapacity", n(12)}},
         {std::nullopt, std::nullopt}},
        {"more than new",
         {{"DesignCapacity", n(200)}, {"NominalChargeCapacity", n(224)}},
         {std::nullopt, 100}},
        {"a top-level 0 hides the nested nominal",
         {{"DesignCapacity", n(200)},
          {"NominalChargeCapacity", n(0)},
          {"AppleRawMaxCapacity", n(150)},
          {"BatteryData", Raw{Map{{"NominalChargeCapacity", n(190)}}}}},
         {std::nullopt, 75}},
        {"cycles", {{"CycleCount", n(0)}}, {0, std::nullopt}},
        {"cycles unknown", {{"CycleCount", n(-1)}}, {std::nullopt, std::nullopt}},
        {"no design", {{"NominalChargeCapacity", n(100)}}, {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wear(c.values), c.wear);
    }
}

}  // namespace
}  // namespace quenlo::modules::battery::read
