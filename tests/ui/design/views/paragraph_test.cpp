/*
 * Checks how a paragraph breaks, cuts, measures and shows its text, first through the free
 * functions wrap, start_and_end, has_long_run and prune, then through Paragraph objects on the
 * fixture's window. The fixture builds two kinds: label() for text read back as lines(), and
 * turn() for text held by a SelectableText, whose document, menu and clipboard the tests look
 * into. The wrapping rules are held against a slow reference that measures candidate after
 * candidate. Two units run through the expectations: std::string texts and link ranges count UTF-8
 * bytes, while QString sizes, cursor positions and the MOST_ bounds count UTF-16 units.
 */
#include "ui/design/views/paragraph.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <cctype>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::paragraph {
namespace {

using palette::Token;

const std::string SENTENCE = "The battery is charging and will be full a little after two.";

class ParagraphTest : public test_support::ControlsTest {
  protected:
    // The frame starts with no width and no height, so a test that reads lines() or size() has to
    // call fit() with a width first.
    Paragraph* label(std::string text, bool wraps) {
        auto* p = Paragraph::make(window(), std::move(text), styles::body(), Token::Ink, wraps);
        p->set_frame({20, 20, 0, 0});
        p->show();
        return p;
    }
    // Unlike label(), this one is already fitted, to 300 wide; the document's text width is later
    // compared with that number. The first string of the pair is the menu entry's title, which the
    // menu test looks for by its text.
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
        // A cursor's charFormat() describes the character before it, hence the step of one: to
        // learn the link on unit 7 the cursor is set to 8. Without the step the first character of
        // a link would report the format of its neighbour.
        QTextCursor cursor(p.selectable_text()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().anchorHref();
    }
};

TEST(Wrap, BreaksAtSpacesAndLineBreaksAndInsideLongWords) {
    typography::TextStyle style = styles::body();
    const auto font = style.font();
    // Widths are given in multiples of one letter so the cases don't depend on the font installed.
    // At 3 m the text "mm mm" can't stay whole, since its letters alone take 4 m, while each "mm"
    // fits; at 2.5 m a run of five breaks into two, two and one.
    const double m = font->width(QStringLiteral("m"));
    struct Case {
        const char* what;
        QString text;
        double width;
        std::vector<QString> lines;
    };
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
        // An empty text is expected to give one empty line, not an empty list, so a paragraph
        // without text still has a line to measure.
        EXPECT_EQ(wrap(c.text, *font, 0, c.width), c.lines);
    }
}

// A reference wrap that shapes every candidate line alone: the wrap, which
// reads the widths off one shaping of the paragraph, must break where it does.
std::vector<QString> wrap_measuring_each(const QString& text, const typography::Font& font,
                                         double tracking, double width) {
    // Only the end is stripped. Leading spaces stay in the line and count toward its width, which
    // one of the compared texts relies on.
    const auto trimmed = [](QString s) {
        while (!s.isEmpty() && s.back().isSpace()) {
            s.chop(1);
        }
        return s;
    };
    std::vector<QString> out;
    // Each piece between line breaks ends with a push after the inner loop, even when the piece is
    // empty, so "a\n\nb" gives three lines, the middle one empty.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
        qsizetype start = 0;
        // The finder starts at 0 and returns -1 once it has passed the end, which stops the loop;
        // an empty piece stops at once. A segment keeps the spaces that follow its word: "one two"
        // comes as "one " and "two".
        for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
            const QString segment = paragraph.mid(start, at - start);
            start = at;
            const QString candidate = line + segment;
            // Trailing spaces are left out of the measure but kept in the line, because the next
            // segment needs them between the words. A word that just fits is therefore not pushed
            // down by the space after it.
            if (font.width(trimmed(candidate), tracking) <= width) {
                line = candidate;
                continue;
            }
            // A line holding nothing but spaces is not pushed. It needs no clearing either, since
            // both ways on from here assign a new value to it.
            if (!trimmed(line).isEmpty()) {
                out.push_back(trimmed(line));
                line.clear();
            }
            if (font.width(trimmed(segment), tracking) <= width) {
                line = segment;
                continue;
            }
            // Reached only by a segment too wide for a line of its own. With five "m" at 2.5 m:
            // the third overflows, so units 0 to 2 go out; the fifth overflows again, so 2 to 4 go
            // out; the last one is left over. The test last > from keeps at least one whole
            // character in each piece, even one wider than the line, so no empty line comes out.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, segment);
            qsizetype from = 0;
            qsizetype last = 0;
            for (qsizetype g = graphemes.toNextBoundary(); g > 0; g = graphemes.toNextBoundary()) {
                if (font.width(segment.mid(from, g - from), tracking) > width && last > from) {
                    out.push_back(segment.mid(from, last - from));
                    from = last;
                }
                last = g;
            }
            // The leftover stays open instead of being pushed, so the words after a broken one can
            // still join it on the same line.
            line = segment.mid(from);
        }
        out.push_back(trimmed(line));
    }
    return out;
}

