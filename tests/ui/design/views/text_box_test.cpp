#include "ui/design/views/text_box.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::text_box {
namespace {

using design::palette::Token;

const QString BULLETS3 = QString(3, QChar(0x2022));

TEST(TypeOver, ReplacesWholeCharactersAndDropsControls) {
    struct Case {
        const char* what;
        QString real;
        std::size_t location;
        std::size_t length;
        QString replacement;
        QString after;
        std::size_t bullets;
        std::size_t caret;
    };
    const QString smile = QString::fromUtf8("\xF0\x9F\x99\x82");
    const Case cases[] = {
        {"typed at the end", QStringLiteral("ab"), 2, 0, QStringLiteral("c"), QStringLiteral("abc"),
         1, 3},
        {"a space is kept", QStringLiteral("ab"), 1, 0, QStringLiteral(" "), QStringLiteral("a b"),
         1, 2},
        {"controls and line breaks go", QString(), 0, 0, QStringLiteral("k\te\ny\x7f\x85"),
         QStringLiteral("key"), 3, 3},
        {"over a range", QStringLiteral("abcd"), 1, 2, QStringLiteral("XY"), QStringLiteral("aXYd"),
         2, 3},
        {"a range past the end is limited", QStringLiteral("ab"), 5, 9, QStringLiteral("c"),
         QStringLiteral("abc"), 1, 3},
        {"a character outside the plane is one", QStringLiteral("a") + smile + QStringLiteral("b"),
         1, 1, QString(), QStringLiteral("ab"), 0, 1},
        {"and takes one bullet", QString(), 0, 0, smile, smile, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString real = c.real;
        const TypedOver t = type_over(real, c.location, c.length, c.replacement);
        EXPECT_EQ(real, c.after);
        EXPECT_EQ(t.shown, QString(static_cast<qsizetype>(c.bullets), QChar(0x2022)));
        EXPECT_EQ(t.caret, c.caret);
    }
    EXPECT_EQ(characters(smile + smile), 2u);
}

class TextBoxTest : public test_support::ControlsTest {
  protected:
    TextBox* box(std::string value, unsigned lines = 1) {
        auto* b = TextBox::make(window(), "Name", "Its name", std::move(value), lines, 260);
        b->set_frame({20, 20, 260, b->size().height()});
        b->set_save([this](const std::string& t) { saved_.push_back(t); });
        b->set_left([this] { ++left_; });
        b->show();
        return b;
    }
    // One key press per character, as a keyboard or a compose key types it.
    static void type(TextBox* b, const QString& text) {
        for (const uint c : text.toUcs4()) {
            const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
            QApplication::sendEvent(b->text_view(), &press);
        }
    }
    static void key(TextBox* b, int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(b->text_view(), static_cast<Qt::Key>(k), mods);
    }
    static void paste(TextBox* b, const QString& text) {
        QApplication::clipboard()->setText(text);
        b->text_view()->paste();
    }
    std::vector<std::string> saved_;
    int left_ = 0;
};

TEST_F(TextBoxTest, HeightsAndInsets) {
    EXPECT_DOUBLE_EQ(box("")->size().height(), 36);
    EXPECT_DOUBLE_EQ(box("", 2)->size().height(), 62);
    EXPECT_DOUBLE_EQ(box("", 6)->size().height(), 146);
    TextBox* one = box("");
    const QRect text =
        one->text_view()->geometry().translated(-design::views::View::child_origin());
    EXPECT_EQ(text.x(), 14);
    EXPECT_NEAR(text.y(), 7.5, 0.5);
    EXPECT_EQ(text.height(), 21);
    EXPECT_FALSE(one->hint_line().layer()->model().hidden);
}

TEST_F(TextBoxTest, AnEditCommitsWhenItEnds) {
    TextBox* b = box("Jelly");
    b->focus();
    EXPECT_TRUE(b->focused());
    EXPECT_EQ(b->skin().rim().model().fill_color, design::palette::current().color(Token::Accent));
    key(b, Qt::Key_End);
    type(b, QStringLiteral("bean"));
    // A refresh while typing does not overwrite it.
    b->set_value("Jelly");
    EXPECT_EQ(b->text(), "Jellybean");
    b->text_view()->clearFocus();
    EXPECT_EQ(saved_, std::vector<std::string>{"Jellybean"});
    EXPECT_EQ(left_, 1);
    // Leaving without a change saves nothing; the rim rests.
    b->focus();
    b->text_view()->clearFocus();
    EXPECT_EQ(saved_.size(), 1u);
    EXPECT_EQ(left_, 2);
    EXPECT_NE(b->skin().rim().model().fill_color, design::palette::current().color(Token::Accent));
}

// Keys can reach the text view without the focus ever coming (a window Qt
// does not count as active): what they typed is never wiped by the model's
// next value, and Return commits it.
TEST_F(TextBoxTest, TextTypedWithoutTheFocusIsKeptAndReturnCommitsIt) {
    TextBox* b = box("Jelly");
    key(b, Qt::Key_End);
    type(b, QStringLiteral("bean"));
    ASSERT_FALSE(b->focused());
    EXPECT_TRUE(b->editing());
    b->set_value("Mochi");
    EXPECT_EQ(b->text(), "Jellybean");
    key(b, Qt::Key_Return);
    EXPECT_EQ(saved_, std::vector<std::string>{"Jellybean"});
    EXPECT_EQ(left_, 1);
    EXPECT_FALSE(b->editing());
    // Committed, the box shows the model's values again.
    b->set_value("Mochi");
    EXPECT_EQ(b->text(), "Mochi");
    // Ending the edit from outside commits too; shown text is no typing.
    b->set_text("Pip");
    EXPECT_FALSE(b->editing());
    key(b, Qt::Key_End);
    type(b, QStringLiteral("!"));
    b->end_edit();
    EXPECT_EQ(saved_.back(), "Pip!");
    // Escape puts the committed value back and ends the typing.
    type(b, QStringLiteral("?"));
    key(b, Qt::Key_Escape);
    EXPECT_EQ(b->text(), "Pip!");
    EXPECT_FALSE(b->editing());
}

TEST_F(TextBoxTest, EscapeAndReturn) {
    // Escape puts the committed value back and saves nothing.
    TextBox* b = box("Jelly");
    b->focus();
    type(b, QStringLiteral("x"));
    key(b, Qt::Key_Escape);
    EXPECT_EQ(b->text(), "Jelly");
    EXPECT_TRUE(saved_.empty());
    EXPECT_FALSE(b->focused());
    // Return ends a one-line edit (Shift-Return too) and commits.
    for (Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        b->focus();
        type(b, QStringLiteral("!"));
        key(b, Qt::Key_Return, mods);
        EXPECT_FALSE(b->focused());
    }
    EXPECT_EQ(saved_.size(), 2u);
    EXPECT_EQ(b->text().find('\n'), std::string::npos);
    // A multi-line box breaks the line on Shift- or Alt-Return; Return ends.
    TextBox* multi = box("", 3);
    multi->focus();
    type(multi, QStringLiteral("a"));
    key(multi, Qt::Key_Return, Qt::ShiftModifier);
    type(multi, QStringLiteral("b"));
    key(multi, Qt::Key_Return, Qt::AltModifier);
    type(multi, QStringLiteral("c"));
    EXPECT_EQ(multi->text(), "a\nb\nc");
    key(multi, Qt::Key_Return);
    EXPECT_FALSE(multi->focused());
    EXPECT_EQ(saved_.back(), "a\nb\nc");
}

TEST_F(TextBoxTest, NoteKeys) {
    TextBox* note = box("", 6);
    note->set_note_keys();
    note->focus();
    type(note, QStringLiteral("milk"));
    key(note, Qt::Key_Return);
    type(note, QStringLiteral("eggs"));
    EXPECT_EQ(note->text(), "milk\neggs");
    EXPECT_TRUE(saved_.empty());
    // Ctrl-Return commits and the caret stays.
    key(note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(saved_, std::vector<std::string>{"milk\neggs"});
    EXPECT_TRUE(note->focused());
    // Escape commits what was typed and goes on to the window.
    type(note, QStringLiteral("!"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(note->text_view(), &escape);
    EXPECT_FALSE(escape.isAccepted());
    EXPECT_EQ(saved_.back(), "milk\neggs!");
}

TEST_F(TextBoxTest, AKeyHandlerTakesArrowsAndReturnFirst) {
    TextBox* search = box("abc");
    std::vector<Key> offered;
    search->set_keys([&](Key k) {
        offered.push_back(k);
        return k != Key::Left;
    });
    search->focus();
    key(search, Qt::Key_End);
    const int caret = search->text_view()->textCursor().position();
    key(search, Qt::Key_Up);
    key(search, Qt::Key_Down);
    key(search, Qt::Key_Return);
    EXPECT_EQ(search->text_view()->textCursor().position(), caret);
    EXPECT_TRUE(search->focused());
    key(search, Qt::Key_Left);
    EXPECT_EQ(search->text_view()->textCursor().position(), caret - 1);
    EXPECT_EQ(offered, (std::vector<Key>{Key::Up, Key::Down, Key::Return, Key::Left}));
}

TEST_F(TextBoxTest, InputMethodsComposeAndCommit) {
    TextBox* b = box("");
    b->focus();
    // A compose key or IBus shows its composition, then commits it.
    QInputMethodEvent compose(QStringLiteral("\u0301"), {});
    QApplication::sendEvent(b->text_view(), &compose);
    EXPECT_EQ(b->text(), "") << "a composition is not yet text";
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("caf\xC3\xA9"));
    QApplication::sendEvent(b->text_view(), &commit);
    EXPECT_EQ(b->text(), "caf\xC3\xA9");
    b->text_view()->clearFocus();
    EXPECT_EQ(saved_, std::vector<std::string>{"caf\xC3\xA9"});
}

TEST_F(TextBoxTest, TheLimitRefusesWhatWouldPassIt) {
    TextBox* name = box("");
    name->text_view()->limit = 5;
    name->focus();
    type(name, QString::fromUtf8("ab\xF0\x9F\x99\x82"
                                 "cd"));
    EXPECT_EQ(name->text(),
              "ab\xF0\x9F\x99\x82"
              "cd")
        << "a character, not two units";
    type(name, QStringLiteral("e"));
    EXPECT_EQ(characters(QString::fromStdString(name->text())), 5u);
    // A paste that would pass the limit goes in cut to it, and the cut is
    // told; one that fits in place of the selection goes in whole, untold.
    int cuts = 0;
    name->set_cut([&] { ++cuts; });
    name->text_view()->selectAll();
    paste(name, QStringLiteral("sixsix"));
    EXPECT_EQ(name->text(), "sixsi");
    EXPECT_EQ(cuts, 1);
    name->text_view()->selectAll();
    paste(name, QStringLiteral("five5"));
    EXPECT_EQ(name->text(), "five5");
    EXPECT_EQ(cuts, 1);
    // A paste into a full box keeps nothing of it, and says so.
    paste(name, QStringLiteral("z"));
    EXPECT_EQ(name->text(), "five5");
    EXPECT_EQ(cuts, 2);
    // An input method's composition, then its commit: refused past the limit.
    name->text_view()->selectAll();
    key(name, Qt::Key_Backspace);
    QInputMethodEvent compose(QStringLiteral("e"), {});
    QApplication::sendEvent(name->text_view(), &compose);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
    QApplication::sendEvent(name->text_view(), &commit);
    EXPECT_EQ(name->text(), "\xC3\xA9t\xC3\xA9");
    QInputMethodEvent too_long;
    too_long.setCommitString(QStringLiteral("abc"));
    QApplication::sendEvent(name->text_view(), &too_long);
    EXPECT_EQ(name->text(), "\xC3\xA9t\xC3\xA9");
}

// Typing past the limit is told as a paste's cut is, in a box that refuses
// what passes it and in one that cuts it; typing that fits, and a paste,
// tell no such thing.
TEST_F(TextBoxTest, TypingPastTheLimitIsTold) {
    struct Case {
        const char* what;
        Overflow overflow;
        std::string before;
        QString typed;      // one key press per character
        QString committed;  // then an input method's commit
        std::string after;
        int told;
    };
    const Case cases[] = {
        {"a refusing box, typing that fits",
         Overflow::Refused,
         "abc",
         QStringLiteral("de"),
         {},
         "abcde",
         0},
        {"a refusing box, the character past it",
         Overflow::Refused,
         "abcde",
         QStringLiteral("f"),
         {},
         "abcde",
         1},
        {"a cutting box, the character past it",
         Overflow::Cut,
         "abcde",
         QStringLiteral("f"),
         {},
         "abcde",
         1},
        {"each key press past it", Overflow::Cut, "abcd", QStringLiteral("efg"), {}, "abcde", 2},
        {"a commit cut to the room", Overflow::Cut, "abc", {}, QStringLiteral("xyz"), "abcxy", 1},
        {"a commit refused", Overflow::Refused, "abc", {}, QStringLiteral("xyz"), "abc", 1},
        {"a commit that fits", Overflow::Refused, "abc", {}, QStringLiteral("xy"), "abcxy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox* name = box("");
        name->text_view()->limit = 5;
        name->text_view()->overflow = c.overflow;
        int told = 0;
        int cuts = 0;
        name->set_full([&] { ++told; });
        name->set_cut([&] { ++cuts; });
        name->focus();
        name->set_text(c.before);
        key(name, Qt::Key_End);
        type(name, c.typed);
        if (!c.committed.isEmpty()) {
            QInputMethodEvent commit;
            commit.setCommitString(c.committed);
            QApplication::sendEvent(name->text_view(), &commit);
        }
        EXPECT_EQ(name->text(), c.after);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(cuts, 0) << "typing is no paste";
        // A paste into the full box is a cut, not typing.
        name->text_view()->selectAll();
        paste(name, QStringLiteral("sixsix"));
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(cuts, 1);
        name->text_view()->clearFocus();
        delete name;
    }
}

TEST(GraphemesWithin, CutsBetweenWholeGraphemes) {
    // A family joined by ZWJ: man, ZWJ, woman, ZWJ, girl (5 characters).
    const QString family = QString::fromUtf8(
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
        "\xE2\x80\x8D\xF0\x9F\x91\xA7");
    const QString accented = QString::fromUtf8("e\xCC\x81");  // e and a combining acute
    struct Case {
        const char* what;
        QString text;
        std::size_t most;
        QString kept;
    };
    const Case cases[] = {
        {"short enough", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {"ASCII to the letter", QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {"nothing", QStringLiteral("abc"), 0, QString()},
        {"a ZWJ sequence that fits", QStringLiteral("a") + family, 6, QStringLiteral("a") + family},
        {"a ZWJ sequence goes whole", QStringLiteral("a") + family, 5, QStringLiteral("a")},
        {"a ZWJ sequence is not split after its ZWJ", QStringLiteral("ab") + family, 4,
         QStringLiteral("ab")},
        {"an accent stays with its letter", QStringLiteral("ab") + accented, 3,
         QStringLiteral("ab")},
        {"a whole accented letter", QStringLiteral("ab") + accented + QStringLiteral("c"), 4,
         QStringLiteral("ab") + accented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(graphemes_within(c.text, c.most), c.kept);
    }
}

TEST_F(TextBoxTest, ACutBoxKeepsTheStartOfALongPaste) {
    const QString family = QString::fromUtf8(
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
        "\xE2\x80\x8D\xF0\x9F\x91\xA7");
    QString families;
    for (int i = 0; i < 20'000; ++i)
        families += family;
    struct Case {
        const char* what;
        std::string before;  // typed first, the caret at its end
        QString pasted;
        std::string after;
    };
    const Case cases[] = {
        {"100,000 ASCII letters", "", QString(100'000, QLatin1Char('n')), std::string(40, 'n')},
        {"after what is there", "Work ", QString(100'000, QLatin1Char('n')),
         "Work " + std::string(35, 'n')},
        {"ZWJ families: as many whole as fit", "", families,
         [&] {
             std::string eight;
             for (int i = 0; i < 8; ++i)
                 eight += family.toStdString();
             return eight;
         }()},
        {"a family that does not fit goes whole", std::string(37, 'x'), families,
         std::string(37, 'x')},
        {"controls go, breaks and tabs become spaces", "",
         QStringLiteral("a") + QChar(0) +
             QStringLiteral("b\tc\nd\x1b]0;title\x07"
                            "e\x7f"
                            "f"),
         "ab c def"},
        {"a full box takes nothing", std::string(40, 'y'), QStringLiteral("z"),
         std::string(40, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox* name = box("");
        name->text_view()->limit = 40;
        name->text_view()->overflow = Overflow::Cut;
        name->focus();
        name->set_text(c.before);
        key(name, Qt::Key_End);
        paste(name, c.pasted);
        EXPECT_EQ(name->text(), c.after);
        name->text_view()->clearFocus();
        delete name;
    }
}

// A box shown with a text (made with it, or given it by its model) takes
// typing after it, not in front of it.
TEST_F(TextBoxTest, TheCaretStandsAfterTheShownText) {
    TextBox* note = box("abc", 6);
    note->focus();
    type(note, QStringLiteral("d"));
    EXPECT_EQ(note->text(), "abcd");
    note->text_view()->clearFocus();
    note->set_value("milk\neggs");
    note->focus();
    type(note, QStringLiteral("!"));
    EXPECT_EQ(note->text(), "milk\neggs!");
}

// A one-line box at rest shows the start of a name too long for it, as a
// label would, whether the name came from the model or was typed: never its
// end with the first letter cut.
TEST_F(TextBoxTest, AOneLineBoxAtRestShowsTheStartOfItsText) {
    const std::string name = "Bartholomew the Magnificent of the Long Name";
    TextBox* b = box(name);
    QScrollBar* scroll = b->text_view()->horizontalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the name should be wider than the box";
    EXPECT_EQ(scroll->value(), scroll->minimum()) << "a value set at rest";
    b->focus();
    key(b, Qt::Key_End);
    type(b, QStringLiteral("!"));
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "typing shows the caret";
    b->text_view()->clearFocus();
    EXPECT_EQ(scroll->value(), scroll->minimum()) << "left, it shows its start";
    // Typing goes on after the text, as before.
    b->focus();
    type(b, QStringLiteral("?"));
    EXPECT_EQ(b->text(), name + "!?");
}

// Return in a box that keeps the keyboard commits, and typing goes on there.
TEST_F(TextBoxTest, ReturnCommitsAndKeepsTheKeyboardWhereAsked) {
    TextBox* b = box("Pip");
    b->set_return_commits();
    b->focus();
    key(b, Qt::Key_End);
    type(b, QStringLiteral("o"));
    key(b, Qt::Key_Return);
    EXPECT_EQ(saved_, std::vector<std::string>{"Pipo"});
    EXPECT_TRUE(b->focused());
    type(b, QStringLiteral("!"));
    key(b, Qt::Key_Return);
    EXPECT_EQ(saved_.back(), "Pipo!");
    EXPECT_TRUE(b->focused());
}

TEST_F(TextBoxTest, ASecretShowsBulletsAndKeepsTheRealText) {
    TextBox* key_box = box("sk-old");
    key_box->set_secret();
    // Made secret after a value: the value stays, as bullets.
    EXPECT_EQ(key_box->text(), "sk-old");
    EXPECT_EQ(key_box->text_view()->toPlainText(), QString(6, QChar(0x2022)));
    key_box->focus();
    key_box->text_view()->selectAll();
    key(key_box, Qt::Key_Backspace);
    EXPECT_EQ(key_box->text(), "");
    EXPECT_FALSE(key_box->hint_line().layer()->model().hidden);
    // Pasted: surrounding white space and line breaks go.
    paste(key_box, QStringLiteral("  secret\n"));
    EXPECT_EQ(key_box->text(), "secret");
    EXPECT_EQ(key_box->text_view()->toPlainText(), QString(6, QChar(0x2022)));
    EXPECT_TRUE(key_box->hint_line().layer()->model().hidden);
    // A space typed inside a key stays; deleting a bullet deletes its character.
    type(key_box, QStringLiteral(" 2"));
    EXPECT_EQ(key_box->text(), "secret 2");
    QTextCursor cursor = key_box->text_view()->textCursor();
    cursor.setPosition(1);
    key_box->text_view()->setTextCursor(cursor);
    key(key_box, Qt::Key_Delete);
    EXPECT_EQ(key_box->text(), "scret 2");
    // A character outside the plane is one bullet, deleted whole.
    key(key_box, Qt::Key_End);
    type(key_box, QString::fromUtf8("\xF0\x9F\x94\x91"));
    EXPECT_EQ(key_box->text_view()->toPlainText().size(), 8);
    key(key_box, Qt::Key_Backspace);
    EXPECT_EQ(key_box->text(), "scret 2");
    // Trailing white space goes on commit, and only then.
    type(key_box, QStringLiteral("  "));
    key_box->text_view()->clearFocus();
    EXPECT_EQ(saved_.back(), "scret 2");
    EXPECT_EQ(key_box->text_view()->toPlainText().size(), 7);
    // The secret keeps its limit too.
    key_box->text_view()->limit = 8;
    key_box->focus();
    key(key_box, Qt::Key_End);
    type(key_box, QStringLiteral("abc"));
    EXPECT_EQ(key_box->text(), "scret 2a");
}

TEST_F(TextBoxTest, ARefreshWithTheSameValueLeavesTheViewAlone) {
    TextBox* key_box = box("sk-1");
    key_box->set_secret();
    int changes = 0;
    QObject::connect(key_box->text_view(), &QTextEdit::textChanged, [&] { ++changes; });
    key_box->set_value("sk-1");
    key_box->set_value("sk-1");
    EXPECT_EQ(changes, 0);
    key_box->set_value("sk-2");
    EXPECT_GT(changes, 0);
    EXPECT_EQ(key_box->text(), "sk-2");
}

TEST_F(TextBoxTest, AnAppearanceChangeRecolours) {
    TextBox* b = box("Jelly");
    b->focus();
    desktop_.set({.dark = true});
    const auto dark = design::palette::current();
    EXPECT_EQ(b->text_view()->palette().color(QPalette::Text), dark.color(Token::Ink));
    EXPECT_EQ(b->skin().rim().model().fill_color, dark.color(Token::Accent));
    EXPECT_EQ(b->skin().fill().model().fill_color, dark.color(Token::Paper));
    EXPECT_EQ(b->hint_line().colour(), dark.rgb(Token::InkFaint));
}

// The drawn box of the coloured pixels in a picture (an emoji's), empty
// when there are none.
QRect colour_box(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) -
                    std::min({c.red(), c.green(), c.blue()}) >
                80) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    return box;
}

// An emoji typed into a box draws as large as the same text drawn by the
// layers (a name under the welcome's figure, a paragraph), not at Qt's own
// smaller size for colour bitmap faces; the letters beside it keep their
// place.
TEST_F(TextBoxTest, AnEmojiIsAsLargeAsTheLayersDrawIt) {
    TextBox* b = box("");
    type(b, QStringLiteral("Mo🐙"));
    auto* drawn = paragraph::Paragraph::make(window(), "Mo🐙", styles::body(), Token::Ink, false);
    drawn->fit(240);
    drawn->show();
    settle();
    const QRect in_box = colour_box(b->text_view()->grab().toImage());
    const QRect in_layers = colour_box(drawn->grab().toImage());
    ASSERT_FALSE(in_layers.isEmpty()) << "no colour emoji face";
    ASSERT_FALSE(in_box.isEmpty());
    EXPECT_GE(in_box.height(), 0.88 * in_layers.height())
        << in_box.height() << " against " << in_layers.height();
    EXPECT_LE(in_box.height(), 1.12 * in_layers.height());

    // The letters' ink stands where it stood without the emoji: the rows of
    // the "o", clear of the caret at either end.
    const auto ink_rows = [](const QImage& image, int right) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = right / 2; x < right; ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        return std::pair{top, bottom};
    };
    const QImage with = b->text_view()->grab().toImage();
    b->set_value("Mo");
    settle();
    const QImage without = b->text_view()->grab().toImage();
    const int letters = in_box.left() - 1;
    EXPECT_EQ(ink_rows(with, letters), ink_rows(without, letters));
}

}  // namespace
}  // namespace quenlo::ui::design::views::text_box
