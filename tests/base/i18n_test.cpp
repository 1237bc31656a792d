/*
 * Checks how Tr picks and fills a text, how a language is chosen from codes and the environment,
 * and whether the program's own tables keep their rules. make builds a Tr over the core tables and
 * a small one defined here, so that the lookup rules can be tried on known texts. get_as returns
 * the stored text for a form of address; with_as also fills the places and, in French, elides.
 * Missing keys are remembered beyond the life of one Tr, so a test that expects the warning needs
 * a key no other test has asked for.
 */
#include "base/i18n.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "base/i18n/core.hpp"
#include "base/i18n/informal.hpp"
#include "base/i18n/voices.hpp"
#include "test_support/french_words.hpp"
#include "test_support/text_tables.hpp"

namespace quenlo::i18n {
namespace {

// test.open has a brace that never closes and test.english_only has no French partner; the tests
// on filling and on falling back to English depend on both.
constexpr std::array kTestEn{
    Pair{"test.both", "{name} and {what}"},
    Pair{"test.open", "a {what and more"},
    Pair{"test.english_only", "only English"},
    Pair{"test.above", "Above {name}"},
};
// test.above and test.open stand in another order than in kTestEn. Languages are matched by key,
// so the position of a pair means nothing.
constexpr std::array kTestFr{
    Pair{"test.both", "{name} et {what}"},
    Pair{"test.above", "Au-dessus de {name}"},
    Pair{"test.open", "un {what et plus"},
};
constexpr Strings kTest{kTestEn, kTestFr};

// kTest comes after the core tables, and later tables win, so a key in both would take the text
// from here. The lookups below still name the form of address in each call, whatever is set on the
// object.
Tr make(Lang lang, Address address = Address::Tu, std::string_view kind = "jelly") {
    Tr tr(lang, {core::STRINGS, kTest});
    tr.address = address;
    tr.kind = std::string(kind);
    return tr;
}

TEST(I18n, LookupFollowsVoiceThenInformalThenMain) {
    struct Case {
        Lang lang;
        Address address;
        std::string_view kind;
        std::string_view key;
        std::string_view expected;
    };
    // core.talk.you shows the informal step: with the same kind, French gives "Toi" for Tu and
    // "Vous" for Vous, while English gives "You" even for Tu, since the informal texts are French.
    // The voice step comes first, so vuvev has its own line for core.talk.thinking in both
    // languages.
    const Case cases[] = {
        {Lang::En, Address::Tu, "vuvev", "core.talk.thinking", "Looking, looking…"},
        {Lang::En, Address::Tu, "jelly", "core.talk.thinking", "Thinking…"},
        {Lang::Fr, Address::Vous, "vuvev", "core.talk.thinking", "Je cherche, je cherche…"},
        {Lang::Fr, Address::Tu, "jelly", "core.talk.you", "Toi"},
        {Lang::Fr, Address::Vous, "jelly", "core.talk.you", "Vous"},
        {Lang::En, Address::Tu, "jelly", "core.talk.you", "You"},
        // Neither voiced nor informal: the formal main French text.
        {Lang::Fr, Address::Tu, "jelly", "core.menu.quit", "Quitter Quenlo"},
        // A kind with no voice reaches the main table.
        {Lang::En, Address::Tu, "nobody", "core.talk.thinking", "Thinking…"},
        // French falls back to English key by key.
        {Lang::Fr, Address::Vous, "jelly", "test.english_only", "only English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::string(c.kind));
        const Tr tr = make(c.lang, c.address, c.kind);
        EXPECT_EQ(tr.get_as(c.address, c.key), c.expected);
    }
}

TEST(I18n, LaterTablesWinAndLanguagesAreMatchedByKey) {
    constexpr std::array first_en{Pair{"test.later", "first"}, Pair{"test.fr_only_en", "x"}};
    constexpr std::array first_fr{Pair{"test.fr_only", "seulement"}, Pair{"test.later", "premier"}};
    constexpr std::array second_en{Pair{"test.later", "second"}};
    constexpr std::array<Pair, 0> second_fr{};
    // Precedence is settled for each language and key, not for a table as a whole: the second
    // table overrides the English test.later, while its empty French half overrides nothing.
    const std::array tables{Strings{first_en, first_fr}, Strings{second_en, second_fr}};
    const Tr en(Lang::En, tables);
    const Tr fr(Lang::Fr, tables);
    EXPECT_EQ(en.get_as(Address::Tu, "test.later"), "second");
    // The later table set no French text, so the earlier one stays.
    EXPECT_EQ(fr.get_as(Address::Tu, "test.later"), "premier");
    EXPECT_EQ(fr.get_as(Address::Tu, "test.fr_only"), "seulement");
    testing::internal::CaptureStderr();
    // French falls back to English but not the other way round: the key has a French text, yet
    // English returns the key itself and prints the warning.
    EXPECT_EQ(en.get_as(Address::Tu, "test.fr_only"), "test.fr_only");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quenlo: no text for test.fr_only\n");
}

TEST(I18n, MissingKeyIsTheKeyAndWarnedOnce) {
    const Tr tr = make(Lang::En);
    // Three lookups, through two objects and in two languages, must print one line. If another
    // test had asked for this key earlier in the same process, nothing would be captured here.
    testing::internal::CaptureStderr();
    EXPECT_EQ(tr.get_as(Address::Tu, "test.nowhere.at_all"), "test.nowhere.at_all");
    EXPECT_EQ(tr.get_as(Address::Tu, "test.nowhere.at_all"), "test.nowhere.at_all");
    // A later Tr does not report it again.
    const Tr again = make(Lang::Fr);
    EXPECT_EQ(again.get_as(Address::Vous, "test.nowhere.at_all"), "test.nowhere.at_all");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "quenlo: no text for test.nowhere.at_all\n");
}

TEST(I18n, PlacesAreFilled) {
    Tr tr = make(Lang::En);
    tr.name = "Pip";
    const std::array<Place, 1> what{Place{"what", "x"}};
    const std::array<Place, 2> with_name{Place{"name", "Other"}, Place{"what", "y"}};
    EXPECT_EQ(tr.with_as(Address::Tu, "test.both", what), "Pip and x");
    // A place with no value stays in the text, braces included, rather than becoming empty.
    EXPECT_EQ(tr.with_as(Address::Tu, "test.both"), "Pip and {what}");
    // The list offers "Other" for name, but the Tr's own name wins.
    EXPECT_EQ(tr.with_as(Address::Tu, "test.both", with_name), "Pip and y");
    // An unclosed brace is not a place, even though a value for "what" is at hand.
    EXPECT_EQ(tr.with_as(Address::Tu, "test.open", what), "a {what and more");
    // When a place is listed twice the first value wins, so both {a} become 1 and never 2; {b} has
    // no value and stays.
    EXPECT_EQ(fill_places("{a}{b}{a}", "n", std::array{Place{"a", "1"}, Place{"a", "2"}}), "1{b}1");
}

// A value with right-to-left letters goes in as an isolate of its own, so
// that it never reorders the program's words around it; any other as it is.
TEST(I18n, RightToLeftValuesGoInIsolated) {
    // U+2068 opens an isolate that takes its direction from its own first strong character, and
    // U+2069 closes it. The pair goes around the value that needs it and no other: next to the
    // Hebrew name, the 3 stays bare.
    const struct {
        std::string_view name;
        std::string_view value;
        std::string_view filled;
    } cases[] = {
        {"Pip", "3", "Pip has 3 files"},
        {"\u05E4\u05D9\u05E4", "3", "\u2068\u05E4\u05D9\u05E4\u2069 has 3 files"},
        {"Pip", "\u0663", "Pip has \u0663 files"},  // an Arabic-Indic digit is no letter
        {"Pip", "\u0633\u0644\u0627\u0645 2",
         "Pip has \u2068\u0633\u0644\u0627\u0645 2\u2069 files"},
        // A right-to-left mark steers its neighbours as a letter would.
        {"Zo\u00E9 \u200F", "3", "\u2068Zo\u00E9 \u200F\u2069 has 3 files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled);
        EXPECT_EQ(fill_places("{name} has {n} files", c.name, std::array{Place{"n", c.value}}),
                  c.filled);
    }
}

TEST(I18n, FrenchElision) {
    struct Case {
        std::string_view name;
        std::string_view text;
        std::string_view expected;
    };
    // "de" and "que" lose their e and the space before a name that starts with a vowel, accented
    // or not; Hugo keeps "de". They must be whole words: "Ide Olive" stays, while an opening
    // guillemet, bracket or quote counts as a word's edge. In UTF-8 the curly apostrophe takes
    // three bytes where "e " took two, so the text grows by one byte each time, and the case with
    // two elisions checks that the search still finds the second. The empty name guards against
    // reading a first letter that is not there.
    const Case cases[] = {
        {"Olive", "La poche de Olive", "La poche d’Olive"},
        {"Olive", "Une carte que Olive choisit", "Une carte qu’Olive choisit"},
        {"Olive", "De Olive et Que Olive", "D’Olive et Qu’Olive"},
        {"Élan", "Au-dessus de Élan", "Au-dessus d’Élan"},
        {"Hugo", "La poche de Hugo", "La poche de Hugo"},
        {"Pip", "La poche de Pip", "La poche de Pip"},
        {"Olive", "Ide Olive", "Ide Olive"},
        {"Olive", "«\u00a0de Olive\u00a0»", "«\u00a0d’Olive\u00a0»"},
        {"Olive", "«de Olive»", "«d’Olive»"},
        {"Olive", "(de Olive) \"de Olive\"", "(d’Olive) \"d’Olive\""},
        {"Olive", "de Olive, de Olive", "d’Olive, d’Olive"},
        {"", "de ", "de "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(elide(std::string(c.text), c.name), c.expected);
    }
}

TEST(I18n, WithAsElidesOnlyInFrench) {
    Tr fr = make(Lang::Fr);
    fr.name = "Élan";
    // The stored text is "Au-dessus de {name}", so the need to elide shows only once the name is
    // in its place.
    EXPECT_EQ(fr.with_as(Address::Tu, "test.above"), "Au-dessus d’Élan");
    EXPECT_EQ(fr.with_as(Address::Tu, "core.pocket.label"), "La poche d’Élan");
    Tr en = make(Lang::En);
    en.name = "Élan";
    EXPECT_EQ(en.with_as(Address::Tu, "test.above"), "Above Élan");
}

TEST(I18n, CodesAndSystemLanguage) {
    EXPECT_EQ(from_code<Lang>("  FR \t"), Lang::Fr);
    EXPECT_EQ(from_code<Lang>("en"), Lang::En);
    // from_code trims blanks and ignores case but takes a bare code only. A regional tag such as
    // fr-FR is left to system_lang_from, which does accept it.
    EXPECT_EQ(from_code<Lang>("fr-FR"), std::nullopt);
    EXPECT_EQ(from_code<Lang>(""), std::nullopt);
    EXPECT_EQ(from_code<Address>(" Vous"), Address::Vous);
    EXPECT_EQ(from_code<Address>("TU"), Address::Tu);
    EXPECT_EQ(from_code<Address>("toi"), std::nullopt);
    EXPECT_EQ(code(Lang::Fr), "fr");
    EXPECT_EQ(code(Address::Vous), "vous");

    struct Case {
        std::optional<std::string_view> forced;
        std::vector<std::string> preferred;
        Lang expected;
    };
    // Entries are tried in order and unknown languages are skipped, so de-DE then fr-CA gives
    // French. The part before "-" or "_" must be the whole code: "french" does not count. A forced
    // value that is no known code is passed over, so klingon leaves the choice to fr_BE; with
    // nothing usable the answer is English.
    const Case cases[] = {
        {std::nullopt, {"de-DE", "fr-CA"}, Lang::Fr},
        {std::nullopt, {"de-DE"}, Lang::En},
        {std::nullopt, {"fr_FR"}, Lang::Fr},
        {std::nullopt, {" FR "}, Lang::Fr},
        {std::nullopt, {"french"}, Lang::En},
        {"fr", {"en_US"}, Lang::Fr},
        {"klingon", {"fr_BE"}, Lang::Fr},
        {"", {}, Lang::En},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.preferred));
        EXPECT_EQ(system_lang_from(c.forced, c.preferred), c.expected);
    }
}

TEST(I18n, PreferredLanguagesReadTheLocaleVariables) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // Copied into a string because the setenv calls below may make the pointer from getenv
        // invalid. An unset variable is kept apart from an empty one so that it can be unset
        // again.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    struct Case {
        std::array<const char*, 4> values;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null: unset
        std::vector<std::string> expected;
    };
    // "de_DE:fr" is split at the colon, and a regional name is followed by its bare language,
    // giving de_DE, de, fr; the "C" in LC_ALL is not reached. An empty LANGUAGE counts as unset.
    // The codeset and the @ part are dropped, so sr_RS.UTF-8@latin gives sr_RS and sr, and C gives
    // nothing.
    const Case cases[] = {
        // The first variable set wins, as for gettext's catalogues.
        {{"de_DE:fr", "C", nullptr, "en_GB.UTF-8"}, {"de_DE", "de", "fr"}},
        {{nullptr, nullptr, "fr_CA.UTF-8", "en_US.UTF-8"}, {"fr_CA", "fr"}},
        {{"", nullptr, nullptr, "en_GB.UTF-8"}, {"en_GB", "en"}},
        {{nullptr, nullptr, nullptr, "sr_RS.UTF-8@latin"}, {"sr_RS", "sr"}},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, {}},
        {{nullptr, nullptr, nullptr, nullptr}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // All four are set or unset for each case, so nothing leaks in from the case before or
            // from the environment the tests started in.
            if (c.values[i] != nullptr) {
                ::setenv(names[i], c.values[i], 1);
            } else {
                ::unsetenv(names[i]);
            }
        }
        EXPECT_EQ(preferred_languages(), c.expected);
    }
    // The loop above uses EXPECT only; an ASSERT would return before this point and leave the
    // changed variables to later tests.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