// Reading widths off one shaping can go wrong where characters affect each other's width, so the
// texts mix accents, hyphens, double spaces, joined emoji, right-to-left script and Japanese,
// which has no spaces to break at. Three styles, two trackings, eleven texts and eight widths make
// 528 comparisons.
TEST(Wrap, BreaksWhereMeasuringEveryCandidateBroke) {
    const QString texts[] = {
        QStringLiteral("The battery is at 84 % and charging; at this pace it will be full in "
                       "about forty minutes. Meanwhile the disk has 212 GB free."),
        QStringLiteral("Two meetings wait this afternoon:  the design review at 14:30 and a "
                       "call with Léa at 16:00 — don't forget the slides!"),
        QStringLiteral("First paragraph, short.\n\nSecond one, a little longer than the "
                       "first, with well-known hyphenated words and co-operation.\nThird."),
        QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmütze und "
                       "Rindfleischetikettierungsüberwachungsaufgabenübertragungsgesetz"),
        QString::fromUtf8("Ça coûte 12,50 € ; « très cher » pour un café à Saint-Étienne."),
        QString::fromUtf8("明日の天気は晴れで、気温は十四度くらいになるでしょう。"
                          "午後は西から弱い風が吹きます。"),
        QString::fromUtf8("Привет! Сегодня тепло, около четырнадцати градусов, и сухо."),
        QString::fromUtf8("مرحبا، الطقس اليوم مشمس ودافئ مع رياح خفيفة في المساء."),
        QString::fromUtf8(
            "Emoji 👩‍👩‍👧 and flags 🇫🇷🇩🇪 sit between words 👍🏽 too."),
        QStringLiteral("See https://example.org/a/rather/long/path/to/some/page?with=query "
                       "and more words after it."),
        QStringLiteral("   leading spaces, trailing spaces   "),
    };
    const double widths[] = {30, 61, 95, 140.5, 200, 280, 333, 1000};
    const typography::TextStyle styles_used[] = {styles::body(), styles::caption(),
                                                 styles::title()};
    for (const typography::TextStyle& style : styles_used) {
        const auto font = style.font();
        // Tracking changes the width of a line with the number of its characters, so a wrap that
        // forgot it would agree with the reference at 0.0 and part from it at 0.6.
        for (const double tracking : {0.0, 0.6}) {
            for (const QString& text : texts) {
                for (const double width : widths) {
                    SCOPED_TRACE(text.toStdString() + " at " + std::to_string(width));
                    EXPECT_EQ(wrap(text, *font, tracking, width),
                              wrap_measuring_each(text, *font, tracking, width));
                }
            }
        }
    }
}

