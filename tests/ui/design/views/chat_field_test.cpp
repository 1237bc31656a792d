/*
 * Drives a chat field inside a real window and checks what a user gets from it: when text is sent,
 * kept, cut or refused, how the well grows, and which words and colours it shows. The fixture
 * makes the field, records what it submits, and feeds key events straight to its text view. Layout
 * and layers are read after settle where a change has to reach them first. Sizes come from one
 * sum: side margins, the send button's width and a line height of 21.
 */
#include "ui/design/views/chat_field.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include "module/talk.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/ink_fixture.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::chat_field {
namespace {

using palette::Token;

// Candidates are tried in the order given, not by length. When none fits, the shortest is taken,
// and of two equally short ones the first: abcd wins over wxyz. An empty list gives an empty
// string. The height is 36 for one line plus 21 for each further one, held at four lines: 36 + 3 *
// 21 = 99.
TEST(FirstFitting, TheFirstThatFitsElseTheNarrowest) {
    const auto length = [](const std::string& s) { return static_cast<double>(s.size()); };
    EXPECT_EQ(first_fitting({"a long one", "short", "tiny"}, 6, length), "short");
    EXPECT_EQ(first_fitting({"a long one", "short"}, 20, length), "a long one");
    EXPECT_EQ(first_fitting({"abcdef", "abcd", "wxyz"}, 2, length), "abcd");
    EXPECT_EQ(first_fitting({}, 10, length), "");
    EXPECT_DOUBLE_EQ(height_for(1, 21), 36);
    EXPECT_DOUBLE_EQ(height_for(2, 21), 57);
    EXPECT_DOUBLE_EQ(height_for(3, 21), 78);
    EXPECT_DOUBLE_EQ(height_for(4, 21), 99);
    EXPECT_DOUBLE_EQ(height_for(10, 21), 99);
}

class ChatFieldTest : public test_support::ControlsTest {
  protected:
    // The submit callable writes into the fixture's own list, so a test can tell that nothing was
    // sent as well as what was.
    ChatField* field(double width = 280) {
        auto* f = ChatField::make(window(), "Ask me anything about your day", "Send", width);
        f->set_frame({20, 20, width, HEIGHT});
        f->set_submit([this](const std::string& t) { sent_.push_back(t); });
        f->show();
        settle();
        return f;
    }
    // Each character goes as a key press with key 0 and only its text, so the field sees typing
    // and not a named key. The events go directly to the text view and are handled before
    // sendEvent returns. Characters outside the basic plane would arrive as two halves.
    static void type(ChatField* f, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f->text_view(), &press);
        }
    }
    // Named keys such as Return need a real key code and modifiers, which type leaves out.
    static void key(ChatField* f, int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(f->text_view(), static_cast<Qt::Key>(k), mods);
    }
    // The point is half way down a well 36 high and, at the default width, left of the send
    // button, which starts at x 243.
    void hover_field(ChatField* f) { hover(f, {100, 18}); }
    std::vector<std::string> sent_;
};

// From the right, the button takes 31 after a margin of 6, so it starts at 243, and 4 above the
// foot puts it at y 4. The text starts at 14 and is 225 wide, ending at 239, which leaves 4 before
// the button. The child origin is subtracted so that these count from the well's corner.
TEST_F(ChatFieldTest, TheWellHoldsTheTextAndASendButton) {
    ChatField* f = field(280);
    button::PebbleButton* send = f->send_button();
    EXPECT_EQ(send->kind(), button::ButtonKind::SmallAccent);
    EXPECT_EQ(send->size(), QSizeF(31, 28));
    EXPECT_EQ(send->frame().translated(-QPointF(View::child_origin())),
              QRectF(std::round(280 - 6 - 31), 36 - 4 - 28, 31, 28));
    const QRect text = f->text_view()->geometry().translated(-View::child_origin());
    EXPECT_EQ(text.x(), 14);
    EXPECT_EQ(text.width(), 280 - 14 - 4 - 31 - 6);
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(send)->text(QAccessible::Name),
              QStringLiteral("Send"));
    EXPECT_EQ(f->text_view()->accessibleName(), QStringLiteral("Ask me anything about your day"));
}

