// The chat card: its buttons and title by the room and the conversation,
// the empty text, bubbles from the bottom up with a question on the right,
// the thinking dots and a confirmation under them, a shortened long answer,
// older turns cut at the top, the field's height, nothing drawn again for
// the same conversation, and a new turn rising into place.

#include "ui/pocket/chat/chat_view.hpp"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <cmath>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/chat/bubble.hpp"

namespace quenlo::ui::pocket::chat {
namespace {

namespace views = design::views;
using module::talk::Conversation;
using module::talk::Turn;

Words words() {
    Words w;
    w.label = "Conversation";
    w.whole = "Big window";
    w.new_talk = "New conversation";
    w.read_all = "Read it all";
    w.you = "You";
    w.name = "Jelly";
    w.thinking = "Thinking…";
    w.empty = "Ask me anything!";
    w.send = "Send";
    w.copy = "Copy message";
    w.sources = "Sources:";
    w.asks = {"Ask Jelly", "Ask"};
    return w;
}

Turn says(std::uint8_t who, std::string text) {
    Turn t;
    t.text = std::move(text);
    t.who = who;
    return t;
}

Conversation talk(std::vector<Turn> turns) {
    Conversation c;
    c.title = "Ask Jelly anything";
    c.turns = std::move(turns);
    c.fresh = module::ControlKey{"fresh_talk", 0};
    return c;
}

std::string long_answer() {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "This sentence makes the answer longer than a bubble should hold. ";
    }
    return text;
}

class ChatTest : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        chat_ = std::make_unique<ChatView>(
            window(), [this](std::string text) { asked_.push_back(std::move(text)); },
            [this](module::ControlKey key) { pressed_.push_back(key); }, [this] { ++opened_; });
        frame(320, 400);
        chat_->card()->show();
    }
    void TearDown() override {
        chat_.reset();
        ControlsTest::TearDown();
    }
    void frame(double w, double h) {
        chat_->card()->set_frame({0, 0, w, h});
        chat_->layout();
    }
    void show(const std::optional<Conversation>& c) { chat_->set_conversation(c, words()); }

    // The placed views' frames in the turns area, y from its top.
    [[nodiscard]] std::vector<QRect> frames() const {
        std::vector<QRect> out;
        for (const Placed& p : chat_->placed()) {
            out.push_back(p.holder ? p.holder->geometry() : p.view->geometry());
        }
        return out;
    }
    [[nodiscard]] double area_height() const { return chat_->turns()->height(); }
    [[nodiscard]] double area_width() const { return chat_->turns()->width(); }
    // Space pressed and let go on a button.
    static void tap(QWidget* button) {
        key_down(button, Qt::Key_Space);
        key_up(button, Qt::Key_Space);
    }
    // The buttons inside a view.
    [[nodiscard]] static std::vector<views::button::PebbleButton*> buttons_in(QWidget* view) {
        std::vector<views::button::PebbleButton*> out;
        for (QWidget* w : view->findChildren<QWidget*>()) {
            if (auto* b = dynamic_cast<views::button::PebbleButton*>(w)) {
                out.push_back(b);
            }
        }
        return out;
    }
    [[nodiscard]] static QString label_of(QWidget* w) {
        return dynamic_cast<views::pebble_view::Pebble*>(w)->accessibleName();
    }

    std::unique_ptr<ChatView> chat_;
    std::vector<std::string> asked_;
    std::vector<module::ControlKey> pressed_;
    int opened_ = 0;
};

// The spill around a view's frame, in widget pixels.
constexpr int S = static_cast<int>(views::View::SPILL);

TEST_F(ChatTest, WithoutAConversationNothingIsDrawnAndNoNewButtonShows) {
    show(std::nullopt);
    EXPECT_TRUE(chat_->placed().empty());
    EXPECT_EQ(chat_->empty_text(), nullptr);
    EXPECT_FALSE(chat_->new_button()->isVisible());
    EXPECT_TRUE(chat_->whole_button()->isVisible());
    EXPECT_EQ(chat_->whole_button()->button_content().title, "Big window");
    // The buttons stand 12 points from the top and right edges.
    const QRectF whole = chat_->whole_button()->frame().translated(-S, -S);
    EXPECT_EQ(whole.right(), 320 - 12);
    EXPECT_EQ(whole.y(), 12);
    EXPECT_EQ(whole.height(), 28);
}