TEST(Wrap, BreaksInsideAWordOnlyWhenNothingElseFits) {
    const auto font = styles::body().font();
    const QString word = QStringLiteral("supercalifragilisticexpialidocious");
    const double whole = font->width(word);
    // Room for the long word: it goes to a line of its own, whole.
    EXPECT_EQ(wrap(QStringLiteral("tiny ") + word + QStringLiteral(" tiny"), *font, 0, whole + 1),
              (std::vector<QString>{QStringLiteral("tiny"), word, QStringLiteral("tiny")}));
    // No room: broken, each piece as long as fits.
    const double width = std::floor(whole / 2.5);
    // The long word needs about two and a half lines here. It still starts below "tiny" and does
    // not fill the room beside it, so the pieces to check begin at index 1.
    const std::vector<QString> lines = wrap(QStringLiteral("tiny ") + word, *font, 0, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), QStringLiteral("tiny"));
    QString joined;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        joined += lines[i];
        EXPECT_LE(font->width(lines[i]), width);
        if (i + 1 < lines.size()) {
            // Adding the next piece's first character must overflow, which shows the break did not
            // come too early. The last piece has no successor and may be short.
            EXPECT_GT(font->width(lines[i] + lines[i + 1].front()), width) << "as long as fits";
        }
    }
    EXPECT_EQ(joined, word);
    // Between whole characters: an accent stays on its letter, a family
    // of emoji stays together.
    const QString accents = QString::fromUtf8("e\u0301").repeated(300);
    const QString families = QString::fromUtf8("👩‍👩‍👧").repeated(60);
    for (const QString& run : {accents, families}) {
        // U+0301 at the start of a line would be an accent parted from its "e"; U+200D, the joiner
        // inside the family emoji, at either end would mean the family was split.
        for (const QString& line : wrap(run, *font, 0, 61)) {
            ASSERT_FALSE(line.isEmpty());
            EXPECT_NE(line.front(), QChar(0x0301));
            EXPECT_NE(line.front(), QChar(0x200D));
            EXPECT_NE(line.back(), QChar(0x200D));
        }
    }
}

// 65,536 equal letters without one break opportunity send the whole text through the breaking
// inside words. As the letters are equally wide, the first two lines must hold the same number of
// them.
TEST(Wrap, AWordOfSixtyFourThousandCharactersBreaksIntoLinesThatFit) {
    const auto font = styles::body().font();
    const QString word(64 * 1024, QLatin1Char('W'));
    const std::vector<QString> lines = wrap(word, *font, 0, 280);
    ASSERT_GT(lines.size(), 1000u);
    QString joined;
    for (const QString& line : lines) {
        EXPECT_LE(font->width(line), 280);
        joined += line;
    }
    EXPECT_EQ(joined, word);
    EXPECT_EQ(lines.front().size(), lines[1].size());
}

