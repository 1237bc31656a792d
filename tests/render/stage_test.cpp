// The creature stage: its shader thread, clock, palette and recolours.

#include "render/stage.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "glb_fixture.hpp"
#include "render/offscreen.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

using creature::palette::hex;

// Drives a CreatureStage through loading, drawing, its clock and its recolours. A load gives the
// animator at once, while the renderer is built on another thread, so tests that draw or look at
// it poll ready() first and then ask renderer() for its state. The clock and palette tests load no
// model and need no device: they call update and set_palette and read the stage's fields.
// other_palette differs from the default in its body colour alone, which is enough to tell which
// of two palettes won.
creature::palette::Palette other_palette() {
    auto p = default_palette();
    p.body = hex(0x112233);
    return p;
}

// Polls until the shader thread is done (the build takes a moment on llvmpipe).
bool wait_ready(CreatureStage& stage) {
    // 1200 waits of 50 ms give the build a minute at most. After that the caller's assertion fails
    // instead of the test hanging.
    for (int i = 0; i < 1200; ++i) {
        if (stage.ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(Stage, AModelIsCompiledOffTheMainThreadAndShared) {
    QUENLO_DEVICE_OR_SKIP(device);
    test_support::TempFolder folder;
    const auto file = folder.path() / "jelly.glb";
    test::write(file, test::disc_creature_glb());
    auto stage = CreatureStage::with(Loaded{});
    EXPECT_TRUE(stage.ready()) << "an empty stage has nothing to wait for";
    EXPECT_EQ(stage.renderer().state, RendererState::None);
    stage.load_path(file, default_palette());
    EXPECT_EQ(stage.generation, 1u);
    // Asked before wait_ready on purpose: the animator must not depend on the shaders being
    // compiled.
    ASSERT_TRUE(stage.animator().has_value());
    ASSERT_TRUE(wait_ready(stage));
    auto poll = stage.renderer();
    ASSERT_EQ(poll.state, RendererState::Ready);
    ASSERT_TRUE(poll.renderer);
    // The share draws with a context of its own group.
    auto target = Offscreen::on(poll.renderer->device(), 180, 252);
    ASSERT_TRUE(target.has_value()) << target.error();
    DrawSettings s;
    s.palette = stage.palette;
    auto px = (*target)->render(*poll.renderer, test::still_frame(), s);
    ASSERT_TRUE(px.has_value()) << px.error();
    // The window has 252 rows, so 251 - 40 = 211 is the row 40 above the last one, in the middle
    // column. An alpha of 255 there shows that the shared renderer drew the creature's body and
    // not just a clear background.
    EXPECT_EQ(px->at(90, 251 - 40)[3], 255);
}

TEST(Stage, AFileThatIsNoModelDrawsThePlaceholder) {
    test_support::TempFolder folder;
    const auto file = folder.path() / "jelly.glb";
    // Three bytes are shorter than the 12-byte header of a GLB file, so reading fails before any
    // model or shader work.
    test::write(file, {1, 2, 3});
    auto stage = CreatureStage::with(Loaded{});
    stage.load_path(file, default_palette());
    EXPECT_FALSE(stage.animator().has_value());
    // A failed load must not leave callers waiting: the stage is ready, with the state None in
    // place of a renderer.
    EXPECT_TRUE(stage.ready());
    EXPECT_EQ(stage.renderer().state, RendererState::None);
    stage.load_path(std::nullopt, default_palette());
    // The generation counts calls of load_path, not models: the broken file was 1 and the call
    // without a path is 2.
    EXPECT_EQ(stage.generation, 2u);
}

TEST(Stage, ReloadingWhileCompilingDiscardsTheFirstRenderer) {
    QUENLO_DEVICE_OR_SKIP(device);
    test_support::TempFolder folder;
    const auto file = folder.path() / "jelly.glb";
    test::write(file, test::disc_creature_glb());
    auto stage = CreatureStage::with(Loaded{});
    stage.load_path(file, default_palette());
    // Loaded again without waiting, so the first build may still be running. The stage must still
    // become Ready and keep the palette of this second call.
    stage.load_path(file, other_palette());
    ASSERT_TRUE(wait_ready(stage));
    EXPECT_EQ(stage.renderer().state, RendererState::Ready);
    EXPECT_EQ(stage.palette, other_palette());
}

TEST(Stage, TheClockMovesOnlyForwardAndRestartsForTheShaders) {
    auto stage = CreatureStage::with(Loaded{});
    creature::scene::Scene scene;
    // A NaN or infinity added to the clock would stay in it for good, so such steps must leave the
    // time at exactly 0.
    for (const float dt : {0.0f, -1.0f, NAN, INFINITY})
        stage.update(scene, dt);
    EXPECT_EQ(stage.time, 0.0);
    // 3599 s is still inside the hour, so the origin stays. The next 2 s pass it, and the origin
    // moves to the full 3601 and not to 3600, which puts the shader time back at 0.
    stage.update(scene, 3599.0f);
    EXPECT_EQ(stage.time_origin, 0.0);
    stage.update(scene, 2.0f);
    EXPECT_EQ(stage.time_origin, 3601.0) << "an hour without the film";
    EXPECT_NEAR(stage.shader_time(), 0.0f, 1e-3f);
}

TEST(Stage, PaletteChangesRecolourOneAtATime) {
    auto stage = CreatureStage::with(Loaded{});
    creature::scene::Scene scene;
    stage.set_palette(other_palette());
    EXPECT_FALSE(stage.recolour.has_value()) << "before the first frame: replaced outright";
    EXPECT_EQ(stage.palette, other_palette());
    // An engaged frame marks the stage as having drawn. From here on a new palette starts a
    // recolour instead of replacing the old one.
    stage.frame.emplace();
    auto third = other_palette();
    third.cheek = hex(0x445566);
    stage.set_palette(third);
    ASSERT_TRUE(stage.recolour.has_value());
    // The first of the pair is the palette being left; stage.palette already holds the one being
    // moved to.
    EXPECT_EQ(stage.recolour->first, other_palette());
    stage.set_palette(default_palette());
    EXPECT_EQ(stage.pending, default_palette());
    stage.set_palette(third);
    EXPECT_FALSE(stage.pending.has_value()) << "back to the target cancels the pending one";
    stage.set_palette(default_palette());
    stage.update(scene, 0.6f);
    const auto progress = stage.recolor_progress();
    ASSERT_TRUE(progress.has_value());
    // This is the progress of a recolour 0.1 s old out of 0.6 s, scaled by 1.06: about 0.177. The
    // long step of 0.6 s therefore does not show as a finished recolour.
    EXPECT_NEAR(progress->second, 0.1f / 0.6f * 1.06f, 1e-3f);
    stage.update(scene, 0.6f);
    ASSERT_TRUE(stage.recolour.has_value()) << "the pending palette starts the next recolour";
    // The chain goes on from the last target: third is now the palette being left and the former
    // pending one is the target.
    EXPECT_EQ(stage.recolour->first, third);
    EXPECT_EQ(stage.palette, default_palette());
}

TEST(Stage, TheQualityOverrideComesFromTheEnvironment) {
    struct Case {
        const char* value;
        std::optional<Quality> quality;
    };
    // Blanks around the value and its capitals do not matter. An unknown word or an empty value
    // leaves the override unset and is not an error.
    for (const Case c : {Case{"battery", Quality::Battery}, Case{" Effects ", Quality::Effects},
                         Case{"fast", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        auto stage = CreatureStage::with(Loaded{}, env::fixed({{"QUENLO_QUALITY", c.value}}));
        EXPECT_EQ(stage.quality_override, c.quality);
    }
}

}  // namespace
}  // namespace quenlo::render
