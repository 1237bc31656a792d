// The battery module through a recording host and scripted readings.
#include "modules/battery/battery.hpp"

#include <gtest/gtest.h>

#include "module/icon.hpp"
#include "modules/battery/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::battery {
namespace {

using module::Gesture;
using testing::Feed;
using testing::World;
namespace ui = module::ui;

// Sets only the level and the time left; the charger fields keep the defaults of read::Battery.
read::Battery on_battery(std::uint8_t level, std::optional<std::uint32_t> minutes = std::nullopt) {
    read::Battery b;
    b.level = level;
    b.minutes = minutes;
    return b;
}

// With charging false this stands for a full battery or a resting one. The tests for a full
// battery leave charged false as well, so there it is the level of 100 that decides.
read::Battery plugged(std::uint8_t level, bool charging, bool charged = false) {
    read::Battery b;
    b.level = level;
    b.on_ac = true;
    b.charging = charging;
    b.charged = charged;
    return b;
}

// The order of the members matters, as they are built from top to bottom: the module needs the
// feed's starter and the host is made from the world. The module is not started by the
// constructor, so a test can first write a settings section or make the feed refuse.
struct Fixture {
    explicit Fixture(i18n::Lang lang = i18n::Lang::En) : world(strings::STRINGS, lang) {}
    World world;
    Feed<Reading> feed;
    Battery module{feed.starter()};
    test_support::RecordingHost host = world.host("battery");

