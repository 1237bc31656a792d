/*
 * Checks how a watch rule travels from JSON to a typed Rule and back. from_json turns a parsed
 * value into a rule or nullopt, from_text does the same from raw text and also refuses what does
 * not parse, and to_json writes a text that reads back as an equal rule. Reading takes the current
 * minute of the day, because a clock rule given as a delay is stored as an absolute minute. The
 * later tables pin the helpers for minutes, times and texts at their edges, where a small change
 * in rounding or trimming would alter which rules are accepted.
 */
#include "module/watch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quenlo::module::watch {
namespace {

using nlohmann::json;

// json::parse throws on malformed text, so cases that come through here must be valid JSON; broken
// texts are tested through from_text. The default minute 600 is 10:00, which turns "in":30 into
// 630.
std::optional<Rule> read(const char* text, std::uint16_t minute_now = 600) {
    return Rule::from_json(json::parse(text), minute_now);
}

Rule rule(Condition condition, bool repeat = false) {
    return Rule{std::move(condition), repeat};
}

TEST(RuleFromJson, ReadsEveryKind) {
    using namespace condition;
    // Numbers are rounded before they are stored: 49.5 becomes 50 and 4.6 becomes 5. Absent
    // minutes take a default, 2 for agent_quiet and 5 for cpu_busy, and keys that the kind does
    // not use are ignored whatever their type. For a clock, "at" wins over "in", which is then not
    // even checked. A delay of 1440 is a whole day, so (600 + 1440) % 1440 gives 600 again.
    const struct {
        const char* text;
        Rule rule;
    } cases[] = {
        {R"({"when":"quota","tool":"claude","percent":80})",
         rule(Quota{Tool::Claude, Window::Any, 80})},
        {R"({"when":"quota","tool":"codex","window":"5h","percent":100,"repeat":true})",
         rule(Quota{Tool::Codex, Window::FiveHours, 100}, true)},
        {R"({"when":"quota","tool":"claude","window":null,"percent":49.5})",
         rule(Quota{Tool::Claude, Window::Any, 50})},
        {R"({"when":"quota_reset","tool":"codex","window":"week"})",
         rule(QuotaReset{Tool::Codex, Window::Week})},
        {R"({"when":"agent_quiet","tool":"codex"})", rule(AgentQuiet{Tool::Codex, 2})},
        {R"({"when":"agent_quiet","tool":"claude","minutes":4})",
         rule(AgentQuiet{Tool::Claude, 5})},
        {R"({"when":"agent_quiet","tool":"claude","minutes":7.5})",
         rule(AgentQuiet{Tool::Claude, 5})},
        {R"({"when":"battery_low","percent":4.6})", rule(BatteryLow{5})},
        {R"({"when":"battery_low","percent":95})", rule(BatteryLow{95})},
        {R"({"when":"battery_charged","percent":50})", rule(BatteryCharged{50})},
        {R"({"when":"disk_free","gb":500})", rule(DiskFree{500})},
        {R"({"when":"disk_free","gb":1.0})", rule(DiskFree{1})},
        {R"({"when":"cpu_busy","percent":90})", rule(CpuBusy{90, 5})},
        {R"({"when":"cpu_busy","percent":50,"minutes":30})", rule(CpuBusy{50, 30})},
        {R"({"when":"mac_hot"})", rule(ComputerHot{})},
        {R"({"when":"network_lost","repeat":null})", rule(NetworkLost{})},
        {R"({"when":"network_back","repeat":false})", rule(NetworkBack{})},
        {R"({"when":"meeting_in","minutes":60})", rule(MeetingIn{60})},
        {R"({"when":"focus_ends","unused":[1,2]})", rule(FocusEnds{})},
        {R"({"when":"call_ends","percent":"ignored"})", rule(CallEnds{})},
        {R"({"when":"clock","at":"9:00"})", rule(Clock{"", 540})},
        {R"({"when":"clock","at":" 07:05 ","text":"  Stretch   your\tlegs "})",
         rule(Clock{"Stretch your legs", 425})},
        {R"({"when":"clock","at":"23:59","in":"ignored","text":null})", rule(Clock{"", 1439})},
        {R"({"when":"clock","in":30})", rule(Clock{"", 630})},
        {R"({"when":"clock","in":30,"at":"09:00"})", rule(Clock{"", 540})},
        {R"({"when":"clock","at":null,"in":1440})", rule(Clock{"", 600})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A refused text gives nullopt, which never equals a rule, so refusal needs no check of
        // its own.
        EXPECT_EQ(read(c.text), c.rule);
    }
}

TEST(RuleFromJson, RefusesWhatIsNoRule) {
    // Rounding comes before the range check: 49.4 becomes 49 and fails a minimum of 50, and 0.49
    // minutes becomes 0. The range must be checked before the number is narrowed, since
    // 18446744073709551615 cut down to 8 bits would be 255. Null is not the same as absent for
    // "minutes": it is refused, while a missing key takes the default. A bad "at" refuses the rule
    // even when a valid "in" stands beside it.
    const char* cases[] = {
        // Not an object, or no known word.
        R"([{"when":"mac_hot"}])",
        R"("mac_hot")",
        R"(null)",
        R"({})",
        R"({"when":"Clock","in":5})",
        R"({"when":" clock","in":5})",
        R"({"when":"sunset"})",
        R"({"when":7})",
        R"({"when":null})",
        // Tools and windows are exact words and the tool is required.
        R"({"when":"quota","percent":80})",
        R"({"when":"quota","tool":null,"percent":80})",
        R"({"when":"quota","tool":"Claude","percent":80})",
        R"({"when":"quota","tool":0,"percent":80})",
        R"({"when":"quota","tool":"claude","window":"month","percent":80})",
        R"({"when":"quota","tool":"claude","window":1,"percent":80})",
        R"({"when":"quota_reset","window":"any"})",
        // Percentages: required, numbers, within the kind's range after rounding.
        R"({"when":"quota","tool":"claude"})",
        R"({"when":"quota","tool":"claude","percent":49.4})",
        R"({"when":"quota","tool":"claude","percent":100.5})",
        R"({"when":"quota","tool":"claude","percent":"80"})",
        R"({"when":"battery_low","percent":96})",
        R"({"when":"battery_low","percent":4.4})",
        R"({"when":"battery_low","percent":null})",
        R"({"when":"battery_charged","percent":49})",
        R"({"when":"cpu_busy","percent":96})",
        R"({"when":"cpu_busy","percent":1e300})",
        R"({"when":"cpu_busy","percent":18446744073709551615})",
        R"({"when":"cpu_busy","percent":-80})",
        // Minutes.
        R"({"when":"agent_quiet","tool":"codex","minutes":11})",
        R"({"when":"agent_quiet","tool":"codex","minutes":0.4})",
        R"({"when":"agent_quiet","tool":"codex","minutes":"2"})",
        R"({"when":"agent_quiet","tool":"codex","minutes":null})",
        R"({"when":"cpu_busy","percent":80,"minutes":31})",
        R"({"when":"cpu_busy","percent":80,"minutes":0})",
        R"({"when":"cpu_busy","percent":80,"minutes":true})",
        R"({"when":"meeting_in"})",
        R"({"when":"meeting_in","minutes":61})",
        R"({"when":"meeting_in","minutes":0.49})",
        // Disk.
        R"({"when":"disk_free","gb":0})",
        R"({"when":"disk_free","gb":501})",
        R"({"when":"disk_free"})",
        // Clock.
        R"({"when":"clock"})",
        R"({"when":"clock","in":null})",
        R"({"when":"clock","in":0})",
        R"({"when":"clock","in":1441})",
        R"({"when":"clock","in":"30"})",
        R"({"when":"clock","at":"24:00"})",
        R"({"when":"clock","at":"9:5"})",
        R"({"when":"clock","at":"nine","in":30})",
        R"({"when":"clock","at":540})",
        R"({"when":"clock","in":30,"text":5})",
        R"({"when":"clock","in":30,"text":["a"]})",
        // Repeat.
        R"({"when":"mac_hot","repeat":"yes"})",
        R"({"when":"mac_hot","repeat":1})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text), std::nullopt);
    }
}

TEST(RuleFromJson, NumbersThatAreNotFiniteFailEveryRange) {
    // JSON text has no way to write these numbers, so the values are built in code. NaN is neither
    // below a minimum nor above a maximum, so a check that looks only for those two would accept
    // it, and converting it to an integer is undefined.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Rule::from_json(json{{"when", "battery_low"}, {"percent", bad}}, 0),
                  std::nullopt);
        EXPECT_EQ(Rule::from_json(json{{"when", "clock"}, {"in", bad}}, 0), std::nullopt);
        EXPECT_EQ(
            Rule::from_json(json{{"when", "agent_quiet"}, {"tool", "codex"}, {"minutes", bad}}, 0),
            std::nullopt);
    }
}

