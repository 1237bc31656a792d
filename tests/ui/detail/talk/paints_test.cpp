// An open conversation page rendered again with the same conversation and
// the same texts, as the app core does on every tick, lays out and paints
// nothing; a changed conversation does both.

#include <gtest/gtest.h>

#include <QApplication>

#include "base/i18n/core.hpp"
#include "test_support/paint_count.hpp"
#include "ui/detail/talk/talk_page_fixture.hpp"

namespace quenlo::ui::talk_page {
namespace {

using test_support::conversation;
using test_support::said;

class TalkPaints : public test_support::TalkPageTest {};

// Forty turns, with sources, text outside ASCII and a history, so the unchanged render has every
// one of these to compare. The number in each question and address keeps the pairs distinct.
module::talk::Conversation long_talk() {
    std::vector<module::talk::Turn> turns;
    for (int i = 0; i < 20; ++i) {
        turns.push_back(said(0, "Вопрос " + std::to_string(i) + "：今日はどう？ 🌧"));
        module::talk::Turn answer = said(1, test_support::long_reply(5));
        answer.sources = {{"Source", "https://例え.jp/" + std::to_string(i)}};
        turns.push_back(answer);
    }
    module::talk::Conversation c = conversation(turns);
    c.history = test_support::history(4);
    return c;
}

TEST_F(TalkPaints, AnUnchangedRenderLaysOutAndPaintsNothing) {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    const module::talk::Conversation c = long_talk();
    page_->render(c, tr);
    settle();
    // The count starts only after the first render has settled, otherwise the paints of opening
    // the page and of the newest turn springing in would be counted too.
    test_support::PaintCount paints(window());
    const int layouts = inner().layouts();
    // Each tick also sets the frame the fixture already gave the page, which must not cause a
    // layout either. Events are processed inside the loop so that a paint asked for by one tick is
    // delivered and counted.
    for (int tick = 0; tick < 30; ++tick) {
        page_->render(c, tr);
        page_->set_frame({0, 0, 560, 460});
        QApplication::processEvents();
        advance(1.0 / 60);
    }
    settle();
    EXPECT_EQ(inner().layouts(), layouts);
    EXPECT_EQ(paints.count, 0);

    // A new turn is laid out and painted.
    module::talk::Conversation more = c;
    // Only the copy gets the turn, so it differs from what was last rendered by exactly that. One
    // render must cost one layout, not several.
    more.turns.push_back(said(0, "One more thing"));
    page_->render(more, tr);
    settle();
    EXPECT_EQ(inner().layouts(), layouts + 1);
    EXPECT_GT(paints.count, 0);
}

// The conversation stays the same throughout, so only the texts can cause the second layout. A
// page comparing conversations alone would keep the old name on its labels.
TEST_F(TalkPaints, TheWordsTakePartInTheComparison) {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    const module::talk::Conversation c = conversation({said(1, "Hello")});
    page_->render(c, tr);
    const int layouts = inner().layouts();
    tr.name = "Pebble";
    page_->render(c, tr);
    EXPECT_EQ(inner().layouts(), layouts + 1);
    EXPECT_EQ(inner().turns()[0].label->text(), "Pebble");
    // The name matches the one rendered last, which leaves the language as the only difference.
    i18n::Tr french(i18n::Lang::Fr, {i18n::core::STRINGS});
    french.name = "Pebble";
    page_->render(c, french);
    EXPECT_EQ(inner().shown()->words.copy, "Copier le message");
}

// same_words checks stored words against a Tr, and must give the same answer as building them
// again with words_of. Each combination is tried unchanged, with one stored text altered, and with
// the Tr's name changed after the words were taken.
TEST(TalkWords, TheQuickComparisonAgreesWithTheLookup) {
    for (const i18n::Lang lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        for (const i18n::Address address : {i18n::Address::Tu, i18n::Address::Vous}) {
            for (const char* kind : {"jelly", "zuvur"}) {
                SCOPED_TRACE(kind);
                i18n::Tr tr(lang, {i18n::core::STRINGS});
                tr.name = "Olive";
                tr.kind = kind;
                tr.address = address;
                const Words words = words_of(tr);
                EXPECT_TRUE(same_words(words, tr));
                Words other = words;
                other.no_past += ".";
                EXPECT_FALSE(same_words(other, tr));
                tr.name = "Ambre";
                EXPECT_FALSE(same_words(words, tr));
            }
        }
    }
}

}  // namespace
}  // namespace quenlo::ui::talk_page