TEST(I18n, TablesAreWhole) {
    const std::array tables{core::STRINGS};
    EXPECT_EQ(test_support::text_table_problems(tables), std::vector<std::string>{});
    // Exact sizes: adding or removing a text means changing the number here, and likewise for the
    // informal and voice tables below.
    EXPECT_EQ(core::STRINGS.en.size(), 375u);
    EXPECT_EQ(informal::pairs().size(), 218u);
    const auto voices = voices::all();
    // Has to stop the test on failure, since the loop indexes order, which holds five names.
    ASSERT_EQ(voices.size(), 5u);
    const char* order[] = {"verazuv", "jelly", "zerov", "zuvur", "vuvev"};
    for (std::size_t i = 0; i < voices.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(voices[i].kind, order[i]);
        EXPECT_EQ(voices[i].lines.size(), 43u);
    }
}

// French typography: no plain space before : ; ? ! or inside guillemets, and
// no typewriter apostrophe or three dots in any language.
TEST(I18n, TextsUseTheirTypography) {
    auto check = [](std::string_view key, std::string_view text, bool french) {
        SCOPED_TRACE(std::string(key) + ": " + std::string(text));
        EXPECT_EQ(text.find('\''), std::string_view::npos);
        EXPECT_EQ(text.find("..."), std::string_view::npos);
        if (!french)
            return;
        // These search for the ordinary space. A no-break space has other bytes in UTF-8, so text
        // that uses one in the same spot passes.
        for (std::string_view bad : {" :", " ;", " ?", " !", "« ", " »"}) {
            EXPECT_EQ(text.find(bad), std::string_view::npos) << bad;
        }
    };
    for (const Pair& pair : core::STRINGS.en)
        check(pair.key, pair.text, false);
    for (const Pair& pair : core::STRINGS.fr)
        check(pair.key, pair.text, true);
    for (const Pair& pair : informal::pairs())
        check(pair.key, pair.text, true);
    for (const auto& voice : voices::all()) {
        for (const auto& line : voice.lines) {
            check(line.key, line.said.en, false);
            check(line.key, line.said.tu, true);
            check(line.key, line.said.vous, true);
        }
    }
}