TEST_F(ChatTest, AQuietConversationShowsTheEmptyTextCentred) {
    show(talk({}));
    ASSERT_NE(chat_->empty_text(), nullptr);
    EXPECT_EQ(chat_->empty_text()->text(), "Ask me anything!");
    EXPECT_TRUE(chat_->placed().empty());
    // Its key is there, but a quiet conversation has nothing to start afresh.
    EXPECT_FALSE(chat_->new_button()->isVisible());
    const QRectF e = chat_->empty_text()->frame();
    EXPECT_NEAR(e.center().x(), area_width() / 2, 1);
    EXPECT_NEAR(e.center().y(), area_height() / 2, 1);
}

TEST_F(ChatTest, AWaitForTheFirstAnswerShowsTheDotsUnderTheQuestion) {
    Conversation c = talk({says(0, "What is the weather like?")});
    c.waiting_a = 1;
    show(c);
    const auto f = frames();
    ASSERT_EQ(f.size(), 2u);
    // The dots at the bottom left, labelled with the creature's name.
    EXPECT_EQ(f[0].x(), -S);
    EXPECT_EQ(f[0].bottom() + 1, area_height() + S);
    EXPECT_EQ(label_of(chat_->placed()[0].view), "Jelly: Thinking…");
    // The question above them, on the right, 8 points up.
    EXPECT_EQ(f[1].right() + 1 - S, area_width());
    EXPECT_EQ(f[1].bottom() + 1 - S + 8, f[0].top() + S);
    EXPECT_EQ(label_of(chat_->placed()[1].view), "You: What is the weather like?");
    EXPECT_TRUE(chat_->new_button()->isVisible());
}

TEST_F(ChatTest, AConfirmationSitsUnderEverythingAndPressesItsKeys) {
    Conversation c = talk({says(0, "Turn on keep awake"), says(1, "Shall I?")});
    c.confirm = module::talk::Confirm{"Keep the screen awake?", "Yes", "No", {"yes", 3}, {"no", 3}};
    show(c);
    ASSERT_GE(chat_->placed().size(), 2u);
    QWidget* confirm = chat_->placed()[0].view;
    EXPECT_EQ(label_of(confirm), "Keep the screen awake?");
    const auto buttons = buttons_in(confirm);
    ASSERT_EQ(buttons.size(), 2u);
    tap(buttons[0]);
    tap(buttons[1]);
    ASSERT_EQ(pressed_.size(), 2u);
    EXPECT_EQ(pressed_[0], (module::ControlKey{"yes", 3}));
    EXPECT_EQ(pressed_[1], (module::ControlKey{"no", 3}));
}

TEST_F(ChatTest, ALongNewestAnswerIsShortenedOnlyWhenItDoesNotFit) {
    const auto preview_of = [&](const Conversation& c) {
        show(c);
        QWidget* newest = chat_->placed().at(0).view;
        return !buttons_in(newest).empty();
    };
    const std::string answer = long_answer();
    ASSERT_TRUE(module::talk::is_long(answer));
    Conversation c = talk({says(0, "Tell me everything"), says(1, answer)});
    c.keep_in_bubble = 1;
    EXPECT_TRUE(preview_of(c));
    // Read it all opens the conversation page.
    tap(buttons_in(chat_->placed().at(0).view).at(0));
    EXPECT_EQ(opened_, 1);
    // Not asked to shorten: the whole answer, cut by the area.
    c.keep_in_bubble = 0;
    EXPECT_FALSE(preview_of(c));
    // Room enough: whole.
    c.keep_in_bubble = 1;
    frame(900, 2000);
    EXPECT_FALSE(preview_of(c));
    // A code fence is always shortened.
    c.turns.back().text = answer + "\n```\nint x;\n```";
    EXPECT_TRUE(preview_of(c));
}

// An answer longer than a label lays out shows its end at the card's
// bottom, where a cut answer says so.
TEST_F(ChatTest, AnAnswerTooLongToLayOutShowsItsEnd) {
    const std::string note = "(…cut short: the answer stopped there.)";
    std::string answer;
    while (answer.size() < 20'000) {
        answer += "The sea is blue. ";
    }
    answer += note;
    show(talk({says(0, "Tell me about the sea"), says(1, answer)}));
    ASSERT_FALSE(chat_->placed().empty());
    QString shown;
    for (auto* p : chat_->placed()[0].view->findChildren<views::paragraph::Paragraph*>()) {
        for (const QString& line : p->lines()) {
            shown += line;
        }
    }
    // The lines keep no space at their ends.
    shown.remove(QLatin1Char(' '));
    EXPECT_TRUE(shown.endsWith(QString::fromStdString(note).remove(QLatin1Char(' '))))
        << shown.right(80).toStdString();
}

