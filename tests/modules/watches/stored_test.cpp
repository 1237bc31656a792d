// The watches' stored form: watches, memos and fired entries read back as
// written, damaged ones dropped alone, and the limits applied at start.
#include <gtest/gtest.h>

#include "modules/watches/fired.hpp"
#include "modules/watches/fixture.hpp"
#include "modules/watches/prefs.hpp"

namespace quenlo::modules::watches {
namespace {

using namespace testing;
using engine::Memo;
using engine::Watch;
namespace memo = engine::memo;

// The EXPECT marks the test failed but lets it go on, so malformed text is reported with its
// content and then read as a default Value. A case that expects a refusal therefore cannot pass
// merely because its JSON has a slip in it.
json::Value parsed(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : json::Value();
}

// Each watch goes through text and back, as it would between two runs. Names and Due come back,
// while the Since, Half and Held spells do not. The last case pairs a clock with Names, a memo
// that a meeting watch keeps, and gets None: what is kept depends on the condition as well as on
// the memo.
TEST(WatchesStored, AWatchReadsBackWithWhatSurvivesARestart) {
    struct Case {
        Rule rule;
        Memo memo;
        Memo kept;
    };
    const Case cases[] = {
        {Rule{condition::Quota{module::watch::Tool::Codex, module::watch::Window::Week, 85}, true},
         memo::Names{{"0/week", "3/week"}}, memo::Names{{"0/week", "3/week"}}},
        {Rule{condition::MeetingIn{10}, false}, memo::Names{{"event-1"}}, memo::Names{{"event-1"}}},
        {Rule{condition::Clock{"Stretch", 425}, true}, memo::Due{march(7, 5)},
         memo::Due{march(7, 5)}},
        {Rule{condition::CpuBusy{80, 5}, false}, memo::Since{march(9)}, memo::None{}},
        {Rule{condition::NetworkBack{}, true}, memo::Half{march(9), true}, memo::None{}},
        {Rule{condition::BatteryLow{20}, true}, memo::Held{march(9), march(9, 1)}, memo::None{}},
        {Rule{condition::Clock{"", 0}, false}, memo::Names{{"x"}}, memo::None{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule.to_json());
        // Both flags are false for a reason. Armed defaults to true on reading, so getting false
        // back proves it was stored; fresh must come back true, so it has to be set by the loading
        // and not copied from the watch.
        const Watch w{42, c.rule, march(8), false, c.memo, false};
        const auto read = Watch::from_value(parsed(w.to_value().dump()));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->id, 42u);
        EXPECT_EQ(read->rule, c.rule);
        EXPECT_EQ(read->set_at, march(8));
        EXPECT_FALSE(read->armed);
        EXPECT_EQ(read->memo, c.kept);
        EXPECT_TRUE(read->fresh) << "loaded watches are fresh";
    }
}

// Every kind of memo must survive here, even those a watch leaves behind on reading: these two
// functions convert faithfully, and the choice of what to keep is made in the reading of a watch.
TEST(WatchesStored, EveryMemoHasItsJsonForm) {
    const Memo memos[] = {memo::None{},        memo::Since{7},          memo::Held{7, 9},
                          memo::Half{0, true}, memo::Names{{"a", "b"}}, memo::Due{1'700'000'000}};
    for (const Memo& m : memos) {
        const json::Value value = engine::memo_to_value(m);
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(engine::memo_from_value(parsed(value.dump())), m);
    }
    EXPECT_EQ(engine::memo_to_value(memo::Held{7, 9}),
              parsed(R"({"held": {"since": 7, "gap": 9}})"));
    // Two fields may also come as an array in their order.
    EXPECT_EQ(engine::memo_from_value(parsed(R"({"half": [12, false]})")),
              Memo(memo::Half{12, false}));
    // A memo has exactly one tag with a value of the right type. Bare tags, two tags, negative or
    // fractional times, a name that is no string, a missing or surplus field and an unknown tag
    // each yield no memo at all, never a half-filled one.
    const char* refused[] = {
        R"("since")",
        R"("None")",
        R"({"since": 1, "due": 2})",
        R"({"since": -1})",
        R"({"since": 1.5})",
        R"({"due": "soon"})",
        R"({"names": ["a", 3]})",
        R"({"held": {"since": 1}})",
        R"({"half": [1]})",
        R"({"half": [1, true, 3]})",
        R"({"later": 5})",
        R"([1])",
        R"(null)",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::memo_from_value(parsed(text)));
    }
}

// Only the id and the rule are required; set_at, armed and memo fall back to 0, true and None when
// absent or of the wrong type. A bad optional field therefore costs its own value, while a bad id
// or rule costs the whole watch.
TEST(WatchesStored, ADamagedWatchIsDroppedOrKeepsItsDefaults) {
    const std::string rule = R"({"when": "battery_low", "percent": 20})";
    struct Case {
        std::string text;
        bool read;
        std::uint64_t set_at = 0;
        bool armed = true;
    };
    // The ids are checked against 32 unsigned bits: 4294967296 is one past the largest and is
    // refused instead of wrapping to 0. A rule is refused for a percent of 2 as for a condition
    // name with a capital, since names are matched exactly.
    const Case cases[] = {
        {R"({"id": 3, "rule": )" + rule + "}", true},
        {R"({"id": 3, "rule": )" + rule + R"(, "set_at": -4, "armed": "no", "memo": 5})", true},
        {R"({"id": 3, "rule": )" + rule + R"(, "set_at": 99, "armed": false})", true, 99, false},
        {R"({"rule": )" + rule + "}", false},
        {R"({"id": -1, "rule": )" + rule + "}", false},
        {R"({"id": 4294967296, "rule": )" + rule + "}", false},
        {R"({"id": 2.5, "rule": )" + rule + "}", false},
        {R"({"id": 3})", false},
        {R"({"id": 3, "rule": {"when": "battery_low", "percent": 2}})", false},
        {R"({"id": 3, "rule": {"when": "Clock", "at": "09:00"}})", false},
        {R"([3])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto w = Watch::from_value(parsed(c.text));
        ASSERT_EQ(w.has_value(), c.read);
        if (!w)
            continue;
        EXPECT_EQ(w->set_at, c.set_at);
        EXPECT_EQ(w->armed, c.armed);
        EXPECT_EQ(w->memo, Memo(memo::None{}));
    }
}

TEST(WatchesStored, FiredEntriesReadBackAndLeniently) {
    const Fired entry{march(10),    "Stand-up", Rule{condition::MeetingIn{5}, false},
                      march(9, 55), false,      false};
    EXPECT_EQ(Fired::from_value(parsed(entry.to_value().dump())), entry);
    // The second entry has neither a due time nor a value, and both its flags are the opposite of
    // the first one's, so a field that was lost or always read as its default would show in one of
    // the two.
    const Fired bare{std::nullopt, std::nullopt, Rule{condition::Clock{"", 60}, true}, 7,
                     true,         true};
    EXPECT_EQ(Fired::from_value(parsed(bare.to_value().dump())), bare);

    const std::string rule = R"("rule": {"when": "mac_hot"})";
    // Wrong types in the optional fields are not converted: the number 4 does not become the text
    // of a value, and 1 does not count as true for missed. The entry itself stays, since its time
    // and rule can be read.
    const auto loose = Fired::from_value(
        parsed(R"({"at": 5, )" + rule + R"(, "value": 4, "seen": "no", "missed": 1, "due": -2})"));
    ASSERT_TRUE(loose);
    EXPECT_FALSE(loose->value);
    EXPECT_TRUE(loose->seen) << "seen unless stored false";
    EXPECT_FALSE(loose->missed);
    EXPECT_FALSE(loose->due);
    EXPECT_FALSE(Fired::from_value(parsed(R"({"at": 5, "seen": false, )" + rule + "}"))->seen);
    // Without a usable time or rule there is no entry: a missing at, a negative one and an unknown
    // condition each drop it whole.
    EXPECT_FALSE(Fired::from_value(parsed("{" + rule + "}")));
    EXPECT_FALSE(Fired::from_value(parsed(R"({"at": -5, )" + rule + "}")));
    EXPECT_FALSE(Fired::from_value(parsed(R"({"at": 5, "rule": {"when": "soon"}})")));
}

TEST(WatchesStored, TheSectionTakesBothFormsAndRefusesWrongTypes) {
    const auto object = WatchesPrefs::deserialize(parsed(R"({"nudge": false, "next_id": 7})"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->on);
    EXPECT_FALSE(object->nudge);
    EXPECT_EQ(object->next_id, 7u);
    // The array gives the fields by position: on, nudge, next_id, watches, fired. It may stop
    // early, as here after four, and the rest take their defaults; a sixth element, as in the list
    // below, is refused.
    const auto array = WatchesPrefs::deserialize(parsed(R"([false, true, 3, [{"id": 1}]])"));
    ASSERT_TRUE(array);
    EXPECT_FALSE(array->on);
    EXPECT_EQ(array->watches.size(), 1u) << "entries are read one by one later";
    EXPECT_TRUE(array->fired.empty());
    // A wrong type at this level refuses the whole section, unlike a damaged entry inside one of
    // its lists, which is left for the reading of the entries to judge.
    const char* unreadable[] = {R"({"on": "yes"})", R"({"next_id": -1})",
                                R"({"watches": {"id": 1}})", R"([true, true, 1, [], [], 6])",
                                R"("watches")"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WatchesPrefs::deserialize(parsed(text)));
    }
}

TEST(WatchesStored, StartKeepsTheGoodEntriesWithinTheirLimits) {
    std::string watches;
    // Of fourteen entries thirteen are readable. The limit of twelve is applied first and leaves
    // out id 14; then the second id 1 goes, which leaves eleven. Were duplicates removed before
    // counting, id 14 would have stayed.
    for (int i = 1; i <= 14; ++i) {
        if (i > 1)
            watches += ",";
        if (i == 2)
            watches += R"({"id": 99, "rule": {"when": "nothing"}})";  // dropped alone
        else if (i == 3)
            watches += R"({"id": 1, "rule": {"when": "mac_hot"}})";  // an id given twice
        else
            watches += R"({"id": )" + std::to_string(i) +
                       R"(, "rule": {"when": "clock", "at": "09:00", "text": "n)" +
                       std::to_string(i) + R"("}})";
    }
    // At a start at 10:00 the first entry is one hour old and stays unseen, the second is two days
    // and an hour old and gets marked seen, and the third has no readable time and is dropped.
    const std::string fired = R"([{"at": )" + std::to_string(march(9)) +
                              R"(, "rule": {"when": "mac_hot"}, "seen": false},
        {"at": )" + std::to_string(march(9) - 2 * 86'400) +
                              R"(, "rule": {"when": "mac_hot"}, "seen": false},
        {"at": "then", "rule": {"when": "mac_hot"}}])";
    Bench bench(R"({"next_id": 0, "watches": [)" + watches + R"(], "fired": )" + fired + "}");
    bench.clock = march(10);
    bench.start();
    std::vector<std::uint32_t> ids;
    for (const Watch& w : bench.watches.watches())
        ids.push_back(w.id);
    // Twelve readable watches are read; of those the one repeating id 1 goes.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(bench.watches.next_id(), 14u) << "past every id in use, never 0";
    ASSERT_EQ(bench.watches.fired().size(), 2u);
    EXPECT_FALSE(bench.watches.fired()[0].seen);
    EXPECT_TRUE(bench.watches.fired()[1].seen) << "older than a day";
    EXPECT_TRUE(bench.host->problems.empty());

    // A new watch gets an id nobody has, and the list reads back whole.
    EXPECT_EQ(bench.add(Rule{condition::BatteryLow{30}, false}), Added::Set);
    EXPECT_EQ(bench.watches.watches().back().id, 14u);
    // The second bench starts from what the first one saved. Eleven watches and the new one make
    // exactly twelve, so the limit takes none, and the equal fired lists show that the seen mark
    // given at start was saved too.
    Bench again(bench.section().dump());
    again.start();
    EXPECT_EQ(again.watches.watches().size(), 12u);
    EXPECT_EQ(again.watches.fired(), bench.watches.fired());
}

// The section is JSON, but its watches are a number, so it is refused as a whole. Start must still
// finish, with an empty list and a single problem told to the host.
TEST(WatchesStored, AnUnreadableSectionSetsNoWatchAndSaysSo) {
    Bench bench(R"({"on": true, "watches": 5})");
    bench.start();
    EXPECT_TRUE(bench.watches.watches().empty());
    ASSERT_EQ(bench.host->problems.size(), 1u);
    EXPECT_NE(bench.host->problems[0]->find("The watches could not be read, so none is set"),
              std::string::npos);
}

}  // namespace
}  // namespace quenlo::modules::watches
