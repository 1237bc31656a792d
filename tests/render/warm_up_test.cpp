// The warm-up: each program of the plan (not the asked ones) drawn once off
// screen in the pass a frame draws it in, one a step, the first frame's
// passes first; what it draws never shows in a frame.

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

std::unique_ptr<Renderer> made(const std::shared_ptr<Device>& device, MeshPrograms programs) {
    auto r = Renderer::make(device, disc_creature(), programs, Compile::FirstFrameFirst);
    EXPECT_TRUE(r.has_value()) << r.error();
    return r ? std::move(*r) : nullptr;
}

// A live view's frame: a resting one at Battery and the device's scale, a
// lively one at Balanced (the thickness pass) over the whole target.
DrawSettings resting(const Device& device) {
    return test::resting_settings(device);
}

// Steps the warm-up to its end (a context of the renderer's group current):
// the number of steps, each checked to draw one program and compile at most one.
std::size_t warm_whole(Renderer& r) {
    std::size_t steps = 0;
    for (bool more = true; more; ++steps) {
        const auto compiled = r.plan().history().size();
        const auto warmed = r.warmed().size();
        auto next = r.warm_next();
        EXPECT_TRUE(next.has_value()) << next.error();
        if (!next)
            break;
        more = *next;
        EXPECT_EQ(r.warmed().size(), warmed + 1) << "one program a step";
        EXPECT_LE(r.plan().history().size(), compiled + 1) << "at most one compiled a step";
        if (steps > 100)
            break;
    }
    return steps;
}

std::set<ProgramSlot> slots_of(const std::vector<WarmDraw>& draws) {
    std::set<ProgramSlot> out;
    for (const auto& d : draws)
        out.insert(d.slot);
    return out;
}

class WarmUpOf : public testing::TestWithParam<MeshPrograms> {};

TEST_P(WarmUpOf, DrawsEveryProgramOfThePlanOnceOffScreenButTheAskedOnes) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto r = made(device, GetParam());
    ASSERT_TRUE(r);
    const auto recipes = r->plan().recipes();
    std::set<ProgramSlot> planned, asked;
    for (std::size_t i = 0; i < recipes.size(); ++i)
        (recipes[i].need == Need::Asked ? asked : planned).insert(ProgramSlot(i));
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(r->warming());
    {
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        EXPECT_EQ(warm_whole(*r), r->warm_draws().size());
    }
    EXPECT_FALSE(r->warming());
    const std::set<ProgramSlot> warmed(r->warmed().begin(), r->warmed().end());
    EXPECT_EQ(warmed, planned) << "each program of the plan";
    for (const ProgramSlot slot : asked)
        EXPECT_EQ(r->plan().compiled(slot), 0u) << recipes[slot].fragment << " waits to be asked";
    // The thickness pass's and the other encode pass's programs, which a
    // resting frame does not draw with, are drawn too.
    std::set<std::string> fragments;
    for (const ProgramSlot slot : warmed)
        fragments.insert(recipes[slot].fragment);
    for (const char* wanted : {"thickness_fragment", "shadow_fragment", "composite_fragment",
                               "stretch_fragment", "eye_fragment"})
        EXPECT_TRUE(fragments.contains(wanted)) << wanted;
    {
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        auto again = r->warm_next();
        ASSERT_TRUE(again.has_value());
        EXPECT_FALSE(*again) << "once";
        EXPECT_EQ(r->warmed().size(), r->warm_draws().size());
    }
}

TEST_P(WarmUpOf, TheFirstFramesProgramsComeFirstAndAreThoseItDrawsWith) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto r = made(device, GetParam());
    ASSERT_TRUE(r);
    const auto draws = r->warm_draws();
    const auto later = std::find_if(draws.begin(), draws.end(), [](const WarmDraw& d) {
        return d.pass == WarmPass::Thickness || d.pass == WarmPass::Film ||
               d.pass == WarmPass::OtherEncode;
    });
    ASSERT_NE(later, draws.end());
    EXPECT_TRUE(std::all_of(later, draws.end(), [](const WarmDraw& d) {
        return d.pass == WarmPass::Thickness || d.pass == WarmPass::Film ||
               d.pass == WarmPass::OtherEncode;
    })) << "no pass of the first frame after the others";
    const auto first = slots_of({draws.begin(), later});

    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target.has_value()) << target.error();
    ASSERT_TRUE((*target)->render(*r, still_frame(), resting(*device)).has_value());
    const std::set<ProgramSlot> drawn(r->drew_with().begin(), r->drew_with().end());
    EXPECT_EQ(drawn, first);
    EXPECT_FALSE(r->take_compiled_while_drawing()) << "its programs were compiled before it";
}

// A frame that draws with a program the first did not (the other encode
// pass, over the whole target) compiles it as it draws unless the warm-up
// drew it between the two; either way the same picture.
TEST_P(WarmUpOf, AProgramNotYetBuiltIsBuiltBetweenFramesNotInOne) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target.has_value()) << target.error();
    struct Case {
        bool warmed;
        bool compiled_while_drawing;
    };
    std::vector<Pixels> pictures;
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.warmed ? "warmed between the frames" : "not warmed");
        auto r = made(device, GetParam());
        ASSERT_TRUE(r);
        ASSERT_TRUE((*target)->render(*r, still_frame(), resting(*device)).has_value());
        (void)r->take_compiled_while_drawing();
        if (c.warmed) {
            CurrentScope scope(*device);
            ASSERT_TRUE(scope.ok()) << scope.error();
            warm_whole(*r);
        }
        DrawSettings whole = resting(*device);
        whole.scale = scale_for(*device) < 1.0f ? 1.0f : 0.5f;
        whole.quality = Quality::Balanced;
        auto picture = (*target)->render(*r, still_frame(), whole);
        ASSERT_TRUE(picture.has_value()) << picture.error();
        EXPECT_EQ(r->take_compiled_while_drawing(), c.compiled_while_drawing);
        pictures.push_back(std::move(*picture));
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba) << "the warm-up shows in no frame";
    EXPECT_TRUE(std::any_of(pictures[1].rgba.begin(), pictures[1].rgba.end(),
                            [](std::uint8_t v) { return v > 0; }));
}

INSTANTIATE_TEST_SUITE_P(Meshes, WarmUpOf,
                         testing::Values(MeshPrograms::PerMesh, MeshPrograms::Shared));

}  // namespace
}  // namespace quenlo::render
