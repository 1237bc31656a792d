// The conversation page's transcript: bubbles on the speaker's side under
// their labels, never wider than 440 points nor the room, a failure kept as
// written with its indent and dot, an answer reflowed, the sources line, the
// thinking dots and a question to confirm after the turns, the empty
// states, a new answer springing in once, the newest turn's start kept in
// view, and keys typed into a turn going on to the chat field.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/detail/talk/rise.hpp"
#include "ui/detail/talk/talk_page_fixture.hpp"

namespace quenlo::ui::talk_page {
namespace {

using module::talk::Conversation;
using test_support::conversation;
using test_support::said;

class TalkTranscript : public test_support::TalkPageTest {};

// A view's frame inside the view holding it (which places children from its
// own frame's corner).
QRectF inside(const views::View* child) {
    return child->frame().translated(-QPointF(views::View::child_origin()));
}

TEST_F(TalkTranscript, TurnsStandOnTheirSpeakersSideUnderTheirLabels) {
    struct Case {
        const char* name;
        double width;
    };
    const Case cases[] = {{"wide", 760}, {"middling", 420}, {"narrow", 150}};
    Conversation c = conversation({said(0, "What is the weather like today in the mountains?"),
                                   said(1, test_support::long_reply(12)), said(0, "Thanks!")});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        page_->set_frame({0, 0, k.width, 460});
        show(c);
        settle();  // the newest turn springs in
        const double cw = content_width();
        const double limit = std::min(std::max(cw - 40, 80.0), 440.0);
        ASSERT_EQ(inner().turns().size(), 3u);
        double y = 12;
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const TurnViews& t = inner().turns()[i];
            const QRectF label = t.label->frame();
            const QRectF bubble = t.bubble->frame();
            EXPECT_EQ(t.label->text(), i == 1 ? "Olive" : "You");
            EXPECT_LE(bubble.width(), limit);
            EXPECT_EQ(label.top(), y);
            EXPECT_EQ(bubble.top(), y + label.height() + 4);
            if (t.user_side) {
                EXPECT_NEAR(bubble.right(), cw - 20, 0.5);
                EXPECT_NEAR(label.right(), cw - 20, 0.5);
            } else {
                EXPECT_EQ(bubble.left(), 20);
                EXPECT_EQ(label.left(), 20);
            }
            y = bubble.bottom() + 12;
        }
        EXPECT_EQ(inner().document_height(), y + 8);
    }
    // The long answer takes nearly the whole limit at a wide page.
    page_->set_frame({0, 0, 760, 460});
    EXPECT_GT(inner().turns()[1].bubble->frame().width(), 400);
}

TEST_F(TalkTranscript, AWordLongerThanABubbleBreaksInsideIt) {
    const std::string address = "https://example.org/" + std::string(300, 'a');
    show(conversation({said(0, address), said(1, std::string(120, 'x') + " " + address)}));
    for (const TurnViews& t : inner().turns()) {
        EXPECT_LE(t.bubble->frame().width(), 440);
        EXPECT_LE(inside(t.text).right(), t.bubble->frame().width() - 14 + 0.5);
        EXPECT_GT(t.text->frame().height(), 21 * 3);
    }
}

TEST_F(TalkTranscript, AFailureKeepsItsTextIndentedWithADot) {
    const std::string reply = test_support::long_reply(14);
    module::talk::Turn trouble = said(1, reply);
    trouble.trouble = 1;
    show(conversation({said(1, reply), trouble}));
    const TurnViews& answer = inner().turns()[0];
    const TurnViews& failure = inner().turns()[1];
    // An answer is reflowed for reading; a failure is shown as it was told.
    ASSERT_NE(module::talk::aired(reply), reply);
    EXPECT_EQ(answer.text->text(), module::talk::aired(reply));
    EXPECT_EQ(failure.text->text(), reply);
    EXPECT_EQ(inside(answer.text).left(), 14);
    EXPECT_EQ(inside(failure.text).left(), 30);
    EXPECT_EQ(answer.dot, nullptr);
    ASSERT_NE(failure.dot, nullptr);
    // Whole points: 16.5 lands on 17.
    EXPECT_EQ(inside(failure.dot), QRectF(14, 17, 8, 8));
    EXPECT_EQ(inside(failure.text).top(), 10);
}