TEST(RuleFromJson, ClockInWrapsAroundMidnight) {
    // The delay is rounded, added to the current minute and taken modulo 1440: 1430 + 30 = 1460
    // gives 20. A delay of 1439.6 rounds to the full 1440 and lands on the same minute, 100, while
    // 0.5 rounds up to 1 and is just long enough to be accepted.
    const struct {
        std::uint16_t now;
        double in;
        std::uint16_t minute;
    } cases[] = {
        {1430, 30, 20}, {0, 1440, 0}, {1439, 1, 0}, {0, 1, 1}, {100, 1439.6, 100}, {725, 0.5, 726},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        const auto got = Rule::from_json(json{{"when", "clock"}, {"in", c.in}}, c.now);
        // ASSERT leaves the test on a refusal, so the line below never dereferences an empty
        // optional.
        ASSERT_TRUE(got);
        EXPECT_EQ(std::get<condition::Clock>(got->condition).minute, c.minute);
    }
    // A minute now past the day is taken modulo 1440.
    EXPECT_EQ(std::get<condition::Clock>(read(R"({"when":"clock","in":30})", 1440 + 10)->condition)
                  .minute,
              40);
}

// The delay has to be read from the original JSON, because a clock rule keeps only the resulting
// minute and is written back with "at". The same limits hold as for reading a rule: 29.5 rounds to
// 30, 0 and 1441 are out of range, and a null "at" counts as absent. Input that is no clock rule,
// even an array, gives nullopt.
TEST(RuleDelay, OnlyForClockRulesGivenWithIn) {
    const struct {
        const char* text;
        std::optional<std::uint16_t> delay;
    } cases[] = {
        {R"({"when":"clock","in":30})", 30},
        {R"({"when":"clock","in":29.5,"at":null})", 30},
        {R"({"when":"clock","in":1440})", 1440},
        {R"({"when":"clock","in":30,"at":"09:00"})", std::nullopt},
        {R"({"when":"clock","in":0})", std::nullopt},
        {R"({"when":"clock","in":1441})", std::nullopt},
        {R"({"when":"clock","in":"30"})", std::nullopt},
        {R"({"when":"clock"})", std::nullopt},
        {R"({"when":"Clock","in":30})", std::nullopt},
        {R"({"when":"mac_hot","in":30})", std::nullopt},
        {R"([30])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rule::delay(json::parse(c.text)), c.delay);
    }
}

TEST(RuleToJson, WritesTheKindsParametersWithSortedKeys) {
    using namespace condition;
    // The texts are compared exactly, so key order, spacing and zero padding are all part of the
    // format. A clock is written with "at" and never with "in", so minute 425 becomes "07:05" and
    // means the same time whenever it is read. An empty text and a false repeat are still written.
    const struct {
        Rule rule;
        const char* json;
    } cases[] = {
        {rule(Clock{"", 425}), R"({"at":"07:05","repeat":false,"text":"","when":"clock"})"},
        {rule(Clock{"Tea \"now\"", 0}, true),
         R"({"at":"00:00","repeat":true,"text":"Tea \"now\"","when":"clock"})"},
        {rule(Quota{Tool::Codex, Window::Week, 90}),
         R"({"percent":90,"repeat":false,"tool":"codex","when":"quota","window":"week"})"},
        {rule(QuotaReset{Tool::Claude, Window::FiveHours}),
         R"({"repeat":false,"tool":"claude","when":"quota_reset","window":"5h"})"},
        {rule(AgentQuiet{Tool::Claude, 10}),
         R"({"minutes":10,"repeat":false,"tool":"claude","when":"agent_quiet"})"},
        {rule(BatteryLow{20}), R"({"percent":20,"repeat":false,"when":"battery_low"})"},
        {rule(BatteryCharged{100}), R"({"percent":100,"repeat":false,"when":"battery_charged"})"},
        {rule(DiskFree{500}), R"({"gb":500,"repeat":false,"when":"disk_free"})"},
        {rule(CpuBusy{80, 5}), R"({"minutes":5,"percent":80,"repeat":false,"when":"cpu_busy"})"},
        {rule(ComputerHot{}, true), R"({"repeat":true,"when":"mac_hot"})"},
        {rule(MeetingIn{15}), R"({"minutes":15,"repeat":false,"when":"meeting_in"})"},
        {rule(CallEnds{}), R"({"repeat":false,"when":"call_ends"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(c.rule.to_json(), c.json);
        // What is written reads back as the same rule, at any minute.
        EXPECT_EQ(Rule::from_json(c.rule.to_value(), 1234), c.rule);
    }
}

TEST(RuleToJson, EveryKindRoundTrips) {
    using namespace condition;
    // The entries must stand in the order of Kind, because the loop casts the index i to a Kind
    // and expects entry i to be of it. Several values sit at the ends of their ranges, such as 50
    // for the quota and 1439 for the clock, so that writing and reading agree there too.
    const std::vector<Condition> all = {
        Quota{Tool::Claude, Window::Any, 50},
        QuotaReset{Tool::Codex, Window::Any},
        AgentQuiet{Tool::Codex, 1},
        BatteryLow{5},
        BatteryCharged{99},
        DiskFree{1},
        CpuBusy{95, 30},
        ComputerHot{},
        NetworkLost{},
        NetworkBack{},
        MeetingIn{1},
        FocusEnds{},
        CallEnds{},
        Clock{"Lunch with Ana 🍜", 1439},
    };
    // A kind added to the module without an entry here stops the test at once instead of going
    // untested.
    ASSERT_EQ(all.size(), kind_count);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kind_of(all[i]), static_cast<Kind>(i));
        // word and kind_of_word must undo each other, or a written rule would read back as another
        // kind or not at all.
        EXPECT_EQ(kind_of_word(word(static_cast<Kind>(i))), static_cast<Kind>(i));
        for (const bool repeat : {false, true}) {
            const Rule original = rule(all[i], repeat);
            EXPECT_EQ(Rule::from_text(original.to_json(), 0), original);
        }
    }
}

