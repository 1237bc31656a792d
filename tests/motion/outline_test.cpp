// The outline: hulls, supports and measuring a skinned model.

#include "motion/outline.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "model_fixture.hpp"

namespace quenlo::motion::outline {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The comparison is exact, so the corner order and the starting corner are part of what is
// checked. Points on an edge are dropped, which leaves two ends for a collinear set, and points a
// hair apart merge, as (1, 0) and (1, 0.0000001) do.
TEST(ConvexHull, CornersCounterClockwise) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> points;
        std::vector<glm::vec2> hull;
    };
    const Case cases[] = {
        {"square with a centre",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"collinear", {{2, 2}, {0, 0}, {1, 1}}, {{0, 0}, {2, 2}}},
        {"a repeated point",
         {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 0.0000001f}},
         {{0, 0}, {1, 0}, {0, 1}}},
        {"one point", {{3, 4}}, {{3, 4}}},
        {"none", {}, {}},
        {"edge midpoints dropped",
         {{0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}, {0, 1}},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(convex_hull(c.points), c.hull);
    }
}

TEST(DefaultOutline, SupportOfTheProfile) {
    Outline outline = Outline::defaults();
    EXPECT_FALSE(outline.has_rest);
    EXPECT_TRUE(outline.rest.empty());
    ASSERT_GT(outline.hull.size(), 4u);
    struct Case {
        float angle, pivot, support;
    };
    // Support is how far the lowest point lies below the floor once the shape has turned by the
    // angle about a pivot at that height. Upside down about 0.33 a top at 0.803 lands at 0.66 -
    // 0.803 = -0.143, hence 0.143. On its side the half width of 0.385 counts, less the pivot
    // height.
    const Case cases[] = {
        {0, 0.33f, 0},
        {0, 2, 0},
        {pi, 0.33f, 0.143f},
        {pi / 2, 0.33f, 0.385f - 0.33f},
        {-pi / 2, 0.33f, 0.385f - 0.33f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " about " << c.pivot);
        EXPECT_NEAR(outline.support(c.angle, c.pivot), c.support, 1e-5f);
        // With no separate rest shape there is nothing to blend, so a half tuck gives the same
        // support.
        EXPECT_NEAR(outline.support_tucked(c.angle, c.pivot, 0.5f), c.support, 1e-5f);
    }
    float lowest = 1;
    for (glm::vec2 p : outline.hull)
        lowest = std::min(lowest, p.y);
    // The default profile stands exactly on the floor, which is why the upright cases above expect
    // zero for either pivot.
    EXPECT_EQ(lowest, 0);
    // An outline without points has no lowest point and reports zero.
    EXPECT_EQ(Outline{}.support(1, 0.3f), 0);
}

// The tuck amount moves linearly from the support of the rest shape to that of the hull: halfway
// between 0.5 and -0.2 is 0.15. Amounts above one count as one, so 7 gives the same as 1.
TEST(RigidOutline, TuckBlendsRestAndTuckedShapes) {
    Outline rigid;
    rigid.has_rest = true;
    rigid.rest = {{-1, -0.5f}, {1, -0.5f}, {0, 1}};  // 0.5 below the floor
    rigid.hull = {{-1, 0.2f}, {1, 0.2f}, {0, 1}};    // 0.2 above it
    EXPECT_FLOAT_EQ(rigid.support_tucked(0, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(rigid.support_tucked(0, 0, 1), -0.2f);
    EXPECT_FLOAT_EQ(rigid.support_tucked(0, 0, 0.5f), 0.15f);
    EXPECT_FLOAT_EQ(rigid.support_tucked(0, 0, 7), -0.2f);
    EXPECT_FLOAT_EQ(rigid.support(0, 0), -0.2f);  // a rigid hull may lower the creature
}

// A flat square body skinned to one joint, with a tab on a simulated bone.
creature::asset::CreatureAsset square_model() {
    creature::asset::CreatureAsset asset;
    asset.skeleton =
        test::skeleton({{"cog", std::nullopt, {0, 0, 0}}, {"antenna_02", 0, {0, 1, 0}}});
    creature::asset::Primitive body;
    // The first four vertices form a square on the positive x side, so mirroring shows in the
    // result. The fifth is the tab, which shares its weight between both joints.
    body.positions = {{0.1f, 0, 0}, {0.3f, 0, 0}, {0.3f, 0.5f, 0}, {0.1f, 0.5f, 0}, {0, 3, 0}};
    body.joints = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
    body.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0.6f, 0.4f, 0, 0}};
    asset.primitives.push_back(body);
    return asset;
}

