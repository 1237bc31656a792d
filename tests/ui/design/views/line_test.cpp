/*
 * Checks the single line of text used in control skins: how it is measured, cut to a width with an
 * ellipsis, and placed. A case sets the text first, since the size and the cut both derive from
 * it, then calls limit() or place() and looks at the shown string and the layer's model. Expected
 * widths are measured through the same text style instead of being written as constants, so the
 * fonts must be registered before any case runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ui/design/views/skin.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::skin {
namespace {

class LineTest : public testing::Test {
  protected:
    // An empty result means success. SetUp runs before every test, so registering again in the
    // same process must succeed as well.
    void SetUp() override { ASSERT_FALSE(typography::register_fonts().has_value()); }

    static typography::TextStyle style() {
        typography::TextStyle s;
        s.size = 14;
        s.line_height = 18;
        s.weight = 500;
        return s;
    }
    // The width a text needs in the line's style, rounded up.
    static double width_of(const QString& text) {
        const auto s =
            typography::TextStyle::string(false, text.toStdString(), style().dictionary(Qt::black));
        return std::ceil(s.size().width());
    }
    static const QString ELLIPSIS;
};
// The ellipsis is a single UTF-16 unit, so chopped(1) further down removes exactly it.
const QString LineTest::ELLIPSIS = QString(QChar(0x2026));

TEST_F(LineTest, MeasuresAndSizesItsLayer) {
    Line line(style());
    line.set_rgb("Quenlo", Rgb{10, 20, 30});
    EXPECT_EQ(line.size(), line.natural());
    EXPECT_EQ(line.size().width(), width_of(QStringLiteral("Quenlo")));
    // The layer is taller than the line's size by above() and below(); layout goes by size(), not
    // by the layer's bounds.
    EXPECT_EQ(line.layer()->model().bounds.height(),
              line.size().height() + line.above() + line.below());
    EXPECT_EQ(line.layer()->model().foreground_color, QColor(10, 20, 30));
    EXPECT_EQ(line.shown(), QStringLiteral("Quenlo"));
}

TEST_F(LineTest, LimitsKeepTheLongestStartThatFitsWithAnEllipsis) {
    const QString word = QStringLiteral("Extraordinary");  // 13 characters
    ASSERT_EQ(word.size(), 13);
    struct Case {
        const char* name;
        QString text;
        double width;
        QString want;
    };
    // The widths derive from the wanted strings, so the table holds for whatever the font
    // measures. When not even one character fits beside the ellipsis, nothing is shown, not a lone
    // ellipsis.
    const Case cases[] = {
        {"fits", word, width_of(word), word},
        {"eight and the ellipsis", word, width_of(word.left(8) + ELLIPSIS),
         word.left(8) + ELLIPSIS},
        {"a fraction of a point more still holds eight", word,
         width_of(word.left(8) + ELLIPSIS) + 0.9, word.left(8) + ELLIPSIS},
        {"too narrow for one character", word, width_of(QStringLiteral("E") + ELLIPSIS) - 1,
         QString()},
        {"no space before the ellipsis", QStringLiteral("Hello world"),
         width_of(QStringLiteral("Hello") + ELLIPSIS), QStringLiteral("Hello") + ELLIPSIS},
        {"a negative width", word, -5, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line(style());
        line.set_rgb(c.text.toStdString(), Rgb{});
        line.limit(c.width);
        EXPECT_EQ(line.shown(), c.want);
        // Fractions of the limit are not used: 60.9 allows 60 points, and -5 allows 0.
        EXPECT_LE(line.size().width(), std::max(std::floor(c.width), 0.0));
        EXPECT_EQ(line.layer()->model().bounds.width(), line.size().width());
    }
}

TEST_F(LineTest, LimitingNeverSplitsACharacter) {
    // Characters outside the basic plane take two UTF-16 units each.
    const QString text =
        QStringLiteral("ab") + QString::fromUcs4(U"\U0001D49C\U0001D49E") + QStringLiteral(" cd");
    Line line(style());
    line.set_rgb(text.toStdString(), Rgb{});
    // The bound is read again on each pass, so the loop relies on natural() staying the uncut
    // width after limit(); otherwise it would end almost at once.
    for (double w = 0; w <= line.natural().width(); w += 1) {
        line.limit(w);
        const QString shown = line.shown();
        SCOPED_TRACE(shown.toStdString());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].isHighSurrogate()) {
                ASSERT_TRUE(i + 1 < shown.size() && shown[i + 1].isLowSurrogate());
                // The low half was checked together with its high half, so it is stepped over.
                ++i;
            } else {
                EXPECT_FALSE(shown[i].isLowSurrogate());
            }
        }
        // The uncut text has no ellipsis and an empty one has nothing to check, so only cut texts
        // go on.
        if (!shown.isEmpty() && shown != text) {
            EXPECT_TRUE(shown.endsWith(ELLIPSIS));
            EXPECT_TRUE(text.startsWith(shown.chopped(1)));
            // A cut just after the space must drop the space too, leaving the ellipsis right
            // behind the last character.
            EXPECT_FALSE(shown.chopped(1).endsWith(QLatin1Char(' ')));
        }
    }
}

TEST_F(LineTest, LimitDoesNothingBeforeTheText) {
    Line line(style());
    line.limit(10);
    EXPECT_TRUE(line.shown().isEmpty());
    // A default QSizeF is the invalid size of -1 by -1, not zero, so a line without text reports
    // no size at all.
    EXPECT_EQ(line.size(), QSizeF());
}

TEST_F(LineTest, PlacingCentresTheCapitalsOnY) {
    Line line(style());
    line.set_rgb("Mid", Rgb{});
    // The x is brought to a whole point, 10.4 becoming 10, while y names the middle of the
    // capitals rather than an edge of the layer.
    line.place(10.4, 50);
    const auto& m = style().font()->metrics();
    const QRectF frame = line.layer()->model().frame();
    EXPECT_EQ(frame.x(), 10);
    // The layer draws its baseline the reach and the ascent below its top.
    const double baseline = frame.bottom() - line.above() - line.layer()->baseline_from_top();
    EXPECT_NEAR(baseline + m.cap_height / 2, 50, 1e-6);
    EXPECT_NEAR(line.layer()->baseline_from_top(), line.above() + m.ascent, 1e-6);
}

TEST_F(LineTest, CapitalsAreMeasuredAsShown) {
    typography::TextStyle s = style();
    s.capitals = true;
    Line line(s);
    line.set_rgb("strasse", Rgb{});
    const auto caps = typography::TextStyle::string(true, "strasse", s.dictionary(Qt::black));
    // The width must be that of the capital letters: measuring the text as given would yield too
    // little room for what is drawn.
    EXPECT_EQ(line.natural().width(), std::ceil(caps.size().width()));
}

}  // namespace
}  // namespace quenlo::ui::design::views::skin