TEST(RuleFromText, BrokenDuplicatedDeepAndHugeTexts) {
    EXPECT_EQ(Rule::from_text(R"({"when":"mac_hot","repeat":true})", 0),
              rule(condition::ComputerHot{}, true));
    // Well-formed JSON of 10,000 nested arrays: it is no rule in any case, and reading it must not
    // use up the stack.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    std::string huge_text(10 * 1024 * 1024, 'a');
    const std::string huge = R"({"when":"clock","in":5,"text":")" + huge_text + R"("})";
    // A plain nlohmann parse accepts a repeated key and keeps one of the values without notice, so
    // 20 or 30 would be picked silently; from_text has to look for duplicates itself.
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"truncated", R"({"when":"battery_low","perc)"},
        {"a key given twice", R"({"when":"battery_low","percent":20,"percent":30})"},
        {"the word given twice", R"({"when":"battery_low","when":"mac_hot","percent":20})"},
        {"not UTF-8", "{\"when\":\"clock\",\"in\":5,\"text\":\"\xff\xfe\"}"},
        {"a 10,000-deep array", deep},
        {"trailing text", R"({"when":"mac_hot"} x)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Rule::from_text(c.text, 0), std::nullopt);
    }
    // Size alone is no reason to refuse: the text of 10 MiB is accepted and cut to its first 80
    // letters.
    const auto long_text = Rule::from_text(huge, 0);
    ASSERT_TRUE(long_text);
    EXPECT_EQ(std::get<condition::Clock>(long_text->condition).text, std::string(80, 'a'));
}