TEST_F(TalkTranscript, SourcesLineUnderTheAnswer) {
    module::talk::Turn answer = said(1, "Dry and bright tomorrow.");
    answer.sources = {{"Forecast", "https://www.example.org/forecast"},
                      {"Погода", "https://пример.рф/погода"}};
    show(conversation({said(0, "Weather?"), answer}));
    const TurnViews& t = inner().turns()[1];
    ASSERT_NE(t.sources, nullptr);
    EXPECT_EQ(t.sources->text(), "Sources: example.org · пример.рф");
    EXPECT_EQ(inner().turns()[0].sources, nullptr);
    // Under the text, inside the bubble's padding.
    EXPECT_GE(inside(t.sources).top(), inside(t.text).bottom() + 4 - 0.5);
    EXPECT_NEAR(inside(t.sources).bottom(), t.bubble->frame().height() - 10, 0.5);
    // The bubble's menu copies the text and then the addresses.
    EXPECT_EQ(t.bubble->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The entry titled `title` of the popup menu shown now, or null.
QAction* popup_entry(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (menu == nullptr || !menu->isVisible()) {
            continue;
        }
        for (QAction* a : menu->actions()) {
            if (a->text() == title) {
                return a;
            }
        }
    }
    return nullptr;
}

TEST_F(TalkTranscript, AMessageIsCopiedFromItsMenus) {
    module::talk::Turn answer = said(1, "Dry and bright tomorrow.");
    answer.sources = {{"Forecast", "https://www.example.org/forecast"}};
    show(conversation({answer}));
    const TurnViews& t = inner().turns()[0];
    const std::string copied = "Dry and bright tomorrow.\n\nhttps://www.example.org/forecast";
    ASSERT_EQ(answer.copied(), copied);

    // The bubble's own menu.
    emit t.bubble->customContextMenuRequested(QPoint(4, 4));
    QAction* entry = popup_entry("Copy message");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), copied);
    QApplication::clipboard()->clear();

    // The text's menu offers the same entry beside what a read-only text does.
    std::unique_ptr<QMenu> menu(t.text->selectable_text()->menu_at(QPoint(2, 2)));
    QAction* own = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text() == "Copy message") {
            own = a;
        }
    }
    ASSERT_NE(own, nullptr);
    own->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), copied);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<QMenu*>(w)) {
            popup->close();
        }
    }
}

TEST_F(TalkTranscript, ThinkingAndAQuestionFollowTheTurns) {
    Conversation c = conversation({said(0, "Keep the screen awake for the film")});
    c.waiting_a = 1;
    c.status = "Searching the web for “film length”";
    c.confirm = module::talk::Confirm{"Keep the screen awake?", "Yes", "No", {"yes", 4}, {"no", 5}};
    show(c);
    settle();
    ASSERT_NE(inner().thinking(), nullptr);
    ASSERT_NE(inner().confirm(), nullptr);
    const QRectF bubble = inner().turns()[0].bubble->frame();
    const QRectF dots = inner().thinking()->frame();
    const QRectF card = inner().confirm()->frame();
    EXPECT_EQ(inner().thinking_label()->frame().top(), bubble.bottom() + 12);
    EXPECT_EQ(dots.left(), 20);
    EXPECT_EQ(inner().confirm_label()->text(), "Olive");
    EXPECT_EQ(inner().confirm_label()->frame().top(), dots.bottom() + 12);
    EXPECT_EQ(card.left(), 20);
    EXPECT_EQ(card.width(), 440);
    // The words said beside the dots widen their pebble.
    EXPECT_GT(dots.width(), 48);
}

// An answer longer than a text view shows: its end shows under its start,
// and with it the words that say the answer was cut; a copy takes it whole.
TEST_F(TalkTranscript, AnAnswerTooLongToShowWholeShowsItsEnd) {
    const std::string note = "(…too long to keep whole: the rest of the answer was left out.)";
    std::string answer;
    while (answer.size() < 65'000) {
        answer += "The sea is blue. ";
    }
    answer += note;
    show(conversation({said(0, "Tell me about the sea"), said(1, answer)}));
    const TurnViews& t = inner().turns().at(1);
    QString shown = t.text->selectable_text()->toPlainText();
    shown.remove(QChar(0x200B));
    EXPECT_TRUE(shown.endsWith(QString::fromStdString(note)));
    EXPECT_TRUE(shown.contains(QStringLiteral("\n\u2026\n")));
    ASSERT_TRUE(t.text->selectable_text()->copy);
    EXPECT_EQ(t.text->selectable_text()->copy->second, answer);
}

