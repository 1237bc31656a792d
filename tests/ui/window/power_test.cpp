/*
 * Checks how the thermal level and the low power flag are worked out: from a level's name, from a
 * forced level in the environment, from thermal zone files and from a power profile's name. The
 * zone files are written to a temporary folder and the environment is a fixed map, so the
 * machine's own heat and settings play no part. read() leaves its results in the globals THERMAL
 * and LOW_POWER.
 */
#include "platform/power.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support/temp_folder.hpp"
#include "ui/window/power.hpp"

namespace quenlo::ui::power {
namespace {

TEST(Power, ThermalNames) {
    struct Case {
        const char* text;
        std::optional<Thermal> level;
    };
    // Case and surrounding blanks are ignored, but the whole word must match. An unknown word
    // gives no level rather than Nominal, which lets the caller fall back to another source.
    const std::vector<Case> cases = {
        {"nominal", Thermal::Nominal},
        {"Fair", Thermal::Nominal},
        {"COOL", Thermal::Nominal},
        {"serious", Thermal::Serious},
        {" CRITICAL \n", Thermal::Critical},
        {"hot", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"critical!", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(thermal_from_name(c.text), c.level);
    }
}

TEST(Power, ForcedLevelWinsAndUnknownWordsFallBack) {
    test_support::TempFolder root;
    const auto zone = root.path() / "thermal_zone0";
    std::filesystem::create_directories(zone);
    // 95 degrees against a passive trip point of 90, in thousandths, makes the zones say Serious.
    // Neither valid forced level gives that, so each case shows which source won.
    std::ofstream(zone / "temp") << "95000\n";
    std::ofstream(zone / "trip_point_0_type") << "passive\n";
    std::ofstream(zone / "trip_point_0_temp") << "90000\n";
    struct Case {
        const char* name;
        std::optional<std::string> forced;
        Thermal level;
    };
    const std::vector<Case> cases = {
        {"no switch: the zones", std::nullopt, Thermal::Serious},
        {"forced critical", std::string("  critical "), Thermal::Critical},
        {"forced cool", std::string("cool"), Thermal::Nominal},
        {"unknown word ignored", std::string("hot"), Thermal::Serious},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string, std::less<>> variables;
        if (c.forced) {
            variables.emplace("QUENLO_THERMAL", *c.forced);
        }
        // Each read must write both bytes: start from the wrong answers.
        THERMAL.store(static_cast<std::uint8_t>((static_cast<int>(c.level) + 1) % 3));
        LOW_POWER.store(true);
        Sources sources{root.path(), env::fixed(variables), false};
        read(sources);
        EXPECT_EQ(thermal(), c.level);
        EXPECT_FALSE(LOW_POWER.load()) << "no daemon asked: low power is off";
    }
    // Both globals outlive this test, so they are reset for whatever runs next in the same
    // process.
    THERMAL.store(0);
    LOW_POWER.store(false);
}

TEST(Power, OnlyThePowerSaverProfileSavesPower) {
    EXPECT_TRUE(platform::power::saves_power("power-saver"));
    EXPECT_FALSE(platform::power::saves_power("balanced"));
    EXPECT_FALSE(platform::power::saves_power("performance"));
    EXPECT_FALSE(platform::power::saves_power(""));
}

}  // namespace
}  // namespace quenlo::ui::power