TEST(RuleFromJson, ATextThatIsNotUtf8IsMadeStorable) {
    // A value built in code skips the parser's UTF-8 check.
    const auto got =
        Rule::from_json(json{{"when", "clock"}, {"in", 5}, {"text", "Tea\xff time"}}, 0);
    // By default nlohmann's dump throws on invalid UTF-8, so a text stored as it came would make
    // the rule impossible to write. The bad byte becomes U+FFFD on reading, and the round trip
    // below depends on that.
    ASSERT_TRUE(got);
    EXPECT_EQ(std::get<condition::Clock>(got->condition).text, "Tea\uFFFD time");
    EXPECT_EQ(Rule::from_text(got->to_json(), 0), got);
}

// The result follows the order of Kind and not that of the argument, which is why "system",
// "calls" and "calls", "system" give the same list. Names match exactly, so "Battery" adds
// nothing, and Clock appears once even when "clock" is passed in.
TEST(Available, KindsOfTheModulesThatAreOnAndAlwaysTheClock) {
    const struct {
        std::vector<std::string_view> on;
        std::vector<Kind> kinds;
    } cases[] = {
        {{}, {Kind::Clock}},
        {{"system", "calls"}, {Kind::CpuBusy, Kind::ComputerHot, Kind::CallEnds, Kind::Clock}},
        {{"calls", "system"}, {Kind::CpuBusy, Kind::ComputerHot, Kind::CallEnds, Kind::Clock}},
        {{"agents", "battery", "disk", "network", "agenda", "focus"},
         {Kind::Quota, Kind::QuotaReset, Kind::AgentQuiet, Kind::BatteryLow, Kind::BatteryCharged,
          Kind::DiskFree, Kind::NetworkLost, Kind::NetworkBack, Kind::MeetingIn, Kind::FocusEnds,
          Kind::Clock}},
        {{"Battery", "", "clock", "watches"}, {Kind::Clock}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on.size());
        EXPECT_EQ(available(c.on), c.kinds);
    }
}

