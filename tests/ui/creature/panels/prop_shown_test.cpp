/*
 * Checks how prop_shown turns one toy's view, a size and a panel footprint into a Shown record
 * ready to draw. The first test gives it a fresh record and follows points of the model through
 * the frame's matrix into panel points. The second gives it a record already full of a creature's
 * state, to see what is reset, what is reused and what is left alone.
 */
#include "ui/creature/panels/prop_shown.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quenlo::ui::creature_window {
namespace {

// A prop panel at size 1.2: unit 180, 0.7 x 1.25 units, margin 22.
creature::footprint::Footprint prop_panel() {
    creature::footprint::Footprint fp{};
    fp.unit = 180.0;
    fp.panel = {126.0, 225.0};
    fp.margin = 22.0;
    return fp;
}

TEST(PropShown, OneToyStandsInTheMiddleOfThePanelAtTheCreaturesScale) {
    behavior::toys::ToyView ball;
    ball.kind = creature::scene::ToyKind::Ball;
    ball.y = 36.0;  // tossed 36 points up
    ball.angle = 0.4;
    creature_view::Shown shown;
    prop_shown(shown, ball, 1.2, prop_panel());
    ASSERT_TRUE(shown.frame);
    const auto& frame = *shown.frame;
    ASSERT_EQ(frame.toys.size(), 1u);
    // The pose is taken at the footprint's unit, so the toy's height of 36 points is held as 36 /
    // 180 = 0.2 metres.
    EXPECT_EQ(frame.toys[0], ball.pose(180.0));
    EXPECT_TRUE(frame.skin.empty() && frame.particles.empty() && frame.ripples.empty());
    // Model metres to panel points: the origin at the middle of the width,
    // one metre one unit.
    const glm::vec4 origin = frame.model * glm::vec4(0, 0, 0, 1);
    const glm::vec4 up = frame.model * glm::vec4(0, 1, 0, 1);
    EXPECT_FLOAT_EQ(origin.x, 63.0f);
    EXPECT_FLOAT_EQ(origin.y, 0.0f);
    EXPECT_FLOAT_EQ(up.y - origin.y, 180.0f);
    // The toy's height comes back in points: 36 / 180 metres up, 36 points.
    const glm::vec4 toy = frame.model * glm::vec4(frame.toys[0].position, 1.0f);
    EXPECT_NEAR(toy.y, 36.0f, 1e-4);
    EXPECT_EQ(shown.scene.lean, 1.0f);
    EXPECT_FLOAT_EQ(shown.scene.size, 1.2f);
    ASSERT_TRUE(shown.window_size);
    // The margin is added once, to the height alone: 225 + 22 = 247, while the width stays 126.
    EXPECT_EQ(*shown.window_size, std::make_pair(126.0, 247.0));
}

TEST(PropShown, ARecordUsedBeforeKeepsNothingButItsStorage) {
    // Each value set here differs from the one expected afterwards, so a field that prop_shown
    // skipped would show.
    creature_view::Shown shown;
    shown.frame.emplace();
    shown.frame->toys.resize(2);
    shown.frame->body_height = 0.3f;
    shown.grip.emplace();
    shown.reach[0] = creature_view::Spot{};
    shown.overhead = {creature::scene::Sign::Thinking, 2};
    shown.badge = std::make_shared<design::thought::Badge>();
    shown.scene.lean = -1.0f;
    shown.recolour.emplace(creature::palette::Palette{}, 0.5f);
    // Room for two toys is already there, so writing one needs no new allocation and the address
    // must stay the same.
    const auto* storage = shown.frame->toys.data();
    behavior::toys::ToyView dish;
    dish.detail = 3;
    prop_shown(shown, dish, std::numeric_limits<double>::quiet_NaN(), prop_panel());
    ASSERT_TRUE(shown.frame);
    EXPECT_EQ(shown.frame->toys.size(), 1u);
    EXPECT_EQ(shown.frame->toys.data(), storage) << "the toy list's storage is kept";
    EXPECT_EQ(shown.frame->body_height, 0.0f);
    EXPECT_FALSE(shown.grip);
    EXPECT_FALSE(shown.reach[0]);
    EXPECT_EQ(shown.overhead, creature_view::Overhead{});
    EXPECT_FALSE(shown.badge);
    EXPECT_FALSE(shown.has_sign());
    EXPECT_EQ(shown.scene.lean, 1.0f);
    EXPECT_EQ(shown.scene.size, 1.0f) << "a size that is no number draws at 1";
    EXPECT_TRUE(shown.recolour) << "the colours are the caller's";
}

}  // namespace
}  // namespace quenlo::ui::creature_window
