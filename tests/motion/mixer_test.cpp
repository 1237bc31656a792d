// The clip library: binding, durations, track advance, stepped sampling and blends.

#include "motion/mixer.hpp"

#include <gtest/gtest.h>

#include "creature/face.hpp"
#include "model_fixture.hpp"

namespace quenlo::motion::mixer {
namespace {

using test::clip;
using test::library_of;
using test::translation_channel;

// An advance returns the time before and after the step, the latter not wrapped, while the track
// stores the wrapped time and counts the wraps: 0.9 + 0.25 gives 1.15 after, 0.15 stored and one
// loop. Once and Reverse stop at the clip's ends, so there both values agree.
TEST(TrackAdvance, TimeAndWeightByMode) {
    auto asset = test::carrying({0});  // idle_breathe, one second
    auto library = library_of(asset);
    struct Case {
        const char* what;
        Track track;
        float dt;
        float time, after, weight;
        std::uint32_t loops;
    };
    auto make = [](float time, PlayMode mode, float speed = 1) {
        Track t;
        t.time = time;
        t.mode = mode;
        t.speed = speed;
        // A fresh track does not move in its first advance, which only clears the flag, so the
        // flag is off here for the cases that have to move.
        t.fresh = false;
        t.weight = 1;
        return t;
    };
    Track delayed = make(0, PlayMode::Loop);
    delayed.weight = 0;
    delayed.delay = 0.1f;
    // The step of 0.25 first uses up the delay of 0.1, and the remaining 0.15 at a rate of 4 per
    // second brings the weight to 0.6.
    delayed.fade_rate = 4;
    Track held = make(0, PlayMode::Loop);
    held.weight = 0.5f;
    held.target = 0;
    held.fade_rate = 1;
    held.hold = true;
    Track instant = make(0, PlayMode::Loop);
    instant.weight = 0.2f;
    Track fresh = make(0.4f, PlayMode::Loop);
    fresh.fresh = true;
    const Case cases[] = {
        {"loop wraps", make(0.9f, PlayMode::Loop), 0.25f, 0.15f, 1.15f, 1, 1},
        {"loop ignores the speed's sign", make(0.9f, PlayMode::Loop, -1), 0.25f, 0.15f, 1.15f, 1,
         1},
        {"loop at double speed", make(0.5f, PlayMode::Loop, 2), 1.0f, 0.5f, 2.5f, 1, 2},
        {"once stops at the end", make(0.95f, PlayMode::Once), 0.2f, 1, 1, 1, 0},
        {"reverse stops at 0", make(0.1f, PlayMode::Reverse), 0.2f, 0, 0, 1, 0},
        {"delay before the fade", delayed, 0.25f, 0.25f, 0.25f, 0.6f, 0},
        {"hold keeps the weight once", held, 0.25f, 0.25f, 0.25f, 0.5f, 0},
        {"no fade rate jumps", instant, 0.1f, 0.1f, 0.1f, 1, 0},
        {"fresh stays put", fresh, 0.3f, 0.4f, 0.4f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so that delayed and held are still unused for the checks after the
        // loop.
        Track track = c.track;
        auto [before, after] = track.advance(library, c.dt);
        EXPECT_NEAR(before, c.track.time, 1e-6f);
        EXPECT_NEAR(after, c.after, 1e-5f);
        EXPECT_NEAR(track.time, c.time, 1e-5f);
        EXPECT_NEAR(track.weight, c.weight, 1e-6f);
        EXPECT_EQ(track.loops, c.loops);
        EXPECT_FALSE(track.fresh);
    }
    // A second step after the delay reaches the target and stays there.
    delayed.advance(library, 0.25f);
    // The first step gave 0.6 and this one would add 1, so the weight has to stop at its target.
    delayed.advance(library, 0.25f);
    EXPECT_EQ(delayed.weight, 1);
    // The hold lasts one advance: the next one fades.
    held.advance(library, 0.25f);
    held.advance(library, 0.25f);
    EXPECT_FLOAT_EQ(held.weight, 0.25f);
}

// A clip from the model brings its own length; without a usable one the length is the row's frames
// over the frame rate. A duration of 0 or NaN makes a clip unusable. The dance entry takes own
// slot 167 and spin 168, in the order of the file.
TEST(LibraryBinding, ClipsByNameWithUsableDurations) {
    creature::asset::CreatureAsset asset;
    asset.clips = {clip("walk_waddle", 0), clip("walk_waddle", 1),
                   clip("jog", 0.7f),      clip("dance", 2),
                   clip("", 0.5f),         clip("idle_breathe", std::nanf(""))};
    meta::Meta meta =
        *meta::Meta::parse(R"({"clips": [{"name": "dance"}, {"name": "spin", "frames": 0}]})");
    auto library = library_of(asset, meta);
    EXPECT_FALSE(library.has(2));  // the first of the name has no duration; the second is not tried
    EXPECT_TRUE(library.has(111));
    EXPECT_FLOAT_EQ(library.duration(111), 0.7f);
    EXPECT_TRUE(library.has(167));
    EXPECT_FLOAT_EQ(library.duration(167), 2);
    EXPECT_FALSE(library.has(168));                     // "spin" is not in the model
    EXPECT_FLOAT_EQ(library.duration(168), 1.0f / 30);  // 0 frames last one frame
    EXPECT_TRUE(library.has(169));  // the unnamed own slots find the clip with an empty name
    EXPECT_FALSE(library.has(0));
    EXPECT_FLOAT_EQ(library.duration(0), 3.0f);  // 90 frames at 30 fps
}

// A model with a mouth control (joint 0) and a plain joint (1).
struct MouthModel {
    creature::asset::CreatureAsset asset;
    Library library;

    // The first two channels move from 2 to 5 in x within half a second, one on the mouth and one
    // on the plain joint, so stepped and sliding values can be compared. The lid's z stays at 1 in
    // think_loop (21) and 3 in dance_loop (26), which makes a blended z show each clip's share.
    // The library comes last, as it binds the finished asset.
    MouthModel() {
        asset.skeleton = test::skeleton({{"ctrl_mouth", std::nullopt, {0, 0, 0}},
                                         {"body", std::nullopt, {0, 0, 0}},
                                         {"ctrl_lid_L", std::nullopt, {0, 0, 0}}});
        asset.clips = {
            clip("think_loop", 1,
                 {translation_channel(0, {0, 0.5f}, {{2, 7, 7}, {5, 9, 9}}),
                  translation_channel(1, {0, 0.5f}, {{2, 0, 0}, {5, 0, 0}}),
                  translation_channel(2, {0, 1}, {{0, 0, 1}, {0, 0, 1}})}),
            clip("dance_loop", 1, {translation_channel(2, {0, 1}, {{0, 0, 3}, {0, 0, 3}})}),
        };
        library = library_of(asset);
    }
    std::vector<Transform> rest() const {
        return creature::pose::Pose::rest(asset.skeleton).joints;
    }
};

TEST(LibrarySample, SteppedComponentsJumpFromKeyToKey) {
    MouthModel model;
    ASSERT_EQ(model.library.stepped(21).size(), 2u);
    struct Case {
        float time;
        float mouth_x;
        float mouth_y;
        float plain_x;
    };
    // At 0.25 the plain joint is halfway, at 3.5, while the mouth's x still holds 2. The jump
    // comes a little before the key at 0.5: 0.4998 still gives 2 and 0.4999 already 5. Times
    // outside the keys give the nearest key.
    const Case cases[] = {
        {0, 2, 7, 2},
        {0.25f, 2, 8, 3.5f},
        {0.4998f, 2, 8.9992f, 4.9988f},
        {0.4999f, 5, 8.9996f, 4.9994f},
        {0.7f, 5, 9, 5},
        {-1, 2, 7, 2},
    };
    auto rest = model.rest();
    std::vector<Transform> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        model.library.sample(21, c.time, rest, out);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0].translation.x, c.mouth_x);
        EXPECT_NEAR(out[0].translation.y, c.mouth_y, 1e-3f);  // the other axes still slide
        EXPECT_NEAR(out[1].translation.x, c.plain_x, 1e-3f);
    }
    model.library.sample(30, 0.2f, rest, out);  // not carried: the rest pose
    EXPECT_EQ(out, rest);
}