TEST(QuietMinutes, NearestOfOneTwoFiveTen) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The distance is measured from the unrounded number: 3.5 lies midway between 2 and 5 and
    // gives 2, whereas rounding it to 4 first would give 5. Ties do not all go one way, as 1.5
    // goes up to 2 while 3.5 and 7.5 go down. Inputs from 0.5 up to but not including 10.5 are
    // accepted.
    const struct {
        double x;
        std::optional<std::uint8_t> minutes;
    } cases[] = {
        {1, 1},
        {1.49, 1},
        {1.5, 2},
        {2, 2},
        {3.49, 2},
        {3.5, 2},
        {3.51, 5},
        {4, 5},
        {7.5, 5},
        {7.51, 10},
        {10, 10},
        {10.49, 10},
        {10.5, std::nullopt},
        {0.5, 1},
        {0.49, std::nullopt},
        {-3, std::nullopt},
        {nan, std::nullopt},
        {inf, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(quiet_minutes(c.x), c.minutes);
    }
}

TEST(MinuteOf, HoursColonTwoDigitMinutes) {
    // The result is hours * 60 + minutes, so 7:05 gives 425 and 23:59 gives 1439, the largest
    // possible. White space, Unicode kinds included, is dropped at the ends but refused inside.
    // The hour has one or two digits and the minute exactly two, and only ASCII digits count.
    const struct {
        const char* text;
        std::optional<std::uint16_t> minute;
    } cases[] = {
        {"7:05", 425},           {"07:05", 425},           {"0:00", 0},
        {"23:59", 1439},         {" \t9:30\n", 570},       {"\u00A009:30\u2003", 570},
        {"24:00", std::nullopt}, {"9:60", std::nullopt},   {"9:5", std::nullopt},
        {"9:055", std::nullopt}, {"009:05", std::nullopt}, {":05", std::nullopt},
        {"9.05", std::nullopt},  {"9 :05", std::nullopt},  {"+9:05", std::nullopt},
        {"٩:٠٥", std::nullopt},  {"9:05pm", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(minute_of(c.text), c.minute);
    }
}

TEST(TidyText, OneSpaceBetweenWordsAtMost80Characters) {
    const auto repeat = [](std::string_view piece, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out += piece;
        return out;
    };
    // The limit counts code points: "é" takes two bytes in UTF-8, so 80 of them fill 160, and a
    // cut by bytes could split a character. With 79 letters before " bcd" the 80th character is
    // the space, which is dropped to leave 79. Without that the result would end in a space, and
    // tidying it again would change it, which would break the round trip of clock rules.
    const struct {
        const char* what;
        std::string text;
        std::string tidied;
    } cases[] = {
        {"runs and ends", "  Stand \t up\n\nnow  ", "Stand up now"},
        {"Unicode white space", "Tea\u00A0\u2003time\u3000", "Tea time"},
        {"100 letters keep the first 80", repeat("a", 100), repeat("a", 80)},
        {"characters, not bytes", repeat("é", 100), repeat("é", 80)},
        {"a cut on a space drops it", repeat("a", 79) + " bcd", repeat("a", 79)},
        {"emoji count as one character each", repeat("🍵", 81), repeat("🍵", 80)},
        {"blank", " \t\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tidy_text(c.text), c.tidied);
    }
}

TEST(Readings, QuotaShareIsClampedAndReadingsCompareByValue) {
    EXPECT_EQ(reading::Quota::clamp_used(-4), 0);
    EXPECT_EQ(reading::Quota::clamp_used(42.5f), 42.5f);
    EXPECT_EQ(reading::Quota::clamp_used(180), 100);
    // NaN is neither below 0 nor above 100, so clamping by those two comparisons alone would let
    // it through.
    EXPECT_EQ(reading::Quota::clamp_used(std::numeric_limits<float>::quiet_NaN()), 0);

    const Reading set = reading::Watch{rule(condition::BatteryLow{20}, true)};
    EXPECT_EQ(set, Reading{reading::Watch{rule(condition::BatteryLow{20}, true)}});
    EXPECT_NE(set, Reading{reading::Watch{rule(condition::BatteryLow{20}, false)}});
    // Both hold the same true, so only the kind of reading tells them apart.
    EXPECT_NE(Reading{reading::Focus{true}}, Reading{reading::Hot{true}});
    static_assert(std::variant_size_v<Reading> == 11);
}

}  // namespace
}  // namespace quenlo::module::watch
