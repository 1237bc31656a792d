#include "module/setup.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/text.hpp"

namespace quenlo::module {
namespace {

TEST(TidyName, TidiesWhiteSpaceAndCutsByCharacters) {
    struct Case {
        const char* what;
        std::string typed;
        std::string tidied;
    };
    const Case cases[] = {
        {"plain", "Olive", "Olive"},
        {"blanks around, runs and a tab", "  Olive \t  la   Douce \n", "Olive la Douce"},
        {"blanks only", " \t\n  ", ""},
        {"empty", "", ""},
        {"30 letters give the first 24", "abcdefghijklmnopqrstuvwxyzABCD",
         "abcdefghijklmnopqrstuvwx"},
        {"24 letters stay whole", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
        {"a cut on the space between words drops it", "abcdefghijklmnopqrstuvw xyz",
         "abcdefghijklmnopqrstuvw"},
        {"leading blanks do not count", "      abcdefghijklmnopqrstuvwxyz",
         "abcdefghijklmnopqrstuvwx"},
        // 30 two-byte letters: 24 of them are 48 bytes, never a split sequence.
        {"accented letters count once each", "éééééééééééééééééééééééééééééé",
         "éééééééééééééééééééééééé"},
        {"four-byte characters count once each", "🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙",
         "🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙🐙"},
        {"no-break and ideographic spaces are white space", "Olive\u00a0\u3000Douce\u2003",
         "Olive Douce"},
        {"bytes that are not UTF-8 become replacement characters", "Ol\xffve", "Ol\uFFFDve"},
        {"a truncated sequence at the end", "Olive\xc3", "Olive\uFFFD"},
        {"NUL and C0 controls are dropped", std::string("Ol\0i\x01v\x1b[31me", 12), "Olive"},
        {"a terminal title escape is dropped whole", "Olive\x1b]0;pwned\x07", "Olive"},
        // 22 letters and a family of five characters: the family goes whole.
        {"a ZWJ sequence across the limit is never split",
         "abcdefghijklmnopqrstuv👨‍👩‍👧", "abcdefghijklmnopqrstuv"},
        {"a ZWJ sequence within the limit stays", "abcdefghijklmnopqrs👨‍👩‍👧",
         "abcdefghijklmnopqrs👨‍👩‍👧"},
        {"an accent is not cut from its letter", "abcdefghijklmnopqrstuvwe\u0301",
         "abcdefghijklmnopqrstuvw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tidied = module::Setup::tidy_name(c.typed);
        EXPECT_EQ(tidied, c.tidied);
        EXPECT_TRUE(base::valid_utf8(tidied));
    }
}

TEST(TidyName, NameOfFallsBackToTheDefaultName) {
    EXPECT_EQ(module::Setup::name_of("   \t "), "Quenlo");
    EXPECT_EQ(module::Setup::name_of(""), "Quenlo");
    EXPECT_EQ(module::Setup::name_of("  Pip  "), "Pip");
}

TEST(SetupDefault, HoldsTheDocumentedChoices) {
    const module::Setup setup;
    EXPECT_EQ(setup.name, "Quenlo");
    EXPECT_EQ(setup.kind, "jelly");
    EXPECT_EQ(setup.pocket.active, "everyday");
    EXPECT_FALSE(setup.pocket.follow_focus);
    EXPECT_TRUE(setup.pocket.shortcut.on);
    EXPECT_EQ(setup.pocket, pocket::Pocket{});
    EXPECT_EQ(setup.theme, 0u);
    EXPECT_EQ(setup.scale, 1.0);
    EXPECT_EQ(setup.met_at, 0u);
    EXPECT_TRUE(setup.battery_on_low_power);
    EXPECT_FALSE(setup.shielded);
    EXPECT_EQ(setup.address, i18n::Address::Tu);
    EXPECT_TRUE(setup.hide_whole);
    EXPECT_TRUE(setup.edge_hiding);
    EXPECT_TRUE(setup.menu_bar);
    EXPECT_EQ(setup.quality, render::Quality::Balanced);
    EXPECT_FALSE(setup.lang.has_value());
}

TEST(SetupScale, ClampsAndReplacesWhatIsNotFinite) {
    struct Case {
        double given;
        double kept;
    };
    const Case cases[] = {
        {1.3, 1.3},
        {0.1, 0.5},
        {7.0, 3.0},
        {-2.0, 0.5},
        {std::numeric_limits<double>::infinity(), 1.0},
        {-std::numeric_limits<double>::infinity(), 1.0},
        {std::nan(""), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(module::Setup::clamp_scale(c.given), c.kept);
    }
}

}  // namespace
}  // namespace quenlo::module
