// The disk module's warning, views and texts.
#include "modules/disk/disk.hpp"

#include <gtest/gtest.h>

#include "modules/disk/probe.hpp"
#include "modules/disk/strings.hpp"
#include "modules/sensing/fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::disk {
namespace {

using module::Gesture;
namespace ui = module::ui;

// Decimal gigabytes, not powers of 1024: the expected texts below rely on 4 * GB reading as
// exactly 4 GB.
constexpr std::uint64_t GB = 1'000'000'000;

// A disk of 100 GB with `free` percent free.
read::Space free_percent(double free) {
    // With a total of 100 GB, one percent is exactly one GB: 9.99 becomes 9,990,000,000 bytes
    // free.
    return read::Space{static_cast<std::uint64_t>(free * GB), 100 * GB};
}

// The members are built in the order written: the module needs the feed's starter, and the host
// comes from the world. The section is stored before start, so the module begins with those
// settings, and one poll runs before any reading is sent.
struct Fixture {
    explicit Fixture(const char* prefs = R"({"on": true})") {
        world.section("disk", prefs);
        module.start(host);
        module.poll(host, {});
    }
    testing::World world{strings::STRINGS};
    testing::Feed<read::Space> feed;
    Disk module{feed.starter()};
    test_support::RecordingHost host = world.host("disk");

