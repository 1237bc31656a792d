// The watches' wording in both languages, and its text table.
#include "modules/watches/words.hpp"

#include <gtest/gtest.h>

#include "modules/watches/fixture.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::modules::watches::words {
namespace {

using namespace testing;
using module::watch::Tool;
using module::watch::Window;

// U+00A0, as the texts join numbers and units and French punctuation.
#define NB "\u00a0"
// U+202F, which ICU puts between an English time and AM or PM.
#define NNBSP "\u202f"

// Holds two worlds over the same string table, so a test can pass en.tr and fr.tr to one function
// and check a case in both languages.
struct Texts {
    Texts() : en(strings::STRINGS, i18n::Lang::En), fr(strings::STRINGS, i18n::Lang::Fr) {
        // The expectations hold fixed clock times while march and local give instants, so the zone
        // has to be settled before a test formats one; otherwise the results would follow the
        // machine's own zone.
        pin_zone();
        fr.tr.address = i18n::Address::Vous;
    }
    modules::testing::World en;
    modules::testing::World fr;
};

TEST(WatchWords, TheTableHasEveryKeyInBothLanguagesWithTheSamePlaces) {
    const std::vector<i18n::Strings> tables{strings::STRINGS};
    const auto problems = test_support::text_table_problems(tables);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // The count has to move with the table: adding or dropping an English key fails here until the
    // number is changed too.
    EXPECT_EQ(strings::STRINGS.en.size(), 126u);
}

// Minutes count from midnight, so 13 * 60 + 7 = 787 reads 1:07 PM or 13:07. English leaves out the
// minutes on the full hour, while French keeps two digits for both parts. At midnight and noon a
// plain remainder by 12 would give 0 instead of 12.
TEST(WatchWords, TimesOfDayInBothLanguages) {
    Texts t;
    struct Case {
        std::uint16_t minute;
        const char* en;
        const char* fr;
    };
    const Case cases[] = {
        {0, "12" NNBSP "AM", "00:00"},
        {9 * 60 + 5, "9:05" NNBSP "AM", "09:05"},
        {12 * 60, "12" NNBSP "PM", "12:00"},
        {12 * 60 + 30, "12:30" NNBSP "PM", "12:30"},
        {13 * 60 + 7, "1:07" NNBSP "PM", "13:07"},
        {21 * 60 + 5, "9:05" NNBSP "PM", "21:05"},
        {23 * 60 + 59, "11:59" NNBSP "PM", "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minute);
        EXPECT_EQ(time(c.minute, t.en.tr), c.en);
        EXPECT_EQ(time(c.minute, t.fr.tr), c.fr);
    }
}

// Days are counted by calendar date, not by dividing elapsed time by 24 hours. From 22:00 on 30
// March to 08:00 on 1 April the clocks show 34 hours, 33 of them real once an hour is skipped. 33
// / 24 gives 1, yet two midnights have passed and the text must say 2 days.
TEST(WatchWords, DaysCountWholeNightsAcrossDaylightSaving) {
    Texts t;
    EXPECT_EQ(when(march(9), march(17), t.en.tr), "Today, 9" NNBSP "AM");
    EXPECT_EQ(when(march(23, 30), local(3, 14, 19, 30), t.en.tr), "Yesterday, 11:30" NNBSP "PM")
        << "20 hours before, on the day before";
    EXPECT_EQ(when(local(3, 30, 22), local(4, 1, 8), t.fr.tr), "Il y a 2 jours, 22:00");
    EXPECT_EQ(when(local(3, 30, 23), local(3, 31, 23), t.en.tr), "Yesterday, 11" NNBSP "PM")
        << "a 23-hour day is still one day";
    EXPECT_EQ(when(march(12), march(11), t.en.tr), "Today, 12" NNBSP "PM") << "a time to come";
}

// The day alone, for a line beside a sentence that gives the time itself.
TEST(WatchWords, TheDayAloneInBothLanguages) {
    Texts t;
    struct Case {
        std::uint64_t at;
        std::uint64_t now;
        const char* en;
        const char* fr;
    };
    const Case cases[] = {
        {march(9), march(17), "Today", "Aujourd’hui"},
        {march(23, 30), local(3, 14, 19, 30), "Yesterday", "Hier"},
        {local(3, 30, 22), local(4, 1, 8), "2 days ago", "Il y a 2\u00a0jours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        EXPECT_EQ(day(c.at, c.now, t.en.tr), c.en);
        EXPECT_EQ(day(c.at, c.now, t.fr.tr), c.fr);
    }
}

// The word for "and" takes the place of the last comma, so two items have no comma at all. One
// item comes back unchanged, and an empty list gives an empty text with no stray joining word.
TEST(WatchWords, ListsJoinWithTheLanguagesAnd) {
    Texts t;
    const std::vector<std::string> three{"battery", "disk", "network"};
    EXPECT_EQ(list(three, t.en.tr), "battery, disk and network");
    EXPECT_EQ(list(std::vector<std::string>{"a", "b"}, t.fr.tr), "a et b");
    EXPECT_EQ(list(std::vector<std::string>{"a"}, t.en.tr), "a");
    EXPECT_EQ(list(std::vector<std::string>{}, t.en.tr), "");
}

// rule gives a phrase to set inside a sentence, fired the message for the moment the rule is met.
// The spaces are part of the check: French has a no-break space before % and units, English before
// units but not before %.
TEST(WatchWords, EveryRuleInWordsAndWhenItFires) {
    Texts t;
    struct Case {
        Rule rule;
        // What was measured when the rule fired, as text. Without it a quota message falls back on
        // the rule's own limit: the rule at 80 with "83" says 83%, while the Codex rule at 90 with
        // no value says 90%.
        std::optional<std::string> value;
        const char* rule_en;
        const char* rule_fr;
        const char* fired_en;
        const char* fired_fr;
    };
    // Not every part of a rule or value reaches the message. The quota window appears only in the
    // rule phrase, and the processor message keeps the limit of 80 although 93 was measured. A
    // meeting takes the value as its title, and an empty title reads as "A meeting". A clock with
    // an empty text gets no colon.
    const Case cases[] = {
        {Rule{condition::Quota{Tool::Claude, Window::Any, 80}}, "83", "Claude Code quota at 80%",
         "quota de Claude Code à 80" NB "%", "The Claude Code quota is at 83%.",
         "Le quota de Claude Code est à 83" NB "%."},
        {Rule{condition::Quota{Tool::Codex, Window::FiveHours, 90}}, std::nullopt,
         "Codex 5-hour quota at 90%", "quota 5" NB "h de Codex à 90" NB "%",
         "The Codex quota is at 90%.", "Le quota de Codex est à 90" NB "%."},
        {Rule{condition::QuotaReset{Tool::Codex, Window::Week}}, std::nullopt,
         "Codex weekly quota starting afresh", "quota de la semaine de Codex reparti",
         "The Codex quota started afresh.", "Le quota de Codex est reparti de zéro."},
        {Rule{condition::AgentQuiet{Tool::Claude, 5}}, std::nullopt,
         "Claude Code quiet for 5" NB "min", "Claude Code silencieux depuis 5" NB "min",
         "Claude Code has been quiet for 5" NB "min: done, or waiting.",
         "Claude Code ne répond plus depuis 5" NB "min" NB ": fini, ou en attente."},
        {Rule{condition::BatteryLow{15}}, "14", "battery at 15% or less",
         "batterie à 15" NB "% ou moins", "The battery is at 14%.", "La batterie est à 14" NB "%."},
        {Rule{condition::BatteryCharged{80}}, std::nullopt, "battery charged to 80%",
         "batterie chargée à 80" NB "%", "The battery is charged to 80%.",
         "La batterie est chargée à 80" NB "%."},
        {Rule{condition::DiskFree{20}}, "19", "less than 20" NB "GB free on the disk",
         "moins de 20" NB "Go libres sur le disque", "19" NB "GB left on the disk.",
         "Il reste 19" NB "Go sur le disque."},
        {Rule{condition::CpuBusy{80, 5}}, "93", "processor above 80% for 5" NB "min",
         "processeur au-dessus de 80" NB "% pendant 5" NB "min",
         "The processor has been above 80% for 5" NB "min.",
         "Le processeur est au-dessus de 80" NB "% depuis 5" NB "min."},
        {Rule{condition::ComputerHot{}}, std::nullopt, "the computer running hot",
         "l’ordinateur qui chauffe", "The computer is running hot.", "L’ordinateur chauffe."},
        {Rule{condition::NetworkLost{}}, std::nullopt, "the network lost", "le réseau perdu",
         "The network is lost.", "Le réseau est perdu."},
        {Rule{condition::MeetingIn{10}}, "Stand-up", "a meeting in 10" NB "min",
         "une réunion dans 10" NB "min", "Stand-up starts in 10" NB "min.",
         "Stand-up commence dans 10" NB "min."},
        {Rule{condition::MeetingIn{10}}, "", "a meeting in 10" NB "min",
         "une réunion dans 10" NB "min", "A meeting starts in 10" NB "min.",
         "Une réunion commence dans 10" NB "min."},
        {Rule{condition::FocusEnds{}}, std::nullopt, "Do Not Disturb over",
         "la fin du mode Ne pas déranger", "Do Not Disturb is over.",
         "Le mode Ne pas déranger est terminé."},
        {Rule{condition::CallEnds{}}, std::nullopt, "the call over", "la fin de l’appel",
         "The call is over.", "L’appel est terminé."},
        {Rule{condition::Clock{"", 9 * 60}}, std::nullopt, "at 9" NNBSP "AM", "à 09:00",
         "It is 9" NNBSP "AM.", "Il est 09:00."},
        {Rule{condition::Clock{"Stretch", 17 * 60 + 30}}, std::nullopt,
         "at 5:30" NNBSP "PM: Stretch", "à 17:30" NB ": Stretch", "It is 5:30" NNBSP "PM: Stretch",
         "Il est 17:30" NB ": Stretch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule_en);
        EXPECT_EQ(rule(c.rule, t.en.tr), c.rule_en);
        EXPECT_EQ(rule(c.rule, t.fr.tr), c.rule_fr);
        EXPECT_EQ(fired(c.rule, c.value, t.en.tr), c.fired_en);
        EXPECT_EQ(fired(c.rule, c.value, t.fr.tr), c.fired_fr);
    }
}

TEST(WatchWords, MeetingsAndPastClocksAreToldFromNow) {
    Texts t;
    const std::uint64_t start = march(10);
    // The instants count seconds and the wait rounds up to whole minutes: 61 s left reads 2 min,
    // exactly 60 s reads 1 min.
    EXPECT_EQ(meeting("Review", start, start - 61, t.en.tr), "Review starts in 2" NB "min.");
    EXPECT_EQ(meeting("Review", start, start - 60, t.en.tr), "Review starts in 1" NB "min.");
    EXPECT_EQ(meeting(std::nullopt, start, start + 120, t.fr.tr),
              "Une réunion a commencé à 10:00.");
    // Zero seconds left already counts as begun, so the countdown does not reach 0 min.
    EXPECT_EQ(meeting("Review", start, start, t.en.tr), "Review began at 10" NNBSP "AM.");
    EXPECT_EQ(clock_was(9 * 60, "", t.en.tr), "It was 9" NNBSP "AM.");
    EXPECT_EQ(clock_was(9 * 60, "Tea", t.fr.tr), "Il était 09:00" NB ": Tea");
}

TEST(WatchWords, WhatTheWatchedValueSaysNow) {
    Texts t;
    namespace n = engine::now_is;
    struct Case {
        Rule rule;
        engine::Now now;
        // No value means that there is nothing to say, which is not the same as an empty text.
        std::optional<std::string> en;
        std::optional<std::string> fr;
    };
    // The flag in State changes sense with the rule: true is hot or in a call, but for NetworkLost
    // false means offline. An agent quiet for 59 s still counts as replying, and 185 s reads as 3
    // min, not rounded up as a meeting's wait is. NoneYet has words for agents and meetings but
    // none for a clock.
    const Case cases[] = {
        {Rule{condition::BatteryLow{}}, n::Percent{42}, "42%", "42" NB "%"},
        {Rule{condition::DiskFree{}}, n::Gb{12}, "12" NB "GB free", "12" NB "Go libres"},
        {Rule{condition::ComputerHot{}}, n::State{true}, "hot", "chaud"},
        {Rule{condition::FocusEnds{}}, n::State{false}, "Do Not Disturb is off",
         "Ne pas déranger est désactivé"},
        {Rule{condition::CallEnds{}}, n::State{true}, "in a call", "en appel"},
        {Rule{condition::NetworkLost{}}, n::State{false}, "offline", "hors ligne"},
        {Rule{condition::MeetingIn{5}}, n::Meeting{"Review", march(14, 30)},
         "next: Review, 2:30" NNBSP "PM", "prochaine" NB ": Review, 14:30"},
        {Rule{condition::AgentQuiet{}}, n::Quiet{185}, "last reply 3" NB "min ago",
         "dernière réponse il y a 3" NB "min"},
        {Rule{condition::AgentQuiet{}}, n::Quiet{59}, "replying", "en train de répondre"},
        {Rule{condition::AgentQuiet{}}, n::NoneYet{}, "no reply yet", "pas encore de réponse"},
        {Rule{condition::MeetingIn{5}}, n::NoneYet{}, "no meeting ahead", "aucune réunion à venir"},
        {Rule{condition::Clock{}}, n::NoneYet{}, std::nullopt, std::nullopt},
        {Rule{condition::BatteryLow{}}, n::Nothing{}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en.value_or("none"));
        EXPECT_EQ(reading(c.rule, c.now, t.en.tr), c.en);
        EXPECT_EQ(reading(c.rule, c.now, t.fr.tr), c.fr);
    }
}

// The flag is true for a place, whose name is kept without its braces, and false for plain text.
// No empty pieces are made, so a text that opens with a place starts with that slot.
TEST(WatchWords, SlotsSplitTextAndPlaces) {
    using Slots = std::vector<Slot>;
    EXPECT_EQ(slots("battery at {pct} or less"),
              (Slots{{false, "battery at "}, {true, "pct"}, {false, " or less"}}));
    EXPECT_EQ(slots("{tool} quiet for {n}"),
              (Slots{{true, "tool"}, {false, " quiet for "}, {true, "n"}}));
    EXPECT_EQ(slots("no places"), (Slots{{false, "no places"}}));
    EXPECT_EQ(slots(""), Slots{});
    // A brace that is not closed is not a place: it stays as written, joined to the text before
    // it.
    EXPECT_EQ(slots("at {time} and {broken"),
              (Slots{{false, "at "}, {true, "time"}, {false, " and {broken"}}));
}

// Only the first letter changes, but it may take several bytes and its mapping may be longer than
// itself: ß becomes SS, so ßa turns from two letters into three.
TEST(WatchWords, FirstLettersChangeByTheFullUnicodeMapping) {
    EXPECT_EQ(capital("battery at 15%"), "Battery at 15%");
    EXPECT_EQ(capital("ésprit"), "Ésprit");
    EXPECT_EQ(capital("ßa"), "SSa");
    EXPECT_EQ(small("Every time"), "every time");
    EXPECT_EQ(small("À chaque fois"), "à chaque fois");
    EXPECT_EQ(small(""), "");
    EXPECT_EQ(minute_at(march(13, 7)), 13 * 60 + 7);
}

}  // namespace
}  // namespace quenlo::modules::watches::words