// Trimming happens on sending only: text() still returns the three spaces, and they are missing
// from the front of the sent question. Breaks inside the text survive, while the space after the
// last word goes. The send button's enabled state follows the same rule, so spaces alone leave it
// off.
TEST_F(ChatFieldTest, ReturnSendsTheTrimmedTextAndShiftOrAltBreaksTheLine) {
    ChatField* f = field();
    f->focus();
    type(f, QStringLiteral("   "));
    EXPECT_FALSE(f->send_button()->isEnabled());
    key(f, Qt::Key_Return);
    EXPECT_TRUE(sent_.empty()) << "only spaces: nothing is sent";
    EXPECT_EQ(f->text(), "   ");
    type(f, QStringLiteral("hello"));
    EXPECT_TRUE(f->send_button()->isEnabled());
    EXPECT_TRUE(f->placeholder_line().layer()->model().hidden);
    key(f, Qt::Key_Return, Qt::ShiftModifier);
    type(f, QStringLiteral("there"));
    key(f, Qt::Key_Return, Qt::AltModifier);
    type(f, QStringLiteral("you "));
    key(f, Qt::Key_Return);
    EXPECT_EQ(sent_, std::vector<std::string>{"hello\nthere\nyou"});
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(f->send_button()->isEnabled());
    EXPECT_FALSE(f->placeholder_line().layer()->model().hidden);
    EXPECT_EQ(f->lines(), 1u);
    // The send button sends too.
    type(f, QStringLiteral("again"));
    f->send_button()->fire();
    EXPECT_EQ(sent_.back(), "again");
}

TEST_F(ChatFieldTest, ItGrowsUpToFourLinesThenScrolls) {
    ChatField* f = field();
    f->focus();
    std::vector<double> grown;
    type(f, QStringLiteral("one"));
    key(f, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f->lines(), 2u) << "a trailing line break counts";
    EXPECT_DOUBLE_EQ(f->size().height(), 57) << "without a callable it resizes itself";
    // Set only now, so that the growth to 57 above is the field's own doing.
    f->set_grown([&](double h) { grown.push_back(h); });
    for (int i = 0; i < 8; ++i) {
        type(f, QStringLiteral("line"));
        key(f, Qt::Key_Return, Qt::ShiftModifier);
    }
    type(f, QStringLiteral("last"));
    EXPECT_EQ(f->lines(), 10u);
    EXPECT_EQ(grown, (std::vector<double>{78, 99}));
    EXPECT_DOUBLE_EQ(f->size().height(), 57) << "with one it leaves the size to its owner";
}

TEST_F(ChatFieldTest, EscapeGivesTheFocusUpAndReachesTheWindowWhenEmpty) {
    ChatField* f = field();
    f->focus();
    type(f, QStringLiteral("draft"));
    // The events are built by hand because the test needs to read afterwards whether they were
    // accepted.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f->text_view(), &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(f->text_view()->hasFocus());
    f->text_view()->clear();
    f->focus();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f->text_view(), &again);
    // An event left unaccepted is what lets an outer handler, such as one that closes the window,
    // act on Escape.
    EXPECT_FALSE(again.isAccepted());
    // Tab moves on instead of typing a tab.
    auto* next = new QLineEdit(window());
    next->move(20, 200);
    next->show();
    f->focus();
    key(f, Qt::Key_Tab);
    EXPECT_EQ(f->text(), "");
    EXPECT_FALSE(f->text_view()->hasFocus());
}