// A text of 100,000 letters lies above both bounds, MOST_LAID_OUT for a label and MOST_SELECTABLE
// for a selectable text. Having no spaces, it loses nothing at the line ends, so the joined lines
// can be compared with the cut text directly.
TEST_F(ParagraphTest, ALabelAndASelectableTextLayOutABoundedStart) {
    const std::string huge(100'000, 'W');
    Paragraph* plain = label(huge, true);
    plain->fit(280);
    QString shown;
    for (const QString& line : plain->lines()) {
        shown += line;
    }
    EXPECT_EQ(shown, QString(MOST_LAID_OUT, QLatin1Char('W')) + QChar(0x2026));
    Paragraph* one = label(huge, false);
    one->fit(280);
    EXPECT_EQ(one->lines().size(), 1u);
    // The natural width too is that of the cut text, not of the whole string; the extra 1 leaves
    // room for rounding.
    EXPECT_LT(one->natural_width(), plain->style().font()->width(shown) + 1);
    Paragraph* selectable = turn(huge);
    QString held = selectable->selectable_text()->toPlainText();
    // The zero-width break points put into long runs come out first, because the bound applies to
    // the text without them.
    held.remove(QChar(0x200B));
    EXPECT_EQ(held, QString(MOST_SELECTABLE, QLatin1Char('W')) + QChar(0x2026));
    EXPECT_EQ(selectable->text(), huge) << "the paragraph keeps the whole text";
    // Not inside a character: the cut falls before an emoji's halves.
    std::string emoji;
    for (int i = 0; i < MOST_LAID_OUT; ++i) {
        emoji += "\xF0\x9F\x99\x82";
    }
    // The leading "a" shifts the emoji, two units each, to odd positions, so a cut at an even
    // bound would land between two halves. It has to step back one unit: 1 + 2 × 4095 + 1 for the
    // "…" makes 8192.
    Paragraph* faces = label("a" + emoji, true);
    faces->fit(280);
    QString all;
    for (const QString& line : faces->lines()) {
        all += line;
    }
    EXPECT_EQ(all.size(), MOST_LAID_OUT);  // "a", 4095 emoji, "…"
    EXPECT_EQ(all.back(), QChar(0x2026));
}

// A reply too long to show whole shows its start, "…" and its end, where a
// reply cut short says so: the end starts at a line or a word, never inside
// a character, and all of it stays within the bound.
TEST(StartAndEnd, AReplyTooLongToShowWholeShowsItsStartAndItsEnd) {
    const std::string note = " (…too long to keep whole: the rest of the answer was left out.)";
    std::string words;
    while (words.size() < 70'000) {
        words += "the sea is blue ";
    }
    std::string code;
    while (code.size() < 70'000) {
        code += "f(\"a\");\n";
    }
    std::string faces;
    for (int i = 0; i < 20'000; ++i) {
        faces += "\xF0\x9F\x99\x82";
    }
    const std::string gap = "\n\n…\n\n";
    // An empty before_end marks text without any whitespace to cut at; for it only whole
    // characters are asked of the end.
    const struct {
        const char* what;
        std::string text;
        qsizetype most;
        std::string_view before_end;  // what may stand just before the end
    } cases[] = {
        {"words", words + note, MOST_SELECTABLE, " "},
        {"code", code + note, MOST_SELECTABLE, "\n"},
        {"code in a label", code + note, MOST_LAID_OUT, "\n"},
        {"emoji", faces, MOST_SELECTABLE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = start_and_end(c.text, c.most);
        // The bound is in UTF-16 units, so the result is converted before it is measured, while
        // the positions found below are bytes of the UTF-8 string.
        EXPECT_LE(QString::fromStdString(shown).size(), c.most);
        // The texts hold no blank line of their own, and the "…" in the note has no line breaks
        // around it, so the first match is the gap that was put in.
        const std::size_t at = shown.find(gap);
        ASSERT_NE(at, std::string::npos);
        EXPECT_TRUE(c.text.starts_with(shown.substr(0, at)));
        EXPECT_GT(at, static_cast<std::size_t>(c.most) / 2);
        if (!c.before_end.empty()) {
            // The byte of the full text right after the shown start must be whitespace, which
            // means the start stopped where a word was complete.
            EXPECT_TRUE(std::isspace(static_cast<unsigned char>(c.text[at]))) << "a word's end";
        }
        const std::string end = shown.substr(at + gap.size());
        ASSERT_FALSE(end.empty());
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(end.front())));
        EXPECT_TRUE(c.text.ends_with(end));
        EXPECT_LE(QString::fromStdString(end).size(), MOST_END);
        if (!c.before_end.empty()) {
            // The byte just before the end in the full text tells where the end was begun: after a
            // line break when the text has lines, otherwise after a space.
            EXPECT_EQ(c.text.substr(c.text.size() - end.size() - 1, 1), c.before_end);
        } else {
            // Each of these emoji takes four bytes, so a remainder would mean the end begins in
            // the middle of one.
            EXPECT_EQ(end.size() % 4, 0u) << "whole characters";
        }
    }
    EXPECT_EQ(start_and_end(SENTENCE, MOST_LAID_OUT), SENTENCE);
    const std::string just(MOST_LAID_OUT, 'x');
    // The bound is inclusive: a text exactly that long comes back unchanged, without a gap.
    EXPECT_EQ(start_and_end(just, MOST_LAID_OUT), just);
}

TEST_F(ParagraphTest, LongRunsGetBreakPointsThatACopyLeavesOut) {
    const QString text = QStringLiteral("see ") + QString(10 * LONG_RUN, QLatin1Char('x')) +
                         QStringLiteral(" and ") + QString(300, QLatin1Char('y'));
    Paragraph* p = turn(text.toStdString());
    SelectableText* view = p->selectable_text();
    // Ten in total means that the run of 300 "y" and the short words get none.
    EXPECT_EQ(view->toPlainText().count(QChar(0x200B)), 10);  // one every LONG_RUN units
    EXPECT_GT(p->size().height(), 21 * 200) << "the run wraps over many lines";
    view->selectAll();
    // The qualified name calls the base class's copy, whatever SelectableText declares under that
    // name, so the clipboard must be free of break points on that path too.
    view->QTextBrowser::copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // A part of the selection, across a break point.
    QTextCursor part(view->document());
    // The selection spans 300 units of the document, from 100 before LONG_RUN to 200 after it. One
    // of them is the break point, which leaves 299 letters on the clipboard.
    part.setPosition(LONG_RUN - 100);
    part.setPosition(LONG_RUN + 200, QTextCursor::KeepAnchor);
    view->setTextCursor(part);
    view->QTextBrowser::copy();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QString(299, QLatin1Char('x')));
    // No long run, no break point.
    Paragraph* plain = turn("short words only");
    EXPECT_FALSE(plain->selectable_text()->toPlainText().contains(QChar(0x200B)));
    EXPECT_FALSE(has_long_run(QStringLiteral("short words only")));
    EXPECT_TRUE(has_long_run(text));
}