TEST(OutlineMeasure, MirroredSkinnedVerticesWithoutSimulatedParts) {
    auto asset = square_model();
    auto library = test::library_of(asset);
    auto rest = creature::pose::Pose::rest(asset.skeleton).joints;
    // One flag for each joint, in skeleton order; the 1 marks antenna_02 as simulated.
    std::vector<std::uint8_t> simulated{0, 1};
    Outline outline = Outline::measure(asset, library, simulated, rest, false);
    EXPECT_EQ(outline.hull,
              (std::vector<glm::vec2>{{-0.3f, 0}, {0.3f, 0}, {0.3f, 0.5f}, {-0.3f, 0.5f}}));
    EXPECT_FALSE(outline.has_rest);
    // Without the simulated flag the tab shapes the outline.
    Outline tall = Outline::measure(asset, library, std::vector<std::uint8_t>{0, 0}, rest, false);
    float top = 0;
    for (glm::vec2 p : tall.hull)
        top = std::max(top, p.y);
    EXPECT_FLOAT_EQ(top, 0.6f * 4 + 0.4f * 3);  // skinned: the bone sits a metre up
}

// The last argument of measure asks for a rigid outline, which keeps the rest shape apart from the
// hull. A soft one folds both into a single envelope and leaves has_rest false.
TEST(OutlineMeasure, RollClipShapesAndRigidModels) {
    auto asset = square_model();
    // The roll lifts the body by up to one metre over its loop.
    asset.clips.push_back(test::clip(
        "roll_loop", 1,
        {test::translation_channel(0, {0, 0.5f, 1}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}})}));
    auto library = test::library_of(asset);
    auto rest = creature::pose::Pose::rest(asset.skeleton).joints;
    std::vector<std::uint8_t> simulated{0, 1};
    Outline soft = Outline::measure(asset, library, simulated, rest, false);
    EXPECT_FALSE(soft.has_rest);
    EXPECT_FLOAT_EQ(soft.support(0, 0), 0);  // the rest pose is in the envelope
    Outline rigid = Outline::measure(asset, library, simulated, rest, true);
    EXPECT_TRUE(rigid.has_rest);
    // Four points are the mirrored square; the tab is missing here too, since its bone is flagged
    // as simulated.
    EXPECT_EQ(rigid.rest.size(), 4u);
    EXPECT_FLOAT_EQ(rigid.support_tucked(0, 0, 0), 0);
    EXPECT_NEAR(rigid.support_tucked(0, 0, 1), 0, 1e-6f);  // the first sample sits at rest
}

// Covers two ways to end up without vertices: an asset with no primitives, and one whose sole
// primitive is skipped. In the first case has_rest stays false although a rigid outline was asked
// for.
TEST(OutlineMeasure, NothingToMeasureGivesTheDefault) {
    creature::asset::CreatureAsset empty;
    auto library = test::library_of(empty);
    Outline outline = Outline::measure(empty, library, {}, {}, true);
    EXPECT_EQ(outline.hull, Outline::defaults().hull);
    EXPECT_FALSE(outline.has_rest);

    auto asset = square_model();
    // Leaves five positions and joint entries but four weights.
    asset.primitives[0].weights.pop_back();  // lists of unequal length are skipped
    auto rest = creature::pose::Pose::rest(asset.skeleton).joints;
    EXPECT_EQ(Outline::measure(asset, library, {}, rest, false).hull, Outline::defaults().hull);
}

}  // namespace
}  // namespace quenlo::motion::outline
