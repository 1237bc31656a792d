// The order a renderer's programs are compiled in: the first frame's before
// `make` returns, the rest one at a time after it or at once when drawn with
// (the particles' and the props' only then), the same pictures as a renderer
// that compiled everything up front.

#include "render/program_plan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

using test::disc_creature;
using test::still_frame;

constexpr std::uint32_t W = 180, H = 252;

DrawSettings settings() {
    DrawSettings s;
    s.palette = default_palette();
    s.time = 2.0f;
    return s;
}

std::unique_ptr<Renderer> made(const std::shared_ptr<Device>& device, Compile compile,
                               MeshPrograms programs = MeshPrograms::PerMesh) {
    auto r = Renderer::make(device, disc_creature(), programs, compile);
    EXPECT_TRUE(r.has_value()) << r.error();
    return r ? std::move(*r) : nullptr;
}

// A still frame with a sparkle spawned clear of the body: the particles'
// program draws it.
creature::frame::CreatureFrame sparkling() {
    auto frame = still_frame();
    creature::frame::ParticleSpawn spawn;
    spawn.kind = 2;
    spawn.size = 0.12f;
    spawn.life = 1.0f;
    spawn.position = {0.0f, 1.2f, 0.0f};
    frame.particles = {spawn};
    return frame;
}

std::set<std::string> fragments_of(const ProgramPlan& plan, bool compiled) {
    const auto recipes = plan.recipes();
    std::set<std::string> out;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if ((plan.compiled(ProgramSlot(i)) != 0) == compiled)
            out.insert(recipes[i].fragment);
    }
    return out;
}

// With programs of each mesh's own (a software renderer) and with shared ones.
class CompilePlanOf : public testing::TestWithParam<MeshPrograms> {};

TEST_P(CompilePlanOf, TheFirstFramesProgramsComeFirstTheRestAfterAndTheAskedWhenDrawnWith) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto r = made(device, Compile::FirstFrameFirst, GetParam());
    ASSERT_TRUE(r);
    const auto& plan = r->plan();
    const auto recipes = plan.recipes();
    for (const auto& done : plan.history()) {
        EXPECT_EQ(done.by, CompiledBy::Plan);
        EXPECT_EQ(recipes.at(done.slot).need, Need::FirstFrame) << recipes[done.slot].fragment;
    }
    const auto waiting = fragments_of(plan, false);
    for (const char* later : {"particle_fragment", "toy_fragment", "toy_shadow_fragment"})
        EXPECT_TRUE(waiting.contains(later)) << later;
    // The encode pass of the device only: the other waits.
    const bool stretches = scale_for(*device) < 1.0f;
    EXPECT_TRUE(waiting.contains(stretches ? "composite_fragment" : "stretch_fragment"));
    const auto first = fragments_of(plan, true);
    for (const char* now : {"body_fragment", "eye_fragment", "shadow_fragment"})
        EXPECT_TRUE(first.contains(now)) << now;

    {
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        std::size_t steps = 0;
        const std::size_t before = plan.history().size();
        // At most three steps a program: its two stages and the link.
        for (bool more = true; more && steps <= 3 * recipes.size(); ++steps) {
            auto next = r->compile_next();
            ASSERT_TRUE(next.has_value()) << next.error();
            more = *next;
        }
        EXPECT_LE(steps, 3 * recipes.size());
        // (the particles' and the props' three wait until drawn with)
        EXPECT_GT(steps, recipes.size() - before - 3) << "a program in more than one step";
    }
    EXPECT_EQ(plan.waiting(), 0u);
    EXPECT_EQ(r->stages_kept(), 0u) << "the stages go once the last program is linked";
    const auto history = plan.history();
    const auto asked = fragments_of(plan, false);
    EXPECT_EQ(asked,
              (std::set<std::string>{"particle_fragment", "toy_fragment", "toy_shadow_fragment"}))
        << "the particles' and the props' programs wait until drawn with";
    ASSERT_EQ(history.size() + 3, recipes.size());
    const auto later = std::find_if(history.begin(), history.end(), [&](const CompiledProgram& c) {
        return recipes[c.slot].need == Need::Later;
    });
    EXPECT_TRUE(std::all_of(later, history.end(), [&](const CompiledProgram& c) {
        return recipes[c.slot].need == Need::Later && c.by == CompiledBy::Plan;
    })) << "no first-frame program after a later one";

    // A frame that sparkles compiles the particles' program as it draws, and
    // its stages go again.
    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target.has_value()) << target.error();
    ASSERT_TRUE((*target)->render(*r, sparkling(), settings()).has_value());
    const auto drawn = plan.history();
    ASSERT_EQ(drawn.size(), history.size() + 1);
    EXPECT_EQ(recipes.at(drawn.back().slot).fragment, "particle_fragment");
    EXPECT_EQ(drawn.back().by, CompiledBy::Demand);
    EXPECT_EQ(r->stages_kept(), 0u) << "its stages go once it is linked";
}

