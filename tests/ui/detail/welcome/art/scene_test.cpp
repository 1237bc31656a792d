// The welcome illustration's canvas fit, card grid and staging of scenes.

#include "ui/detail/welcome/art/scene.hpp"

#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>
#include <limits>

#include "ui/design/motion.hpp"
#include "ui/detail/welcome/art/art.hpp"

namespace quenlo::ui::welcome::art {
namespace {

// The expected values follow from a 160 x 150 canvas: the scale is the smaller of width / 160 and
// height / 150, and the origin is half of what is left over. For 320 x 150 that gives min(2, 1) =
// 1 and (320 - 160) / 2 = 80. An empty size stops at scale 0.01, so the origin turns slightly
// negative.
TEST(WelcomeArtFit, TheCanvasIsScaledUniformlyAndCentred) {
    struct Case {
        QSizeF size;
        double scale;
        QPointF origin;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{320, 150}, 1, {80, 0}},      {{160, 300}, 1, {0, 75}},  {{320, 300}, 2, {0, 0}},
        {{0, 0}, 0.01, {-0.8, -0.75}}, {{nan, 300}, 2, {nan, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        const Fit f = fit(c.size);
        EXPECT_DOUBLE_EQ(f.scale, c.scale);
        // NaN compares unequal to everything, itself included, so EXPECT_NEAR would fail on it.
        // The NaN width case therefore checks only the scale, taken from the height as 300 / 150 =
        // 2, and the y origin.
        if (!std::isnan(c.origin.x())) {
            EXPECT_NEAR(f.origin.x(), c.origin.x(), 1e-12);
        }
        EXPECT_NEAR(f.origin.y(), c.origin.y(), 1e-12);
    }
}

// Six cards in three columns and three cards in two both fill two rows, and both expect 138 / 141.
TEST(WelcomeArtCards, TheGridShrinksToFit) {
    struct Case {
        std::uint64_t cards;
        std::size_t columns;
        double u;
    };
    const Case cases[] = {
        {0, 2, 1},
        {6, 3, 138.0 / 141},
        {20, 5, 1 / (1 + 0.07 * 14)},
        {3, 2, 138.0 / 141},
        // Beyond 20 cards nothing more is laid out.
        {40, 5, 1 / (1 + 0.07 * 14)},
        // Columns below 3 count as 2, above 5 as 5.
        {3, 0, 138.0 / 141},
        {20, 9, 1 / (1 + 0.07 * 14)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        EXPECT_NEAR(card_scale(c.cards, c.columns), c.u, 1e-12);
    }
    // Twenty cards in two columns make ten rows, and the scale comes out at 0.38, below the 0.505
    // of the same cards in five columns.
    EXPECT_NEAR(card_scale(20, 2), 0.38, 1e-12);
}

// Places are in canvas units with y growing upwards: the first row has the larger y. Neighbours
// stand 53u apart across and 35u apart between rows, and each row is centred on x = 80, the middle
// of the canvas.
TEST(WelcomeArtCards, TheGridIsCentredAboveTheCreature) {
    const double u = card_scale(6, 3);
    // Two rows of three: the first on top.
    const QPointF first = card_place(0, 6, 3, u);
    const QPointF third = card_place(2, 6, 3, u);
    const QPointF fourth = card_place(3, 6, 3, u);
    EXPECT_NEAR((first.x() + third.x()) / 2, 80, 1e-9);
    EXPECT_NEAR(third.x() - first.x(), 2 * 53 * u, 1e-9);
    EXPECT_NEAR(first.y() - fourth.y(), 35 * u, 1e-9);
    EXPECT_NEAR(first.y(), 8 + 76 * u + 70 * u - 20 * u, 1e-9);
}

TEST(WelcomeArtScene, ScenesCompareTheirOwnDataOnly) {
    EXPECT_EQ(Scene::pocket(3), Scene::pocket(3));
    EXPECT_NE(Scene::pocket(3), Scene::pocket(4));
    EXPECT_NE(Scene::badge(8, 0), Scene::badge(8, 1));
    // A field that the scene's kind does not use must not make it unequal, so a card count set on
    // a tips scene is ignored by the comparison.
    Scene tips = Scene::tips();
    tips.cards = 9;
    EXPECT_EQ(tips, Scene::tips());
    EXPECT_NE(Scene::egg(), Scene::figure());
    EXPECT_EQ(stand(Scene::badge(8, 0), 2).place, QPointF(130, 8));
    // The pocket's creature shrinks with its grid: 0.6 times card_scale(3, 2), about 0.587.
    EXPECT_DOUBLE_EQ(stand(Scene::pocket(3), 2).scale, 0.6 * 138 / 141);
}

// Runs each test with reduced motion forced on, so that end states can be read straight after
// place(). The 320 x 300 frame fits the canvas at scale 2 with its origin at (0, 0).
class WelcomeArt : public ::testing::Test {
  protected:
    void SetUp() override {
        // The forced value outlives the test, so it is kept as an optional and put back in
        // TearDown; otherwise later tests in the same process would inherit it.
        was_ = design::motion::forced();
        design::motion::forced() = true;
        art_.set_frame({0, 0, 320, 300});
    }
    void TearDown() override { design::motion::forced() = was_; }

    std::optional<bool> was_;
    // Declared before art_, which takes its address: members are built in this order and destroyed
    // in reverse.
    QWidget page_;
    Art art_{&page_};
};

TEST_F(WelcomeArt, TheEggShowsUntilItHatches) {
    EXPECT_DOUBLE_EQ(art_.scale(), 2);
    art_.scene = Scene::egg();
    art_.place(art_.scene, true);
    EXPECT_EQ(art_.hatching().egg.group->model().opacity, 1);
    EXPECT_EQ(art_.hatching().jelly.root()->model().opacity, 0);
    // Reduced motion: the hatching ends at once.
    art_.hatch();
    EXPECT_TRUE(art_.hatched());
    art_.place(art_.scene, true);
    EXPECT_EQ(art_.hatching().egg.group->model().opacity, 0);
    EXPECT_EQ(art_.hatching().jelly.root()->model().opacity, 1);
}

TEST_F(WelcomeArt, ThePocketSceneShowsItsCardsAtOnceUnderReducedMotion) {
    art_.scene = Scene::pocket(40);
    art_.place(art_.scene, true);
    for (const CardSlot& card : art_.cards()) {
        EXPECT_EQ(card.container->model().opacity, 1);
        EXPECT_TRUE(card.container->animation_keys().empty());
    }
    art_.scene = Scene::pocket(3);
    art_.place(art_.scene, true);
    // The 40 card scene before left every slot at opacity 1, so this also shows that slots past
    // the new count are hidden again: index 2 is the last of three cards.
    EXPECT_EQ(art_.cards()[2].container->model().opacity, 1);
    EXPECT_EQ(art_.cards()[3].container->model().opacity, 0);
    // The creature stands small below the cards, also once the hatching
    // has been cut short on another page.
    art_.finish_hatch();
    // The transform holds the stand's scale alone, while the position below carries the canvas
    // fit: (80, 8) times 2 is (160, 16).
    EXPECT_DOUBLE_EQ(art_.hatching().jelly.root()->model().transform.m[0][0], 0.6 * 138 / 141);
    const QPointF at = art_.hatching().jelly.root()->model().position;
    EXPECT_NEAR(at.x(), 160, 1e-9);
    EXPECT_NEAR(at.y(), 16, 1e-9);
}

TEST_F(WelcomeArt, TheBadgesDotShowsOnlyForMarkOne) {
    for (std::uint8_t mark : {0, 1, 2}) {
        art_.scene = Scene::badge(8, mark);
        art_.place(art_.scene, true);
        EXPECT_EQ(art_.badge()->model().opacity, 1);
        // Printed as int, because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(art_.badge_dot()->model().hidden, mark != 1) << int(mark);
        ASSERT_TRUE(art_.glyph());
        EXPECT_EQ(art_.glyph()->parent(), art_.badge().get());
        EXPECT_EQ(static_cast<bool>(art_.done_glyph()), mark == 1) << int(mark);
    }
    // A code naming no icon: a bare badge.
    art_.scene = Scene::badge(200, 0);
    art_.place(art_.scene, true);
    // The loop left a glyph on the badge, so placing a code without an icon has to take the old
    // one away.
    EXPECT_FALSE(art_.glyph());
    art_.scene = Scene::figure();
    art_.place(art_.scene, true);
    EXPECT_EQ(art_.badge()->model().opacity, 0);
}

TEST_F(WelcomeArt, TheRipplesPlayOnlyInTheTipsSceneWithMotion) {
    art_.scene = Scene::tips();
    art_.place(art_.scene, true);
    EXPECT_TRUE(art_.rings()[0]->animation_keys().empty());
    // With motion on, the same scene gets two animations on a ring; once live is set, placing it
    // again removes them.
    design::motion::forced() = false;
    art_.place(art_.scene, true);
    EXPECT_EQ(art_.rings()[1]->animation_keys().size(), 2u);
    art_.live = true;
    art_.place(art_.scene, true);
    EXPECT_TRUE(art_.rings()[1]->animation_keys().empty());
}

}  // namespace
}  // namespace quenlo::ui::welcome::art