// While the conversation is not saved a line under its turns says so; it
// goes once a save holds, and the turns stay as they were drawn.
TEST_F(TalkTranscript, ALineUnderTheTurnsSaysTheConversationIsNotSaved) {
    Conversation c = conversation({said(0, "Hi"), said(1, "Hello there!")});
    c.unsaved =
        "This conversation is not saved yet (no space left on device). Trying again in a "
        "few seconds.";
    show(c);
    settle();  // the newest turn springs in
    ASSERT_NE(inner().unsaved(), nullptr);
    EXPECT_EQ(inner().unsaved()->text(), *c.unsaved);
    const QRectF line = inner().unsaved()->frame();
    const auto* answer = inner().turns().at(1).bubble.data();
    EXPECT_EQ(line.top(), answer->frame().bottom() + 12);
    EXPECT_EQ(line.left(), 20);
    EXPECT_LE(line.width(), 440);
    EXPECT_EQ(inner().document_height(), line.bottom() + 12 + 8);

    c.unsaved.reset();
    show(c);
    settle();
    EXPECT_EQ(inner().unsaved(), nullptr);
    EXPECT_EQ(inner().turns().at(1).bubble.data(), answer);
    EXPECT_EQ(inner().document_height(), answer->frame().bottom() + 12 + 8);
}

TEST_F(TalkTranscript, EmptyStates) {
    show(conversation());
    ASSERT_NE(inner().empty(), nullptr);
    EXPECT_EQ(inner().empty()->label().text(), "Ask me anything.");
    EXPECT_TRUE(inner().turns().empty());

    Conversation thinking = conversation();
    thinking.waiting_a = 1;
    show(thinking);
    EXPECT_EQ(inner().empty(), nullptr);
    EXPECT_NE(inner().thinking(), nullptr);

    // Without a history the list holds nothing at all.
    show(conversation({said(0, "Hi")}));
    inner().flip_browsing();
    EXPECT_TRUE(inner().turns().empty());
    EXPECT_EQ(inner().empty(), nullptr);
    EXPECT_EQ(inner().document_height(), 0);
    inner().flip_browsing();

    Conversation listed = conversation();
    listed.history = module::talk::History{};
    show(listed);
    inner().past_button()->fire();
    ASSERT_NE(inner().empty(), nullptr);
    EXPECT_EQ(inner().empty()->label().text(), "No past yet.");
}

// An empty conversation fits its transcript: no scroller shows, whatever
// the page's height, and however it was laid out while hidden.
TEST_F(TalkTranscript, AnEmptyConversationShowsNoScroller) {
    const auto no_scroller = [this] {
        ASSERT_NE(inner().empty(), nullptr);
        const QScrollBar* bar = inner().transcript()->scroller()->verticalScrollBar();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(bar->maximum(), 0);
    };
    for (const double height : {460.0, 524.0, 300.0}) {
        SCOPED_TRACE(height);
        page_->set_frame({0, 0, 560, height});
        show(conversation());
        settle();
        no_scroller();
    }
    // Laid out smaller, and shown, while the page is hidden.
    for (const double height : {380.0, 520.0}) {
        SCOPED_TRACE(height);
        page_->root()->hide();
        page_->set_frame({0, 0, 560, height});
        show(conversation());
        page_->root()->show();
        settle();
        no_scroller();
    }
}

TEST_F(TalkTranscript, ANewAnswerSpringsInOnce) {
    show(conversation({said(0, "Hello")}));
    settle();
    Conversation c = conversation({said(0, "Hello"), said(1, "Hello to you too.")});
    show(c);
    QWidget* last = inner().turns().back().bubble;
    EXPECT_NEAR(rise_offset(last), 10, 0.01);
    const double top = inner().turns().back().bubble->frame().top();
    advance(0.05);
    EXPECT_GT(rise_offset(last), 0);
    EXPECT_LT(rise_offset(last), 10);
    settle();
    EXPECT_EQ(rise_offset(last), 0);
    EXPECT_EQ(inner().turns().back().bubble->frame().top(), top - 10);
    // The same conversation again, a resize, the list and back: no spring.
    show(c);
    page_->set_frame({0, 0, 500, 460});
    EXPECT_EQ(rise_offset(inner().turns().back().bubble), 0);
    inner().flip_browsing();
    inner().flip_browsing();
    EXPECT_EQ(rise_offset(inner().turns().back().bubble), 0);
}

