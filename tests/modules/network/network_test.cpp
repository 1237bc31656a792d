// The network module's settled state, reactions and views.
#include "modules/network/network.hpp"

#include <gtest/gtest.h>

#include "modules/network/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::network {
namespace {

using module::Gesture;
namespace ui = module::ui;

constexpr std::uint64_t T0 = 1'700'000'000;

// The default rates lie well above what counts as quiet, so the card shows them.
read::Sample online(double down = 10'000, double up = 5'000) {
    return read::Sample{read::Rates{down, up}, true};
}
read::Sample offline() {
    return read::Sample{std::nullopt, false};
}

// The section switches the module on, which it is not by default. The first poll then starts the
// feed, before which no sample could arrive.
struct Fixture {
    Fixture() {
        world.section("network", R"({"on": true})");
        module.start(host);
        module.poll(host, {});  // starts the sampler
    }
    testing::World world{strings::STRINGS};
    testing::Feed<read::Sample> feed;
    std::uint64_t clock = T0;
    Network module{feed.starter(), [this] { return clock; }};
    test_support::RecordingHost host = world.host("network");

    // One sample `at` seconds after T0, drained at once.
    void sample(std::uint64_t at, read::Sample s) {
        feed.send(s, T0 + at);
        module.poll(host, {});
    }
};

TEST(Network, AChangeCountsOnceItHeldForMoreThanTwoSeconds) {
    Fixture f;
    f.sample(0, online());
    EXPECT_EQ(f.module.state(), State::Online);
    // The change starts here. At 4 it has held for exactly 2 s, which is not enough; at 6 it has
    // held for 4 s and settles.
    f.sample(2, offline());
    f.sample(4, offline());
    EXPECT_EQ(f.module.state(), State::Online);
    f.sample(6, offline());
    EXPECT_EQ(f.module.state(), State::Offline);
    // One gesture for the whole outage, asked when the state settles and not at the first offline
    // sample.
    EXPECT_EQ(f.host.gestures, (std::vector<Gesture>{Gesture::Spare}));
    const auto card = f.module.cards(f.world.tr).at(0);
    EXPECT_EQ(card.value, "Offline");
    EXPECT_EQ(card.note, "Watching for it to come back");
    EXPECT_EQ(card.urgency, 2);
    EXPECT_EQ(f.module.glance(f.world.tr)->sentence,
              "Offline for now. I’m watching for it to come back.");  // in jelly's voice
}

TEST(Network, AOneSampleDropOnlyClearsTheChart) {
    Fixture f;
    f.sample(0, online());
    f.sample(2, online());
    EXPECT_TRUE(f.module.chart());
    // A single sample without rates empties the chart at once, while the state waits for the
    // change to last.
    f.sample(4, offline());
    EXPECT_EQ(f.module.state(), State::Online);
    EXPECT_FALSE(f.module.chart());
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).note, std::nullopt);  // no rates while unsure
    f.sample(6, online());
    // The online sample at 6 cancels the pending change, so no outage or return is told.
    EXPECT_TRUE(f.host.gestures.empty());
}

TEST(Network, TheReturnIsToldAfterMoreThanAMinute) {
    struct Case {
        std::uint64_t gone;
        bool react;
        bool told;
    };
    // 50 s is too short to mention and 61 s is long enough. The last case turns reactions off,
    // which silences the gesture but not the remark.
    for (const Case c : {Case{50, true, false}, Case{61, true, true}, Case{61, false, true}}) {
        SCOPED_TRACE(c.gone);
        Fixture f;
        f.module.input({{"react", 0}, module::Toggle{c.react}}, f.host);
        f.sample(0, offline());  // the first sample settles at once, without a gesture
        EXPECT_TRUE(f.host.gestures.empty());
        // The return must hold too: the sample 3 s later settles it. With 61, the online samples
        // come at 58 and 61, so the absence is counted up to the one that settles, or it would
        // miss the minute.
        f.sample(c.gone - 3, online());
        f.sample(c.gone, online());
        EXPECT_EQ(f.module.state(), State::Online);
        EXPECT_EQ(f.host.remarks.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(f.host.remarks[0].text, "And we’re back online!");
        }
        // The gesture needs both a long absence and `react`, while the remark needs only the
        // absence.
        EXPECT_EQ(f.host.gestures,
                  c.told && c.react ? std::vector<Gesture>{Gesture::Glad} : std::vector<Gesture>{});
    }
}