// With one track the pose must equal its sample bit for bit or by value, without rounding from a
// weighted sum. At 0.3 the mouth's second key is not reached, so its pinned x is 2.
TEST(LayerBlend, SingleTrackGivesItsSampleExactly) {
    MouthModel model;
    auto rest = model.rest();
    Track track;
    track.clip = 21;
    track.time = 0.3f;
    track.weight = 1;
    std::vector<Transform> scratch, out, sample;
    PinnedValues values;
    auto pinned = pinned_of(creature::face::FaceRig::make(model.asset.skeleton));
    ASSERT_TRUE(Layer::blend({&track, 1}, model.library, rest, scratch, out, pinned, values));
    model.library.sample(21, 0.3f, rest, sample);
    EXPECT_EQ(out, sample);
    EXPECT_TRUE(values[2].found);
    EXPECT_EQ(values[2].value, 2);  // the mouth's x
    EXPECT_TRUE(values[0].found);
    EXPECT_EQ(values[0].value, 1);  // the left lid's z
    EXPECT_FALSE(values[1].found);  // no right lid

    Track silent = track;
    silent.weight = 0;
    // Two joints, where the skeleton has three, so a blend that wrote to the pose without any
    // weight would show in the size.
    std::vector<Transform> untouched(2);
    EXPECT_FALSE(
        Layer::blend({&silent, 1}, model.library, rest, scratch, untouched, pinned, values));
    EXPECT_EQ(untouched.size(), 2u);
}