// Every voice answers its kind's keys in each language and form.
TEST(I18n, EveryKindSpeaksInItsOwnVoice) {
    for (const auto& voice : voices::all()) {
        SCOPED_TRACE(std::string(voice.kind));
        // The voices are not among the tables passed in; setting kind is what brings them into the
        // lookup.
        Tr en(Lang::En, {core::STRINGS});
        en.kind = std::string(voice.kind);
        Tr fr(Lang::Fr, {core::STRINGS});
        fr.kind = std::string(voice.kind);
        for (const auto& line : voice.lines) {
            // English has a single text for both forms, so asking with Vous must still find it.
            EXPECT_EQ(en.get_as(Address::Vous, line.key), line.said.en);
            EXPECT_EQ(fr.get_as(Address::Tu, line.key), line.said.tu);
            EXPECT_EQ(fr.get_as(Address::Vous, line.key), line.said.vous);
        }
    }
}

// The forms of address never mix: a text written for "tu" never says
// "vous", "votre" or "vos", nor a voice's "vous" text "tu", "ton", "ta" or
// "tes" (as whole words, whatever their case).
TEST(I18n, EachFormOfAddressKeepsToItself) {
    // Compares for exact equality with lower-case words, so the folding of case rests on
    // french_words. A form inside a longer word does not count.
    const auto says = [](std::string_view text, std::initializer_list<std::string_view> words) {
        for (const std::string& word :
             test_support::french_words(text, test_support::Hyphens::Split))
            for (std::string_view w : words)
                if (word == w)
                    return true;
        return false;
    };
    // An initializer_list does not own its elements. These named ones keep theirs alive to the end
    // of the test, for each call of says.
    const std::initializer_list<std::string_view> vous{"vous", "votre", "vos"};
    const std::initializer_list<std::string_view> tu{"tu", "ton", "ta", "tes", "toi"};
    for (const Pair& pair : informal::pairs())
        EXPECT_FALSE(says(pair.text, vous)) << pair.key;
    for (const auto& voice : voices::all()) {
        for (const auto& line : voice.lines) {
            EXPECT_FALSE(says(line.said.tu, vous)) << voice.kind << " " << line.key;
            EXPECT_FALSE(says(line.said.vous, tu)) << voice.kind << " " << line.key;
        }
    }
}

}  // namespace
}  // namespace quenlo::i18n