TEST(Network, TheCardLineAndChart) {
    Fixture f;
    // Both rates stay just under 2,000 bytes a second, so the card calls it quiet.
    f.sample(0, online(1'999, 1'999));
    EXPECT_EQ(f.module.cards(f.world.tr).at(0).note, "All quiet");
    EXPECT_FALSE(f.module.cards(f.world.tr).at(0).gauge);  // one rate is no chart
    // One direction reaching 2,000 is enough to show both rates, even with the other at 0.
    f.sample(2, online(2'000, 0));
    const auto card = f.module.cards(f.world.tr).at(0);
    EXPECT_EQ(card.note, "↓ 2\u00a0KB/s  ↑ 0\u00a0KB/s");
    ASSERT_TRUE(card.gauge);
    const auto& line = std::get<ui::gauge::Line>(*card.gauge);
    // Two rates have come in, yet the line has its full length, so the chart doesn't grow as
    // samples arrive.
    EXPECT_EQ(line.samples.size(), 30u);
    EXPECT_FLOAT_EQ(line.samples.back(), 0.0F);  // 2 KB/s of a 230 KB/s scale rounds to 0
    // The panel's series always hold 30 values.
    const auto panel = f.module.panel(f.world.tr);
    ASSERT_TRUE(panel);
    const auto& flows = std::get<ui::block::Flows>(panel->blocks.at(0));
    EXPECT_EQ(flows.down.samples.size(), 30u);
    EXPECT_EQ(flows.up.samples.size(), 30u);
    // The number goes in `label` and its unit in `value`, so swapping the two would swap them on
    // the panel.
    EXPECT_EQ(flows.down.label, "2");
    EXPECT_EQ(flows.down.value, "KB/s");
    EXPECT_EQ(flows.spoken, "Down 2\u00a0KB/s, up 0\u00a0KB/s");
}

TEST(Network, TheCardSaysWhyAnUpConnectionIsNotOnline) {
    struct Case {
        read::Hindrance hindrance;
        const char* value;
    };
    // The hindrance changes only the card's wording: all three samples have no connection and
    // settle as Offline.
    const Case cases[] = {
        {read::Hindrance::Portal, "Sign-in needed"},
        {read::Hindrance::Limited, "No internet"},
        {read::Hindrance::None, "Offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Fixture f;
        read::Sample s = offline();
        s.hindrance = c.hindrance;
        f.sample(0, s);
        EXPECT_EQ(f.module.state(), State::Offline);
        EXPECT_EQ(f.module.cards(f.world.tr).at(0).value, c.value);
    }
}

TEST(Network, HowLongItHasBeenGone) {
    // Minutes are cut, not rounded, and start at 1: 30 s shows 1 min, and 150 s, two and a half
    // minutes, shows 2.
    for (const auto& [secs, text] : {std::pair{30, "1\u00a0min"}, std::pair{150, "2\u00a0min"}}) {
        Fixture f;
        f.sample(0, offline());
        // The clock moves without another sample or poll, so the length must be worked out when
        // the view is drawn.
        f.clock = T0 + static_cast<std::uint64_t>(secs);
        const auto more = f.module.card_more({"network", 0}, f.world.tr);
        EXPECT_EQ(std::get<ui::block::Facts>(more.at(0)).facts.at(0).value, text);
        // Offline, the panel shows the same.
        EXPECT_EQ(f.module.panel(f.world.tr)->blocks, more);
    }
}

TEST(Network, ReadingsFollowTheSettledState) {
    Fixture f;
    // Before the first sample the state is undecided, and no reading is given rather than a false
    // offline.
    EXPECT_TRUE(f.module.readings().empty());
    f.sample(0, online());
    EXPECT_EQ(f.module.readings(),
              (std::vector<module::watch::Reading>{module::watch::reading::Network{1}}));
    f.module.input({{"on", 0}, module::Toggle{false}}, f.host);
    EXPECT_TRUE(f.module.readings().empty());
    // Switching off forgets the settled state at once, so the cards and readings go before the
    // feed is stopped.
    EXPECT_EQ(f.module.state(), State::Undecided);
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    // The feed itself is stopped by the next poll, not by the input.
    f.module.poll(f.host, {});
    EXPECT_FALSE(f.feed.running());
}

TEST(Network, SwitchingOnWhenOnWritesNothing) {
    Fixture f;
    // Counts the requests made to the host, so an unchanged number means that nothing was saved or
    // redrawn.
    const std::size_t asked = f.host.asked();
    f.module.input({{"on", 0}, module::Toggle{true}}, f.host);
    EXPECT_EQ(f.host.asked(), asked);
    // `react` is already on by default, so this changes nothing either, but unlike `on` it has no
    // early way out.
    f.module.input({{"react", 0}, module::Toggle{true}}, f.host);  // saved all the same
    EXPECT_GT(f.host.asked(), asked);
}

TEST(NetworkPrefs, LenientReading) {
    struct Case {
        const char* json;
        std::optional<NetworkPrefs> prefs;
    };
    // A missing field takes its default: `on` is off, `react` is on. An array gives the fields in
    // order, so [true] sets `on` alone, while a third entry is refused. Unknown names are ignored,
    // but a value of the wrong type spoils the whole section.
    const std::vector<Case> cases = {
        {R"({"react": false})", NetworkPrefs{false, false}},
        {R"({"on": "true"})", std::nullopt},
        {R"([true])", NetworkPrefs{true, true}},
        {R"([true, true, true])", std::nullopt},
        {R"({"on": true, "other": 1})", NetworkPrefs{true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = NetworkPrefs::deserialize(*json::parse(c.json));
        ASSERT_EQ(read.has_value(), c.prefs.has_value());
        if (read) {
            EXPECT_EQ(*read, *c.prefs);
        }
    }
    // By default the network is not watched.
    testing::World world{strings::STRINGS};
    testing::Feed<read::Sample> feed;
    Network module(feed.starter());
    auto host = world.host("network");
    module.start(host);
    module.poll(host, {});
    // A poll on a module that is off must not start the sampler.
    EXPECT_EQ(feed.started, 0);
    EXPECT_EQ(module.settings(world.tr).at(0).controls.size(), 2u);  // the switch and the link
    EXPECT_EQ(std::get<ui::control::Toggle>(module.settings(world.tr)[0].controls[0]).about,
              "Olive connects nowhere to find out.");
}

TEST(NetworkTexts, RatesInBothLanguages) {
    const testing::World en{strings::STRINGS};
    const testing::World fr{strings::STRINGS, i18n::Lang::Fr};
    EXPECT_EQ(rate(en.tr, 12'000), "12\u00a0KB/s");
    // Units step by thousands: 2,540,000 is 2.54 million, shown with one decimal, a French comma
    // and the French unit.
    EXPECT_EQ(rate(fr.tr, 2'540'000), "2,5\u00a0Mo/s");
    // The same text in two parts, for views that set the number and the unit apart.
    EXPECT_EQ(rate_parts(fr.tr, 2'540'000), (std::pair<std::string, std::string>{"2,5", "Mo/s"}));
}

}  // namespace
}  // namespace quenlo::modules::network
