// The bar's and the grid popover's words: every text found in both
// languages (a key missing from the tables would show as the key itself),
// with the places that are filled at use kept.

#include <gtest/gtest.h>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/pocket/edit/bar/bar_words.hpp"
#include "ui/pocket/edit/grid/grid_words.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

// Gathers the bar's and the grid popover's words into flat lists, so that one loop can check them
// alike. The test builds a translator over the core table for English and then French, reads both
// sets of words through it, and looks at the texts, the fill-in places and the chat templates. The
// lists are written out by hand, so a word added to either struct is checked here once it is added
// to its list too.
std::vector<std::string> all_of(const bar::BarWords& w) {
    return {w.pockets, w.new_pocket, w.done, w.grid, w.tidy, w.tidy_about,
            w.undo,    w.reset,      w.keys, w.room, w.still};
}

std::vector<std::string> all_of(const grid::GridWords& w) {
    std::vector<std::string> out{
        w.title,         w.close,     w.grows,   w.mode_free,  w.mode_fixed,    w.free_about,
        w.fixed_about,   w.templates, w.too_big, w.chat_brain, w.removes,       w.template_cards,
        w.template_chat, w.custom,    w.columns, w.rows,       w.fewer_columns, w.more_columns,
        w.fewer_rows,    w.more_rows, w.room};
    // Just the names are shown to a reader, so the codes stay out of the list; a code is the same
    // in both languages and is compared separately below.
    for (const auto& [code, name] : w.chat_templates) {
        out.push_back(name);
    }
    return out;
}

TEST(EditBarAndGridWords, AreFoundInBothLanguages) {
    for (const i18n::Lang lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        SCOPED_TRACE(lang == i18n::Lang::En ? "en" : "fr");
        const i18n::Tr tr(lang, {i18n::core::STRINGS});
        const bar::BarWords b = bar::bar_words_of(tr);
        const grid::GridWords g = grid::grid_words_of(tr);
        for (const std::string& text : all_of(b)) {
            EXPECT_FALSE(text.empty());
            // Keys in this table begin with "core.", so a text with that prefix is a key that
            // found no translation.
            EXPECT_FALSE(text.starts_with("core.")) << text;
        }
        for (const std::string& text : all_of(g)) {
            EXPECT_FALSE(text.empty());
            EXPECT_FALSE(text.starts_with("core.")) << text;
        }
        EXPECT_NE(b.room.find("{grid}"), std::string::npos);
        EXPECT_NE(g.removes.find("{cards}"), std::string::npos);
        EXPECT_NE(g.template_cards.find("{columns}"), std::string::npos);
        EXPECT_NE(g.template_chat.find("{grid}"), std::string::npos);
        // Stops the test on a wrong count, since the lines below index up to 3.
        ASSERT_EQ(g.chat_templates.size(), 4U);
        EXPECT_EQ(g.chat_templates[0].first, "chat_right");
        EXPECT_EQ(g.chat_templates[3].first, "chat_alone");
    }
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
