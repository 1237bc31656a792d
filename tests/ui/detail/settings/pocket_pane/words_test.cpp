// The pocket pane's texts and their filling.

#include "ui/detail/settings/pocket_pane/words.hpp"

#include <gtest/gtest.h>

#include "base/i18n/core.hpp"

namespace quenlo::ui::pocket_editor::words {
namespace {

// The pairs are applied one after another, each to all its placeholders, so a later pair can fill
// what an earlier value brought in: {a} becomes {b}, then x. In the other order {b} is looked for
// before it is there, and it stays. A placeholder without a pair is left as written.
TEST(PaneWordsFill, FillsEachPairInOrder) {
    EXPECT_EQ(fill("Pocket {n}", {{"n", "3"}}), "Pocket 3");
    EXPECT_EQ(fill("Pocket {n}", {}), "Pocket {n}");
    EXPECT_EQ(fill("{n} and {n}", {{"n", "2"}}), "2 and 2");
    EXPECT_EQ(fill("{a}", {{"a", "{b}"}, {"b", "x"}}), "x");
    EXPECT_EQ(fill("{a}", {{"b", "x"}, {"a", "{b}"}}), "{b}");
    // A value holding its own placeholder is not filled again.
    EXPECT_EQ(fill("{n}", {{"n", "{n}{n}"}}), "{n}{n}");
}

TEST(PaneWords, EnglishAndFrenchWithTheCreaturesName) {
    i18n::Tr en(i18n::Lang::En, {i18n::core::STRINGS});
    // The name has to be set before Words::make, which puts it into the texts: "Above Olive" comes
    // out complete, while {n} and {pocket} stay open for fill().
    en.name = "Olive";
    const Words w = Words::make(en, false);
    EXPECT_EQ(w.new_name, "Pocket {n}");
    EXPECT_EQ(w.positions.size(), 4U);
    EXPECT_EQ(w.positions[0], "Above Olive");
    EXPECT_EQ(w.densities, (std::vector<std::string>{"Compact", "Comfortable"}));
    EXPECT_EQ(fill(w.delete_ask, {{"pocket", "Work"}}), "Delete “Work”?");
    // The refusal speaks of this desktop's keys, not another system's.
    EXPECT_NE(w.shortcut_refused.find("Super"), std::string::npos);
    EXPECT_EQ(w.shortcut_refused.find("macOS"), std::string::npos);
    // In a Wayland session the explanation names the command to bind.
    EXPECT_EQ(w.shortcut_cards.find("quenlo --pocket"), std::string::npos);
    // The second argument tells of a Wayland session; only then do the cards carry the command.
    EXPECT_NE(Words::make(en, true).shortcut_cards.find("quenlo --pocket"), std::string::npos);

    i18n::Tr fr(i18n::Lang::Fr, {i18n::core::STRINGS});
    const Words f = Words::make(fr, false);
    EXPECT_EQ(f.new_name, "Poche {n}");
    EXPECT_EQ(f.rename, "Renommer");
    EXPECT_NE(f.keep, w.keep);
    EXPECT_NE(f.reset_ask, w.reset_ask);
    EXPECT_FALSE(w == f);
    // Words made twice from the same language and session compare equal, so a difference means
    // that the texts really changed.
    EXPECT_TRUE(w == Words::make(en, false));
}

// A text beginning with "core." would be a string's key shown in place of its wording. rfind from
// position 0 looks at the very start only, so the same letters further on would not count.
TEST(PaneWords, EveryTextIsFoundInBothLanguages) {
    for (const auto lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        const Words w = Words::make(i18n::Tr(lang, {i18n::core::STRINGS}));
        for (const std::string* text :
             {&w.name, &w.delete_ask, &w.delete_yes, &w.delete_about, &w.reset_ask, &w.reset_yes,
              &w.reset_about, &w.keep, &w.shortcut_refused, &w.space, &w.ask_opens_about})
            EXPECT_NE(text->rfind("core.", 0), 0U) << *text;
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket_editor::words