    void start() { module.start(host); }
    // Feeds the readings and polls once.
    void readings(std::initializer_list<Reading> list) {
        // The sampler is started by a poll and not by start, so this poll must come before
        // anything is sent.
        module.poll(host, {});
        for (const Reading& r : list)
            feed.send(r);
        // One poll drains everything sent above, in order, so each step from one reading to the
        // next is still seen.
        module.poll(host, {});
    }
};

TEST(BatteryModule, TheLowGestureComesOncePerFall) {
    Fixture f;
    f.start();
    f.readings({on_battery(25), on_battery(19)});
    EXPECT_EQ(f.host.gestures, (std::vector<Gesture>{Gesture::Drained}));
    f.readings({on_battery(18), on_battery(21), on_battery(19)});
    EXPECT_EQ(f.host.gestures.size(), 1u);  // the latch holds until above 24
    // 25 is above 24 and releases the latch, so the drop to 19 is a new fall and gives the second
    // gesture.
    f.readings({on_battery(25), on_battery(19)});
    EXPECT_EQ(f.host.gestures.size(), 2u);

    // A first reading already low gives nothing, nor does one lower still.
    Fixture g;
    g.start();
    g.readings({on_battery(15), on_battery(14)});
    EXPECT_TRUE(g.host.gestures.empty());
}

TEST(BatteryModule, PluggingInAndTheReactSwitch) {
    Fixture f;
    f.start();
    // The reading on battery comes first, so that the second one is a change to the charger.
    f.readings({on_battery(30), plugged(30, true)});
    EXPECT_EQ(f.host.gestures, (std::vector<Gesture>{Gesture::Glad}));

    Fixture quiet;
    quiet.world.section("battery", R"({"react": false})");
    quiet.start();
    // The same steps that give Drained (25 to 19) and Glad (19 to plugged in) with the switch on
    // give nothing with it off.
    quiet.readings({on_battery(25), on_battery(19), plugged(19, true), on_battery(19)});
    EXPECT_TRUE(quiet.host.gestures.empty());
}

TEST(BatteryModule, ChargingDoneIsToldOnceWhateverReactSays) {
    Fixture f;
    f.world.section("battery", R"({"react": false})");
    f.start();
    // Charging stops at 100 while charged stays false, so reaching 100 is enough for the remark.
    f.readings({plugged(99, true), plugged(100, false)});
    ASSERT_EQ(f.host.remarks.size(), 1u);
    EXPECT_EQ(f.host.remarks[0].text, "All charged up. Ready when you are!");
    // Still full is no change from the reading before, so the remark is not repeated.
    f.readings({plugged(100, false)});
    EXPECT_EQ(f.host.remarks.size(), 1u);

    // Not charged and not at 100: no remark.
    Fixture g;
    g.start();
    g.readings({plugged(100, true), plugged(99, false, false)});
    EXPECT_TRUE(g.host.remarks.empty());
}

TEST(BatteryModule, ReadingsDrainedTogetherRefreshOnce) {
    Fixture f;
    f.start();
    f.readings({on_battery(50), on_battery(49), on_battery(48)});
    // Three readings give a single mark for the cards, and the value shown is that of the last
    // reading, 48.
    const auto cards = std::count(f.host.marks.begin(), f.host.marks.end(), module::Part::Cards);
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(testing::values(f.module, f.world.tr), (std::vector<std::string>{"48%"}));
}

TEST(BatteryModule, SwitchingOffForgetsAndTheNextStartIsQuiet) {
    Fixture f;
    f.start();
    f.readings({on_battery(25)});
    EXPECT_EQ(f.module.readings().size(), 1u);
    // Cards and readings are gone as soon as the switch is handled, with no poll in between.
    f.module.input({{"on", 0}, module::Toggle{false}}, f.host);
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    EXPECT_TRUE(f.module.readings().empty());
    f.module.poll(f.host, {});
    EXPECT_FALSE(f.feed.running());  // the sampler was dropped
    // The catalogue keeps its entry while the module is off, unlike the cards.
    EXPECT_EQ(f.module.catalogue(f.world.tr).size(), 1u);
    f.module.input({{"on", 0}, module::Toggle{true}}, f.host);
    // Had the earlier 25 been kept, 19 would count as a fall and give Drained. As the first
    // reading after a new start it gives nothing.
    f.readings({on_battery(19)});
    EXPECT_EQ(f.feed.started, 2);
    EXPECT_TRUE(f.host.gestures.empty());
}

TEST(BatteryModule, InputsOtherThanItsSwitchesAreDropped) {
    Fixture f;
    f.start();
    // Taken before the inputs, so the check below shows that none of the three made the module ask
    // the host for anything. They are a press where a toggle belongs, an index other than 0, and
    // an unknown name.
    const std::size_t asked = f.host.asked();
    f.module.input({{"react", 0}, module::Press{}}, f.host);
    f.module.input({{"react", 1}, module::Toggle{false}}, f.host);
    f.module.input({{"other", 0}, module::Toggle{false}}, f.host);
    EXPECT_EQ(f.host.asked(), asked);
    EXPECT_TRUE(f.module.prefs().react);
    // An accepted one is saved even when it changes nothing.
    f.module.input({{"react", 0}, module::Toggle{true}}, f.host);
    // The section is written whole: "on" is there too although only "react" was sent.
    EXPECT_EQ(f.world.prefs.map()["battery"], (json::Value{{"on", true}, {"react", true}}));
    // After a save that works the last problem told is an empty one, so an earlier message does
    // not stay up.
    EXPECT_EQ(f.host.problems.back(), std::nullopt);
}

TEST(BatteryModule, ASettingsFileThatCannotBeWrittenIsTold) {
    Fixture f;
    // A folder stands where the settings file should go, so writing the file fails even for a user
    // whom read-only permissions would not stop.
    std::filesystem::create_directory(f.world.folder.path() / "settings.json");
    f.world.prefs = prefs::Prefs::open(f.world.folder.path());
    f.start();
    f.module.input({{"react", 0}, module::Toggle{false}}, f.host);
    // These must be ASSERTs: back() on an empty list, or reading an empty optional, would be
    // undefined.
    ASSERT_FALSE(f.host.problems.empty());
    ASSERT_TRUE(f.host.problems.back());
    EXPECT_TRUE(f.host.problems.back()->starts_with("A change could not be saved ("));
    EXPECT_FALSE(f.module.prefs().react);  // kept in force
}

TEST(BatteryModule, AnUnreadableSectionKeepsTheDefaultsAndSaysSo) {
    Fixture f;
    // A string is not taken for a boolean, and one bad field makes the whole section unreadable.
    f.world.section("battery", R"({"on": "yes"})");
    f.start();
    EXPECT_EQ(f.module.prefs(), BatteryPrefs{});
    ASSERT_EQ(f.host.problems.size(), 1u);
    EXPECT_NE(f.host.problems[0]->find("could not be read"), std::string::npos);
}

TEST(BatteryPrefs, LenientReading) {
    struct Case {
        const char* json;
        std::optional<BatteryPrefs> prefs;  // none: unreadable
    };
    // An object is read by key, with missing keys left at true and unknown ones ignored. An array
    // is read by position, "on" first, and may be short: [false] leaves react at true. Too many
    // elements, a number in place of a boolean, or a bare string make it unreadable.
    const std::vector<Case> cases = {
        {R"({})", BatteryPrefs{true, true}},
        {R"({"on": false, "colour": 3})", BatteryPrefs{false, true}},
        {R"([true, false])", BatteryPrefs{true, false}},
        {R"([false])", BatteryPrefs{false, true}},
        {R"([true, true, true])", std::nullopt},
        {R"({"react": 1})", std::nullopt},
        {R"("on")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = BatteryPrefs::deserialize(*json::parse(c.json));
        EXPECT_EQ(read.has_value(), c.prefs.has_value());
        if (read && c.prefs) {
            EXPECT_EQ(*read, *c.prefs);
        }
    }
    EXPECT_NE(BatteryPrefs::deserialize(*json::parse("3")).error().find("struct BatteryPrefs"),
              std::string::npos);
}

TEST(BatteryTexts, TimesAndPercents) {
    const World en(strings::STRINGS);
    const World fr(strings::STRINGS, i18n::Lang::Fr);
    EXPECT_EQ(duration(59, en.tr), "59\u00a0min");
    // Full hours drop the minutes, while 61 minutes pads them to two digits.
    EXPECT_EQ(duration(60, en.tr), "1\u00a0h");
    EXPECT_EQ(duration(61, en.tr), "1\u00a0h 01\u00a0min");
    EXPECT_EQ(duration(125, en.tr), "2\u00a0h 05\u00a0min");
    // French leaves out the unit after the minutes. The no-break spaces keep a number and its unit
    // on one line; the space between hours and minutes is an ordinary one.
    EXPECT_EQ(duration(125, fr.tr), "2\u00a0h 05");
    EXPECT_EQ(percent(72, en.tr), "72%");
    EXPECT_EQ(percent(72, fr.tr), "72\u00a0%");
}

TEST(BatteryViews, ACardPanelAndGlanceForEachState) {
    // One reading and what each view makes of it. The line serves both the card's note and the end
    // of the panel's spoken text, tone is checked against the card's urgent field, and urgency
    // against the card and the glance's priority alike.
    struct Case {
        const char* name;
        read::Battery battery;
        std::string line;
        std::uint8_t icon;
        std::uint8_t tone;
        std::uint8_t urgency;
        std::string glance;
        std::uint8_t glance_icon;
        std::uint8_t tint;
    };
    // Both 9% and 15% show the low card, but only 9% has urgency 2. Charging at 15% keeps the low
    // icon on the card while tone and urgency fall to 0. The glance picks its icon by the charger
    // and not by the level, so it differs from the card's in several rows.
    const std::vector<Case> cases = {
        {"on battery with a time", on_battery(72, 190),
         "On battery, about 3\u00a0h 10\u00a0min left", module::icon::BATTERY, 0, 0,
         "Battery at 72%, about 3\u00a0h 10\u00a0min left", module::icon::BATTERY, 3},
        {"nearly empty", on_battery(9), "A little hungry: a charger soon?",
         module::icon::BATTERY_LOW, 1, 2, "Battery at 9%. A charger soon?", module::icon::BATTERY,
         2},
        {"low", on_battery(15), "A little hungry: a charger soon?", module::icon::BATTERY_LOW, 1, 1,
         "Battery at 15%. A charger soon?", module::icon::BATTERY, 2},
        {"low but charging", plugged(15, true), "Charging", module::icon::BATTERY_LOW, 0, 0,
         "Charging, 15% so far", module::icon::CHARGING, 3},
        {"full", plugged(100, false), "Plugged in and full", module::icon::BATTERY_FULL, 0, 0,
         "Plugged in and full", module::icon::CHARGING, 3},
        {"resting", plugged(80, false), "Plugged in, the charge is taking a break",
         module::icon::BATTERY_FULL, 0, 0, "Plugged in, the charge is taking a break",
         module::icon::CHARGING, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module for each case, so that no latch or earlier reading carries over from the
        // row before.
        Fixture f;
        f.start();
        f.readings({c.battery});
        const auto cards = f.module.cards(f.world.tr);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].note, c.line);
        EXPECT_EQ(cards[0].icon, c.icon);
        EXPECT_EQ(cards[0].urgent, c.tone);
        EXPECT_EQ(cards[0].urgency, c.urgency);
        EXPECT_EQ(cards[0].key, (module::ControlKey{"battery", 0}));
        const auto glance = f.module.glance(f.world.tr);
        ASSERT_TRUE(glance);
        EXPECT_EQ(glance->sentence, c.glance);
        EXPECT_EQ(glance->icon, c.glance_icon);
        EXPECT_EQ(glance->priority, c.urgency);
        const auto panel = f.module.panel(f.world.tr);
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->blocks.size(), 1u);  // no wear figures: the charge alone
        // std::get throws when the block is of another kind, which fails the test.
        const auto& charge = std::get<ui::block::Charge>(panel->blocks[0]);
        EXPECT_EQ(charge.tint, c.tint);
        EXPECT_EQ(charge.spoken, charge.title + ", " + c.line);
        // Charge and time left alone do not make a "more" view, not even in the first case, which
        // has a time.
        EXPECT_TRUE(f.module.card_more({"battery", 0}, f.world.tr).empty());
    }
}

