// The first frame drawn on several threads at once before the drawing thread
// draws it: each program by one participant alone, every program the frame
// draws with, no helper left after, and nothing of it in the frame itself.

#include "render/parallel_warm_up.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "render/draw_claims.hpp"
#include "render/offscreen.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

using test::disc_creature;
using test::still_frame;

// Checks how the draws of a first frame are shared out among threads: who may draw a program, how
// many helpers to start, and that warming leaves the later picture unchanged. The first three
// tests work on tables of plain values; the parameterised ones need a device and are skipped
// without it. Those first draw the frame with a renderer that never warmed, then hold the picture
// and program slots of other renderers against it. Slots can be compared between renderers because
// each is made from the same creature and parameter.
constexpr std::uint32_t W = 180, H = 252;

TEST(DrawClaims, TheFirstOwnerToAskDrawsAProgramAndNoOtherDoes) {
    // Only the addresses serve as owners. Both values are 0, so a comparison of what the pointers
    // lead to would take the two owners for one.
    const int a = 0, b = 0;
    struct Ask {
        ProgramSlot slot;
        const void* owner;
        bool draws;
    };
    const Ask asks[] = {
        {3, &a, true},   // first to ask
        {3, &b, false},  // taken
        {3, &a, true},   // its owner again
        {5, &b, true},  {5, &a, false}, {7, &a, true}, {3, &b, false},
    };
    DrawClaims claims;
    for (const Ask& ask : asks) {
        SCOPED_TRACE(testing::Message() << "slot " << ask.slot);
        EXPECT_EQ(claims.claim(ask.slot, ask.owner), ask.draws);
    }
    // Seven asks leave three entries: a slot is listed once, with its first owner, however often
    // it is asked for.
    const std::vector<std::pair<ProgramSlot, const void*>> taken{{3, &a}, {5, &b}, {7, &a}};
    EXPECT_EQ(claims.taken(), taken);
}