// After each step the grown paragraph is compared with one given the same text at once. The run of
// "o" arrives in two steps, so its break points must fall at the same places although the run was
// unfinished when the first of them were set.
TEST_F(ParagraphTest, AGrowingTextKeepsItsHeadAndEndsAsIfMadeAnew) {
    Paragraph* grown = turn("");
    const QString steps[] = {
        QStringLiteral("Once upon a time"),
        QStringLiteral(" there was a creature"),
        QStringLiteral(" who said ") + QString(LONG_RUN + 300, QLatin1Char('o')),
        QString(LONG_RUN, QLatin1Char('o')) + QStringLiteral("h!\n\nThe end"),
        QStringLiteral(".\n") + QString(2 * LONG_RUN + 10, QLatin1Char('z')),
    };
    QString text;
    for (const QString& step : steps) {
        text += step;
        grown->set_text(text.toStdString());
        Paragraph* fresh = turn(text.toStdString());
        SCOPED_TRACE(text.size());
        EXPECT_EQ(grown->selectable_text()->toPlainText(), fresh->selectable_text()->toPlainText());
        EXPECT_EQ(grown->size(), fresh->size());
        delete fresh;
    }
    // A text that changed before its end is given again from there.
    text = QStringLiteral("Once upon a time, the end.");
    // Shorter than the text before it and equal to it only up to "Once upon a time": whatever was
    // shown after that point has to go.
    grown->set_text(text.toStdString());
    EXPECT_EQ(grown->selectable_text()->toPlainText(), text);
}

TEST_F(ParagraphTest, OneLineCutsWithAnEllipsisWhileWrappingGrowsTaller) {
    Paragraph* one = label(SENTENCE, false);
    Paragraph* many = label(SENTENCE, true);
    const double one_height = one->fit(160);
    const double many_height = many->fit(160);
    ASSERT_EQ(one->lines().size(), 1u);
    EXPECT_EQ(one->lines().front().back(), QChar(0x2026));
    EXPECT_GT(many->lines().size(), 2u);
    EXPECT_GT(many_height, 2 * one_height);
    // Never wider than the width; a short text makes it narrower.
    EXPECT_LE(one->size().width(), 160);
    EXPECT_LE(many->size().width(), 160);
    Paragraph* small = label("Full", true);
    small->fit(160);
    EXPECT_LT(small->size().width(), 60);
    // A text that fits takes its natural width instead of the 160 offered.
    EXPECT_DOUBLE_EQ(small->size().width(), small->natural_width());
    // The natural line height, not the style's.
    const auto& metrics = styles::body().font()->metrics();
    // Subtracting the descent adds to the height when it is held as a negative number: an ascent
    // of 14, a descent of -4 and a gap of 0.5 give 18.5, rounded up to 19.
    EXPECT_DOUBLE_EQ(one_height, std::ceil(metrics.ascent - metrics.descent + metrics.line_gap));
}

TEST_F(ParagraphTest, TheSameTextIsFreeAndCapitalsShowUppercased) {
    Paragraph* p = label("Charging", true);
    const int restyles = p->restyles();
    // Setting an equal text must not restyle; the counter moves only for the different text that
    // follows.
    p->set_text("Charging");
    EXPECT_EQ(p->restyles(), restyles);
    p->set_text("Full");
    EXPECT_EQ(p->restyles(), restyles + 1);
    typography::TextStyle caps = styles::caption();
    caps.capitals = true;
    auto* loud = Paragraph::make(window(), "straße", caps, Token::InkSoft, true);
    loud->fit(200);
    // Uppercasing can lengthen a text, here from six letters to seven, so positions in the shown
    // text need not match those in text(), which keeps the string as it was given.
    EXPECT_EQ(loud->lines(), std::vector<QString>{QStringLiteral("STRASSE")});
    EXPECT_EQ(loud->text(), "straße");
}