TEST(BatteryViews, WearFiguresMakeTheMoreViewAndChips) {
    Fixture f;
    f.start();
    read::Battery b = on_battery(60, 125);
    // One wear figure is enough to open the "more" view. Health stays unset, so there are three
    // facts and not four.
    b.cycles = 312;
    f.readings({b});
    const auto more = f.module.card_more({"battery", 0}, f.world.tr);
    ASSERT_EQ(more.size(), 1u);
    const auto& facts = std::get<ui::block::Facts>(more[0]).facts;
    ASSERT_EQ(facts.size(), 3u);
    EXPECT_EQ(facts[0], ui::Fact::make("Charge", "60%"));
    EXPECT_EQ(facts[1], ui::Fact::make("Time left", "2\u00a0h 05\u00a0min"));
    EXPECT_EQ(facts[2], ui::Fact::make("Charge cycles", "312"));
    const auto panel = f.module.panel(f.world.tr);
    ASSERT_EQ(panel->blocks.size(), 2u);
    // The chips carry the wear figure only; charge and time left are not repeated there.
    EXPECT_EQ(std::get<ui::block::Chips>(panel->blocks[1]).facts,
              (std::vector<ui::Fact>{ui::Fact::make("Charge cycles", "312")}));

    // On the charger without charging there is no time fact.
    Fixture g;
    g.start();
    read::Battery resting = plugged(80, false);
    // A time is given here, so its absence from the facts comes from the charger state and not
    // from an empty value.
    resting.minutes = 30;
    resting.health = 91;
    g.readings({resting});
    const auto resting_more = g.module.card_more({"battery", 0}, g.world.tr);
    EXPECT_EQ(std::get<ui::block::Facts>(resting_more[0]).facts.size(), 2u);
}

