/*
 * Drives a paragraph view through its two forms: a plain label drawn on layers, and a selectable
 * one backed by a text document that takes focus, links and a context menu. The fixture's two
 * helpers build them in the test window, but only the selectable helper lays its text out, so
 * cases with a plain label call fit themselves before they read lines or sizes. Two cases need no
 * window and call the free functions for wrapping and for pruning a menu directly. Expected
 * colours are read from the current palette, so they follow the theme set on the fixture's
 * desktop.
 */
#include "ui/design/views/paragraph.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

#include "controls_fixture.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::paragraph {
namespace {

using palette::Token;

// Has to stay too long for one line of 160 and to need at least three when wrapped: the cut and
// the comparison of heights both rest on that.
const std::string SENTENCE = "The battery is charging and will be full a little after two.";

class ParagraphTest : public test_support::ControlsTest {
  protected:
    Paragraph* label(std::string text, bool wraps) {
        auto* p = Paragraph::make(window(), std::move(text), styles::body(), Token::Ink, wraps);
        p->set_frame({20, 20, 0, 0});
        p->show();
        return p;
    }
    // Fitted to 300 here, a width the typing case later reads back from the document. The first
    // string of the pair is the label its menu entry must show.
    Paragraph* turn(std::string text, typography::TextStyle style = styles::body()) {
        auto* p = Paragraph::selectable(
            window(), std::move(text), style, Token::Ink,
            std::pair{std::string("Copy the answer"), std::string("the whole answer")});
        p->set_frame({20, 20, 0, 0});
        p->fit(300);
        p->show();
        return p;
    }
    // The link address over a UTF-16 position of a selectable paragraph.
    static QString link_at(const Paragraph& p, int position) {
        // A cursor reports the format of the character before it, so reading the character at
        // position 7 needs the cursor at 8.
        QTextCursor cursor(p.selectable_text()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().anchorHref();
    }
};

TEST(Wrap, BreaksAtSpacesAndLineBreaksAndInsideLongWords) {
    typography::TextStyle style = styles::body();
    const auto font = style.font();
    // Widths are given in measured letters, so the cases hold for whatever font the style resolves
    // to. At 2.5 letters two fit and a third does not, which splits five as 2, 2 and 1.
    const double m = font->width(QStringLiteral("m"));
    struct Case {
        const char* what;
        QString text;
        double width;
        std::vector<QString> lines;
    };
    // At 3 letters "mm mm" cannot share a line, as four letters and a space are wider. An empty
    // text gives one empty line rather than none.
    const Case cases[] = {
        {"fits", QStringLiteral("one two"), 1000, {QStringLiteral("one two")}},
        {"at a space",
         QStringLiteral("mm mm"),
         m * 3,
         {QStringLiteral("mm"), QStringLiteral("mm")}},
        {"a line break kept",
         QStringLiteral("a\nb"),
         1000,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"a long word broken",
         QStringLiteral("mmmmm"),
         m * 2.5,
         {QStringLiteral("mm"), QStringLiteral("mm"), QStringLiteral("m")}},
        {"spaces at the end not counted", QStringLiteral("mm   "), m * 2.2, {QStringLiteral("mm")}},
        {"empty", QString(), 100, {QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wrap(c.text, *font, 0, c.width), c.lines);
    }
}

TEST_F(ParagraphTest, OneLineCutsWithAnEllipsisWhileWrappingGrowsTaller) {
    Paragraph* one = label(SENTENCE, false);
    Paragraph* many = label(SENTENCE, true);
    const double one_height = one->fit(160);
    const double many_height = many->fit(160);
    ASSERT_EQ(one->lines().size(), 1u);
    // The cut ends in the single ellipsis character, not in three dots.
    EXPECT_EQ(one->lines().front().back(), QChar(0x2026));
    EXPECT_GT(many->lines().size(), 2u);
    EXPECT_GT(many_height, 2 * one_height);
    // Never wider than the width; a short text makes it narrower.
    EXPECT_LE(one->size().width(), 160);
    EXPECT_LE(many->size().width(), 160);
    Paragraph* small = label("Full", true);
    small->fit(160);
    EXPECT_LT(small->size().width(), 60);
    // A text shorter than the width takes its natural width, so the view hugs its words instead of
    // filling 160.
    EXPECT_DOUBLE_EQ(small->size().width(), small->natural_width());
    // The natural line height, not the style's.
    const auto& metrics = styles::body().font()->metrics();
    // Descent is subtracted because it counts as negative below the baseline: an ascent of 14.2, a
    // descent of -3.9 and no gap give 18.1, rounded up to 19.
    EXPECT_DOUBLE_EQ(one_height, std::ceil(metrics.ascent - metrics.descent + metrics.line_gap));
}

TEST_F(ParagraphTest, TheSameTextIsFreeAndCapitalsShowUppercased) {
    Paragraph* p = label("Charging", true);
    // Compared as a difference, since making the label may already have counted.
    const int restyles = p->restyles();
    p->set_text("Charging");
    EXPECT_EQ(p->restyles(), restyles);
    p->set_text("Full");
    EXPECT_EQ(p->restyles(), restyles + 1);
    typography::TextStyle caps = styles::caption();
    caps.capitals = true;
    auto* loud = Paragraph::make(window(), "straße", caps, Token::InkSoft, true);
    loud->fit(200);
    // Six letters become seven, as ß turns into SS, so offsets into the source text do not fit the
    // shown line. The source itself stays as it was given.
    EXPECT_EQ(loud->lines(), std::vector<QString>{QStringLiteral("STRASSE")});
    EXPECT_EQ(loud->text(), "straße");
}

TEST_F(ParagraphTest, OnlyWebLinksAreKeptAndLandOnTheirCharacters) {
    // "🙂 see docs, mail me" : the emoji is four bytes and two UTF-16 units.
    const std::string text = "\xF0\x9F\x99\x82 see docs, mail me";
    Paragraph* p = turn(text);
    // Ranges are half open. The word docs spans bytes 9 to 13; the emoji takes two units fewer
    // than bytes, so the word starts at unit 7, and unit 6 is the space before it.
    p->set_links({{9, 13, "HTTPS://example.org/docs"},
                  {15, 19, "mailto:me@example.org"},
                  {0, 2, "https://example.org/cut"}});
    // A scheme in capitals is accepted and comes back in lower case.
    EXPECT_EQ(link_at(*p, 7), QStringLiteral("https://example.org/docs"));
    EXPECT_EQ(link_at(*p, 6), QString());
    EXPECT_EQ(link_at(*p, 13), QString()) << "mail links are dropped";
    EXPECT_EQ(link_at(*p, 0), QString()) << "a range cutting a character is ignored";
    // With capitals the byte ranges apply to the uppercased text.
    typography::TextStyle caps = styles::body();
    caps.capitals = true;
    Paragraph* loud = turn("see docs", caps);
    loud->set_links({{4, 8, "http://example.org"}});
    EXPECT_EQ(loud->selectable_text()->toPlainText(), QStringLiteral("SEE DOCS"));
    EXPECT_EQ(link_at(*loud, 5), QStringLiteral("http://example.org"));
}

TEST(Prune, AReadOnlyMenuKeepsWhatItCanDo) {
    // The object names are the ones Qt gives the actions of its standard text menu. The texts
    // repeat them, so the result can be compared as plain strings.
    QMenu menu;
    const auto add = [&](const char* name) {
        QAction* a = menu.addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    menu.addSeparator();
    add("edit-undo");
    add("edit-cut");
    add("edit-copy");
    add("link-copy");
    menu.addSeparator();
    menu.addSeparator();
    add("edit-paste");
    menu.addMenu(QStringLiteral("Spelling"));
    add("select-all");
    menu.addSeparator();
    // What would change the text goes, and the submenu with it. The leading, doubled and trailing
    // separators shrink to the one that still parts two groups.
    prune(menu, std::pair{QStringLiteral("Copy the answer"), std::string("answer")});
    QStringList shown;
    for (QAction* a : menu.actions()) {
        shown << (a->isSeparator() ? QStringLiteral("|") : a->text());
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("edit-copy"), QStringLiteral("Copy the answer"),
                                  QStringLiteral("link-copy"), QStringLiteral("|"),
                                  QStringLiteral("select-all")}));
    // Without Copy the entry stands first, above a separator.
    QMenu bare;
    // This action has no object name and must still stay, so being unnamed is no reason for an
    // entry to be dropped.
    bare.addAction(QStringLiteral("Select all"));
    prune(bare, std::pair{QStringLiteral("Copy the answer"), std::string("answer")});
    ASSERT_EQ(bare.actions().size(), 3);
    EXPECT_EQ(bare.actions()[0]->text(), QStringLiteral("Copy the answer"));
    EXPECT_TRUE(bare.actions()[1]->isSeparator());
}

TEST_F(ParagraphTest, ASelectableTurnOffersCopyAndHandsOnTyping) {
    Paragraph* p = turn("An answer worth keeping");
    SelectableText* view = p->selectable_text();
    // Measuring leaves the shown lines as they were laid out.
    EXPECT_GT(p->natural_width(), 0);
    EXPECT_DOUBLE_EQ(view->document()->textWidth(), 300);
    EXPECT_EQ(view->focusPolicy(), Qt::ClickFocus) << "Tab passes over it";
    // The caller owns the menu it gets and deletes it.
    std::unique_ptr<QMenu> menu(view->menu_at({10, 10}));
    bool entry = false;
    for (QAction* a : menu->actions()) {
        entry = entry || a->text() == QStringLiteral("Copy the answer");
        EXPECT_NE(a->objectName(), QStringLiteral("edit-cut"));
        EXPECT_NE(a->objectName(), QStringLiteral("edit-paste"));
    }
    EXPECT_TRUE(entry);
    QStringList typed;
    p->set_typed([&](QKeyEvent& e) { typed << e.text(); });
    view->setFocus();
    const auto key = [&](int k, const QString& text, Qt::KeyboardModifiers mods = {}) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        // Delivered at once, not queued, so the list can be read right after the last key.
        QApplication::sendEvent(view, &e);
    };
    // Ctrl+C and Escape carry text too, as control characters, so handing on whatever has text
    // would pass them to the owner. Only the plain letter may arrive.
    key(Qt::Key_H, QStringLiteral("h"));
    key(Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    key(Qt::Key_Left, QString());
    key(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_EQ(typed, QStringList{QStringLiteral("h")});
    EXPECT_FALSE(view->hasFocus()) << "Escape gives the focus up";
    // Leaving clears the selection.
    view->setFocus();
    view->selectAll();
    EXPECT_TRUE(view->textCursor().hasSelection());
    view->clearFocus();
    EXPECT_FALSE(view->textCursor().hasSelection());
}

TEST_F(ParagraphTest, APaletteChangeRecoloursTextAndSelection) {
    Paragraph* plain = label("Charging", true);
    Paragraph* selectable = turn("Charging");
    desktop_.set({.dark = true});
    const auto dark = palette::current();
    ASSERT_TRUE(dark.dark());
    // The label's colour sits in its text layer and the selectable one's in the widget's palette,
    // so a theme change has to reach two places.
    EXPECT_EQ(plain->content().sublayers().front()->model().foreground_color,
              dark.color(Token::Ink));
    EXPECT_EQ(selectable->selectable_text()->palette().color(QPalette::Highlight),
              dark.color(Token::Selection));
}

TEST_F(ParagraphTest, ASelectionIsPaintedInTheThemesSelectionColour) {
    Paragraph* p = turn("Charging slowly");
    SelectableText* view = p->selectable_text();
    view->setFocus();
    view->selectAll();
    const QImage shown = view->grab().toImage();
    const QColor want = palette::current().color(Token::Selection);
    // The middle of the first line lies inside the selection, between letters or not.
    int near = 0;
    const int y = shown.height() / 4;
    for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        // The distances of the three channels are added up: a pixel off by 8, 8 and 7 counts, one
        // off by 8, 8 and 8 does not.
        near += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                            std::abs(c.blue() - want.blue()) <
                        24
                    ? 1
                    : 0;
    }
    EXPECT_GT(near, shown.width() / 4) << "the style's own highlight would show instead";
}

TEST_F(ParagraphTest, HeardAsTextUnlessSilent) {
    Paragraph* p = label("Charging", true);
    // Qt keeps and owns this interface, so it is not deleted here.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Charging"));
    EXPECT_FALSE(a->state().invisible);
    p->silent = true;
    // The interface fetched earlier gives the new answer, so the state has to be worked out when
    // asked, not stored when made.
    EXPECT_TRUE(a->state().invisible);
    EXPECT_TRUE(p->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace quenlo::ui::design::views::paragraph
