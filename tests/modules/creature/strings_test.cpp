/*
 * Guards the creature's English and French text tables: matching keys, French spacing and wording
 * that fits this platform. Each test walks the tables themselves, so a new text is covered without
 * a new case.
 */
#include "modules/creature/strings.hpp"

#include <gtest/gtest.h>

#include <array>

#include "test_support/text_tables.hpp"

namespace quenlo::modules::creature {
namespace {

TEST(CreatureTexts, BothLanguagesHoldTheSameKeysInOrder) {
    const i18n::Strings& table = strings::STRINGS;
    // Adding or removing a text means changing both counts. Stopping here on a mismatch also keeps
    // the loop from reading past the shorter table.
    ASSERT_EQ(table.en.size(), 137u);
    ASSERT_EQ(table.fr.size(), 137u);
    for (std::size_t i = 0; i < table.en.size(); ++i) {
        SCOPED_TRACE(table.en[i].key);
        EXPECT_EQ(table.en[i].key, table.fr[i].key);
        EXPECT_FALSE(table.en[i].text.empty());
        EXPECT_FALSE(table.fr[i].text.empty());
    }
    const std::array<i18n::Strings, 1> tables{table};
    EXPECT_EQ(test_support::text_table_problems(tables), std::vector<std::string>{});
}

TEST(CreatureTexts, FrenchPunctuationTakesNoBreakSpaces) {
    for (const i18n::Pair& pair : strings::STRINGS.fr) {
        SCOPED_TRACE(pair.key);
        const std::string_view text = pair.text;
        for (std::string_view bad : {" :", " !", " ?", " ;", "« ", " »"})
            EXPECT_EQ(text.find(bad), std::string_view::npos) << bad;
        for (std::string_view mark : {":", "!", "?", ";", "»"}) {
            for (auto at = text.find(mark); at != std::string_view::npos;
                 at = text.find(mark, at + 1)) {
                // The text before the mark must end in a no-break space, so a mark without any
                // space fails too, even in a time such as "9:30".
                EXPECT_TRUE(text.substr(0, at).ends_with("\u00a0")) << mark;
            }
        }
    }
}

TEST(CreatureTexts, NoTextNamesTheOtherPlatform) {
    for (const auto* list : {&strings::STRINGS.en, &strings::STRINGS.fr}) {
        for (const i18n::Pair& pair : *list) {
            SCOPED_TRACE(pair.key);
            // The search is by substring and minds case, so "Machine" would fail because of "Mac".
            for (std::string_view word : {"Mac", "macOS", "menu bar", "barre des menus"})
                EXPECT_EQ(pair.text.find(word), std::string_view::npos) << word;
        }
    }
}

}  // namespace
}  // namespace quenlo::modules::creature
