// The per-frame record and the sprite list.

#include "render/uniforms.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render::uniforms {
namespace {

// Checks the values that the per-frame record, the crystal light and the sprite list take from a
// frame. The fixture joins a still frame, the default colours and a look into one set of inputs,
// and a test changes the frame in place and calls globals again to see the effect. The old colours
// are kept ready but not connected, so that a test can start without a recolour and add one.
struct Fixture {
    creature::frame::CreatureFrame frame = test::still_frame();
    color::Colors colors = color::Colors::make(default_palette());
    color::Colors old = color::Colors::make(default_palette());
    look::Look look;
    Inputs in;
    Fixture() {
        // The inputs point at this object's own members. A copied fixture would still read the
        // frame and colours of the one it was copied from.
        in.frame = &frame;
        in.colors = &colors;
        in.look = &look;
        in.pixels = {180, 252};
    }
};

TEST(Globals, WithoutARecolourTheOldColoursAreZero) {
    Fixture f;
    const auto g = globals(f.in);
    EXPECT_EQ(g.recolor, glm::vec4(0.0f));
    for (const auto& c : g.old)
        EXPECT_EQ(c, glm::vec4(0.0f));
    EXPECT_EQ(g.old_agate, glm::vec4(0.0f));
    EXPECT_FLOAT_EQ(g.heart.w, 0.18f) << "the current glaze";
    f.in.settings.recolor = 2.0f;
    f.in.old_colors = &f.old;
    const auto r = globals(f.in);
    EXPECT_EQ(r.recolor, glm::vec4(1.1f, 1.0f, 0.0f, 0.0f)) << "progress held at 1.1";
    EXPECT_EQ(r.old[0].w, 1.0f);
}

TEST(Globals, FaceValuesAreClampedAndCounted) {
    Fixture f;
    f.frame.ripples.resize(6);
    for (auto& r : f.frame.ripples)
        r.strength = 1.0f;
    f.frame.face.chase = -0.25f;
    f.frame.face.glasses.x = 2.5f;
    f.frame.face.gaze = {3.0f, -3.0f};
    const auto g = globals(f.in);
    // Six ripples are given but only four are counted, so index 3 is the last one in use.
    EXPECT_EQ(g.flags.y, 4.0f);
    EXPECT_EQ(g.ripple_a[3].w, 0.006f);
    // The chase wraps round instead of stopping at 0: -0.25 becomes 0.75. This keeps it apart from
    // -1, which means that there is no chase.
    EXPECT_FLOAT_EQ(g.fx.z, 0.75f);
    // Held just under 2, so that 2.5 does not reach the next whole number.
    EXPECT_FLOAT_EQ(g.fruit.y, 1.999f);
    EXPECT_EQ(g.gaze.x, 1.0f);
    EXPECT_EQ(g.gaze.y, -1.0f);
    EXPECT_EQ(g.gaze.w, 0.0f) << "the eyes are dry unless the frame says wet";
    f.frame.face.chase.reset();
    f.frame.wet = true;
    EXPECT_EQ(globals(f.in).fx.z, -1.0f);
    EXPECT_EQ(globals(f.in).gaze.w, 1.0f);
}

TEST(Globals, AMirroredPlacementMirrorsTheShadowShift) {
    Fixture f;
    f.frame.body_point.x = 0.1f;
    const float plain = globals(f.in).shadow.x;
    f.frame = test::still_frame(true);
    f.frame.body_point.x = 0.1f;
    const auto g = globals(f.in);
    EXPECT_EQ(g.misc.w, -1.0f);
    // 0.1 m at 150 points per metre is 15 points from the window's middle at 180 / 2 = 90. The
    // shadow lies at 105, or at 75 when mirrored.
    EXPECT_NEAR(plain - 90.0f, 15.0f, 1e-3f);
    EXPECT_NEAR(g.shadow.x - 90.0f, -15.0f, 1e-3f);
}

TEST(Globals, ProjectionDepthScale) {
    Fixture f;
    EXPECT_FLOAT_EQ(globals(f.in).proj[2][2], -0.25f / 252.0f);
    f.in.window = glm::vec2(1.0f, 0.5f);
    // In this window the divisor is 1 and not the height of 0.5, so the height alone does not set
    // the depth scale.
    EXPECT_FLOAT_EQ(globals(f.in).proj[2][2], -0.25f);
}

TEST(Globals, TheCrystalLightEasesAndSettles) {
    creature::frame::CreatureFrame frame;
    frame.face.fx.freckles = 1.0f;
    CrystalLight light;
    light.ease(frame, 0.0f);
    EXPECT_EQ(light.level, 1.0f) << "the first frame takes its targets";
    frame.face.fx.freckles = 0.0f;
    EXPECT_FALSE(light.settled(frame));
    light.ease(frame, 0.35f);
    // One step as long as the falling time leaves 1/e of the level, about 0.368.
    EXPECT_NEAR(light.level, std::exp(-1.0f), 1e-4f) << "falling over 0.35 s";
    // 200 steps are about 6.7 s, or 19 falling times. What is left is tiny but not exactly 0, so
    // settled has to allow a small difference.
    for (int i = 0; i < 200; ++i)
        light.ease(frame, 1.0f / 30.0f);
    EXPECT_TRUE(light.settled(frame));
}

TEST(Sprites, SortedFarthestFirstStablyWithGlyphs) {
    particles::Particles live;
    auto add = [&](float z, std::int32_t symbol, std::uint32_t seed) {
        particles::Particle p;
        p.position = {0, 0, z};
        p.symbol = symbol;
        p.seed = seed;
        p.life = 1.0f;
        live.live.push_back(p);
    };
    add(5, '!', 1);
    add(-5, 0x266B, 2);
    add(5, 0x2740, 1234);
    std::vector<GpuParticle> out;
    // With an identity view the viewer looks along -z, so the sprite at -5 is the farthest and
    // comes first, though it was added second.
    particles(live, glm::mat4(1.0f), {0, 0}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].extra.x, 9.0f);
    EXPECT_EQ(out[1].extra.x, 1.0f) << "equal depths keep their order";
    EXPECT_EQ(out[2].extra.x, 14.0f);
    // The seed 1234 gives 0.234: its last three digits as a fraction.
    EXPECT_FLOAT_EQ(out[2].kind_age.w, 0.234f);
    // A symbol without a glyph of its own gives 0.
    EXPECT_EQ(glyph(0x1F600), 0.0f);
}

}  // namespace
}  // namespace quenlo::render::uniforms