    // Sending alone changes nothing a test may rely on; the poll after it lets the module take the
    // reading and judge it.
    void reading(read::Space space) {
        feed.send(space);
        module.poll(host, {});
    }
    // Counts gestures of every kind, so an unexpected one fails the tests too.
    std::size_t signs() const { return host.gestures.size(); }
};

// With the threshold at 10, 9.99 gives the sign and disarms it. 11 does not arm it again, so the
// next 9 is silent; 12, two points above, does, and the last 9 gives the second sign. Without that
// gap a disk hovering around 10 would sign again and again.
TEST(Disk, TheSignComesOncePerFallBelowTheThreshold) {
    Fixture f;
    f.reading(free_percent(9.99));
    EXPECT_EQ(f.host.gestures, (std::vector<Gesture>{Gesture::Drained}));
    f.reading(free_percent(11));  // not two points above: still disarmed
    f.reading(free_percent(9));
    EXPECT_EQ(f.signs(), 1u);
    f.reading(free_percent(12));
    f.reading(free_percent(9));
    EXPECT_EQ(f.signs(), 2u);
}

// No poll runs between the inputs: the module judges the reading it already has. 15 % is above the
// default 10, so the sign is armed. A threshold of 20 puts the reading below it, which disarms
// without a gesture; 5 puts it well above and arms again. The choices are positions in the list 5,
// 10, 20, so 3 is out of range and leaves 5 in place.
TEST(Disk, ANewThresholdIsJudgedAtOnce) {
    Fixture f;
    f.reading(free_percent(15));
    f.module.input({{"warn", 0}, module::Choose{2}}, f.host);  // 20 %
    EXPECT_FALSE(f.module.armed());
    EXPECT_TRUE(f.host.gestures.empty());
    f.module.input({{"warn", 0}, module::Choose{0}}, f.host);  // 5 %
    EXPECT_TRUE(f.module.armed());
    f.module.input({{"warn", 0}, module::Choose{3}}, f.host);  // no such choice
    EXPECT_EQ(f.module.prefs().warn, 5u);
    EXPECT_EQ(f.world.prefs.map()["disk"], (json::Value{{"on", true}, {"warn", 5}}));
}

TEST(Disk, AnOddStoredThresholdActsAsTenAndIsKept) {
    Fixture f(R"({"on": true, "warn": 7})");
    EXPECT_EQ(threshold(f.module.prefs()), 10u);
    // 9 % lies between the stored 7 and the 10 acted on, so a sign here can only come from 10.
    f.reading(free_percent(9));
    EXPECT_EQ(f.signs(), 1u);
    const auto sections = f.module.settings(f.world.tr);
    const auto& pick = std::get<ui::control::Pick>(sections[0].controls[1]);
    // Position 1 is the 10 % choice. Showing it does not replace the stored 7.
    EXPECT_EQ(pick.chosen, 1u);
    EXPECT_EQ(f.module.prefs().warn, 7u);
}

// At 5 % the sign has been given and is disarmed. Switching off drops the reading and arms the
// sign again, so no view has anything left to show; only the settings remain, from where the
// module can be switched on again.
TEST(Disk, SwitchingOffForgetsTheReading) {
    Fixture f;
    f.reading(free_percent(5));
    EXPECT_FALSE(f.module.armed());
    EXPECT_EQ(f.module.readings().size(), 1u);
    f.module.input({{"on", 0}, module::Toggle{false}}, f.host);
    EXPECT_TRUE(f.module.armed());
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    EXPECT_TRUE(f.module.readings().empty());
    EXPECT_FALSE(f.module.glance(f.world.tr));
    EXPECT_FALSE(f.module.panel(f.world.tr));
    EXPECT_EQ(f.module.settings(f.world.tr)[0].controls.size(), 2u);
    // The feed is checked after one more poll, which must not leave it running or start it again.
    f.module.poll(f.host, {});
    EXPECT_FALSE(f.feed.running());
}

TEST(DiskViews, StatesForEachThreshold) {
    struct Case {
        const char* prefs;
        double free;
        const char* state;
        std::uint8_t tone;
        // The marks are shares used, not free. The second is one minus the threshold: 10 % gives
        // 0.9. The first is where "Getting full" begins, at 20, 10 and 30 % free for thresholds of
        // 10, 5 and 20.
        float first_mark;
        float second_mark;
    };
    const std::vector<Case> cases = {
        {R"({"on": true})", 25, "Plenty of room", 0, 0.8F, 0.9F},
        {R"({"on": true})", 19.9, "Getting full", 0, 0.8F, 0.9F},
        {R"({"on": true})", 9.9, "Almost full", 1, 0.8F, 0.9F},
        {R"({"on": true, "warn": 5})", 9, "Getting full", 0, 0.9F, 0.95F},
        {R"({"on": true, "warn": 5})", 4, "Almost full", 1, 0.9F, 0.95F},
        {R"({"on": true, "warn": 20})", 29, "Getting full", 0, 0.7F, 0.8F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefs) + " " + std::to_string(c.free));
        Fixture f(c.prefs);
        f.reading(free_percent(c.free));
        const auto card = f.module.cards(f.world.tr).at(0);
        EXPECT_EQ(card.value, c.state);
        EXPECT_EQ(card.urgent, c.tone);
        EXPECT_EQ(card.urgency, c.tone);
        const auto panel = f.module.panel(f.world.tr);
        const auto& capacity = std::get<ui::block::Capacity>(panel->blocks.at(0));
        ASSERT_EQ(capacity.samples.size(), 2u);
        EXPECT_FLOAT_EQ(capacity.samples[0], c.first_mark);
        EXPECT_FLOAT_EQ(capacity.samples[1], c.second_mark);
        // The capacity block has its own scale: 2 for "Almost full" and 1 for both milder states.
        EXPECT_EQ(capacity.state, c.tone == 1 ? 2 : 1);
        EXPECT_EQ(capacity.right, "Getting full · Almost full");
    }
}