TEST(WarmUpHelpers, OnASoftwareRendererWithItsDiskCacheOnAndItsProgramsFromTheText) {
    using enum Linked;
    struct Case {
        const char* name;
        bool software;
        unsigned cores;
        Linked linked;
        std::map<std::string, std::string, std::less<>> variables;
        std::size_t helpers;
    };
    // One core is left to the drawing thread: 2 cores give 1 helper, 3 give 2, and 16 stop at the
    // limit of 4. A GPU, programs from the cache or a cache switched off give none. The values
    // true, 1 and YES switch it off, false does not.
    const Case cases[] = {
        {"a GPU", false, 16, FromSource, {}, 0},
        {"one core", true, 1, FromSource, {}, 0},
        {"two cores", true, 2, FromSource, {}, 1},
        {"three cores", true, 3, FromSource, {}, 2},
        {"many cores", true, 16, FromSource, {}, 4},
        {"programs from the cache", true, 16, FromCache, {}, 0},
        {"cache off", true, 16, FromSource, {{"MESA_SHADER_CACHE_DISABLE", "true"}}, 0},
        {"cache off, as 1", true, 16, FromSource, {{"MESA_SHADER_CACHE_DISABLE", "1"}}, 0},
        {"cache off, old name", true, 16, FromSource, {{"MESA_GLSL_CACHE_DISABLE", "YES"}}, 0},
        {"cache left on", true, 16, FromSource, {{"MESA_SHADER_CACHE_DISABLE", "false"}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(warm_up_helpers(c.software, c.cores, c.linked, env::fixed(c.variables)),
                  c.helpers);
    }
}

TEST(LinkedFrom, TheCacheWhenTheProgramsTookAFewMillisecondsEach) {
    struct Case {
        const char* name;
        std::vector<float> seconds;
        Linked linked;
    };
    // The slow first program does not decide alone: 0.06 s among quick ones makes 0.078 s for
    // five, about 0.016 s each, and still counts as the cache. Two programs of 0.021 s each
    // already count as the text.
    const Case cases[] = {
        {"none compiled", {}, Linked::FromSource},
        {"from the text", {0.21f, 0.06f, 0.05f}, Linked::FromSource},
        {"from the cache", {0.012f, 0.004f, 0.005f, 0.006f}, Linked::FromCache},
        // The first program also compiles the stages the others share.
        {"one slow among quick ones", {0.06f, 0.004f, 0.005f, 0.004f, 0.005f}, Linked::FromCache},
        {"on the edge", {0.021f, 0.021f}, Linked::FromSource},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CompiledProgram> history;
        for (const float s : c.seconds)
            history.push_back({ProgramSlot(history.size()), CompiledBy::Plan, s});
        EXPECT_EQ(linked_from(history), c.linked);
    }
}

// A resting frame, with sparks spawning or without: the particles' program
// is one the plan waits to be asked for.
creature::frame::CreatureFrame frame_with(bool sparks) {
    auto frame = still_frame();
    if (sparks) {
        // Spawns kinds 0 to 3 once each, the even ones at x = -0.3 and the odd ones at 0.3.
        for (std::uint8_t k = 0; k < 4; ++k) {
            creature::frame::ParticleSpawn s;
            s.kind = k;
            s.position = {k % 2 == 0 ? -0.3f : 0.3f, 0.3f, 0.05f};
            s.size = 0.08f;
            s.life = 2.0f;
            s.seed = k;
            frame.particles.push_back(s);
        }
    }
    return frame;
}

struct Shape {
    MeshPrograms programs;
    bool sparks;
};

class ParallelWarmUpOf : public testing::TestWithParam<Shape> {
  protected:
    std::unique_ptr<Renderer> made(const std::shared_ptr<Device>& device) {
        auto r =
            Renderer::make(device, disc_creature(), GetParam().programs, Compile::FirstFrameFirst);
        // EXPECT and not ASSERT, because gtest's fatal assertions only work in functions returning
        // void. A failure gives null instead, which callers have to check.
        EXPECT_TRUE(r.has_value()) << r.error();
        return r ? std::move(*r) : nullptr;
    }
    // The frame drawn whole by a renderer that never warmed: its picture
    // and the programs it drew with.
    void draw_plain(const std::shared_ptr<Device>& device) {
        settings = test::resting_settings(*device);
        auto made_target = Offscreen::on(device, W, H);
        ASSERT_TRUE(made_target.has_value()) << made_target.error();
        target = std::move(*made_target);
        plain = made(device);
        ASSERT_TRUE(plain);
        auto drawn = target->render(*plain, frame, settings);
        ASSERT_TRUE(drawn.has_value()) << drawn.error();
        picture = std::move(*drawn);
        // Without this, an empty list would let a warm-up that drew nothing match the wanted
        // programs.
        ASSERT_FALSE(plain->drew_with().empty());
    }

    // gtest sets the parameter before it constructs the fixture, so GetParam can be used in a
    // member's initialiser.
    const creature::frame::CreatureFrame frame = frame_with(GetParam().sparks);
    DrawSettings settings;
    std::unique_ptr<Offscreen> target;
    std::unique_ptr<Renderer> plain;
    Pixels picture;
};

bool lit(const Pixels& p) {
    // Looks at every byte, alpha included, so a picture is unlit only when it is zero throughout.
    return std::any_of(p.rgba.begin(), p.rgba.end(), [](std::uint8_t v) { return v > 0; });
}

TEST_P(ParallelWarmUpOf, DrawsEachProgramOfTheFrameByOneAloneAndLeavesNoHelper) {
    QUENLO_DEVICE_OR_SKIP(device);
    // A fatal assertion inside draw_plain returns from draw_plain alone. Without this wrapper the
    // test would go on with a null target or plain.
    ASSERT_NO_FATAL_FAILURE(draw_plain(device));
    const std::set<ProgramSlot> wanted(plain->drew_with().begin(), plain->drew_with().end());

    auto r = made(device);
    ASSERT_TRUE(r);
    // Holds the frame's address, so the frame must outlive the warm-up; as a member of the fixture
    // it does.
    FirstFrame first{&frame, settings, std::nullopt, {0.0f, 0.0f}, W, H};
    constexpr std::size_t helpers = 3;
    // Declared outside the block so that the result outlives the scope in which the device is
    // current. That scope closes before the target renders.
    std::expected<ParallelWarmUp, std::string> warmed;
    {
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        warmed = warm_in_parallel(*r, device, first, helpers);
    }
    ASSERT_TRUE(warmed.has_value()) << warmed.error();
    EXPECT_EQ(warmed->helpers, helpers);
    EXPECT_EQ(test::threads_left("warm"), 0u) << "every helper has ended";
    std::set<ProgramSlot> drawn;
    for (const auto& [slot, by] : warmed->drawn_by) {
        // insert reports false for a slot already in the set, which would mean that two entries
        // name the same program.
        EXPECT_TRUE(drawn.insert(slot).second) << "program " << slot << " drawn twice";
        // With three helpers the numbers 0 to 3 are allowed, one more than there are helpers, for
        // the calling thread takes part too.
        EXPECT_LE(by, helpers);
    }
    EXPECT_EQ(drawn, wanted) << "every program of the frame, and those alone";

    // The renderer's own per-frame state is untouched: its first frame draws
    // the same picture as a renderer that never warmed.
    EXPECT_TRUE(r->live_particles().live.empty());
    EXPECT_TRUE(r->drew_with().empty());
    auto after = target->render(*r, frame, settings);
    ASSERT_TRUE(after.has_value()) << after.error();
    EXPECT_TRUE(after->rgba == picture.rgba) << "the warm-up shows in no frame";
    EXPECT_EQ(std::set<ProgramSlot>(r->drew_with().begin(), r->drew_with().end()), wanted);
}

// A renderer sharing a frame's draws skips those of the programs another
// took, whatever else it sets up: with every program another's it draws
// nothing; with none taken, the whole frame.
TEST_P(ParallelWarmUpOf, ARendererSkipsTheProgramsAnotherClaimed) {
    QUENLO_DEVICE_OR_SKIP(device);
    ASSERT_NO_FATAL_FAILURE(draw_plain(device));
    ASSERT_TRUE(lit(picture));

    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "all taken by another" : "none taken");
        auto r = made(device);
        ASSERT_TRUE(r);
        auto claims = std::make_shared<DrawClaims>();
        const int other = 0;
        if (taken) {
            // Claimed before the renderer draws, since the first owner to ask keeps a slot. The
            // address of other stands for a participant that never draws.
            for (const ProgramSlot slot : plain->drew_with())
                ASSERT_TRUE(claims->claim(slot, &other));
        }
        r->share_draws(claims);
        auto shared = target->render(*r, frame, settings);
        ASSERT_TRUE(shared.has_value()) << shared.error();
        if (taken)
            EXPECT_FALSE(lit(*shared)) << "nothing drawn";
        else
            EXPECT_TRUE(shared->rgba == picture.rgba);
        // Sharing ends: every program again.
        r->share_draws(nullptr);
        // When all was taken, the claims still hold those slots, so a lit picture shows that the
        // renderer no longer asks them. The plain still frame is enough for this, sparks or not.
        auto again = target->render(*r, still_frame(), settings);
        ASSERT_TRUE(again.has_value()) << again.error();
        EXPECT_TRUE(lit(*again));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, ParallelWarmUpOf,
    testing::Values(Shape{MeshPrograms::PerMesh, false}, Shape{MeshPrograms::PerMesh, true},
                    Shape{MeshPrograms::Shared, false}),
    [](const auto& info) {
        // Gives PerMesh, PerMeshWithSparks and Shared. gtest needs a different name for each
        // instance, so a new field in Shape that tells two instances apart must also show here.
        return std::string(info.param.programs == MeshPrograms::PerMesh ? "PerMesh" : "Shared") +
               (info.param.sparks ? "WithSparks" : "");
    });

}  // namespace
}  // namespace quenlo::render
