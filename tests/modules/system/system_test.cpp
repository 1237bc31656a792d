// The system module through a recording host and scripted samples.
#include "modules/system/system.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "modules/sensing/fixture.hpp"
#include "modules/system/strings.hpp"

namespace quenlo::modules::system {
namespace {

using module::Gesture;
namespace ui = module::ui;

constexpr std::uint64_t T0 = 1'700'000'000;

// What is not set here keeps its default, so a test that wants apps, flows, cores or a battery
// adds them itself.
read::Sample sample(float cpu, std::uint8_t thermal = 0) {
    read::Sample s;
    s.processor = cpu;
    s.thermal = thermal;
    s.memory_used = 4ull << 30;
    s.memory_total = 16ull << 30;
    s.memory_pressure = 0;
    return s;
}

// Runs the module on a feed the test fills by hand. The prefs are written before start, which
// reads them, and the first poll follows at once, so a test begins with a module already under
// way.
struct Fixture {
    explicit Fixture(const char* prefs = "{}") {
        world.section("system", prefs);
        module.start(host);
        module.poll(host, {});
    }
    testing::World world{strings::STRINGS};
    testing::Feed<read::Sample> feed;
    std::shared_ptr<const Switches> shared;
    // Called by the module when it starts its sampler. Keeping the switches here lets a test see
    // the same flags the sampler is given. The lambda holds this, so a Fixture must stay where it
    // was built.
    System module{[this](std::shared_ptr<const Switches> switches) {
        shared = std::move(switches);
        return feed.starter()();
    }};
    test_support::RecordingHost host = world.host("system");

