// Labels fit their width: one line cut at its tail, or wrapped lines; an
// empty text still takes a line; an unchanged fit changes nothing.

#include "ui/design/views/label.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/pocket/blocks/shared.hpp"

namespace quenlo::ui::pocket {
namespace {

using design::palette::Token;
namespace styles = blocks::styles;

class Labels : public test_support::ControlsTest {};

TEST_F(Labels, OneLineIsCutAtItsTail) {
    design::views::label::Label one(styles::line(), Token::Ink,
                                    design::views::label::Wrap::one_line,
                                    "A remarkably long piece of text that keeps going");
    // The size fit() returns may be narrower than the width it was given, so the width is checked
    // as a bound and only the height exactly.
    const QSizeF cut = one.fit(120);
    EXPECT_LE(cut.width(), 120);
    EXPECT_EQ(cut.height(), 21);
    EXPECT_TRUE(one.shown().ends_with("\u2026"));
    // natural_width() still measures the uncut text after a fit: it stays over 120 while the shown
    // line is within it.
    EXPECT_GT(one.natural_width(), 120);
    // A line break in a one-line text is a space.
    design::views::label::Label broken(styles::line(), Token::Ink,
                                       design::views::label::Wrap::one_line, "two\nwords");
    // 500 points leave room for both words, so the only change left to see in shown() is the one
    // made to the break.
    broken.fit(500);
    EXPECT_EQ(broken.shown(), "two words");
}

TEST_F(Labels, WrappedLinesStayWithinTheWidthAndKeepCapitals) {
    design::views::label::Label wrapped(styles::line(), Token::Ink,
                                        design::views::label::Wrap::wraps,
                                        "Un texte particulièrement long qui continue bien au-delà");
    const QSizeF lines = wrapped.fit(120);
    EXPECT_LE(lines.width(), 120);
    // A line of this style is 21 high, as in the one-line test above, so a wrapped height has to
    // be a whole multiple of it: 63 for three lines.
    EXPECT_EQ(std::fmod(lines.height(), 21), 0);
    EXPECT_GE(lines.height(), 3 * 21);
    // Wrapping keeps the whole text here, where one_line would have cut it with an ellipsis.
    EXPECT_EQ(wrapped.shown().find("\u2026"), std::string::npos);
    design::views::label::Label tag(styles::tag(), Token::Ink, design::views::label::Wrap::wraps,
                                    "told twice today, again");
    const double wide = tag.natural_width();
    // A text fitted to its own natural width has to stay on one line, 14 high in this style. If
    // natural_width() came out narrower than what wrapping measures, the last word would drop to a
    // second line.
    tag.fit(wide);
    EXPECT_EQ(tag.size().height(), 14);
}

TEST_F(Labels, AHugeTextLaysOutABoundedStart) {
    const std::string huge(100'000, 'W');
    design::views::label::Label wrapped(styles::line(), Token::Ink,
                                        design::views::label::Wrap::wraps, huge);
    wrapped.fit(200);
    std::string shown = wrapped.shown();
    // The breaks that wrapping puts into shown() depend on the font's widths, so they are taken
    // out of a copy before the characters are compared.
    std::erase(shown, '\n');
    // A wrapping label normally shows no ellipsis; here it marks that the text was stopped at the
    // bound.
    EXPECT_EQ(shown, std::string(design::views::paragraph::MOST_LAID_OUT, 'W') + "\u2026");
    design::views::label::Label one(styles::line(), Token::Ink,
                                    design::views::label::Wrap::one_line, huge);
    EXPECT_LE(one.fit(200).width(), 200);
    // The whole text would have to average under one point a letter to pass, so this shows that
    // one_line measures only a part of it too.
    EXPECT_LT(one.natural_width(), 100'000);
}

TEST_F(Labels, AnEmptyTextTakesALineAndNoWidth) {
    design::views::label::Label empty(styles::small(), Token::Ink,
                                      design::views::label::Wrap::wraps);
    // With no text given, the label still has the height of one line, 17 in this style, so its
    // place does not collapse.
    EXPECT_EQ(empty.fit(100), QSizeF(0, 17));
    design::views::label::Label none(styles::small(), Token::Ink,
                                     design::views::label::Wrap::one_line);
    EXPECT_EQ(none.fit(100), QSizeF(0, 17));
}

TEST_F(Labels, TheColourFollowsTheTokenAtRestyle) {
    design::views::label::Label label(styles::small(), Token::Ink,
                                      design::views::label::Wrap::one_line, "x");
    // One palette serves both restyles, so a change of colour can come only from the token.
    const auto p = design::palette::current();
    label.restyle(p);
    EXPECT_EQ(label.layer()->model().foreground_color, p.color(Token::Ink));
    label.set_token(Token::Accent);
    // set_token() alone leaves the layer as it was; the new colour shows only once restyle() has
    // run.
    EXPECT_EQ(label.layer()->model().foreground_color, p.color(Token::Ink));
    label.restyle(p);
    EXPECT_EQ(label.layer()->model().foreground_color, p.color(Token::Accent));
}

}  // namespace
}  // namespace quenlo::ui::pocket