// While the conversation is not saved a line under the turns says so; the
// turns stand above it, and it goes once a save holds.
TEST_F(ChatTest, ALineUnderTheTurnsSaysTheConversationIsNotSaved) {
    Conversation c = talk({says(0, "Hi"), says(1, "Hello there!")});
    c.unsaved = "This conversation is not saved yet (no space left on device).";
    show(c);
    ASSERT_NE(chat_->unsaved_text(), nullptr);
    EXPECT_EQ(chat_->unsaved_text()->text(), *c.unsaved);
    auto f = frames();
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(chat_->placed()[0].view, chat_->unsaved_text());
    EXPECT_EQ(f[0].x(), -S);
    EXPECT_EQ(f[0].bottom() + 1, area_height() + S);
    EXPECT_EQ(label_of(chat_->placed()[1].view), "Jelly: Hello there!");
    EXPECT_EQ(f[1].bottom() + 1 - S + 8, f[0].top() + S);

    c.unsaved.reset();
    show(c);
    EXPECT_EQ(chat_->unsaved_text(), nullptr);
    f = frames();
    EXPECT_EQ(label_of(chat_->placed()[0].view), "Jelly: Hello there!");
    EXPECT_EQ(f[0].bottom() + 1, area_height() + S);
}

TEST_F(ChatTest, OlderTurnsStopAtTheTopShowingTheirLastWholeLinesFaded) {
    std::vector<Turn> turns;
    for (int i = 0; i < 12; ++i) {
        turns.push_back(says(static_cast<std::uint8_t>(i % 2),
                             "Turn " + std::to_string(i) + " has a few words to wrap over lines"));
    }
    show(talk(turns));
    const auto& placed = chat_->placed();
    ASSERT_GE(placed.size(), 2u);
    for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        EXPECT_EQ(placed[i].holder, nullptr) << i;
    }
    const Placed& top = placed.back();
    ASSERT_NE(top.holder, nullptr);
    auto* faded = dynamic_cast<QGraphicsOpacityEffect*>(top.holder->graphicsEffect());
    ASSERT_NE(faded, nullptr);
    EXPECT_DOUBLE_EQ(faded->opacity(), 0.4);
    // Its lower part shows: the holder's bottom is the bubble's bottom, and
    // the holder ends at the area's top.
    EXPECT_GE(top.holder->geometry().top(), 0);
    EXPECT_LT(top.holder->geometry().top(), 21);
    EXPECT_EQ(top.view->geometry().bottom(), top.holder->height() - 1 + S);
    EXPECT_LT(top.holder->height(), top.view->height() - 2 * S);
    // The visible part is the text's bottom plus whole lines: 8 + 21 n.
    const double visible = top.holder->height();
    EXPECT_EQ(std::fmod(visible - 8, 21.0), 0) << visible;
}

TEST_F(ChatTest, TheNewButtonNeedsRoomAndNoEditorAndTheTitleNeedsRoomBesideTheButtons) {
    show(talk({says(0, "Hello")}));
    EXPECT_TRUE(chat_->new_button()->isVisible());
    EXPECT_TRUE(chat_->title()->isVisible());
    const QRectF n = chat_->new_button()->frame();
    EXPECT_EQ(n.right() + 4, chat_->whole_button()->frame().x());
    chat_->editing = true;
    chat_->layout();
    EXPECT_FALSE(chat_->new_button()->isVisible());
    chat_->editing = false;
    frame(150, 400);
    EXPECT_FALSE(chat_->new_button()->isVisible());
    EXPECT_FALSE(chat_->title()->isVisible());
    // Pressed, it starts afresh with the conversation's key and goes to the field.
    frame(320, 400);
    tap(chat_->new_button());
    ASSERT_EQ(pressed_.size(), 1u);
    EXPECT_EQ(pressed_[0], (module::ControlKey{"fresh_talk", 0}));
    EXPECT_TRUE(chat_->field()->text_view()->hasFocus());
}

