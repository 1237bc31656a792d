/*
 * Pins down how the look's record is read from JSON and written back. Reading is strict about
 * types and doubled fields, but lenient about unknown keys, missing keys and words it does not
 * know. Older key names are accepted on the way in and never written out, so a record read from an
 * old file moves to the current names at its next save. A record may also come as an array, whose
 * values are taken by position, which makes the order of the fields part of the format. The last
 * test covers how a way of telling is derived for records that store none.
 */
#include "modules/creature/prefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/json.hpp"
#include "fixture.hpp"

namespace quenlo::modules::creature {
namespace {

using testing::Bench;

// Bad JSON in a test is noted as a failure but does not stop it: an empty value is returned so
// that the caller never dereferences a missing one.
json::Value parsed(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : json::Value();
}

TEST(LookPrefsReader, ReadsOrRefusesEachShape) {
    // `check` runs only on a record that was read, so the refused shapes leave it null.
    struct Case {
        std::string_view text;
        bool reads;
        std::function<void(const LookPrefs&)> check;
    };
    // A field may come under its older name, such as `nest_cards`, but not under both. In array
    // form, missing values at the end keep their defaults. 23 values fill the record, the last one
    // being `menu_bar`, and a 24th is refused. A new field placed anywhere but at the end would
    // shift the meaning of such arrays.
    const std::vector<Case> cases{
        {R"({})", true, [](const LookPrefs& p) { EXPECT_EQ(p, LookPrefs{}); }},
        {R"({"nest_cards": 6})", true, [](const LookPrefs& p) { EXPECT_EQ(p.pocket_cards, 6u); }},
        {R"({"nest_suggest": false})", true,
         [](const LookPrefs& p) { EXPECT_FALSE(p.pocket_suggest); }},
        {R"({"pocket_cards": 2, "nest_cards": 6})", false, nullptr},
        {R"({"pocket_suggest": true, "nest_suggest": false})", false, nullptr},
        {R"({"size": "big"})", false, nullptr},
        {R"({"size": 2})", true, [](const LookPrefs& p) { EXPECT_EQ(p.size, 2.0); }},
        {R"({"size": 1.25})", true, [](const LookPrefs& p) { EXPECT_EQ(p.size, 1.25); }},
        {R"({"kind": 3})", false, nullptr},
        {R"({"variants": {"zerov": 1}})", false, nullptr},
        {R"({"variants": {"zerov": "Peach"}})", true,
         [](const LookPrefs& p) { EXPECT_EQ(p.variants.at("zerov"), "Peach"); }},
        {R"({"pocket_cards": -1})", false, nullptr},
        {R"({"pocket_cards": 1.5})", false, nullptr},
        {R"({"met_at": 12.5})", false, nullptr},
        {R"({"met_at": -3})", false, nullptr},
        {R"({"met_at": 86400})", true,
         [](const LookPrefs& p) { EXPECT_EQ(p.met_at, std::uint64_t{86400}); }},
        {R"({"met_at": null, "tell": null, "pocket": null})", true,
         [](const LookPrefs& p) {
             // For these three fields null means "not stored", the same as leaving the key out. It
             // is not a type error.
             EXPECT_FALSE(p.met_at);
             EXPECT_FALSE(p.tell);
             EXPECT_FALSE(p.pocket);
         }},
        {R"({"tell": 2})", false, nullptr},
        {R"({"pocket": "everyday"})", false, nullptr},
        {R"({"pocket": {}})", true, [](const LookPrefs& p) { EXPECT_TRUE(p.pocket.has_value()); }},
        {R"({"shielded": "yes"})", false, nullptr},
        // Stored words are kept as written; only their readers judge them.
        {R"({"quality": " EFFECTS ", "lively": "wild"})", true,
         [](const LookPrefs& p) {
             EXPECT_EQ(p.quality, " EFFECTS ");
             EXPECT_EQ(p.lively, "wild");
         }},
        {R"({"someday": [1, 2]})", true, [](const LookPrefs& p) { EXPECT_EQ(p, LookPrefs{}); }},
        {R"(["vuvev", "Olive", "matcha"])", true,
         [](const LookPrefs& p) {
             // Three values fill the first three fields in order: kind, name, theme. The checks
             // after them show that the rest stay at their defaults.
             EXPECT_EQ(p.kind, "vuvev");
             EXPECT_EQ(p.name, "Olive");
             EXPECT_EQ(p.theme, "matcha");
             EXPECT_EQ(p.size, 1.0);
             EXPECT_TRUE(p.menu_bar);
         }},
        {R"(["jelly", "", "periwinkle", {}, 1, "balanced", true, "chase", false, "system", "tu",
            4, true, null, "quiet", null, "rarely", null, "lively", "quarter", "whole", true,
            false])",
         true, [](const LookPrefs& p) { EXPECT_FALSE(p.menu_bar); }},
        {R"(["jelly", "", "periwinkle", {}, 1, "balanced", true, "chase", false, "system", "tu",
            4, true, null, "quiet", null, "rarely", null, "lively", "quarter", "whole", true,
            false, 0])",
         false, nullptr},
        {R"(["jelly", 5])", false, nullptr},
        {R"("jelly")", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = LookPrefs::deserialize(parsed(c.text));
        // `error()` may be called only when there is no value. A mismatch can also be a shape that
        // was read when it should have been refused, hence the choice in the message. A mismatch
        // ends the whole test.
        ASSERT_EQ(read.has_value(), c.reads) << (read ? "" : read.error());
        if (read && c.check)
            c.check(*read);
    }
}