// A program wanted before its turn is compiled for the frame that wants it,
// and the pictures are those of a renderer that compiled all up front.
INSTANTIATE_TEST_SUITE_P(Meshes, CompilePlanOf,
                         testing::Values(MeshPrograms::PerMesh, MeshPrograms::Shared));

TEST(CompilePlan, AProgramDrawnWithBeforeItsTurnIsCompiledAtOnce) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto early = made(device, Compile::FirstFrameFirst);
    auto whole = made(device, Compile::AllAtOnce);
    ASSERT_TRUE(early && whole);
    EXPECT_EQ(whole->plan().waiting(), 0u);
    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target.has_value()) << target.error();
    // A share made now draws with what its original compiles later.
    auto copy = early->share();
    for (Renderer* r : {early.get(), whole.get()})
        ASSERT_TRUE((*target)->render(*r, sparkling(), settings()).has_value());
    // The frame that compiled as it drew says so once, for its memory to go back.
    EXPECT_TRUE(early->take_compiled_while_drawing());
    EXPECT_FALSE(early->take_compiled_while_drawing());
    EXPECT_FALSE(whole->take_compiled_while_drawing()) << "it had every program";
    auto s = settings();
    s.time += 0.2f;
    auto a = (*target)->render(*early, still_frame(), s);
    auto b = (*target)->render(*whole, still_frame(), s);
    ASSERT_TRUE(a.has_value() && b.has_value());
    EXPECT_TRUE(a->rgba == b->rgba) << "the same picture";
    EXPECT_TRUE(std::any_of(a->rgba.begin(), a->rgba.end(), [](std::uint8_t v) { return v > 0; }));

    const auto recipes = early->plan().recipes();
    const auto history = early->plan().history();
    const auto particle = std::find_if(
        history.begin(), history.end(),
        [&](const CompiledProgram& c) { return recipes[c.slot].fragment == "particle_fragment"; });
    ASSERT_NE(particle, history.end());
    EXPECT_EQ(particle->by, CompiledBy::Demand);
    EXPECT_TRUE(fragments_of(early->plan(), false).contains("toy_fragment"))
        << "the props' programs still wait";

    auto c = (*target)->render(*copy, sparkling(), settings());
    ASSERT_TRUE(c.has_value()) << c.error();
    const auto after = early->plan().history();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [&](const CompiledProgram& p) {
                                return recipes[p.slot].fragment == "particle_fragment";
                            }),
              1)
        << "the share finds it compiled";
}

TEST(CompilePlan, AFailedProgramIsReportedAndNotTriedAgain) {
    QUENLO_DEVICE_OR_SKIP(device);
    CurrentScope scope(*device);
    ASSERT_TRUE(scope.ok()) << scope.error();
    shaders::Library library(
        "void broken_vertex() { gl_Position = nothing; }\n"
        "void broken_fragment() {}\n");
    ProgramPlan plan;
    const ProgramSlot slot = plan.add({"broken_vertex", "broken_fragment", {}, Need::Later});
    auto first = plan.get(slot, library);
    ASSERT_FALSE(first.has_value());
    EXPECT_NE(first.error().find("broken_vertex"), std::string::npos) << first.error();
    auto next = plan.compile_next(library);
    ASSERT_TRUE(next.has_value());
    EXPECT_FALSE(*next) << "nothing is left to try";
    EXPECT_EQ(plan.get(slot, library).error(), first.error());
    EXPECT_TRUE(plan.history().empty());
    EXPECT_TRUE(plan.finish(library));
    EXPECT_FALSE(plan.finish(library)) << "once";
    library.release();
}

TEST(CompilePlan, ARecipeAddedTwiceKeepsOneSlotAndItsEarlierNeed) {
    ProgramPlan plan;
    const auto a = plan.add({"creature_vertex", "body_fragment", "x", Need::Later});
    const auto b = plan.add({"creature_vertex", "body_fragment", "y", Need::Later});
    EXPECT_NE(a, b) << "other constants, another program";
    EXPECT_EQ(plan.add({"creature_vertex", "body_fragment", "x", Need::FirstFrame}), a);
    EXPECT_EQ(plan.recipes().at(a).need, Need::FirstFrame);
    EXPECT_EQ(plan.recipes().at(b).need, Need::Later);
    EXPECT_EQ(plan.waiting(), 2u);
    EXPECT_EQ(plan.compiled(a), 0u);
    EXPECT_EQ(plan.compiled(no_slot), 0u);
}

}  // namespace
}  // namespace quenlo::render