TEST_F(ChatTest, TheFieldGrowsByItsLinesUpToFourAndAsks) {
    show(talk({}));
    const double lh = chat_->field()->style().line_height;
    EXPECT_EQ(chat_->field()->frame().height(), 36);
    chat_->field()->text_view()->setPlainText("one\ntwo\nthree\nfour\nfive\nsix");
    chat_->layout();
    EXPECT_EQ(chat_->field()->frame().height(), std::round(36 + 3 * lh));
    // The turns area ends 8 points above it.
    EXPECT_EQ(chat_->turns()->geometry().bottom() + 1 + 8, chat_->field()->frame().top());
    chat_->field()->send();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "one\ntwo\nthree\nfour\nfive\nsix");
}

TEST_F(ChatTest, TheSameConversationDrawsNothingAgain) {
    const Conversation c = talk({says(0, "Hi"), says(1, "Hello!")});
    show(c);
    const QWidget* before = chat_->placed().at(0).view;
    show(c);
    chat_->layout();
    EXPECT_EQ(chat_->placed().at(0).view, before);
    // A new size draws again.
    frame(340, 400);
    EXPECT_NE(chat_->placed().at(0).view, before);
}

double rise_of(QWidget* view) {
    auto* pebble = dynamic_cast<views::View*>(view);
    return design::spring::current(pebble->content(), "transform.translation.y").value_or(0);
}

TEST_F(ChatTest, AHiddenCardLaysNothingOutAndDrawsWhenItShows) {
    Conversation c = talk({says(0, "Hi"), says(1, "Hello")});
    chat_->set_window_shown(false);
    for (int chunk = 0; chunk < 10; ++chunk) {
        c.turns.back().text += " again";
        show(c);
    }
    EXPECT_EQ(chat_->draws(), 0);
    EXPECT_TRUE(chat_->turns()->findChildren<QWidget*>().isEmpty());
    // A card hidden in a shown window draws nothing either.
    chat_->set_window_shown(true);
    chat_->card()->hide();
    chat_->layout();
    EXPECT_EQ(chat_->draws(), 0);
    chat_->card()->show();
    chat_->layout();
    EXPECT_EQ(chat_->draws(), 1);
    ASSERT_EQ(chat_->placed().size(), 2u);
    EXPECT_EQ(label_of(chat_->placed()[0].view).toStdString(), "Jelly: " + c.turns[1].text);
    EXPECT_EQ(rise_of(chat_->placed()[0].view), 0) << "what came while hidden does not rise";
}

TEST_F(ChatTest, UnchangedTurnsKeepTheirBubblesAndTheGrowingOneItsOwn) {
    Conversation c =
        talk({says(0, "Hi"), says(1, "Hello"), says(0, "Tell me more"), says(1, "Once")});
    show(c);
    ASSERT_EQ(chat_->placed().size(), 4u);
    std::vector<QWidget*> before;
    for (const Placed& p : chat_->placed()) {
        before.push_back(p.view);
    }
    c.turns.back().text += " upon a time";
    show(c);
    ASSERT_EQ(chat_->placed().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chat_->placed()[i].view, before[i]) << i;
    }
    EXPECT_EQ(label_of(chat_->placed()[0].view), QStringLiteral("Jelly: Once upon a time"));
    // A new turn moves every bubble up a place (and into another shape).
    c.turns.push_back(says(0, "And then?"));
    show(c);
    EXPECT_NE(chat_->placed()[1].view, before[0]);
}

TEST_F(ChatTest, ANewTurnRisesIntoPlaceUnlessMotionIsReduced) {
    Conversation c = talk({says(0, "Hi")});
    show(c);
    c.turns.push_back(says(1, "Hello!"));
    show(c);
    EXPECT_EQ(rise_of(chat_->placed().at(0).view), -10);
    advance(2);
    EXPECT_NEAR(rise_of(chat_->placed().at(0).view), 0, 0.01);
    // The same number of turns with a new text does not rise.
    c.turns.back().text = "Hello there!";
    show(c);
    EXPECT_EQ(rise_of(chat_->placed().at(0).view), 0);
    design::motion::forced() = true;
    c.turns.push_back(says(0, "How are you?"));
    show(c);
    EXPECT_EQ(rise_of(chat_->placed().at(0).view), 0);
}

}  // namespace
}  // namespace quenlo::ui::pocket::chat
