// The keys in a key chip: the text cut around each arrow, the arrows painted
// pointing their way, and no key the pocket or its editor lists, in either
// language and in any habitat's monospaced face, drawn as a missing glyph.

#include "ui/design/views/keys_text.hpp"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include "base/i18n/core.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/shell/words.hpp"

namespace quenlo::ui::design::views::key_help {
namespace {

// Each string goes through pieces() whole and the result is compared in order, so a lost space, a
// merged arrow or an extra piece fails the case.
TEST(KeysText, TheTextIsCutAroundEachArrow) {
    struct Case {
        const char* keys;
        std::vector<Piece> pieces;
    };
    // An empty string gives no pieces at all, and two arrows side by side have no empty piece
    // between them: "Shift ←→" gives three pieces, and the text one keeps its trailing space.
    const Case cases[] = {
        {"", {}},
        {"Ctrl+N", {{"Ctrl+N", {}}}},
        {"← → ↑ ↓",
         {{"←", Arrow::left},
          {" ", {}},
          {"→", Arrow::right},
          {" ", {}},
          {"↑", Arrow::up},
          {" ", {}},
          {"↓", Arrow::down}}},
        {"Shift ←→", {{"Shift ", {}}, {"←", Arrow::left}, {"→", Arrow::right}}},
        {"↓ Échap", {{"↓", Arrow::down}, {" Échap", {}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pieces(c.keys), c.pieces) << c.keys;
    }
}

TEST(KeysText, EachArrowPointsItsWayAcrossItsBox) {
    // The box spans x 10 to 20 and y 20 to 32, with its centre at (15, 26). Up therefore runs from
    // y 20 to y 32, and the unequal sides tell a shaft along the width from one along the height.
    const QRectF box(10, 20, 10, 12);  // y up
    struct Case {
        Arrow arrow;
        QPointF tail;
        QPointF tip;
    };
    const Case cases[] = {
        {Arrow::left, {20, 26}, {10, 26}},
        {Arrow::right, {10, 26}, {20, 26}},
        {Arrow::up, {15, 20}, {15, 32}},
        {Arrow::down, {15, 32}, {15, 20}},
    };
    for (const Case& c : cases) {
        const QPainterPath path = arrow_path(c.arrow, box);
        // The elements are read by index below, up to 4, so a path of another length has to stop
        // the test here.
        ASSERT_EQ(path.elementCount(), 5) << "a shaft and a head of two strokes";
        EXPECT_EQ(QPointF(path.elementAt(0)), c.tail);
        EXPECT_EQ(QPointF(path.elementAt(1)), c.tip);
        EXPECT_EQ(QPointF(path.elementAt(3)), c.tip) << "the head meets at the tip";
        // The head's two ends stand on either side of the shaft, level.
        const QPointF a = path.elementAt(2);
        const QPointF b = path.elementAt(4);
        // For the left arrow, tail minus tip is (10, 0), so the middle of the head's ends lies 4
        // behind the tip, at (14, 26). For the up arrow it lies 4.8 below the tip.
        EXPECT_EQ((a + b) / 2 - c.tip, (c.tail - c.tip) * 0.4);
        // The shaft touches the box's edges exactly, so the box is widened by a hair to keep
        // rounding from failing the check.
        EXPECT_TRUE(box.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(path.boundingRect()));
    }
}

// Both lists are read from the translated words themselves, so a key line added to either one is
// checked with no change here. The strings come back uncut, and the caller passes them through
// pieces().
std::vector<std::string> every_keys_text() {
    std::vector<std::string> keys;
    for (const i18n::Lang lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        const i18n::Tr tr(lang, {i18n::core::STRINGS});
        for (const KeyLine& line : pocket::words_of(tr).key_lines) {
            keys.push_back(line.keys);
        }
        for (const KeyLine& line : pocket::edit::edit_words_of(tr).key_lines) {
            keys.push_back(line.keys);
        }
    }
    return keys;
}

TEST(KeysText, NoKeyShowsAMissingGlyphInAnyHabitat) {
    for (const char* kind : {"jelly", "verazuv", "vuvev", "zerov", "zuvur"}) {
        // figures() is given only a role, so the habitat has to be made current before the style
        // is asked for.
        design::habitat::set_current(design::habitat::of(kind));
        const typography::TextStyle style =
            design::views::styles::figures(design::habitat::role::BADGE);
        const auto font = style.font();
        // A fallback font would make the glyph check below speak for another face than the
        // habitat's own.
        ASSERT_FALSE(font->is_fallback()) << kind;
        for (const std::string& keys : every_keys_text()) {
            for (const Piece& piece : pieces(keys)) {
                // Arrows are painted as paths, so the font needs no glyph for them.
                if (piece.arrow) {
                    continue;
                }
                for (const auto& glyph : font->shape(QString::fromStdString(piece.text)).glyphs) {
                    // Glyph 0 is the one a font keeps for characters it lacks.
                    EXPECT_NE(glyph.id, 0u) << kind << ": \"" << keys << "\"";
                }
            }
        }
    }
    // The current habitat outlives this test, so jelly is made current again for whatever runs
    // next in the process.
    design::habitat::set_current(design::habitat::of("jelly"));
}

TEST(KeysText, TheArrowsAreInkedOnTheLineBesideTheText) {
    QWidget parent;
    KeysText* keys = KeysText::make(&parent, "Shift ← →",
                                    design::views::styles::figures(design::habitat::role::BADGE),
                                    design::palette::Token::Ink);
    const double height = keys->fit(200);
    EXPECT_EQ(height, 15);
    ASSERT_EQ(keys->arrows().size(), 2u);
    // "Shift ← →" holds two texts, "Shift " and the space between the arrows, which is why there
    // are two runs beside the two arrows.
    ASSERT_EQ(keys->runs().size(), 2u);
    EXPECT_EQ(keys->runs()[0]->text(), "Shift ");
    const QRectF shift = keys->runs()[0]->frame();
    const QRectF left = std::get<QPainterPath>(keys->arrows()[0]->value("path")).boundingRect();
    const QRectF right = std::get<QPainterPath>(keys->arrows()[1]->value("path")).boundingRect();
    // One point of slack lets the arrow's path begin just inside the frame of the text before it.
    EXPECT_GE(left.left(), shift.right() - 1) << "after the text";
    EXPECT_GT(right.left(), left.right()) << "one after the other";
    EXPECT_GT(left.top(), 0);
    EXPECT_LT(left.bottom(), height) << "inside the line";
    EXPECT_EQ(keys->natural_width(), keys->size().width());
    EXPECT_LE(right.right(), keys->natural_width());
    const layer::Value ink = keys->arrows()[0]->value("strokeColor");
    // The pointer looks into ink, so the value is held in a named variable that lives as long as
    // the pointer; it is null if the layer holds something other than a colour.
    const auto* stroke = std::get_if<QColor>(&ink);
    ASSERT_NE(stroke, nullptr);
    EXPECT_NE(stroke->alpha(), 0) << "inked";
}

}  // namespace
}  // namespace quenlo::ui::design::views::key_help
