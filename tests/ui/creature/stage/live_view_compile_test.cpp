// The running program's stage compiles the programs its first frame draws
// with before that frame, and its live view's drawing thread compiles the
// rest while it has nothing to draw, but for the particles' and the props'
// programs, compiled as they are first drawn with; with the real jelly model
// and renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "creature/kind.hpp"
#include "ui/creature/stage/live_view.hpp"
#include "ui/creature/stage/stage.hpp"

namespace quenlo::ui::creature_view {
namespace {

// Polls `done` every 50 ms for at most a minute: whether it came true.
template <typename Done>
bool eventually(Done done) {
    for (int i = 0; i < 1200; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

TEST(LiveViewCompiling, TheRestIsCompiledOnTheDrawingThreadAfterTheFirstFrame) {
    const auto path = creature::kind::jelly.asset_path();
    if (!path)
        GTEST_SKIP() << "no jelly model in the build tree";
    Stage stage(env::fixed({}));
    stage.load_path(*path, creature::palette::Palette{});
    ASSERT_TRUE(eventually([&] { return stage.ready(); })) << "the renderer never arrived";
    auto poll = stage.inner().renderer();
    if (poll.state != render::RendererState::Ready)
        GTEST_SKIP() << "no OpenGL device for the renderer";
    const render::ProgramPlan& plan = poll.renderer->plan();
    const auto recipes = plan.recipes();
    // Before any frame: the first frame's programs alone.
    ASSERT_GT(plan.waiting(), 0u);
    for (const auto& done : plan.history())
        EXPECT_EQ(recipes.at(done.slot).need, render::Need::FirstFrame)
            << recipes[done.slot].fragment;

    auto answer = stage.view().live();
    auto* live = std::get_if<std::unique_ptr<Live>>(&answer);
    if (!live || !*live)
        GTEST_SKIP() << "no OpenGL device for the live view";
    stage.update(creature::scene::Scene{}, 1.0 / 30.0);
    const Shown shown = stage.shown(creature::scene::Scene{}, {}, nullptr);
    EXPECT_GT(plan.waiting(), 0u) << "a view that drew nothing compiles nothing";
    Present how;
    how.pace.interval = 1.0f / 30.0f;
    how.time = 1.0f;
    how.width = 180;
    how.height = 270;
    auto handed = (*live)->present(shown, how);
    ASSERT_TRUE(handed.has_value()) << handed.error();
    (*live)->wait();
    auto collected = (*live)->collect();
    ASSERT_TRUE(collected.has_value()) << collected.error();
    EXPECT_TRUE(*collected);

    // Left idle, the drawing thread compiles what waits, one at a time; the
    // particles' and the props' programs wait until first drawn with.
    EXPECT_TRUE(eventually([&] { return plan.finished(); }));
    EXPECT_EQ(plan.waiting(), 0u);
    const auto history = plan.history();
    const auto asked = std::count_if(recipes.begin(), recipes.end(),
                                     [](const auto& r) { return r.need == render::Need::Asked; });
    EXPECT_GT(asked, 0) << "the particles' program at least";
    EXPECT_EQ(history.size(), recipes.size() - std::size_t(asked));
    // Each program once; after the first later one, no first-frame one.
    bool later = false;
    for (const auto& done : history) {
        const bool is_later = recipes.at(done.slot).need == render::Need::Later;
        EXPECT_NE(recipes.at(done.slot).need, render::Need::Asked) << recipes[done.slot].fragment;
        EXPECT_FALSE(later && !is_later) << recipes[done.slot].fragment;
        later = later || is_later;
    }
    // It still draws, and a frame that spawns a particle compiles the
    // particles' program as it first draws with it.
    Shown sparkling = shown;
    creature::frame::ParticleSpawn spark;
    spark.position = {0.0f, 0.5f, 0.1f};
    spark.size = 0.05f;
    spark.life = 1.0f;
    sparkling.frame->particles.push_back(spark);
    how.time = 2.0f;
    (*live)->forget();
    handed = (*live)->present(sparkling, how);
    ASSERT_TRUE(handed.has_value()) << handed.error();
    (*live)->wait();
    collected = (*live)->collect();
    ASSERT_TRUE(collected.has_value()) << collected.error();
    EXPECT_FALSE((*live)->image().isNull());
    const auto drawn = plan.history();
    ASSERT_GT(drawn.size(), history.size()) << "the particles' program was compiled";
    EXPECT_EQ(drawn.back().by, render::CompiledBy::Demand);
    EXPECT_EQ(recipes.at(drawn.back().slot).fragment, "particle_fragment");
}

}  // namespace
}  // namespace quenlo::ui::creature_view