TEST(BatteryViews, SettingsFollowWhatIsKnown) {
    // Turns the controls into plain texts, so that their order and kinds can be compared in one
    // go. A control that is neither a Toggle nor a Say comes out as "link".
    auto labels = [](const ui::Section& s) {
        std::vector<std::string> out;
        for (const auto& control : s.controls) {
            if (const auto* t = std::get_if<ui::control::Toggle>(&control))
                out.push_back(t->label);
            else if (const auto* say = std::get_if<ui::control::Say>(&control))
                out.push_back(say->text);
            else
                out.push_back("link");
        }
        return out;
    };
    Fixture f;
    f.start();
    const auto before = f.module.settings(f.world.tr);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(labels(before[0]), (std::vector<std::string>{"Show the battery",
                                                           "Olive reacts to the charger", "link"}));
    EXPECT_EQ(before[0].anchor, (module::ControlKey{"on", 0}));
    EXPECT_EQ(before[0].page, ui::Page::Services);
    // An empty reading is an answer in itself, unlike having had none yet: before it the switches
    // are shown as usual, after it a sentence stands where the react switch was.
    f.readings({std::nullopt});  // this computer has no battery
    const auto none = f.module.settings(f.world.tr);
    EXPECT_EQ(labels(none[0])[1],
              "This computer has no battery: it lives on the wall socket, so there is nothing "
              "to show.");
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
    EXPECT_FALSE(f.module.glance(f.world.tr));
    f.module.input({{"on", 0}, module::Toggle{false}}, f.host);
    // While off, both the react switch and the sentence about having no battery are left out.
    EXPECT_EQ(labels(f.module.settings(f.world.tr)[0]),
              (std::vector<std::string>{"Show the battery", "link"}));
    EXPECT_EQ(f.module.settings(f.world.tr)[0].note->status, ui::Status::Off);
}

TEST(BatteryModule, InSafeBootNothingIsSampled) {
    Fixture f;
    f.feed.refuse = true;
    f.start();
    f.module.poll(f.host, {});
    f.module.poll(f.host, {});
    // start does not ask by itself, so two polls make two.
    EXPECT_EQ(f.feed.started, 2);  // asked again each poll
    EXPECT_TRUE(f.module.cards(f.world.tr).empty());
}

}  // namespace
}  // namespace quenlo::modules::battery
