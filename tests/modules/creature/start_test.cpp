/*
 * Checks what happens when the creature starts over different settings files: a first meeting, a
 * known record, a section that cannot be read and a disk without room. A Bench holds the settings
 * folder, clock and battery answer, and its host records events, remarks, problems and setups in
 * order. Tests prepare the Bench, call start(), sometimes send an input to force a save, then
 * compare memory, file and host. The last two tests cover battery detection, which decides the
 * pocket a newcomer gets.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "base/json.hpp"
#include "fixture.hpp"
#include "module/pocket/edit.hpp"
#include "modules/creature/power.hpp"
#include "test_support/full_disk.hpp"

namespace quenlo::modules::creature {
namespace {

using testing::Bench;

// The creature section as the settings file now holds it.
json::Value stored(const Bench& bench) {
    auto value = json::parse(bench.text());
    // A file that does not parse or has no creature section gives a null value, so a caller can
    // check is_object() before it looks up keys.
    if (!value || !value->contains("creature"))
        return json::Value();
    return (*value)["creature"];
}

// The date of the first meeting depends on what the file already holds. No file, or an empty
// object, means a newcomer: the date is now, a fresh pocket is stored and a welcome is said. Any
// other section means the program was used before, so the date is set two days back (1,700,000,000
// - 172,800 = 1,699,827,200), without pocket or welcome. With the clock at 1000 the subtraction
// stops at 0 instead of wrapping round.
TEST(LookStart, FirstMeetingMatrix) {
    struct Case {
        std::string_view what;
        std::optional<std::string> file;
        std::uint64_t now;
        bool battery;
        std::optional<std::uint64_t> met_at;  // none: nothing is written
        bool fresh_pocket;
        bool welcome;
    };
    constexpr std::uint64_t now = 1'700'000'000;
    const std::vector<Case> cases{
        {"no file", std::nullopt, now, true, now, true, true},
        {"no file, no battery", std::nullopt, now, false, now, true, true},
        {"an empty file", "{}", now, true, now, true, true},
        {"other sections", R"({"battery": {"on": true}})", now, true, now - 172'800, false, false},
        {"other sections, early clock", R"({"note": {}})", 1000, true, 0, false, false},
        {"a creature section without the date", R"({"creature": {"name": "Olive"}})", now, true,
         now - 172'800, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench(c.file);
        // The clock and the battery answer feed the date and the fresh pocket, so both are set
        // before start().
        bench.now = c.now;
        bench.with_battery = c.battery;
        bench.look->start(*bench.host);

        EXPECT_EQ(bench.look->prefs.met_at, c.met_at);
        const json::Value section = stored(bench);
        ASSERT_TRUE(section.is_object()) << bench.text();
        EXPECT_EQ(section["met_at"], *c.met_at);
        if (c.fresh_pocket) {
            EXPECT_EQ(bench.look->prefs.pocket, module::pocket::Pocket::fresh(c.battery));
            EXPECT_FALSE(section["pocket"].is_null());
        } else {
            // The pocket stays unset rather than fresh, so setup() goes on building it from the
            // older card settings.
            EXPECT_FALSE(bench.look->prefs.pocket);
            EXPECT_TRUE(section["pocket"].is_null());
        }
        if (c.welcome) {
            ASSERT_EQ(bench.host->remarks.size(), 1u);
            EXPECT_EQ(bench.host->remarks[0].text, bench.tr->with("creature.welcome"));
            EXPECT_TRUE(bench.host->remarks[0].own);
        } else {
            EXPECT_TRUE(bench.host->remarks.empty());
        }
        EXPECT_TRUE(bench.host->problems.empty());
        ASSERT_EQ(bench.host->setups.size(), 1u);
        // The setup handed to the host matches one computed now, so the preferences had their
        // final values before it was sent.
        EXPECT_EQ(bench.host->setups[0], bench.look->setup());
        EXPECT_EQ(bench.host->events.back(), "setup");
    }
}

// The date, pocket and welcome hold in memory even though nothing reaches the disk.
TEST(LookStart, AFailedFirstSaveKeepsTheDayForThisRun) {
    Bench bench;
    // No room on the disk: the save fails.
    const test_support::FullDisk full;
    bench.look->start(*bench.host);
    EXPECT_EQ(bench.look->prefs.met_at, bench.now);
    EXPECT_TRUE(bench.look->prefs.pocket);
    EXPECT_FALSE(std::filesystem::exists(bench.settings()));
    EXPECT_TRUE(bench.host->problems.empty());  // only the log hears of it
    EXPECT_EQ(bench.host->remarks.size(), 1u);
    ASSERT_EQ(bench.host->setups.size(), 1u);
    EXPECT_EQ(bench.host->setups[0].met_at, bench.now);
}

// A section with met_at is no first meeting, so start() has nothing to write. The text is compared
// exactly, because even a rewrite with equal values would change its layout.
TEST(LookStart, AKnownRecordIsOnlyRead) {
    const std::string file = R"({"creature": {"met_at": 5, "size": 1.3, "name": "Olive"}})";
    Bench bench(file);
    bench.look->start(*bench.host);
    EXPECT_EQ(bench.text(), file);
    EXPECT_EQ(bench.host->events, std::vector<std::string>({"prefs", "setup"}));
    EXPECT_EQ(bench.host->setups[0].scale, 1.3);
    EXPECT_EQ(bench.host->setups[0].name, "Olive");
    EXPECT_EQ(bench.host->setups[0].met_at, 5u);
}

// Three ways to be unreadable: a value of the wrong type, a key given twice, and a section that is
// not an object. None is read in part: the valid name "Olive" is dropped too. Shielded is the one
// value that differs from the defaults, which keeps the creature out of captures while the user's
// own choice is unknown.
TEST(LookStart, AnUnreadableSectionKeepsTheDefaultsOutOfCaptures) {
    for (const std::string file :
         {R"({"creature": {"size": "big", "name": "Olive"}, "note": {}})",
          R"({"creature": {"size": 1.3, "size": 0.6}})", R"({"creature": [1, 2, 3]})"}) {
        SCOPED_TRACE(file);
        Bench bench(file);
        bench.look->start(*bench.host);
        EXPECT_EQ(bench.text(), file);  // nothing written
        LookPrefs expected;
        expected.shielded = true;
        EXPECT_EQ(bench.look->prefs, expected);
        ASSERT_EQ(bench.host->problems.size(), 1u);
        ASSERT_TRUE(bench.host->problems[0]);
        EXPECT_TRUE(bench.host->problems[0]->starts_with(
            "The settings of Quenlo could not be read, so the defaults apply (the creature "
            "settings do not fit: "))
            << *bench.host->problems[0];
        EXPECT_TRUE(bench.host->remarks.empty());
        ASSERT_EQ(bench.host->setups.size(), 1u);
        EXPECT_TRUE(bench.host->setups[0].shielded);
        // The date stays 0: an unreadable section is not taken for a first meeting, hence no
        // welcome either.
        EXPECT_EQ(bench.host->setups[0].met_at, 0u);
    }
}

// A section that parses is kept re-formatted, with sorted keys and an indent of two. One with a
// repeated key is kept as its raw text, since a parsed object could hold only one of the two
// sizes.
TEST(LookStart, TheFirstSaveKeepsAnUnreadableSectionAside) {
    struct Case {
        std::string file;
        std::string kept;  // the text of the set-aside file
    };
    const std::vector<Case> cases{
        {R"({"creature": {"size": "big", "name": "Olive"}, "note": {"x": 1}})",
         "{\n  \"name\": \"Olive\",\n  \"size\": \"big\"\n}\n"},
        {R"({"creature": {"size": 1.3, "size": 0.6}, "note": {}})",
         "{\"size\": 1.3, \"size\": 0.6}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Bench bench(c.file);
        bench.look->start(*bench.host);
        // Drops the events of start(), so the list below covers the input alone.
        bench.host->events.clear();
        bench.look->input({{"size", 0}, module::Choose{3}}, *bench.host);

        const auto aside =
            base::read_file(bench.folder.path() / "settings.creature.unreadable.json");
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, c.kept);
        const json::Value section = stored(bench);
        EXPECT_EQ(section["size"], 1.3);
        // The protective value is now stored along with the change, as the save writes the
        // preferences in force.
        EXPECT_EQ(section["shielded"], true);
        // "problem none" withdraws the message shown at start, since the file can be read again
        // after this save.
        EXPECT_EQ(
            bench.host->events,
            std::vector<std::string>({"prefs", "problem none", "changed 0", "changed 1", "setup"}));
        // Other sections are untouched and only one copy is kept.
        auto file = json::parse(bench.text());
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->contains("note"));
        // The section is readable by now, so a second change has nothing to set aside.
        bench.look->input({{"size", 0}, module::Choose{1}}, *bench.host);
        EXPECT_FALSE(
            std::filesystem::exists(bench.folder.path() / "settings.creature.unreadable-2.json"));
    }
}

// When the name is taken, the new copy gets a number, so the text of an earlier failure survives.
TEST(LookStart, AnEarlierCopyAsideIsNeverReplaced) {
    Bench bench(R"({"creature": {"size": "big"}})");
    const auto earlier = bench.folder.path() / "settings.creature.unreadable.json";
    ASSERT_TRUE(base::write_file(earlier, "earlier\n", base::Access::Private));
    bench.look->start(*bench.host);
    bench.look->input({{"menu_bar", 0}, module::Toggle{false}}, *bench.host);
    EXPECT_EQ(base::read_file(earlier).value_or(""), "earlier\n");
    const auto second =
        base::read_file(bench.folder.path() / "settings.creature.unreadable-2.json");
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, "{\n  \"size\": \"big\"\n}\n");
}

// Saving without the copy would destroy the only text of the old section, so the file stays
// exactly as it was and the user is told.
TEST(LookStart, WithoutRoomForTheCopyTheSaveIsRefused) {
    Bench bench(R"({"creature": {"size": "big"}})");
    bench.look->start(*bench.host);
    // No room on the disk: the copy cannot be written.
    const test_support::FullDisk full;
    // Removes the problem reported by start(), leaving only the one from the failed save.
    bench.host->problems.clear();
    bench.look->input({{"menu_bar", 0}, module::Toggle{false}}, *bench.host);
    EXPECT_FALSE(bench.look->prefs.menu_bar);  // kept in force for this run
    ASSERT_EQ(bench.host->problems.size(), 1u);
    ASSERT_TRUE(bench.host->problems[0]);
    EXPECT_TRUE(bench.host->problems[0]->starts_with(
        "A change could not be saved (the unreadable settings could not be kept aside: "))
        << *bench.host->problems[0];
    EXPECT_EQ(bench.text(), R"({"creature": {"size": "big"}})");
}

TEST(LookStart, SafeBootCountsAsABattery) {
    ::setenv("QUENLO_SAFE_BOOT", "1", 1);
    // Read into a variable so that the environment is restored before the check.
    const bool on = has_battery();
    ::unsetenv("QUENLO_SAFE_BOOT");
    EXPECT_TRUE(on);
}

// A battery counts when its type is "Battery", it has a capacity and its scope is not "Device". A
// missing scope is accepted, as for BAT0 with a level of 80. The files end in a newline, which
// must not spoil the match.
TEST(BatteryListed, ReadsThePowerSupplies) {
    struct Supply {
        std::string name;
        std::map<std::string, std::string> files;
    };
    struct Case {
        std::string_view what;
        std::vector<Supply> supplies;
        bool listed;
    };
    const std::vector<Case> cases{
        {"nothing listed", {}, false},
        {"mains only", {{"AC", {{"type", "Mains\n"}, {"online", "1\n"}}}}, false},
        {"a laptop battery", {{"BAT0", {{"type", "Battery\n"}, {"capacity", "80\n"}}}}, true},
        {"a battery with its scope",
         {{"BAT1", {{"type", "Battery\n"}, {"scope", "System\n"}, {"capacity", "5\n"}}}},
         true},
        {"a mouse's cell",
         {{"hid-mouse", {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "50\n"}}}},
         false},
        {"a battery without a level", {{"BAT0", {{"type", "Battery\n"}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder root;
        for (const Supply& supply : c.supplies) {
            for (const auto& [file, text] : supply.files)
                ASSERT_TRUE(
                    base::write_file(root.path() / supply.name / file, text, base::Access::Shared));
        }
        EXPECT_EQ(power::battery_listed(root.path()), c.listed);
    }
    // A folder that does not exist counts as a battery, unlike the existing but empty folder of
    // the first case.
    EXPECT_TRUE(power::battery_listed("/nonexistent/power_supply"));
}

}  // namespace
}  // namespace quenlo::modules::creature
