// The glance teller: which glance is due, when a told one is due again,
// the pill, the musings, and what was told kept across a restart.

#include "app/glance.hpp"

#include <gtest/gtest.h>

namespace quenlo::app::glance {
namespace {

using module::ui::Glance;

// The offered list of a few modules, built up by the test.
struct Offers {
    // A place in the list is the module's index, the number that due, told and pill speak of.
    // Empty places stand for modules with nothing to offer.
    std::vector<std::optional<Offered>> list = std::vector<std::optional<Offered>>(4);

    // Replaces whatever the place held. The teller learns of it only when the list is next passed
    // to one of its calls.
    void set(std::size_t i, std::string_view key, std::uint8_t priority, std::uint8_t stage = 0,
             bool fresh = false, std::uint32_t item = 0) {
        Glance g;
        g.key = key;
        g.item = item;
        g.priority = priority;
        g.stage = stage;
        g.fresh = fresh;
        g.figure = std::string(key);
        list[i] = Offered{g, badge_of(g)};
    }
    void drop(std::size_t i) { list[i].reset(); }
    // Lets a test hand this struct straight to the teller. The qualified name finds the type in
    // the glance namespace, not this struct of the same name.
    operator glance::Offers() const { return list; }
};

// Keeps the index and drops the flag that due returns beside it.
std::optional<std::size_t> due_index(const Teller& t, const Offers& o) {
    const auto due = t.due(o);
    return due ? std::optional(due->first) : std::nullopt;
}

TEST(Teller, TheHighestPriorityIsDueThenFreshThenTheEarlierModule) {
    struct Case {
        std::uint8_t p1;
        bool fresh1;
        std::uint8_t p2;
        bool fresh2;
        std::size_t chosen;
    };
    // In turn: priority 2 beats 1, fresh beats stale at equal priority, the lower index wins a
    // full tie, and priority 2 beats 1 when both are fresh.
    for (const Case c : {Case{1, false, 2, false, 2}, Case{1, false, 1, true, 2},
                         Case{1, false, 1, false, 1}, Case{2, true, 1, true, 1}}) {
        Teller t;
        Offers o;
        o.set(1, "one", c.p1, 0, c.fresh1);
        o.set(2, "two", c.p2, 0, c.fresh2);
        t.heed(o, 0.0);
        EXPECT_EQ(due_index(t, o), c.chosen);
        // The flag beside the index is true just for priority 2, the urgent level.
        EXPECT_EQ(t.due(o)->second, o.list[c.chosen]->glance.priority == 2);
    }
}

TEST(Teller, OrdinaryGlancesAreOnlyMusedAbout) {
    Teller t;
    Offers o;
    o.set(1, "calm", 0);
    o.set(3, "calm too", 0);
    o.set(2, "low", 1);
    t.heed(o, 0.0);
    EXPECT_EQ(due_index(t, o), 2u);
    t.told(o, 2);
    EXPECT_FALSE(t.due(o)) << "priority 0 is never due";
    EXPECT_FALSE(t.pill(o, true, 1.0).first);
    // Musing goes round the glances of priority 0, at 1 and 3, and wraps back to 1. It skips index
    // 2 though that glance lies between them.
    EXPECT_EQ(t.muse(o), 1u);
    EXPECT_EQ(t.muse(o), 3u) << "in turn";
    EXPECT_EQ(t.muse(o), 1u) << "never the told glance of priority 1";
}

TEST(Teller, AHigherStageIsToldAgainALowerOneIsNot) {
    Teller t;
    Offers o;
    o.set(0, "battery", 1, 1);
    t.heed(o, 0.0);
    t.told(o, 0);
    EXPECT_FALSE(t.due(o));
    o.set(0, "battery", 1, 2);
    t.heed(o, 1.0);
    EXPECT_EQ(due_index(t, o), 0u);
    t.told(o, 0);
    o.set(0, "battery", 1, 1);
    t.heed(o, 2.0);
    EXPECT_FALSE(t.due(o)) << "the record keeps stage 2";
    // Telling at stage 1 must not lower the stored stage 2. If it did, the return to stage 2 below
    // would count as news and be told a second time.
    t.told(o, 0);
    o.set(0, "battery", 1, 2);
    t.heed(o, 3.0);
    EXPECT_FALSE(t.due(o)) << "told lower keeps the higher level";
}

TEST(Teller, AGlanceBackWithinTwentyMinutesIsNotToldForItsReturn) {
    struct Case {
        double away;
        bool due;
    };
    for (const Case c : {Case{600.0, false}, Case{1500.0, true}}) {
        Teller t;
        Offers o;
        o.set(1, "offline", 1, 0);
        t.heed(o, 0.0);
        t.told(o, 1);
        o.drop(1);
        // The glance is first missed at 10 s and is still missing when the wait ends. A wait of
        // 600 s is under the 1200 s limit, so the old record still holds; 1500 s is over it.
        t.heed(o, 10.0);
        t.heed(o, 10.0 + c.away);
        // It comes back one stage higher than it was told. Without the rule for a quick return,
        // that rise alone would make it due.
        o.set(1, "offline", 1, 1);
        t.heed(o, 10.0 + c.away);
        EXPECT_EQ(t.due(o).has_value(), c.due) << c.away;
    }
}

TEST(Teller, AGlanceTurningFreshAgainIsDueOnceMore) {
    Teller t;
    Offers o;
    o.set(1, "meeting", 1, 0, true, 7);
    t.heed(o, 0.0);
    t.told(o, 1);
    EXPECT_FALSE(t.due(o));
    // Fresh has to be seen off and then on again: going stale is no news, and only the turn back
    // to fresh makes item 7 due anew.
    o.set(1, "meeting", 1, 0, false, 7);
    t.heed(o, 1.0);
    EXPECT_FALSE(t.due(o));
    o.set(1, "meeting", 1, 0, true, 7);
    t.heed(o, 2.0);
    EXPECT_TRUE(t.due(o));
    o.set(1, "meeting", 1, 0, true, 8);
    // The item became 8 with no heed in between, yet telling it records the item now on offer, and
    // holds finds it.
    t.told(o, 1);
    EXPECT_TRUE(t.holds(o, 1));
}

TEST(Teller, APillCountsAsToldOnceSeenForTwoSeconds) {
    Teller t;
    Offers o;
    o.set(1, "low", 1);
    t.heed(o, 0.0);
    // The arguments are the offers, whether the pill can be seen, and the time in seconds. The
    // result says whether a pill is up and for which module.
    EXPECT_EQ(t.pill(o, true, 0.0), std::pair(true, std::size_t{1}));
    EXPECT_EQ(t.pill(o, false, 1.5).first, false);
    EXPECT_TRUE(t.due(o)) << "hidden before 2 s: not told";

    // A second teller starts with no records, so the pill hidden too early above has no bearing on
    // it.
    Teller seen;
    seen.heed(o, 0.0);
    seen.pill(o, true, 0.0);
    // Two seconds exactly is enough to count as told, but the pill stays up for the rest of its
    // time.
    EXPECT_TRUE(seen.pill(o, true, 2.0).first);
    EXPECT_FALSE(seen.due(o));
    EXPECT_FALSE(seen.pill(o, false, 2.1).first);
    EXPECT_FALSE(seen.due(o)) << "counted, even hidden right after";

    // Six seconds, eight when urgent.
    Teller urgent;
    Offers u;
    u.set(2, "empty", 2);
    urgent.heed(u, 0.0);
    urgent.pill(u, true, 0.0);
    EXPECT_TRUE(urgent.pill(u, true, 7.9).first);
    EXPECT_FALSE(urgent.pill(u, true, 8.0).first) << "told, nothing else due";
}

TEST(Teller, AHushCountsThePendingGlanceAsTold) {
    Teller t;
    Offers o;
    o.set(1, "low", 1);
    t.heed(o, 0.0);
    // Set by hand, so no pill has to run first. Its key matches the glance at index 1, and the
    // hush both clears it and leaves a told record.
    t.pending = Pending{"low", 0, 1, 0.0};
    t.hushed(o);
    EXPECT_FALSE(t.pending);
    EXPECT_FALSE(t.due(o));
}

TEST(Teller, RecordsReadBackSuppressTheirGlanceAndTheOthersAreForgottenAtTwentyMinutes) {
    Teller t;
    Offers o;
    t.recall(4, 1, Kept{"offline", 0, 1, 0, false});
    t.recall(4, 2, Kept{"low", 5, 1, 0, false});
    t.recall(4, 9, Kept{"beyond", 0, 1, 0, false});  // no such module: dropped
    o.set(1, "offline", 1);
    // Same key as the recalled record but item 6 instead of 5, so the record does not cover this
    // glance.
    o.set(2, "low", 1, 0, false, 6);
    t.heed(o, 10.0);
    EXPECT_FALSE(t.due(o) && t.due(o)->first == 1) << "told before the restart";
    EXPECT_EQ(due_index(t, o), 2u) << "another item";
    // Recalling records and matching them changes nothing worth writing back, so the mark stays
    // off until a record is dropped.
    EXPECT_FALSE(t.take_dirty());
    // Only 1190 s have passed since the heed at 10 s, so the twenty minutes of a recalled record
    // do not start at that first heed.
    t.heed(o, 1200.0);
    EXPECT_TRUE(t.take_dirty()) << "the unmatched record is forgotten";
    const auto records = t.records();
    EXPECT_TRUE(records[1]);
    EXPECT_FALSE(records[2]);
}

TEST(ToldSection, IsWrittenByModuleWithFiveFieldsAndReadInAnyKeyOrder) {
    // The index ties a record to its id: battery has the first, agenda the second. Creature has
    // none and gets no entry at all.
    const std::vector<std::optional<Kept>> records{std::nullopt, Kept{"low", 3, 2, 1, true},
                                                   Kept{"offline", 0, 1, 0, false}};
    const std::vector<std::string_view> ids{"creature", "battery", "agenda"};
    const json::Value section = section_of(records, ids);
    EXPECT_EQ(section.dump(),
              R"({"agenda":{"fresh":false,"item":0,"key":"offline","priority":1,"stage":0},)"
              R"("battery":{"fresh":true,"item":3,"key":"low","priority":2,"stage":1}})");
    const auto read = read_section(section);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    // Entries come back in the order of the section's sorted keys, so agenda is at 0 and battery
    // at 1.
    EXPECT_EQ((*read)[1], (std::pair<std::string, Kept>{"battery", *records[1]}));

    // An entry may also be a bare array. With no names to go by, its five values must stand in the
    // order key, item, priority, stage, fresh.
    const auto reordered = read_section(json::Value::parse(
        R"({"network":{"stage":0,"fresh":false,"priority":1,"item":0,"key":"network"},)"
        R"("disk":["full",2,2,1,true]})"));
    ASSERT_TRUE(reordered);
    EXPECT_EQ(reordered->size(), 2u);

    // One bad entry refuses the whole section: a missing field, a negative item, an array of four,
    // and a section that is no object.
    for (const char* broken :
         {R"({"network":{"key":"network","item":0,"priority":1,"stage":0}})",
          R"({"network":{"key":"n","item":-1,"priority":1,"stage":0,"fresh":false}})",
          R"({"network":["n",0,1,0]})", R"([1])"}) {
        EXPECT_FALSE(read_section(json::Value::parse(broken))) << broken;
    }
}

}  // namespace
}  // namespace quenlo::app::glance