    // Sends a sample stamped secs after T0 and polls at once, so the module has dealt with it when
    // the test looks. Times must be given in rising order to stand for a real run.
    void at(std::uint64_t secs, read::Sample s) {
        feed.send(std::move(s), T0 + secs);
        module.poll(host, {});
    }
    // Built afresh at each call. With the module off there is no card and at(0) throws, so tests
    // of that state ask the module for its cards directly.
    const ui::Card card() { return module.cards(world.tr).at(0); }
};

// The remark falls due 600 s into a busy spell and is made once in it, so the samples from 600 to
// 660 add nothing.
TEST(System, TheSprintIsToldOncePerBusySpell) {
    Fixture f;
    for (std::uint64_t t = 0; t <= 660; t += 5)
        f.at(t, sample(0.85F));
    ASSERT_EQ(f.host.remarks.size(), 1u);
    f.at(665, sample(0.5F));  // the spell ends
    // The new spell starts at 670. The last sample of this loop is at 1265, 595 s in, so the
    // remark is still to come; the one at 1270 makes the 600 s full.
    for (std::uint64_t t = 670; t < 1270; t += 5)
        f.at(t, sample(0.9F));
    EXPECT_EQ(f.host.remarks.size(), 1u);
    f.at(1270, sample(0.9F));
    EXPECT_EQ(f.host.remarks.size(), 2u);
    // A sample without a share ends a spell too.
    f.at(1275, read::Sample{});
    f.at(1280, sample(0.9F));
    // The spell that began at 670 was broken at 1275, so this one is 0 s old and 90 % alone raises
    // no urgency.
    EXPECT_EQ(f.card().urgency, 0);
}

// The gesture belongs to the step into heat, level 2 or above: staying hot or growing hotter
// repeats nothing. A second step counts from 1800 s after the last gesture, that second included.
TEST(System, HeatGesturesAtMostEveryHalfHour) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint64_t, std::uint8_t>> thermal;
        std::size_t gestures;
    };
    const std::vector<Case> cases = {
        {"two hot samples", {{0, 2}, {5, 2}}, 1},
        {"hot then hotter", {{0, 2}, {5, 3}}, 1},
        {"hot, fair, hot within 30 minutes", {{0, 2}, {5, 1}, {600, 2}}, 1},
        {"hot, fair, hot after 30 minutes", {{0, 2}, {5, 1}, {1800, 2}}, 2},
        {"critical at once", {{0, 3}}, 1},
        {"fair", {{0, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module for each case, or the half hour of the case before would still hold its
        // gesture back.
        Fixture f;
        for (const auto& [t, h] : c.thermal)
            f.at(t, sample(0.2F, h));
        EXPECT_EQ(f.host.gestures.size(), c.gestures);
        for (Gesture g : f.host.gestures)
            EXPECT_EQ(g, Gesture::Drained);
    }
}

TEST(System, TheCardTellsLoadHeatAndUrgency) {
    Fixture f;
    read::Sample s = sample(0.42F);
    s.apps = {read::AppLoad{"Firefox", "firefox-esr.desktop", 0.3F}};
    f.at(0, s);
    EXPECT_EQ(f.card().value, "Busy, 42%");
    EXPECT_EQ(f.card().note, "Firefox is the busiest");
    EXPECT_FALSE(f.card().gauge);  // one share is no chart yet
    EXPECT_EQ(f.card().key, (module::ControlKey{"cpu", 0}));
    // Heat takes over both lines of the card: the word for the load gives way to Hot, and the note
    // no longer speaks of apps.
    f.at(5, sample(0.42F, 2));
    EXPECT_EQ(f.card().value, "Hot, 42%");
    EXPECT_EQ(f.card().note, "Your apps are napping");
    EXPECT_EQ(f.card().urgency, 2);
    EXPECT_EQ(f.card().urgent, 1);
    // A named copy, since line below refers into its gauge and would dangle on a temporary card.
    const ui::Card hot = f.card();
    const auto& line = std::get<ui::gauge::Line>(*hot.gauge);
    // Two samples were taken, yet the line has 24 points: the rest is filled up at the old end.
    EXPECT_EQ(line.samples.size(), 24u);
    EXPECT_FLOAT_EQ(line.samples.back(), 0.42F);  // to the nearest 1/50
    // The busy spell starts at 10, because 42 % does not count as busy, and is 120 s old at 130.
    // The samples are also cool again, so urgency falls from 2 to 1.
    for (std::uint64_t t = 10; t <= 130; t += 5)
        f.at(t, sample(0.9F));
    EXPECT_EQ(f.card().urgency, 1);  // two minutes working hard
    EXPECT_EQ(f.card().value, "Working hard, 90%");
}

TEST(System, GlancesCalmBusyAndWarm) {
    struct Case {
        const char* name;
        float cpu;
        std::uint8_t thermal;
        bool busy_long;
        bool apps;
        const char* sentence;
        std::uint8_t priority;
    };
    // An empty sentence stands for a voiced wording, worked out in the loop below. Level 1 heat
    // changes the glance only together with a long busy spell; level 2 does so at 30 % load as
    // well.
    const std::vector<Case> cases = {
        {"calm", 0.42F, 0, false, true, "Processor: 42% busy", 0},
        {"busy for two minutes", 0.9F, 0, true, false, "", 1},
        {"busy, naming the app", 0.9F, 0, true, true, "", 1},
        {"fair and busy", 0.9F, 1, true, true, "", 1},
        {"serious", 0.3F, 2, false, true, "", 1},
        {"fair, not busy long", 0.9F, 1, false, true, "Processor: 90% busy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        read::Sample s = sample(c.cpu, c.thermal);
        if (c.apps)
            s.apps = {read::AppLoad{"Kate", std::nullopt, 0.5F}};
        // Two minutes take the samples from 0 to 120 inclusive; with an end of 0 the loop sends a
        // single one.
        const std::uint64_t end = c.busy_long ? 120 : 0;
        for (std::uint64_t t = 0; t <= end; t += 5)
            f.at(t, s);
        const auto glance = f.module.glance(f.world.tr);
        ASSERT_TRUE(glance);
        EXPECT_EQ(glance->priority, c.priority);
        EXPECT_EQ(glance->key, "cpu");
        if (*c.sentence != '\0') {
            EXPECT_EQ(glance->sentence, c.sentence);
        } else {
            // The voiced wordings: warm, then busy with the app, then busy.
            const std::string cpu = percent(f.world.tr, c.cpu);
            // The order of the tests is the order of precedence: warmth hides the busy wording
            // even when an app could be named. The text comes from the same table the module uses,
            // so rewording it leaves this test valid.
            const std::string expected =
                c.thermal >= 1 ? f.world.tr.with("system.glance_warm", {{"cpu", cpu}})
                : c.apps
                    ? f.world.tr.with("system.glance_busy_app", {{"cpu", cpu}, {"app", "Kate"}})
                    : f.world.tr.with("system.glance_busy", {{"cpu", cpu}});
            EXPECT_EQ(glance->sentence, expected);
        }
    }
}

TEST(System, WithoutTopAppsNoAppIsNamed) {
    Fixture f(R"({"top_apps": false})");
    // The saved setting has reached the shared switches by the end of the first poll.
    EXPECT_FALSE(f.shared->top_apps.load());
    read::Sample s = sample(0.9F);
    // The sample names an app in spite of the switch, so the module itself has to leave it out.
    s.apps = {read::AppLoad{"Kate", std::nullopt, 0.5F}};
    for (std::uint64_t t = 0; t <= 120; t += 5)
        f.at(t, s);
    EXPECT_EQ(f.card().note, std::nullopt);
    EXPECT_EQ(f.module.glance(f.world.tr)->sentence,
              f.world.tr.with("system.glance_busy", {{"cpu", "90%"}}));
    // The panel loses the heading along with the list, so no title is left over nothing.
    const auto panel = f.module.panel(f.world.tr);
    for (const ui::Block& block : panel->blocks) {
        EXPECT_FALSE(std::holds_alternative<ui::block::Busiest>(block));
        EXPECT_FALSE(std::holds_alternative<ui::block::Heading>(block));
    }
}

TEST(System, ThePanelAndMoreView) {
    Fixture f;
    read::Sample s = sample(0.42F, 3);
    // The two directions are added for the bar: 1000 and 2000 bytes make 3 KB/s, with a KB of
    // 1000.
    s.disk = read::Flow{1'000, 2'000};
    s.network = read::Flow{10'000, 1'000};
    s.cores = std::pair(0.4F, 0.12F);
    s.battery = read::Power{0, 0, 55};
    f.at(0, s);
    const auto panel = f.module.panel(f.world.tr);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width, 402);
    ASSERT_EQ(panel->blocks.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<ui::block::Pulse>(panel->blocks[0]));
    const auto& bars = std::get<ui::block::Bars>(panel->blocks[1]).bars;
    ASSERT_EQ(bars.size(), 4u);
    // The pair holds the fast share first, then the efficient one, as cores returns them.
    EXPECT_EQ(bars[1].value, "Perf. 40% · eff. 12%");
    EXPECT_EQ(bars[2].value, "3\u00a0KB/s · Quiet");
    EXPECT_EQ(std::get<ui::block::Text>(panel->blocks[2]).text,
              "It is very hot: a little fresh air would do it good.");
    // No app is in the sample while top apps are on, so a hint takes the place of the list.
    EXPECT_EQ(std::get<ui::block::Hint>(panel->blocks[4]).text,
              f.world.tr.with("system.say_nobody"));

    const auto more = f.module.card_more({"cpu", 0}, f.world.tr);
    ASSERT_EQ(more.size(), 8u);
    EXPECT_EQ(std::get<ui::block::Meters>(more[1]).meters.size(), 2u);  // the cores
    EXPECT_EQ(std::get<ui::block::Meters>(more[2]).meters.size(), 3u);  // memory, heat, battery

    // The disk switch off takes the disk away at the next refresh.
    f.module.input({{"disk", 0}, module::Toggle{false}}, f.host);
    EXPECT_FALSE(f.shared->disk.load());
    // The bars go from four to three with no new sample: the disk flow already taken is hidden
    // too.
    EXPECT_EQ(std::get<ui::block::Bars>(f.module.panel(f.world.tr)->blocks[1]).bars.size(), 3u);
    // The whole section is written, defaults included, though it began empty and one switch
    // changed.
    EXPECT_EQ(f.world.prefs.map()["system"],
              (json::Value{{"on", true}, {"top_apps", true}, {"disk", false}, {"network", true}}));
}

TEST(System, OpeningThePanelWakesTheSampler) {
    Fixture f;
    f.host.open_panel = true;
    // The live flag follows the host's panel at a poll, so both opening and closing need one
    // before the sampler is told.
    f.module.poll(f.host, {});
    EXPECT_TRUE(f.shared->live.load());
    f.host.open_panel = false;
    f.module.poll(f.host, {});
    EXPECT_FALSE(f.shared->live.load());
}

TEST(System, SwitchingOffForgetsEverything) {
    Fixture f;
    f.at(0, sample(0.9F, 2));
    EXPECT_EQ(f.module.readings(),
              (std::vector<module::watch::Reading>{module::watch::reading::Cpu{90},
                                                   module::watch::reading::Hot{true}}));
    // All that follows down to the settings is checked without a poll: the input itself drops the
    // sample, the readings and the history.
    f.module.input({{"on", 0}, module::Toggle{false}}, f.host);
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    EXPECT_FALSE(f.module.panel(f.world.tr));
    EXPECT_FALSE(f.module.glance(f.world.tr));
    EXPECT_TRUE(f.module.readings().empty());
    EXPECT_EQ(f.module.history().cpu_count(), 0u);
    // The section stays while the module is off, since its main switch is the way back on.
    const auto section = f.module.settings(f.world.tr).at(0);
    EXPECT_EQ(section.controls.size(), 2u);  // the main switch and the card link
    EXPECT_EQ(section.note->status, ui::Status::Off);
    // The sampler is checked after a poll has followed the input.
    f.module.poll(f.host, {});
    EXPECT_FALSE(f.feed.running());
    // Heat not known is no reading at all.
    Fixture g;
    // Just the processor reading is left. Unknown heat must not turn into Hot{false}, which would
    // claim the computer is cool.
    g.at(0, sample(0.1F, read::THERMAL_UNKNOWN));
    EXPECT_EQ(g.module.readings().size(), 1u);
}

TEST(SystemPrefs, LenientReading) {
    struct Case {
        const char* json;
        std::optional<SystemPrefs> prefs;
    };
    // The fields run on, top apps, disk, network, all true by default. Missing ones keep their
    // default and unknown keys are passed over, but one wrong type, one element too many or a null
    // refuses the whole section.
    const std::vector<Case> cases = {
        {R"({"on": false})", SystemPrefs{false, true, true, true}},
        {R"({"disk": "yes"})", std::nullopt},
        {R"({"colour": 3})", SystemPrefs{}},
        {R"([true, false])", SystemPrefs{true, false, true, true}},
        {R"([true, true, true, true, true])", std::nullopt},
        {R"(null)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = SystemPrefs::deserialize(*json::parse(c.json));
        // An assertion, as the comparison below reads both values and needs them to be there
        // together.
        ASSERT_EQ(read.has_value(), c.prefs.has_value());
        if (read) {
            EXPECT_EQ(*read, *c.prefs);
        }
    }
    // A key given twice makes the section unreadable: the defaults and the problem.
    testing::World world{strings::STRINGS};
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the prefs are opened from it.
        std::ofstream(world.folder.path() / "settings.json")
            << R"({"system": {"on": true, "on": false}})";
    }
    world.prefs = prefs::Prefs::open(world.folder.path());
    testing::Feed<read::Sample> feed;
    System module([&](std::shared_ptr<const Switches>) { return feed.starter()(); });
    auto host = world.host("system");
    module.start(host);
    // The section was refused as a whole: not even the first of the two values is used.
    EXPECT_EQ(module.prefs(), SystemPrefs{});
    ASSERT_EQ(host.problems.size(), 1u);
    EXPECT_NE(host.problems[0]->find("duplicate field"), std::string::npos);
}

}  // namespace
}  // namespace quenlo::modules::system
