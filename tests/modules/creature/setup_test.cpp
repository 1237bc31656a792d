/*
 * Checks how stored look preferences turn into the values the creature runs on, with one table of
 * cases per test. The first two tests call the static readers of Look directly and need no Bench.
 * The third gives each case a Bench of its own, edits the preferences in memory and inspects what
 * setup() returns. It never calls start() and gives the Bench no settings text, so a result
 * depends on the case's variables, missing models and edits alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "fixture.hpp"

namespace quenlo::modules::creature {
namespace {

using testing::Bench;

// Words are matched without regard to case or to white space around them: "\tOFTEN\n" reads as 2.
// White space inside a word still counts, so "very lively" is not "Very_Lively" and falls back to
// 1. The fallback belongs to the field: an unknown word gives 1 for pointer_play, talk and lively,
// but 0 for hide_for.
TEST(LookCodeWords, EachWordAndAnUnknownOne) {
    struct Case {
        // The four readers share this signature, which lets one table cover them all.
        std::uint8_t (*read)(std::string_view);
        // The field name only labels a failure. The reader that runs is chosen by the pointer, so
        // the two must be kept in step by hand.
        std::string_view field, text;
        std::uint8_t value;
    };
    const std::vector<Case> cases{
        {Look::pointer_play, "pointer_play", "off", 0},
        {Look::pointer_play, "pointer_play", " Chase ", 1},
        {Look::pointer_play, "pointer_play", "CATCH", 2},
        {Look::pointer_play, "pointer_play", "grab", 1},
        {Look::talk, "talk", "never", 0},
        {Look::talk, "talk", "rarely", 1},
        {Look::talk, "talk", "\tOFTEN\n", 2},
        {Look::talk, "talk", "", 1},
        {Look::lively, "lively", "calm", 0},
        {Look::lively, "lively", "lively", 1},
        {Look::lively, "lively", "Very_Lively", 2},
        {Look::lively, "lively", "very lively", 1},
        {Look::hide_for, "hide_for", "quarter", 0},
        {Look::hide_for, "hide_for", "hour", 1},
        {Look::hide_for, "hide_for", "until_called", 2},
        {Look::hide_for, "hide_for", "forever", 0},
    };
    for (const Case& c : cases) {
        // The quotes make an empty or padded text visible in a failure message.
        SCOPED_TRACE(std::string(c.field) + " \"" + std::string(c.text) + "\"");
        EXPECT_EQ(c.read(c.text), c.value);
    }
}

// A stored word wins over the derived value: "never" holds even with glances "quiet" and talk
// "often". An unknown stored word gives the bubble and is not derived: "shout" with glances "off"
// would otherwise come out as tell_never. With nothing stored, glances "off" gives never whatever
// the talk, and glances "quiet" gives the pill when talk is "never" and the bubble when it is
// "often".
TEST(LookCodeWords, TellIsStoredOrDerived) {
    struct Case {
        // No value means nothing was stored, which is not the same as a stored word that is
        // unknown.
        std::optional<std::string> tell;
        std::string glances, talk;
        std::uint8_t value;
    };
    const std::vector<Case> cases{
        {"bubble", "off", "never", tell_bubble},       {" PILL ", "quiet", "rarely", tell_pill},
        {"never", "quiet", "often", tell_never},       {"shout", "off", "never", tell_bubble},
        {std::nullopt, "off", "often", tell_never},    {std::nullopt, "quiet", "never", tell_pill},
        {std::nullopt, "quiet", "often", tell_bubble},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tell.value_or("null") + " " + c.glances + " " + c.talk);
        LookPrefs prefs;
        prefs.tell = c.tell;
        prefs.glances = c.glances;
        prefs.talk = c.talk;
        EXPECT_EQ(Look::tell(prefs), c.value);
    }
}

// Each case starts from default preferences and changes only what it is about, so a check can look
// at one or two fields. Only "defaults" compares the whole setup.
TEST(LookSetup, FollowsTheRecordAndTheOverrides) {
    using testing::Variables;
    struct Case {
        std::string_view what;
        // Passed to the Bench when it is built. A valid value here beats the stored preference,
        // while an invalid one is ignored and the stored one stays: "big" leaves the size at 0.6.
        Variables variables;
        // Kinds whose model counts as missing. Such a kind falls back to "jelly", just as a kind
        // that is not built in does.
        std::set<std::string> missing;
        std::function<void(LookPrefs&)> change;
        std::function<void(const module::Setup&)> check;
    };
    const std::vector<Case> cases{
        {"defaults",
         {},
         {},
         [](LookPrefs&) {},
         [](const module::Setup& s) {
             // Comparing with a default Setup also catches a preference default that drifts away
             // from the setup's own default. The pocket is spelled out because, with none stored,
             // it is built from the older card settings.
             module::Setup expected;
             expected.pocket = module::pocket::Pocket::migrated(4, true);
             expected.quality_chosen = false;
             EXPECT_EQ(s, expected);
         }},
        {"tiny size",
         {},
         {},
         [](LookPrefs& p) { p.size = 0.2; },
         [](const module::Setup& s) { EXPECT_EQ(s.scale, 0.5); }},
        {"huge size",
         {},
         {},
         [](LookPrefs& p) { p.size = 9; },
         [](const module::Setup& s) { EXPECT_EQ(s.scale, 3.0); }},
        {"size not a number",
         {},
         {},
         [](LookPrefs& p) { p.size = std::numeric_limits<double>::quiet_NaN(); },
         [](const module::Setup& s) { EXPECT_EQ(s.scale, 1.0); }},
        {"size override",
         {{"QUENLO_SIZE", " 1.3 "}},
         {},
         [](LookPrefs& p) { p.size = 0.6; },
         [](const module::Setup& s) { EXPECT_EQ(s.scale, 1.3); }},
        {"size override not a number",
         {{"QUENLO_SIZE", "big"}},
         {},
         [](LookPrefs& p) { p.size = 0.6; },
         [](const module::Setup& s) { EXPECT_EQ(s.scale, 0.6); }},
        {"kind with capitals and spaces",
         {},
         {},
         [](LookPrefs& p) { p.kind = "  Vuvev "; },
         [](const module::Setup& s) { EXPECT_EQ(s.kind, "vuvev"); }},
        {"kind whose model is missing",
         {},
         {"vuvev"},
         [](LookPrefs& p) { p.kind = "vuvev"; },
         [](const module::Setup& s) { EXPECT_EQ(s.kind, "jelly"); }},
        {"kind not built in",
         {},
         {},
         [](LookPrefs& p) { p.kind = "dragon"; },
         [](const module::Setup& s) { EXPECT_EQ(s.kind, "jelly"); }},
        {"jelly theme in capitals",
         {},
         {},
         [](LookPrefs& p) { p.theme = " MATCHA "; },
         [](const module::Setup& s) { EXPECT_EQ(s.theme, 1u); }},
        {"unknown theme",
         {},
         {},
         [](LookPrefs& p) { p.theme = "plaid"; },
         [](const module::Setup& s) { EXPECT_EQ(s.theme, 0u); }},
        {"other kind without a variant entry",
         {},
         {},
         [](LookPrefs& p) {
             // "matcha" is theme 1 for jelly, but another kind takes its theme from its own entry
             // in variants. There is none here, so the result is 0.
             p.kind = "zerov";
             p.theme = "matcha";
         },
         [](const module::Setup& s) { EXPECT_EQ(s.theme, 0u); }},
        {"other kind's variant",
         {},
         {},
         [](LookPrefs& p) {
             // The key is taken from the kind's own table, so renaming a variant does not break
             // the case. Its position, 2, is the theme expected below.
             p.kind = "zerov";
             p.variants["zerov"] = std::string(kinds::zerov.variants[2].key);
         },
         [](const module::Setup& s) { EXPECT_EQ(s.theme, 2u); }},
        {"tell from glances off",
         {},
         {},
         [](LookPrefs& p) {
             // No tell is stored, so it is derived: glances "off" silences it although talk is
             // "often", and talk itself is passed on unchanged.
             p.glances = "off";
             p.talk = "often";
         },
         [](const module::Setup& s) {
             EXPECT_EQ(s.tell, module::Tell::Never);
             EXPECT_EQ(s.talk, module::Talk::Often);
         }},
        {"no quality chosen",
         {},
         {},
         [](LookPrefs&) {},
         [](const module::Setup& s) {
             // Balanced is both the fallback and a valid choice, so only quality_chosen tells the
             // two apart.
             EXPECT_EQ(s.quality, render::Quality::Balanced);
             EXPECT_FALSE(s.quality_chosen);
         }},
        {"a quality chosen",
         {},
         {},
         [](LookPrefs& p) { p.quality = "balanced"; },
         [](const module::Setup& s) {
             // The same quality as without a choice, but now the flag is set.
             EXPECT_EQ(s.quality, render::Quality::Balanced);
             EXPECT_TRUE(s.quality_chosen);
         }},
        {"unknown quality",
         {},
         {},
         [](LookPrefs& p) { p.quality = "ultra"; },
         [](const module::Setup& s) {
             // An unknown word counts as no choice at all, so the flag stays false as well.
             EXPECT_EQ(s.quality, render::Quality::Balanced);
             EXPECT_FALSE(s.quality_chosen);
         }},
        {"quality override",
         {{"QUENLO_QUALITY", "effects"}},
         {},
         [](LookPrefs& p) { p.quality = "battery"; },
         [](const module::Setup& s) {
             // An override counts as a choice and beats the stored "battery".
             EXPECT_EQ(s.quality, render::Quality::Effects);
             EXPECT_TRUE(s.quality_chosen);
         }},
        {"quality override unknown",
         {{"QUENLO_QUALITY", "max"}},
         {},
         [](LookPrefs& p) { p.quality = "battery"; },
         [](const module::Setup& s) { EXPECT_EQ(s.quality, render::Quality::Battery); }},
        {"lang system",
         {},
         {},
         [](LookPrefs& p) { p.lang = "system"; },
         [](const module::Setup& s) { EXPECT_FALSE(s.lang); }},
        {"lang other code",
         {},
         {},
         [](LookPrefs& p) { p.lang = "de"; },
         [](const module::Setup& s) { EXPECT_FALSE(s.lang); }},
        {"lang stored",
         {},
         {},
         [](LookPrefs& p) { p.lang = " FR "; },
         [](const module::Setup& s) { EXPECT_EQ(s.lang, i18n::Lang::Fr); }},
        {"lang override",
         {{"QUENLO_LANG", "fr"}},
         {},
         [](LookPrefs& p) { p.lang = "en"; },
         [](const module::Setup& s) { EXPECT_EQ(s.lang, i18n::Lang::Fr); }},
        {"address vous",
         {},
         {},
         [](LookPrefs& p) { p.address = "Vous"; },
         [](const module::Setup& s) { EXPECT_EQ(s.address, i18n::Address::Vous); }},
        {"address unknown",
         {},
         {},
         [](LookPrefs& p) { p.address = "toi"; },
         [](const module::Setup& s) { EXPECT_EQ(s.address, i18n::Address::Tu); }},
        {"peek hiding",
         {},
         {},
         [](LookPrefs& p) { p.hide_how = "peek"; },
         [](const module::Setup& s) { EXPECT_FALSE(s.hide_whole); }},
        {"unknown hiding",
         {},
         {},
         [](LookPrefs& p) { p.hide_how = "half"; },
         [](const module::Setup& s) { EXPECT_TRUE(s.hide_whole); }},
        {"name tidied",
         {},
         {},
         [](LookPrefs& p) { p.name = "  Olive \t  Green  "; },
         [](const module::Setup& s) { EXPECT_EQ(s.name, "Olive Green"); }},
        {"name empty",
         {},
         {},
         [](LookPrefs& p) { p.name = "   "; },
         [](const module::Setup& s) { EXPECT_EQ(s.name, "Quenlo"); }},
        {"older pocket settings",
         {},
         {},
         [](LookPrefs& p) {
             // With no pocket stored, these two older fields are what the pocket is made from.
             p.pocket_cards = 6;
             p.pocket_suggest = false;
         },
         [](const module::Setup& s) {
             EXPECT_EQ(s.pocket, module::pocket::Pocket::migrated(6, false));
         }},
        {"stored pocket",
         {},
         {},
         [](LookPrefs& p) {
             // Both forms are present. The stored pocket wins and the 6 cards are ignored.
             p.pocket_cards = 6;
             p.pocket = module::pocket::Pocket::fresh(false);
         },
         [](const module::Setup& s) { EXPECT_EQ(s.pocket, module::pocket::Pocket::fresh(false)); }},
        {"the rest as stored",
         {},
         {},
         [](LookPrefs& p) {
             p.met_at = 42;
             p.battery_on_low_power = false;
             p.shielded = true;
             p.edge_hiding = false;
             p.menu_bar = false;
             p.pointer_play = "catch";
             p.lively = "calm";
             p.hide_for = "hour";
         },
         [](const module::Setup& s) {
             EXPECT_EQ(s.met_at, 42u);
             EXPECT_FALSE(s.battery_on_low_power);
             EXPECT_TRUE(s.shielded);
             EXPECT_FALSE(s.edge_hiding);
             EXPECT_FALSE(s.menu_bar);
             // The same codes as in the word table of the first test: "catch" is 2 and "calm" is
             // 0.
             EXPECT_EQ(s.pointer_play, 2);
             EXPECT_EQ(s.lively, 0);
             EXPECT_EQ(s.hide_for, module::HideFor::Hour);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench(std::nullopt, c.variables);
        // Must be set before setup() runs, since that is where the kind is checked against the
        // missing models.
        bench.missing = c.missing;
        // Edits the preferences directly, without going through input(), so nothing here depends
        // on saving.
        c.change(bench.look->prefs);
        c.check(bench.look->setup());
    }
}

}  // namespace
}  // namespace quenlo::modules::creature