// The limit counts UTF-16 units, as QString's size does. A full field turns further typing away,
// but a selection gives its length back as room: three characters selected let three be typed.
TEST_F(ChatFieldTest, APasteIsCutToWhatTheFieldHoldsAndTypingStopsThere) {
    ChatField* f = field();
    QGuiApplication::clipboard()->setText(QString(100'000, QLatin1Char('Q')));
    f->text_view()->paste();
    EXPECT_EQ(f->text_view()->toPlainText().size(), MOST_TYPED);
    type(f, QStringLiteral("more"));
    EXPECT_EQ(f->text_view()->toPlainText().size(), MOST_TYPED) << "full: typing stops";
    // Over a selection there is room again.
    QTextCursor last(f->text_view()->document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, 3);
    f->text_view()->setTextCursor(last);
    type(f, QStringLiteral("xyz"));
    EXPECT_TRUE(f->text_view()->toPlainText().endsWith(QStringLiteral("Qxyz")));
    // A paste that fits stays whole; one that does not is cut between
    // whole characters.
    f->text_view()->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("what about tomorrow?"));
    f->text_view()->paste();
    EXPECT_EQ(f->text(), "what about tomorrow?");
    // The emoji takes two units, so the string has four. Room for three would split the pair, and
    // the cut steps back to two.
    EXPECT_EQ(cut_to_room(QString::fromUtf8("ab🙂"), 3), QStringLiteral("ab"));
    EXPECT_EQ(cut_to_room(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(cut_to_room(QStringLiteral("abc"), 5), QStringLiteral("abc"));
}

// A paste cut to the field's room says so on the well's foot line, as every
// other bounded box does, until the text changes; one that fits says nothing.
TEST_F(ChatFieldTest, APasteCutToTheRoomSaysSoUntilTheTextChanges) {
    ChatField* f = field();
    const std::string cut = "Pasted text cut to fit: 16384 characters at most.";
    f->set_cut_line(cut);
    QGuiApplication::clipboard()->setText(QStringLiteral("what about tomorrow?"));
    f->text_view()->paste();
    settle();
    EXPECT_FALSE(f->cut()) << "a paste that fits is not cut";
    EXPECT_TRUE(f->refusal_line().layer()->model().hidden);
    // The field is emptied first so that the whole room is free and the next paste is over by
    // exactly 10.
    f->text_view()->clear();
    QGuiApplication::clipboard()->setText(QString(MOST_TYPED + 10, QLatin1Char('Q')));
    f->text_view()->paste();
    settle();
    EXPECT_EQ(f->text_view()->toPlainText().size(), MOST_TYPED);
    EXPECT_TRUE(f->cut());
    EXPECT_FALSE(f->refused()) << "cut is not refused: the text can still be sent";
    EXPECT_FALSE(f->refusal_line().layer()->model().hidden);
    EXPECT_EQ(f->refusal_line().text(), QString::fromStdString(cut));
    EXPECT_EQ(f->text_view()->accessibleDescription(), QString::fromStdString(cut));
    // The next change takes the line away.
    QTextCursor end(f->text_view()->document());
    end.movePosition(QTextCursor::End);
    // This edits the document without a key event, so the line has to go on the text's change and
    // not on typing.
    end.deletePreviousChar();
    settle();
    EXPECT_FALSE(f->cut());
    EXPECT_TRUE(f->refusal_line().layer()->model().hidden);
}

// A question longer than the creature takes is never sent: it stays, and a
// line at the foot of the well says why, until the text changes. One at the
// limit is sent as any other.
TEST_F(ChatFieldTest, AQuestionTooLongStaysInTheFieldWithALineSayingWhy) {
    ChatField* f = field();
    f->set_too_long_line("Too long: 8000 characters at most");
    const QString over = QString(static_cast<qsizetype>(module::talk::QUESTION_LIMIT) + 1, u'Q');
    f->text_view()->setPlainText(over);
    settle();
    // Taken after settling, when the field has already grown for the long text, so the later
    // difference in height comes from the refusal line alone.
    const QRect text_before = f->text_view()->geometry();
    f->send();
    settle();
    EXPECT_TRUE(sent_.empty()) << "nothing is sent";
    EXPECT_EQ(f->text_view()->toPlainText(), over) << "nothing typed is lost";
    EXPECT_TRUE(f->refused());
    EXPECT_FALSE(f->refusal_line().layer()->model().hidden);
    EXPECT_EQ(f->refusal_line().text(), QStringLiteral("Too long: 8000 characters at most"));
    // Equal strings mean that the line was not shortened to fit the width.
    EXPECT_EQ(f->refusal_line().shown(), f->refusal_line().text()) << "whole in a card's field";
    EXPECT_EQ(f->refusal_line().colour(), palette::for_view(f).rgb(Token::InkSoft));
    EXPECT_EQ(f->text_view()->accessibleDescription(),
              QStringLiteral("Too long: 8000 characters at most"));
    // The text gives its last line up to the line; the line stays inside the well.
    EXPECT_LT(f->text_view()->geometry().height(), text_before.height());
    // The line's frame counts y up from the well's foot: its top, counted
    // down from the well's top, lies below the text.
    const QRectF line = f->refusal_line().layer()->frame();
    EXPECT_GE(line.top(), 0);
    EXPECT_GE(f->size().height() - line.bottom(),
              f->text_view()->geometry().translated(-View::child_origin()).bottom());
    // Return again turns it down again, and still sends nothing.
    key(f, Qt::Key_Return);
    EXPECT_TRUE(sent_.empty());
    // A change to the text takes the line away.
    QTextCursor end(f->text_view()->document());
    end.movePosition(QTextCursor::End);
    end.deletePreviousChar();
    settle();
    EXPECT_FALSE(f->refused());
    EXPECT_TRUE(f->refusal_line().layer()->model().hidden);
    EXPECT_EQ(f->text_view()->geometry().height(), text_before.height());
    // The description falls back to the placeholder's words, so a screen reader does not keep
    // hearing a refusal that is over.
    EXPECT_EQ(f->text_view()->accessibleDescription(),
              QStringLiteral("Ask me anything about your day"));
    // At the limit it goes.
    f->send();
    ASSERT_EQ(sent_.size(), 1u);
    // The sent string counts bytes; the two sizes agree because Q takes a single byte in UTF-8.
    EXPECT_EQ(sent_[0].size(), module::talk::QUESTION_LIMIT);
    EXPECT_TRUE(f->text().empty());
}

// Drawn, the line that says why stands on the well's last line, below the
// refused text, never over its first line.
TEST_F(ChatFieldTest, TheTooLongLineIsDrawnOnTheWellsLastLine) {
    ChatField* f = field();
    f->set_too_long_line("Too long: 8000 characters at most");
    f->text_view()->setPlainText(
        QString(static_cast<qsizetype>(module::talk::QUESTION_LIMIT) + 1, u'Q'));
    settle();
    f->send();
    settle();
    ASSERT_TRUE(f->refused());
    // Only the field's own layers: the refused text's ink would hide the line's.
    f->text_view()->hide();
    const QRect well = test_support::frame_in(*f, *f);
    const QRect ink = test_support::ink_of(test_support::drawn(*f), well,
                                           palette::for_view(f).color(Token::InkSoft), 40);
    ASSERT_FALSE(ink.isEmpty()) << "the line should be drawn";
    // The well holds its most lines: the last of them is in its lower quarter.
    ASSERT_GE(f->lines(), MOST_LINES);
    // In whole numbers, a well 99 high gives 99 * 3 / 4 = 74, less 4 for some slack, so the ink
    // must start at least 70 below the top.
    EXPECT_GE(ink.top(), well.top() + well.height() * 3 / 4 - 4)
        << "the line stands on the last line, not over the text";
    EXPECT_LE(ink.bottom(), well.bottom());
}

// The limit applies only once a line to explain it has been set. Without one the field could not
// say why it kept the text, so the question goes through.
TEST_F(ChatFieldTest, WithoutATooLongLineALongQuestionIsSentAsAnyOther) {
    ChatField* f = field();
    f->text_view()->setPlainText(
        QString(static_cast<qsizetype>(module::talk::QUESTION_LIMIT) + 1, u'Q'));
    f->send();
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_FALSE(f->refused());
}

// A field 120 wide leaves 65 for the placeholder. The text given to make is the first candidate
// and the shorter ones follow in order, so ample room brings back the full wording, and no room
// still gives the narrowest instead of nothing.
TEST_F(ChatFieldTest, TheNarrowestPlaceholderWhenNoneFits) {
    ChatField* f = field(120);
    f->set_placeholder_shorter({"Ask me anything", "Ask"});
    const double room = 120 - 14 - 4 - 31 - 6;
    EXPECT_EQ(f->placeholder_for(room), "Ask");
    EXPECT_EQ(f->placeholder_line().text(), QStringLiteral("Ask"));
    EXPECT_EQ(f->placeholder_for(1000), "Ask me anything about your day");
    EXPECT_EQ(f->placeholder_for(0), "Ask");
    f->set_size({60, HEIGHT});
    EXPECT_EQ(f->placeholder_line().text(), QStringLiteral("Ask"));
    // The words stay the same when the field narrows further; it is the line's own width that is
    // cut.
    EXPECT_LE(f->placeholder_line().size().width(), 1.0) << "cut to no room at all";
}

// Focus outranks hover: the pointer is still over the field when the rim turns to the accent
// colour.
TEST_F(ChatFieldTest, TheRimFollowsFocusAndHover) {
    ChatField* f = field();
    const auto p = palette::current();
    EXPECT_EQ(f->rim().model().fill_color, p.color(Token::InkSoft, 0.16));
    hover_field(f);
    EXPECT_EQ(f->rim().model().fill_color, p.color(Token::InkSoft, 0.30));
    f->focus();
    EXPECT_EQ(f->rim().model().fill_color, p.color(Token::Accent));
    f->text_view()->clearFocus();
    f->rim_at_rest = false;
    f->on_surface = true;
    // The two flags are set before this event, which ends the hover and leaves the field at rest,
    // so the colours read below are those of the resting state with both flags in force.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f, &leave);
    EXPECT_EQ(f->rim().model().fill_color.alpha(), 0);
    EXPECT_EQ(f->body().model().fill_color, p.color(Token::Paper));
    // The flag describes what lies behind the field; the button stands on the field's own well, so
    // it is not handed on.
    EXPECT_FALSE(f->send_button()->on_surface);
}

}  // namespace
}  // namespace quenlo::ui::design::views::chat_field