TEST(DiskViews, CardGlanceAndMore) {
    Fixture f;
    f.reading(read::Space{4 * GB, 100 * GB});
    const auto card = f.module.cards(f.world.tr).at(0);
    EXPECT_EQ(card.note, "4\u00a0GB free of 100\u00a0GB");
    // 4 GB free of 100 leaves 96 used, and the bar shows the used share.
    EXPECT_FLOAT_EQ(std::get<ui::gauge::Bar>(*card.gauge).fraction, 0.96F);
    const auto glance = f.module.glance(f.world.tr);
    EXPECT_EQ(glance->figure, "4\u00a0GB");
    EXPECT_EQ(glance->priority, 1);
    EXPECT_EQ(glance->stage, 1);  // below half the threshold
    EXPECT_NE(glance->sentence.find("4\u00a0GB"), std::string::npos);
    const auto more = f.module.card_more({"disk", 0}, f.world.tr);
    const auto& facts = std::get<ui::block::Facts>(more.at(0)).facts;
    EXPECT_EQ(facts.at(0), ui::Fact::make("Used", "96\u00a0GB"));
    EXPECT_EQ(facts.at(3), ui::Fact::make("Warn me below", "10%"));
    EXPECT_EQ(
        f.module.readings(),
        (std::vector<module::watch::Reading>{module::watch::reading::Disk{4 * GB, 100 * GB}}));

    // More free than the size counts as nothing used.
    f.reading(read::Space{200 * GB, 100 * GB});
    // The sizes are unsigned, so total minus free would wrap to a huge number here instead of
    // going below zero.
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, "Plenty of room");
    EXPECT_FLOAT_EQ(std::get<ui::gauge::Bar>(*f.module.cards(f.world.tr).at(0).gauge).fraction, 0);
    EXPECT_EQ(f.module.glance(f.world.tr)->priority, 0);
}

TEST(DiskTexts, Sizes) {
    struct Case {
        std::uint64_t bytes;
        const char* en;
        const char* fr;
    };
    // Below ten units one decimal is kept, unless it is zero; from ten on there is none, so 9.96
    // rounds to "10". The unit is picked before rounding, which is why one byte short of a GB
    // reads "1000 MB" and not "1 GB". French changes the decimal mark and the unit's letters.
    const std::vector<Case> cases = {
        {4'449'999'999, "4.4\u00a0GB", "4,4\u00a0Go"},
        {9'960'000'000, "10\u00a0GB", "10\u00a0Go"},
        {999'999'999, "1000\u00a0MB", "1000\u00a0Mo"},
        {1'000'000'000'000, "1\u00a0TB", "1\u00a0To"},
        {455'300'000'000, "455\u00a0GB", "455\u00a0Go"},
        {2'500'000'000'000, "2.5\u00a0TB", "2,5\u00a0To"},
        {0, "0\u00a0MB", "0\u00a0Mo"},
    };
    const testing::World en{strings::STRINGS};
    const testing::World fr{strings::STRINGS, i18n::Lang::Fr};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(size(c.bytes, en.tr), c.en);
        EXPECT_EQ(size(c.bytes, fr.tr), c.fr);
    }
    // French puts a no-break space before the sign; the English text above, "10%", has none.
    EXPECT_EQ(percent(10, fr.tr), "10\u00a0%");
}

TEST(DiskProbe, MeasuresARealFolderAndNothingOfAMissingOne) {
    test_support::TempFolder folder;
    const auto space = probe::read(folder.path());
    ASSERT_TRUE(space);
    // The machine's real figures are unknown, so the total is only checked to be more than zero.
    EXPECT_GT(space->total, 0u);
    EXPECT_FALSE(probe::read(folder.path() / "missing"));
}

TEST(DiskPrefs, LenientReading) {
    // An array is read by position, the switch first and then the threshold, and a missing
    // threshold becomes 10. An element too many or a number given as text refuses the whole
    // record.
    EXPECT_EQ(*DiskPrefs::deserialize(*json::parse("[true]")), (DiskPrefs{true, 10}));
    EXPECT_EQ(*DiskPrefs::deserialize(*json::parse("[true, 20]")), (DiskPrefs{true, 20}));
    EXPECT_FALSE(DiskPrefs::deserialize(*json::parse("[true, 20, 1]")));
    EXPECT_FALSE(DiskPrefs::deserialize(*json::parse(R"({"warn": "10"})")));
    // Off unless switched on.
    testing::World world{strings::STRINGS};
    // No section is stored here, so the module runs on its defaults, and even a poll must not call
    // the starter.
    testing::Feed<read::Space> feed;
    Disk module(feed.starter());
    auto host = world.host("disk");
    module.start(host);
    module.poll(host, {});
    EXPECT_EQ(feed.started, 0);
}

}  // namespace
}  // namespace quenlo::modules::disk
