// The conversation page's toolbar and browsing rules: the past button
// switching to the list and back, what leaves the list (a send, a new
// conversation, a chosen row at the next render, a render that finds more
// past conversations), starting afresh only with something to leave, and
// the keys the rows, their forget buttons and a question's buttons press.

#include <gtest/gtest.h>

#include <functional>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/list_row.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/detail/talk/talk_page_fixture.hpp"

namespace quenlo::ui::talk_page {
namespace {

using design::icons::Icon;
using module::ControlKey;
using module::talk::Conversation;
using test_support::conversation;
using test_support::said;

// Two turns and the given number of past conversations. Zero still sets a history, an empty one,
// which the page treats differently from no history at all.
Conversation with_history(std::size_t pasts) {
    Conversation c = conversation({said(0, "Hello"), said(1, "Hello!")});
    c.history = test_support::history(pasts);
    return c;
}

class TalkBrowsing : public test_support::TalkPageTest {
  public:
    // Goes through the chat field's own text and send(), so the question is handled as a typed one
    // is. It is public because the table's lambdas call it through a TalkBrowsing reference.
    void ask(const std::string& text) {
        inner().field()->text_view()->setPlainText(QString::fromStdString(text));
        inner().field()->send();
    }
};

TEST_F(TalkBrowsing, ThePastButtonShowsTheListThenTheConversation) {
    show(with_history(3));
    EXPECT_FALSE(inner().browsing());
    EXPECT_EQ(inner().past_button()->button_content().title, "Past");
    EXPECT_EQ(inner().past_button()->button_content().icon, Icon::Chat);

    // Read before the press, so the check that follows catches a switch that builds the page
    // twice.
    const int layouts = inner().layouts();
    inner().past_button()->fire();
    EXPECT_EQ(inner().layouts(), layouts + 1);  // one rebuild, not two
    EXPECT_TRUE(inner().browsing());
    EXPECT_EQ(inner().pasts().size(), 3u);
    // The list takes the conversation's place: turns and past rows are not built at the same time,
    // and pressing again swaps them back.
    EXPECT_TRUE(inner().turns().empty());
    EXPECT_EQ(inner().past_button()->button_content().title, "Back");
    EXPECT_EQ(inner().past_button()->button_content().icon, Icon::Back);
    EXPECT_EQ(scrolled(), 0);

    inner().past_button()->fire();
    EXPECT_FALSE(inner().browsing());
    EXPECT_TRUE(inner().pasts().empty());
    EXPECT_EQ(inner().turns().size(), 2u);
    EXPECT_EQ(inner().past_button()->button_content().title, "Past");
}

TEST_F(TalkBrowsing, WhatLeavesTheList) {
    struct Case {
        const char* name;
        // Takes the test as an argument, so the table can be written down before any case is set
        // up.
        std::function<void(TalkBrowsing&)> act;
        bool browsing;
    };
    // The page starts each case with three past conversations. Two or three at the next render
    // keep the list open; four close it, because a new one has come in.
    const Case cases[] = {
        {"the same conversation again", [](TalkBrowsing& t) { t.show(with_history(3)); }, true},
        {"a new turn",
         [](TalkBrowsing& t) {
             // The history stays at three while the turns grow to three, so this shows that a new
             // turn alone does not close the list.
             Conversation c = with_history(3);
             c.turns.push_back(said(0, "More"));
             t.show(c);
         },
         true},
        {"one past conversation fewer", [](TalkBrowsing& t) { t.show(with_history(2)); }, true},
        {"one past conversation more", [](TalkBrowsing& t) { t.show(with_history(4)); }, false},
        {"a chosen row, until the next render",
         [](TalkBrowsing& t) { t.inner().pasts()[1].row->fire(); }, true},
        {"a chosen row, then the same conversation",
         [](TalkBrowsing& t) {
             // The press alone keeps the list open, as the case before shows. The render after it
             // is what closes the list, even though the conversation is the same.
             t.inner().pasts()[1].row->fire();
             t.show(with_history(3));
         },
         false},
        {"a forgotten row", [](TalkBrowsing& t) { t.inner().pasts()[0].forget->fire(); }, true},
        {"a question sent", [](TalkBrowsing& t) { t.ask("Anything new?"); }, false},
        {"a new conversation", [](TalkBrowsing& t) { t.inner().new_button()->fire(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(with_history(3));
        // The button toggles, so it is pressed only when the list is closed; pressing it blindly
        // could close a list left open.
        if (!inner().browsing()) {
            inner().past_button()->fire();
        }
        ASSERT_TRUE(inner().browsing());
        c.act(*this);
        EXPECT_EQ(inner().browsing(), c.browsing);
        EXPECT_EQ(inner().past_button()->button_content().title, c.browsing ? "Back" : "Past");
        // Leave the list for the next case.
        if (inner().browsing()) {
            inner().past_button()->fire();
        }
        // A conversation without turns or history comes between the cases, so the next one starts
        // from its own three and not from the number the last act left.
        show(conversation());
    }
}

TEST_F(TalkBrowsing, ASendWhileBrowsingReturnsToTheConversationFirst) {
    show(with_history(2));
    inner().past_button()->fire();
    ask("  What did we say yesterday?  ");
    ASSERT_EQ(asked_.size(), 1u);
    // The spaces at both ends are gone by the time the question is handed over.
    EXPECT_EQ(asked_[0], "What did we say yesterday?");
    // Recorded at the moment the question was asked. False shows that the page had left the list
    // before that, not afterwards.
    EXPECT_FALSE(browsing_when_asked_[0]);
    EXPECT_EQ(inner().turns().size(), 2u);
}

TEST_F(TalkBrowsing, RowsAndForgetButtonsPressTheirPastConversation) {
    show(with_history(3));
    inner().past_button()->fire();
    ASSERT_EQ(inner().pasts().size(), 3u);
    // The rows leave 20 at each side and are at least 80 wide: a document 560 wide gives 520, one
    // 100 wide gives 80. The upper limit of 1e9 is far beyond any real width.
    const double row = std::min(std::max(inner().document_width() - 40, 80.0), 1e9);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& p = inner().pasts()[i];
        // Rows 40 tall with gaps of 8 start at 8, 56 and 104.
        EXPECT_EQ(p.row->frame(), QRectF(20, 8 + 48 * static_cast<double>(i), row, 40));
        EXPECT_EQ(p.row->row_content().title, "Talk " + std::to_string(i));
        EXPECT_EQ(p.row->row_content().value, "Yesterday");
        // The shape goes round through 0, 1 and 2, and the lean alternates between 1 and -1, both
        // by the row's index.
        EXPECT_EQ(p.row->shape, static_cast<int>(i % 3));
        EXPECT_EQ(p.row->lean, i % 2 == 0 ? 1 : -1);
        EXPECT_EQ(p.row->slot(views::list_row::ListRow::Slot::trailing), p.forget.data());
    }
    // 8 above, three steps of 48 and 8 below make 160.
    EXPECT_EQ(inner().document_height(), 8 + 3 * 48 + 8);

    // Each row names its conversation by the id the brain gave it, which
    // stays right while the list around it changes.
    inner().pasts()[2].forget->fire();
    // The forget button was pressed first and left the list open, so the row is still there to
    // press. Two keys in all show that forgetting does not press the row around it as well.
    inner().pasts()[1].row->fire();
    ASSERT_EQ(pressed_.size(), 2u);
    EXPECT_EQ(pressed_[0], (ControlKey{"forget_talk", 114}));
    EXPECT_EQ(pressed_[1], (ControlKey{"reopen", 107}));
    // Choosing a row only notes that the list is to be left. The page still shows it until the
    // next render.
    EXPECT_TRUE(inner().leaving_browsing());
}

TEST_F(TalkBrowsing, StartingAfreshNeedsSomethingToLeave) {
    struct Case {
        const char* name;
        // A function rather than a value, so each conversation is made when its case runs.
        std::function<Conversation()> make;
        bool started;
    };
    const Case cases[] = {
        {"nothing said", [] { return conversation(); }, false},
        {"no new-conversation key",
         [] {
             Conversation c = conversation({said(0, "Hi")});
             // Without this key there is nothing to press, so nothing starts although a turn has
             // been said.
             c.fresh.reset();
             return c;
         },
         false},
        {"a turn", [] { return conversation({said(0, "Hi")}); }, true},
        {"thinking",
         [] {
             Conversation c = conversation();
             // No turn has been said here, yet there is something to leave: thinking counts as
             // much as a turn, and so does the open question in the next case.
             c.waiting_a = 1;
             return c;
         },
         true},
        {"a question waiting",
         [] {
             Conversation c = conversation();
             c.confirm = module::talk::Confirm{"Sure?", "Yes", "No", {"yes", 0}, {"no", 0}};
             return c;
         },
         true},
    };
    EXPECT_FALSE(page_->start_afresh());  // no conversation shown yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed_.clear();
        // The field may still have the focus from the case before. Cleared, it can have it below
        // only because start_afresh() gave it.
        inner().field()->text_view()->clearFocus();
        const Conversation talk = c.make();
        show(talk);
        EXPECT_EQ(page_->start_afresh(), c.started);
        if (c.started) {
            ASSERT_EQ(pressed_.size(), 1u);
            EXPECT_EQ(pressed_[0], (ControlKey{"fresh_talk", 0}));
            EXPECT_TRUE(inner().field()->text_view()->hasFocus());
        } else {
            // A refused start presses no key at all.
            EXPECT_TRUE(pressed_.empty());
        }
        // The new button shows with a key and is enabled with something to leave.
        EXPECT_EQ(inner().new_button()->isVisibleTo(page_->root()), talk.fresh.has_value());
        // In the case without a key the button is hidden but still enabled, because a turn was
        // said. The turns are therefore asked about as well as c.started.
        EXPECT_EQ(inner().new_button()->isEnabled(), c.started || !talk.turns.empty());
    }
}

TEST_F(TalkBrowsing, ThePastButtonShowsOnlyWithAHistory) {
    // No empty buttons before the first conversation.
    EXPECT_FALSE(inner().past_button()->isVisibleTo(page_->root()));
    EXPECT_FALSE(inner().new_button()->isVisibleTo(page_->root()));
    show(conversation({said(0, "Hi")}));
    EXPECT_FALSE(inner().past_button()->isVisibleTo(page_->root()));
    // An empty history is still a history: the button shows, although its list has no rows.
    show(with_history(0));
    EXPECT_TRUE(inner().past_button()->isVisibleTo(page_->root()));
    EXPECT_EQ(inner().new_button()->button_content().title, "New conversation");
    EXPECT_EQ(inner().new_button()->button_content().icon, Icon::Add);
    EXPECT_EQ(inner().past_button()->frame().topLeft(), QPointF(20, 0));
    // The button is held to the right margin, so its right edge is fixed at 540 and its width
    // decides where it begins.
    EXPECT_NEAR(inner().new_button()->frame().right(), 560 - 20, 0.01);
}

TEST_F(TalkBrowsing, AQuestionsButtonsPressTheirKeys) {
    Conversation c = conversation({said(0, "Remember that I like tea")});
    c.confirm = module::talk::Confirm{"Shall I remember that you like tea?",
                                      "Remember",
                                      "Don’t",
                                      {"mem_keep", 3},
                                      {"mem_drop", 3}};
    show(c);
    ASSERT_NE(inner().confirm(), nullptr);
    views::button::PebbleButton* yes = inner().confirm_yes();
    views::button::PebbleButton* no = inner().confirm_no();
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(yes->button_content().title, "Remember");
    EXPECT_EQ(no->button_content().title, "Don’t");
    EXPECT_EQ(yes->kind(), views::button::ButtonKind::Primary);
    EXPECT_EQ(no->kind(), views::button::ButtonKind::Secondary);
    const double h = inner().confirm()->frame().height();
    // Frames inside the card include the offset at which a view places its children. It is taken
    // off so the numbers below count from the card's own corner.
    const QPointF origin(views::View::child_origin());
    // The button is 36 tall and starts 46 above the card's lower edge, which leaves 10 beneath it.
    EXPECT_EQ(yes->frame().translated(-origin),
              QRectF(14, h - 46, std::round(yes->fitting_width()), 36));
    // The second button starts 8 after the first. The first's width is rounded in its frame but
    // not here, so up to half a pixel of difference is allowed.
    EXPECT_NEAR(no->frame().left() - origin.x(), 14 + yes->fitting_width() + 8, 0.5);
    // Pressed in the opposite order to the one they stand in, so keys given to the wrong buttons
    // would show.
    no->fire();
    yes->fire();
    ASSERT_EQ(pressed_.size(), 2u);
    EXPECT_EQ(pressed_[0], (ControlKey{"mem_drop", 3}));
    EXPECT_EQ(pressed_[1], (ControlKey{"mem_keep", 3}));
}

TEST_F(TalkBrowsing, AButtonOfARowThatWentPressesNothing) {
    show(with_history(3));
    inner().past_button()->fire();
    // The list shrinks under the pointer: the old third row is taken out but
    // lives on until the event loop runs.
    QPointer<views::button::PebbleButton> stale = inner().pasts()[2].forget;
    // One past conversation instead of three is fewer, so the page stays in the list and rebuilds
    // it with a single row.
    show(with_history(1));
    ASSERT_TRUE(inner().browsing());
    // Makes sure the old button still exists; otherwise firing it would test nothing.
    ASSERT_FALSE(stale.isNull());
    stale->fire();
    // The button's conversation is no longer in the list, so a late press must not send a key to
    // forget it.
    EXPECT_TRUE(pressed_.empty());
}

}  // namespace
}  // namespace quenlo::ui::talk_page