// Shares come from eased weights, 3w^2 - 2w^3: 0.6 becomes 0.648 and 0.4 becomes 0.352, so the
// lid's z is 1 + 2 * 0.352 = 1.704. The pinned value is not mixed but taken whole from the
// heaviest track, and on a tie from the first.
TEST(LayerBlend, WeightsFoldInOrderAndPinnedChannelsFollowTheHeaviest) {
    MouthModel model;
    auto rest = model.rest();
    auto pinned = pinned_of(creature::face::FaceRig::make(model.asset.skeleton));
    struct Case {
        float first, second;
        float lid;          // the pinned left lid value
        float blended_lid;  // the lid joint's blended z (not pinned in the pose itself)
    };
    const Case cases[] = {
        {0.5f, 0.5f, 1, 2},
        {0.6f, 0.4f, 1, 1 + 2 * 0.352f / (0.648f + 0.352f)},
        {0.4f, 0.6f, 3, 1 + 2 * 0.648f / (0.648f + 0.352f)},
        {1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
        Track tracks[3];
        tracks[0].clip = 21;
        tracks[0].weight = c.first;
        tracks[1].clip = 26;
        tracks[1].weight = c.second;
        // A third track without weight must change neither the blend nor the choice of the
        // heaviest.
        tracks[2].clip = 26;
        tracks[2].weight = 0;
        std::vector<Transform> scratch, out;
        PinnedValues values;
        ASSERT_TRUE(Layer::blend(tracks, model.library, rest, scratch, out, pinned, values));
        EXPECT_TRUE(values[0].found);
        EXPECT_EQ(values[0].value, c.lid);
        EXPECT_NEAR(out[2].translation.z, c.blended_lid, 1e-5f);
    }
}

// q and -q are the same rotation, but summed with equal weights they cancel to zero. The blend has
// to flip one of them first. The check takes the dot product without its sign because either sign
// is a correct result.
TEST(LayerBlend, OppositeQuaternionsBlendOnTheShorterArc) {
    creature::asset::CreatureAsset asset;
    asset.skeleton = test::skeleton({{"j", std::nullopt}});
    glm::quat q = glm::angleAxis(0.6f, glm::vec3(0, 0, 1));
    asset.clips = {clip("think_loop", 1, {test::rotation_channel(0, {0}, {q})}),
                   clip("dance_loop", 1, {test::rotation_channel(0, {0}, {-q})})};
    auto library = library_of(asset);
    auto rest = creature::pose::Pose::rest(asset.skeleton).joints;
    Track tracks[2];
    tracks[0].clip = 21;
    tracks[0].weight = 1;
    tracks[1].clip = 26;
    tracks[1].weight = 1;
    std::vector<Transform> scratch, out;
    PinnedValues values;
    ASSERT_TRUE(Layer::blend(tracks, library, rest, scratch, out, {}, values));
    EXPECT_NEAR(std::fabs(glm::dot(out[0].rotation, q)), 1, 1e-6f);
}

}  // namespace
}  // namespace quenlo::motion::mixer