TEST_F(TalkTranscript, EarlierTurnsAreKeptWhileTheNewestGrows) {
    Conversation c = conversation({said(0, "Tell me a story"), said(1, "Once upon a time")});
    show(c);
    settle();
    const QPointer<views::pebble_view::Pebble> first = inner().turns()[0].bubble;
    const QPointer<views::pebble_view::Pebble> second = inner().turns()[1].bubble;
    const double short_height = second->frame().height();
    c.turns[1].text +=
        " there was a small creature on a desktop, and it had a lot to say "
        "about the weather, the battery and the afternoon's meetings.";
    show(c);
    ASSERT_EQ(inner().turns().size(), 2u);
    EXPECT_EQ(inner().turns()[0].bubble, first);
    // The growing answer keeps its bubble, which grows with it.
    EXPECT_EQ(inner().turns()[1].bubble, second);
    EXPECT_EQ(inner().turns()[1].text->text(), c.turns[1].text);
    EXPECT_GT(second->frame().height(), short_height);
    EXPECT_EQ(second->accessibleName().toStdString(), c.turns[1].text);
    // Another speaker at its place is a bubble of its own.
    Conversation other = c;
    other.turns[1].who = 0;
    show(other);
    EXPECT_NE(inner().turns()[1].bubble, second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());  // taken out once the event loop ran
    show(c);
    // New texts or a narrower limit make every bubble again.
    Words words = test_support::talk_words();
    words.copy = "Copy";
    inner().render(c, words);
    EXPECT_NE(inner().turns()[0].bubble, first);
    const QPointer<views::pebble_view::Pebble> again = inner().turns()[0].bubble;
    page_->set_frame({0, 0, 300, 460});
    EXPECT_NE(inner().turns()[0].bubble, again);
    // Another habitat sets the texts in other faces: the bubbles are made
    // again at their new sizes.
    const QPointer<views::pebble_view::Pebble> narrow = inner().turns()[0].bubble;
    design::habitat::set_current(design::habitat::of("vuvev"));
    inner().layout_transcript();
    EXPECT_NE(inner().turns()[0].bubble, narrow);
    design::habitat::set_current(design::habitat::of("jelly"));
}

TEST_F(TalkTranscript, ABubblePlacedAnewWhileRisingRisesOnFromItsNewPlace) {
    show(conversation({said(0, "Hello")}));
    settle();
    show(conversation({said(0, "Hello"), said(0, "Are you there?")}));
    QWidget* last = inner().turns().back().bubble;
    advance(0.05);
    const double offset = rise_offset(last);
    ASSERT_GT(offset, 0);
    // A narrower page moves the user's bubble left; the rise goes on.
    page_->set_frame({0, 0, 540, 460});
    ASSERT_EQ(inner().turns().back().bubble, last);
    const double place = inner().turns().back().bubble->frame().left();
    EXPECT_NEAR(rise_offset(last), offset, 1e-9);
    settle();
    EXPECT_EQ(rise_offset(last), 0);
    EXPECT_EQ(inner().turns().back().bubble->frame().left(), place);
    EXPECT_NEAR(last->geometry().right() - views::View::SPILL + 1, content_width() - 20, 1);
}

TEST_F(TalkTranscript, NoSpringUnderReducedMotion) {
    design::motion::forced() = true;
    show(conversation({said(0, "Hello")}));
    show(conversation({said(0, "Hello"), said(1, "Hi.")}));
    EXPECT_EQ(rise_offset(inner().turns().back().bubble), 0);
}

TEST_F(TalkTranscript, ScrollsToTheEndOrToTheNewestTurnsStart) {
    std::vector<module::talk::Turn> turns;
    for (int i = 0; i < 6; ++i) {
        turns.push_back(said(0, "Question " + std::to_string(i)));
        turns.push_back(said(1, test_support::long_reply(6)));
    }
    Conversation c = conversation(turns);
    c.turns.push_back(said(1, test_support::long_reply(40)));
    show(c);
    const double visible = inner().transcript()->height();
    ASSERT_GT(inner().document_height(), visible + 400);
    EXPECT_FALSE(inner().anchor().has_value());
    EXPECT_NEAR(scrolled(), inner().document_height() - visible, 1);

    // While the answer comes in, its start stays in view.
    c.waiting_b = 1;
    show(c);
    const double label_top = inner().turns().back().label->frame().top();
    ASSERT_TRUE(inner().anchor().has_value());
    EXPECT_EQ(*inner().anchor(), label_top - 8);
    EXPECT_NEAR(scrolled(), label_top - 8, 1);
}

TEST_F(TalkTranscript, KeysTypedIntoATurnGoOnInTheChatField) {
    show(conversation({said(1, "Ask me again.")}));
    auto* text = inner().turns()[0].text->selectable_text();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_W);
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(text, &accented);
    EXPECT_EQ(inner().field()->text(), "wé");
    EXPECT_TRUE(inner().field()->text_view()->hasFocus());
}

TEST_F(TalkTranscript, TheFieldsGrowthLaysThePageOut) {
    const double before = inner().transcript()->height();
    inner().field()->text_view()->setPlainText("one\ntwo\nthree");
    settle();
    EXPECT_EQ(inner().transcript()->height(), before - 2 * 21);
    EXPECT_EQ(inner().field()->frame().bottom(), 460 - 20);
}

}  // namespace
}  // namespace quenlo::ui::talk_page
