// The stone's crystal light moves with the frame's glint phase, whole turns
// a loop of it, and never with the shaders' clock: a resting stone's frames
// come back a cycle later, and a frame drawn again later looks the same.

#include <gtest/gtest.h>

#include <numbers>

#include "creature/kind.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

constexpr std::uint32_t W = 180, H = 252;

TEST(CrystalLight, GlintsFollowTheFramesPhaseAndComeBackAfterATurn) {
    QUENLO_DEVICE_OR_SKIP(device);
    const auto& kind = creature::kind::verazuv;
    auto asset = test::kind_model(kind);
    ASSERT_TRUE(asset) << asset.error();
    auto renderer = Renderer::make(device, *asset, MeshPrograms::PerMesh);
    ASSERT_TRUE(renderer) << renderer.error();
    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target) << target.error();

    creature::frame::CreatureFrame frame = test::standing_frame(*asset);
    (*renderer)->offset = {0.0f, 18.0f};
    // Every motion of the light at once: lit crystals twinkling, flickering.
    frame.face.fx.freckles = 0.8f;
    frame.face.geode = {0.0f, 0.9f};
    frame.face.geode_mode = 1;

    DrawSettings s;
    s.palette = kind.variants[0].palette;
    s.quality = Quality::Balanced;
    auto draw = [&](float phase, float time) {
        frame.glint_phase = phase;
        s.time = time;
        auto picture = (*target)->render(**renderer, frame, s);
        EXPECT_TRUE(picture) << picture.error();
        return picture ? *picture : Pixels{};
    };
    const float phase = 1.3f;
    const Pixels first = draw(phase, 2.0f);
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_LE(test::largest_difference(first, draw(phase, 2.5f)), 1)
        << "the shaders' clock moves nothing";
    EXPECT_LE(test::largest_difference(first, draw(phase + 2 * std::numbers::pi_v<float>, 3.0f)), 2)
        << "a whole turn later the light is where it was";
    EXPECT_GT(test::largest_difference(first, draw(phase + 0.35f, 3.5f)), 16)
        << "a part of a turn later the glints have moved";
}

}  // namespace
}  // namespace quenlo::render