TEST_F(ParagraphTest, OnlyWebLinksAreKeptAndLandOnTheirCharacters) {
    // "🙂 see docs, mail me" : the emoji is four bytes and two UTF-16 units.
    const std::string text = "\xF0\x9F\x99\x82 see docs, mail me";
    Paragraph* p = turn(text);
    // Ranges are byte offsets with the end left out. "docs" covers bytes 9 to 12, which are units
    // 7 to 10, as the emoji takes two more bytes than units. The range 0 to 2 ends inside the
    // emoji. The scheme is matched in any case and comes back in lower case.
    p->set_links({{9, 13, "HTTPS://example.org/docs"},
                  {15, 19, "mailto:me@example.org"},
                  {0, 2, "https://example.org/cut"}});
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
    QMenu menu;
    const auto add = [&](const char* name) {
        QAction* a = menu.addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // Separators stand first, last and doubled on purpose: once entries are removed, none may be
    // left at an edge or next to another.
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
    // This action has no object name and still has to remain, as the count of three shows, so an
    // entry isn't dropped merely for being unknown.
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
    // Finding the natural width of a wrapped document means laying it out at another width; the
    // 300 set by fit() must be in force again afterwards.
    EXPECT_DOUBLE_EQ(view->document()->textWidth(), 300);
    EXPECT_EQ(view->focusPolicy(), Qt::ClickFocus) << "Tab passes over it";
    // The menu comes as a pointer the caller has to delete, hence the unique_ptr.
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
    // The event goes straight to the view, so the result doesn't depend on the window system
    // delivering keys.
    const auto key = [&](int k, const QString& text, Qt::KeyboardModifiers mods = {}) {
        QKeyEvent e(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(view, &e);
    };
    key(Qt::Key_H, QStringLiteral("h"));
    key(Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    key(Qt::Key_Left, QString());
    key(Qt::Key_Escape, QStringLiteral("\x1b"));
    // Having text is not enough to be handed on: Ctrl+C and Escape both carry a control character,
    // and the Left key carries none. Only the plain letter arrives.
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
    // Without this check the comparisons below could pass on the light colours if the switch had
    // no effect.
    ASSERT_TRUE(dark.dark());
    EXPECT_EQ(plain->content().sublayers().front()->model().foreground_color,
              dark.color(Token::Ink));
    EXPECT_EQ(selectable->selectable_text()->palette().color(QPalette::Highlight),
              dark.color(Token::Selection));
}

TEST_F(ParagraphTest, ASelectionIsPaintedInTheThemesSelectionColour) {
    Paragraph* p = turn("Charging slowly");
    SelectableText* view = p->selectable_text();
    // The focus comes before the selection, since a view that loses the focus drops what it had
    // selected.
    view->setFocus();
    view->selectAll();
    const QImage shown = view->grab().toImage();
    const QColor want = palette::current().color(Token::Selection);
    // The middle of the first line lies inside the selection, between letters or not.
    int near = 0;
    // Row and columns are taken from the image's own size, which is in device pixels and can
    // differ from the widget's size on a scaled display.
    const int y = shown.height() / 4;
    for (int x = 0; x < shown.width(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        // The three channel differences are summed before the comparison, so a pixel counts when
        // it is off by less than 24 in total. Pixels covered by letters fail that, which is why
        // only a quarter of the row is asked for.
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
    // Qt keeps and owns the interface it returns, so it is not deleted here.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Charging"));
    EXPECT_FALSE(a->state().invisible);
    p->silent = true;
    // The same interface is asked again without a new query, so its state has to follow the field
    // at the time of the call.
    EXPECT_TRUE(a->state().invisible);
    EXPECT_TRUE(p->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace quenlo::ui::design::views::paragraph