namespace quenlo::motion::mixer {
namespace {

// The body is a ball of radius 0.3 around the origin, and the shoulder sits on its surface. On a
// straight line between the two wrists, the point three quarters of the way would be only about
// 0.11 from the centre, so the blend has to lead the hand around.
TEST(BlendArms, OppositeReachesPassOutsideTheBody) {
    creature::asset::CreatureAsset asset;
    asset.skeleton = test::skeleton({{"chest", std::nullopt},
                                     {"arm", 0, {0.3f, 0, 0}},
                                     {"fore", 1, {0.35f, 0, 0}},
                                     {"hand", 2, {0.35f, 0, 0}}});
    meta::Meta meta = *meta::Meta::parse(R"({"arms": {"chains": [["arm", "fore", "hand"]],
        "body": {"centre_gltf": [0, 0, 0], "radii_gltf": [0.3, 0.3, 0.3]}}})");
    auto library = library_of(asset, meta);
    ASSERT_EQ(library.arm_chains().size(), 1u);
    const arms::ArmChain& chain = library.arm_chains()[0];
    auto rest = creature::pose::Pose::rest(asset.skeleton).joints;

    // Reaching out to the right, and across the front to the far left.
    auto reaching = [&](float yaw) {
        auto pose = rest;
        pose[1].rotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
        pose[2].rotation = glm::angleAxis(0.2f, glm::vec3(0, 0, 1));
        return pose;
    };
    auto out_side = reaching(0.3f);
    auto across = reaching(-2.9f);
    std::array<std::optional<arms::ChainPose>, 1> saved{chain.of(out_side)};
    // Follows the chain from the shoulder through both bones to the wrist. The chest stays at the
    // origin without rotation, so the arm's local values can be used as body coordinates.
    auto wrist_of = [&](const std::vector<Transform>& pose) {
        glm::vec3 upper = pose[1].rotation * chain.fore_rest;
        return pose[1].translation + upper + pose[1].rotation * pose[2].rotation * chain.hand_rest;
    };
    // At both ends the result must equal the given pose exactly; a push away from the body there
    // would make the arm jump as the blend starts or ends.
    for (float u : {0.0f, 1.0f}) {
        SCOPED_TRACE(u);
        auto out = out_side;
        library.blend_arms(saved, across, out, u);
        const auto& expected = u == 0 ? out_side : across;
        EXPECT_EQ(out[1], expected[1]);
        EXPECT_EQ(out[3], expected[3]);
    }
    for (float u : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(u);
        auto out = out_side;
        library.blend_arms(saved, across, out, u);
        // Dividing by the radius makes 1 the surface, so the wrist has to keep 6 percent outside
        // it, about 0.318 from the centre.
        EXPECT_GE(glm::length(wrist_of(out)) / 0.3f, 1.06f - 1e-3f);
        EXPECT_NEAR(glm::length(out[2].translation), 0.35f, 1e-5f);  // bone lengths kept
    }
}

}  // namespace
}  // namespace quenlo::motion::mixer