TEST(LookPrefsReader, AFieldUnderBothNamesSaysWhich) {
    // The older name comes first here, yet the error gives the current one: both keys count as the
    // same field.
    const auto read = LookPrefs::deserialize(parsed(R"({"nest_cards": 6, "pocket_cards": 2})"));
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "duplicate field `pocket_cards`");
}

TEST(LookPrefsReader, AKeyGivenTwiceInTheFileLeavesTheDefaults) {
    // Neither 1.3 nor 0.6 is taken. One doubled key makes the whole record fall back to its
    // defaults, and the reason is handed back beside it.
    Bench bench(R"({"creature": {"size": 1.3, "size": 0.6}})");
    const auto [record, why] = bench.host->prefs().read<LookPrefs>();
    EXPECT_EQ(record, LookPrefs{});
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("duplicate field `size`"), std::string::npos) << *why;
}

TEST(LookPrefsWriter, WritesEveryKeyUnderItsCurrentName) {
    const json::Value written = LookPrefs{}.serialize();
    // As many keys as the array form takes values. Adding a field to the record means changing
    // both.
    EXPECT_EQ(written.size(), 23u);
    for (std::string_view key : {"pocket", "tell", "met_at"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(written.contains(key));
        // An empty optional is written as null and its key is not left out, so the written record
        // always has the same set of keys.
        EXPECT_TRUE(written[std::string(key)].is_null());
    }
    const auto older = LookPrefs::deserialize(parsed(R"({"nest_cards": 6})"));
    ASSERT_TRUE(older);
    const json::Value again = older->serialize();
    // The value moves to the current name, and the older key must be gone. If both were written,
    // the next read would refuse the record as doubled.
    EXPECT_EQ(again["pocket_cards"], 6);
    EXPECT_FALSE(again.contains("nest_cards"));
}

TEST(LookPrefsWriter, WhatIsWrittenReadsBackEqual) {
    // Starts from the defaults and changes fields of several kinds: words, a map, a fraction, a
    // large whole number, a switch and a nested pocket. The comparison covers the whole record, so
    // an untouched field that fails to survive the trip also shows.
    LookPrefs prefs;
    prefs.kind = "zerov";
    prefs.name = "Olive";
    prefs.variants = {{"zerov", "dusk"}, {"vuvev", "snow"}};
    prefs.size = 1.3;
    prefs.tell = "pill";
    prefs.met_at = 1'700'000'000;
    prefs.pocket = module::pocket::Pocket::fresh(false);
    prefs.pocket_cards = 6;
    prefs.shielded = true;
    const auto read = LookPrefs::deserialize(prefs.serialize());
    // The message after `<<` is evaluated only if the assertion fails, so `error()` is not called
    // on a record that was read.
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, prefs);
}

TEST(ToldBefore, DerivesTheWayOfTellingFromTheOlderSettings) {
    struct Case {
        std::string_view glances, talk;
        std::uint8_t tell;
    };
    // Glances "off" wins whatever talk says. Otherwise talk "never" gives a pill, and the rest
    // gives a bubble, empty words included. Case and outer spaces do not count: " OFF " reads as
    // off and " Never" as never.
    for (const Case& c : {Case{"off", "often", tell_never}, Case{" OFF ", "never", tell_never},
                          Case{"quiet", "never", tell_pill}, Case{"quiet", " Never", tell_pill},
                          Case{"quiet", "often", tell_bubble}, Case{"quiet", "rarely", tell_bubble},
                          Case{"", "", tell_bubble}}) {
        SCOPED_TRACE(std::string(c.glances) + " / " + std::string(c.talk));
        EXPECT_EQ(told_before(c.glances, c.talk), c.tell);
    }
}

}  // namespace
}  // namespace quenlo::modules::creature
