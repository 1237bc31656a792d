// Frames drawn off screen on Mesa's software rasteriser, checked pixel by pixel.

#include "render/renderer.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <expected>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "glb_fixture.hpp"
#include "render/offscreen.hpp"
#include "render/shaders.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

using test::disc_creature;
using test::still_frame;

// Window of a size-1 creature: 180 x 252 points, drawn at one pixel a point.
constexpr std::uint32_t W = 180, H = 252;

// Pixel (x, y) of window point (px, py), y up from the bottom.
const std::uint8_t* point(const Pixels& p, float px, float py) {
    // Rows are stored from the top, so height 0 is row 251 and height 251 is row 0. The casts drop
    // fractions: 79.5 reads column 79. Points outside the window must not be asked for, since a
    // negative value has no defined cast to an unsigned one.
    return p.at(std::uint32_t(px), std::uint32_t(float(H) - 1.0f - py));
}

// Owns a renderer and the target it draws into. Either is null if it could not be made, so tests
// assert both before using them.
struct Drawn {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Offscreen> target;
};

// Without `programs` the renderer chooses for itself between shared programs and ones of each
// mesh's own. A failure is recorded here but does not end the calling test, because the checks are
// expectations. The error text is read only when its check fails, so error() is not called on a
// result that holds a value.
Drawn make(const std::shared_ptr<Device>& device,
           const creature::asset::CreatureAsset& asset = disc_creature(),
           std::optional<MeshPrograms> programs = std::nullopt) {
    Drawn d;
    auto r = programs ? Renderer::make(device, asset, *programs) : Renderer::make(device, asset);
    EXPECT_TRUE(r.has_value()) << r.error();
    if (r)
        d.renderer = std::move(*r);
    auto t = Offscreen::on(device, W, H);
    EXPECT_TRUE(t.has_value()) << t.error();
    if (t)
        d.target = std::move(*t);
    return d;
}

// The time is fixed at 2 seconds, so two draws with the same settings show the same moment. Tests
// with particles add to `time` between draws to let them age.
DrawSettings settings(Quality quality = Quality::Balanced, bool dark = false) {
    DrawSettings s;
    s.palette = default_palette();
    s.quality = quality;
    s.dark = dark;
    s.time = 2.0f;
    return s;
}

TEST(Renderer, EveryStageOfTheProgramCompilesAndLinks) {
    QUENLO_DEVICE_OR_SKIP(device);
    // Compiling and linking are GL calls and need the device's context current, so the scope has
    // to outlive the library's work, including release().
    CurrentScope scope(*device);
    shaders::Library library;
    for (std::size_t i = 0; i < pipe_count; ++i) {
        const auto [vertex, fragment] = stages_of(Pipe(i));
        SCOPED_TRACE(std::string(fragment));
        const auto program = library.program(vertex, fragment);
        ASSERT_TRUE(program.has_value()) << program.error();
        EXPECT_NE(*program, 0u);
    }
    // These three pairs belong to no Pipe, so the loop above does not reach them.
    for (const auto& [vertex, fragment] : {std::pair{"creature_vertex", "thickness_fragment"},
                                           std::pair{"composite_vertex", "composite_fragment"},
                                           std::pair{"stretch_vertex", "stretch_fragment"}}) {
        const auto program = library.program(vertex, fragment);
        EXPECT_TRUE(program.has_value()) << program.error();
    }
    // Deletes the GL objects while the context is still current.
    library.release();
}

// Each linked program holds megabytes of the driver's memory: a renderer
// builds the programs its meshes draw with, and keeps no compiled stage.
TEST(Renderer, ItBuildsOnlyTheProgramsItsMeshesDrawWith) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto d = make(device, disc_creature(), MeshPrograms::Shared);
    ASSERT_TRUE(d.renderer);
    const auto used = pipes_used(d.renderer->meshes());
    ASSERT_GE(d.renderer->pipelines().size(), 1u);
    for (const auto& set : d.renderer->pipelines()) {
        for (std::size_t i = 0; i < pipe_count; ++i) {
            SCOPED_TRACE(std::string(stages_of(Pipe(i)).second));
            // Holds both ways: a pipe in use must have a program, and one not in use must have the
            // name 0, which GL keeps for "no program".
            EXPECT_EQ(set.pipes[i].program != 0, used[i]);
        }
    }
    // The disc creature: a body and two eyes; no fur, stone, rind or plant.
    EXPECT_TRUE(used[std::size_t(Pipe::Body)]);
    EXPECT_TRUE(used[std::size_t(Pipe::Eye)]);
    EXPECT_FALSE(used[std::size_t(Pipe::Fur)]);
    EXPECT_FALSE(used[std::size_t(Pipe::Stone)]);
    // Compiled stages are only needed until the programs are linked, so none may be left once the
    // renderer is made.
    EXPECT_EQ(d.renderer->stages_kept(), 0u);
}

// Meshes with programs of their own need no shared program of their
// shading; the pipes keep their blending for them. The eyes share one.
TEST(Renderer, MeshesWithTheirOwnProgramsBuildNoSharedOnes) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto d = make(device, disc_creature(), MeshPrograms::PerMesh);
    ASSERT_TRUE(d.renderer);
    std::vector<GLuint> own;
    for (const auto& mesh : d.renderer->meshes()) {
        EXPECT_NE(mesh.program, 0u);
        // Collects each program name once, so meshes that share a program count as one.
        if (std::find(own.begin(), own.end(), mesh.program) == own.end())
            own.push_back(mesh.program);
    }
    EXPECT_EQ(own.size(), 3u)
        << "the body's away from the mouth and about it, and one for both eyes";
    for (const auto& set : d.renderer->pipelines()) {
        // The body and eye pipes stay without a program because their meshes bring their own. The
        // shadow is not one of the meshes and still needs the pipe's program. Film has no mesh
        // here, yet its blending is filled in all the same.
        EXPECT_EQ(set[Pipe::Body].program, 0u);
        EXPECT_EQ(set[Pipe::Eye].program, 0u);
        EXPECT_NE(set[Pipe::Shadow].program, 0u);
        EXPECT_EQ(set[Pipe::Film].blend, Blend::Premultiplied);
    }
    EXPECT_EQ(d.renderer->stages_kept(), 0u);
}

TEST(Renderer, ThePipesUsedFollowTheMeshesShadings) {
    // Expected even for a creature without meshes: shadow, particles and props are drawn beside
    // the creature, not as part of it.
    const std::vector<Pipe> always = {Pipe::Shadow, Pipe::Particle, Pipe::Toy, Pipe::ToyBlended,
                                      Pipe::ToyShadow};
    struct Case {
        const char* name;
        std::vector<Shading> shadings;
        std::vector<Pipe> pipes;  // besides the ones always used
        bool own_eyes = false;    // the eyes have a program of their own
    };
    const Case cases[] = {
        {"no mesh", {}, {}},
        {"a jelly",
         {Shading::Body, Shading::Eye, Shading::Lens, Shading::Film},
         {Pipe::Body, Pipe::Eye, Pipe::Lens, Pipe::Film}},
        {"fur twice",
         {Shading::Fur, Shading::Fur, Shading::Whisker, Shading::FurEye},
         {Pipe::Fur, Pipe::Whisker, Pipe::FurEye}},
        {"stone", {Shading::Stone, Shading::Crystal}, {Pipe::Stone, Pipe::Crystal}},
        {"rind and plant",
         {Shading::Rind, Shading::RindEye, Shading::Plant, Shading::PlantEye},
         {Pipe::Rind, Pipe::RindEye, Pipe::Plant, Pipe::PlantEye}},
        {"a jelly whose eyes have their own program",
         {Shading::Body, Shading::Eye},
         {Pipe::Body},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Mesh> meshes;
        for (const Shading shading : c.shadings) {
            Mesh m;
            m.shading = shading;
            // Any number other than 0 marks a mesh with a program of its own. The 7 is not handed
            // to GL, so the test needs no device.
            m.program = c.own_eyes && shading == Shading::Eye ? 7u : 0u;
            meshes.push_back(m);
        }
        const auto used = pipes_used(meshes);
        // Goes through all pipes, not just the expected ones, so a pipe switched on by mistake
        // fails too.
        for (std::size_t i = 0; i < pipe_count; ++i) {
            const bool expected =
                std::find(always.begin(), always.end(), Pipe(i)) != always.end() ||
                std::find(c.pipes.begin(), c.pipes.end(), Pipe(i)) != c.pipes.end();
            EXPECT_EQ(used[i], expected) << stages_of(Pipe(i)).second;
        }
    }
}

// The stages go once linked; a program asked for later compiles them again
// and one made before is still the same program.
TEST(Renderer, AProgramAfterTheStagesWentCompilesThemAgain) {
    QUENLO_DEVICE_OR_SKIP(device);
    CurrentScope scope(*device);
    shaders::Library library;
    const auto body = library.program("creature_vertex", "body_fragment");
    ASSERT_TRUE(body.has_value()) << body.error();
    // One vertex and one fragment stage.
    EXPECT_EQ(library.stage_count(), 2u);
    library.drop_stages();
    EXPECT_EQ(library.stage_count(), 0u);
    const auto eye = library.program("creature_vertex", "eye_fragment");
    ASSERT_TRUE(eye.has_value()) << eye.error();
    // Two again, not one: creature_vertex was dropped along with the body's fragment stage, so it
    // is compiled anew for the eye.
    EXPECT_EQ(library.stage_count(), 2u);
    // Asking for the same pair again gives the program linked earlier, under the same name.
    EXPECT_EQ(library.program("creature_vertex", "body_fragment").value_or(0), *body);
    GLint linked = GL_FALSE;
    // A linked program keeps its own code, so deleting the shader objects it came from leaves it
    // linked.
    glGetProgramiv(*body, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    library.release();
}

TEST(Renderer, TheCreatureCoversItsBodyAndTheBackgroundStaysEmpty) {
    QUENLO_DEVICE_OR_SKIP(device);
    // Six pictures in all, each from a new renderer, so no state carries over from one quality or
    // theme to the next.
    for (const Quality q : {Quality::Battery, Quality::Balanced, Quality::Effects}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(std::string(name(q)) + (dark ? " dark" : " light"));
            auto d = make(device);
            ASSERT_TRUE(d.renderer && d.target);
            auto px = d.target->render(*d.renderer, still_frame(), settings(q, dark));
            ASSERT_TRUE(px.has_value()) << px.error();
            // The body disc: centre (90, 60) points, radius 45.
            const auto* centre = point(*px, 90, 40);
            // This point is 20 below the disc's centre, well inside its radius of 45 and below the
            // eyes.
            EXPECT_EQ(centre[3], 255);
            EXPECT_GT(int(centre[0]) + centre[1] + centre[2], 60) << "a lit front, not black";
            // The top corners are exactly empty.
            for (const auto& at : {point(*px, 2, 250), point(*px, 177, 250), point(*px, 90, 200)}) {
                // Colour is checked along with alpha, since an empty pixel must carry no leftover
                // colour. The third point, at height 200, is far above the disc's top at 60 + 45 =
                // 105.
                EXPECT_EQ(at[0], 0);
                EXPECT_EQ(at[3], 0);
            }
            // The contact shadow lies under the creature on the ground: partly covering.
            const auto* shade = point(*px, 90, 1);
            EXPECT_GT(shade[3], 0);
            EXPECT_LT(shade[3], 255);
            // The thickness pass runs in the two richer qualities and is left out in Battery.
            EXPECT_EQ(d.renderer->ran_thickness(), q != Quality::Battery);
        }
    }
}

// A frame drawn at a smaller scale is stretched over the whole target: the
// same creature in the same place, its edges softer; a scale of 1 (or one
// out of range) draws exactly as without one.
TEST(Renderer, AFrameDrawnSmallerFillsTheWholeTarget) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto d = make(device);
    ASSERT_TRUE(d.renderer && d.target);
    const auto full = d.target->render(*d.renderer, still_frame(), settings(Quality::Battery));
    ASSERT_TRUE(full.has_value()) << full.error();
    // Counts pixels that are more than half covered, so edges that are merely softer change the
    // count little.
    const auto covered = [](const Pixels& p) {
        int n = 0;
        for (std::uint32_t y = 0; y < p.height; ++y)
            for (std::uint32_t x = 0; x < p.width; ++x)
                n += p.at(x, y)[3] > 127 ? 1 : 0;
        return n;
    };
    for (const float scale : {software_scale, 0.5f}) {
        SCOPED_TRACE(scale);
        auto s = settings(Quality::Battery);
        s.scale = scale;
        const auto small = d.target->render(*d.renderer, still_frame(), s);
        ASSERT_TRUE(small.has_value()) << small.error();
        ASSERT_EQ(small->width, W);
        ASSERT_EQ(small->height, H);
        EXPECT_EQ(point(*small, 90, 40)[3], 255) << "the body's middle";
        EXPECT_EQ(point(*small, 2, 250)[3], 0) << "the empty corner";
        // A twentieth of the covered area is allowed either way. A picture left at its smaller
        // size would miss by far more: at a scale of 0.5 it would cover about a quarter.
        EXPECT_NEAR(covered(*small), covered(*full), covered(*full) / 20.0) << "the same size";
        EXPECT_NE(small->rgba, full->rgba) << "drawn at fewer pixels";
    }
    // Neither 3 nor NaN is a usable scale, and both must give the full picture byte for byte. NaN
    // is worth its own case because every ordered comparison with it is false, so a range check
    // can let it through.
    for (const float scale : {1.0f, 3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(scale);
        auto s = settings(Quality::Battery);
        s.scale = scale;
        const auto same = d.target->render(*d.renderer, still_frame(), s);
        ASSERT_TRUE(same.has_value()) << same.error();
        EXPECT_EQ(same->rgba, full->rgba);
    }
}

TEST(Renderer, TheBodyWearsThePaletteAndTheEyesAreWhereTheFaceSays) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto d = make(device);
    ASSERT_TRUE(d.renderer && d.target);
    auto s = settings();
    s.palette.body = creature::palette::hex(0xE03020);  // a red body
    s.palette.iris_l = s.palette.iris_r = creature::palette::hex(0x20C040);
    auto px = d.target->render(*d.renderer, still_frame(), s);
    ASSERT_TRUE(px.has_value()) << px.error();
    // (60, 50) is about 32 points from the disc's centre, so on the body, and clear of the left
    // eye at (75, 72).
    const auto* body = point(*px, 60, 50);
    EXPECT_GT(body[0], body[1] + 40) << "red body";
    // Left eye centred at (-0.1, 0.48) m: window (75, 72), 7.5 points wide;
    // a dark pupil in the middle, the iris green round it, the white cream
    // round the iris's edge.
    const auto* pupil = point(*px, 75, 72);
    EXPECT_LT(int(pupil[0]) + pupil[1] + pupil[2], 60);
    // Across the eye's half width of 7.5 points, 4.5 from the centre falls on the iris and 6.5 on
    // the white near the rim.
    const auto* iris = point(*px, 75 + 4.5f, 72);
    EXPECT_GT(iris[1], iris[0] + 40);
    const auto* white = point(*px, 75 - 6.5f, 72);
    EXPECT_GT(int(white[0]) + white[1] + white[2], 450);
}

TEST(Renderer, ARecolourWipesFromTheOldColoursToTheNew) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto s = settings();
    s.palette.body = creature::palette::hex(0xE03020);
    // `blue` is the palette the wipe starts from and s.palette the one it ends with. At progress 0
    // the body is still blue though the settings already name red; at 1.1, past the end, it is
    // wholly red, as without a recolour.
    auto blue = s.palette;
    blue.body = creature::palette::hex(0x2040E0);
    struct Case {
        const char* name;
        std::optional<float> progress;
        bool red;
    };
    for (const Case c : {Case{"no recolour", std::nullopt, true}, Case{"just started", 0.0f, false},
                         Case{"finished", 1.1f, true}}) {
        SCOPED_TRACE(c.name);
        auto d = make(device);
        ASSERT_TRUE(d.renderer && d.target);
        auto frame_settings = s;
        if (c.progress)
            frame_settings.recolor = std::make_pair(blue, *c.progress);
        auto px = d.target->render(*d.renderer, still_frame(), frame_settings);
        ASSERT_TRUE(px.has_value()) << px.error();
        const auto* body = point(*px, 60, 50);
        // Compares red with blue instead of exact values, because the lighting changes both.
        EXPECT_EQ(body[0] > body[2], c.red) << int(body[0]) << " " << int(body[2]);
    }
}

TEST(Renderer, LidsCloseOverTheEye) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        const char* name;
        std::uint8_t shape;
        float upper;
        bool pupil_seen;
    };
    // The closed and happy shapes hide the pupil with the upper lid at 0, while the open shape
    // hides it once the upper lid is at 1. Shape and lid position are therefore two separate ways
    // to cover the eye.
    for (const Case c : {Case{"open", 0, 0.0f, true}, Case{"closed", 2, 0.0f, false},
                         Case{"happy", 1, 0.0f, false}, Case{"upper lid down", 0, 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        auto d = make(device);
        ASSERT_TRUE(d.renderer && d.target);
        auto frame = still_frame();
        frame.face.lid_l.shape = c.shape;
        frame.face.lid_l.upper = c.upper;
        auto px = d.target->render(*d.renderer, frame, settings());
        ASSERT_TRUE(px.has_value()) << px.error();
        const auto* centre = point(*px, 75, 72);
        const int sum = int(centre[0]) + centre[1] + centre[2];
        // The open pupil is nearly black, with its three channels adding up to less than 60; a lid
        // over it is brighter. The sum is printed on failure.
        EXPECT_EQ(sum < 60, c.pupil_seen) << sum;
    }
}

TEST(Renderer, AMirroredCreatureStillShowsItsLitFront) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        const char* name;
        bool mirrored;
        bool reversed;
    };
    for (const Case c : {Case{"plain", false, false}, Case{"mirrored", true, false}}) {
        SCOPED_TRACE(c.name);
        auto d = make(device);
        ASSERT_TRUE(d.renderer && d.target);
        auto px = d.target->render(*d.renderer, still_frame(c.mirrored), settings());
        ASSERT_TRUE(px.has_value()) << px.error();
        EXPECT_EQ(point(*px, 90, 40)[3], 255);
        // Mirroring turns the winding of each triangle round on screen. The front face has to be
        // swapped with it, or culling would remove the lit front and the opaque pixel checked
        // above would be empty.
        EXPECT_EQ(d.renderer->inputs().counter_clockwise, !c.mirrored);
    }
}

TEST(Renderer, BackFacesAreCulled) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto asset = disc_creature();
    // Replaces the body and the eyes with this single disc, so nothing else can cover the pixel.
    // Its centre (0, 0.4) lands at window point (90, 60).
    asset.primitives = {test::disc({0, 0.4f, 0}, 0.3f, "M_body", /*reversed=*/true)};
    auto d = make(device, asset);
    ASSERT_TRUE(d.renderer && d.target);
    auto px = d.target->render(*d.renderer, still_frame(), settings());
    ASSERT_TRUE(px.has_value()) << px.error();
    EXPECT_EQ(point(*px, 90, 60)[3], 0) << "a disc wound away from the viewer is not drawn";
}

// A particle of `kind` and `life` seconds, 0.12 m across, spawned at `position`.
creature::frame::ParticleSpawn spawn_of(std::uint8_t kind, float life, glm::vec3 position) {
    creature::frame::ParticleSpawn spawn;
    spawn.kind = kind;
    spawn.size = 0.12f;
    spawn.life = life;
    spawn.position = position;
    return spawn;
}

TEST(Renderer, ParticlesAreDrawnWhereTheyWereSpawned) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::int32_t symbol;
    };
    for (const Case c : {Case{"bubble", 0, -1}, Case{"sparkle", 2, -1}, Case{"note", 2, 0x266A},
                         Case{"proud bubble", 6, '!'}, Case{"foam", 7, -1}, Case{"dust", 8, -1}}) {
        SCOPED_TRACE(c.name);
        auto d = make(device);
        ASSERT_TRUE(d.renderer && d.target);
        auto frame = still_frame();
        // A fifth of the way through its life when drawn, at window (90, 180),
        // clear of the body.
        auto spawn = spawn_of(c.kind, 1.0f, {0.0f, 1.2f, 0.0f});
        spawn.glyph = c.symbol;
        frame.particles = {spawn};
        auto s = settings();
        // The first draw takes the spawn in. The list is then cleared so that the second draw, 0.2
        // seconds later, ages the particle instead of spawning it again.
        ASSERT_TRUE(d.target->render(*d.renderer, frame, s).has_value());
        frame.particles.clear();
        s.time += 0.2f;
        auto px = d.target->render(*d.renderer, frame, s);
        ASSERT_TRUE(px.has_value()) << px.error();
        int covered = 0;
        // A box of 20 x 30 points round the spawn point. The particle is about 0.12 x 150 = 18
        // points across, and more than 10 touched pixels are enough, as the kinds differ in shape.
        for (float y = 170; y < 200; y += 1) {
            for (float x = 80; x < 100; x += 1)
                covered += point(*px, x, y)[3] > 0;
        }
        EXPECT_GT(covered, 10);
        EXPECT_EQ(point(*px, 10, 180)[3], 0) << "nothing far from it";
    }
}

// Particles of the kinds drawn on top show over the body even behind it,
// those tested against its depth do not, and the frame after them draws as
// a frame that never had any.
TEST(Renderer, ParticlesOnTopShowOverTheBodyAndLeaveTheNextFrameAsBefore) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool shows;
    };
    // The spawn at (0.15, 0.4) lands at 90 + 0.15 x 150 = 112.5 across and 0.4 x 150 = 60 up. That
    // is 22.5 from the disc's centre, inside its radius, and to the right of both eyes.
    const float x = 112, y = 60;  // over the body disc, behind it
    for (const Case c : {Case{"sparkle", 2, true}, Case{"foam", 7, false}}) {
        SCOPED_TRACE(c.name);
        auto d = make(device);
        ASSERT_TRUE(d.renderer && d.target);
        auto frame = still_frame();
        // The depth of -0.3 puts it behind the body, so the depth test alone decides whether it
        // can be seen. The life of 0.3 seconds is a third over when `with` is drawn.
        frame.particles = {spawn_of(c.kind, 0.3f, {0.15f, 0.4f, -0.3f})};
        auto s = settings();
        ASSERT_TRUE(d.target->render(*d.renderer, frame, s).has_value());
        frame.particles.clear();
        s.time += 0.1f;
        auto with = d.target->render(*d.renderer, frame, s);
        ASSERT_TRUE(with.has_value()) << with.error();
        std::expected<Pixels, std::string> after;
        // Three frames of 0.2 seconds carry the particle well past its life. `after` keeps the
        // last of them, which the new renderer then draws at the same time setting.
        for (int i = 0; i < 3; ++i) {
            s.time += 0.2f;
            after = d.target->render(*d.renderer, frame, s);
            ASSERT_TRUE(after.has_value()) << after.error();
        }
        ASSERT_TRUE(d.renderer->live_particles().live.empty()) << "its life is over";

        auto fresh = make(device);
        ASSERT_TRUE(fresh.renderer && fresh.target);
        auto never = fresh.target->render(*fresh.renderer, frame, s);
        ASSERT_TRUE(never.has_value()) << never.error();
        int changed = 0;
        // Looks at 9 x 9 = 81 pixels. The comparison is worked out before the addition, so each
        // pixel adds 0 or 1: it counts when its three colour differences add up to more than 6.
        // `with` and `never` are 0.6 seconds apart, so small differences are let pass.
        for (float py = y - 4; py <= y + 4; py += 1) {
            for (float px = x - 4; px <= x + 4; px += 1) {
                const auto* a = point(*with, px, py);
                const auto* b = point(*never, px, py);
                changed += std::abs(int(a[0]) - int(b[0])) + std::abs(int(a[1]) - int(b[1])) +
                               std::abs(int(a[2]) - int(b[2])) >
                           6;
            }
        }
        if (c.shows)
            EXPECT_GT(changed, 10) << "drawn over the body";
        else
            EXPECT_EQ(changed, 0) << "hidden behind the body";
        // Byte for byte over the whole picture. Any blending or depth state that the particle
        // drawing left changed would show here.
        EXPECT_EQ(after->rgba, never->rgba) << "the next frame as one that never had particles";
    }
}

TEST(Renderer, SampleCountsFallBackToWhatTheDeviceAllows) {
    struct Case {
        int wanted, max, used;
    };
    // In each of these cases the result is the smaller of the two numbers, down to a single
    // sample, and a wish for 3 where 2 are allowed gives 2.
    for (const Case c : {Case{4, 8, 4}, Case{2, 8, 2}, Case{4, 2, 2}, Case{2, 1, 1}, Case{4, 1, 1},
                         Case{8, 4, 4}, Case{3, 2, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.wanted << " of " << c.max);
        EXPECT_EQ(samples_for(c.wanted, c.max), c.used);
    }
}

TEST(Renderer, PremultipliedColourComesBackAsStraightAlpha) {
    struct Case {
        std::array<std::uint8_t, 4> in, out;
    };
    // Each colour is divided by its alpha and rounded: with alpha 128, 32 becomes 32 x 255 / 128 =
    // 63.75, so 64. A colour above its alpha, such as 200 over 100, is held at 255. Alpha 0 gives
    // all zeros, as there is nothing to divide by.
    for (const Case c :
         {Case{{0, 0, 0, 0}, {0, 0, 0, 0}}, Case{{32, 64, 128, 128}, {64, 128, 255, 128}},
          Case{{16, 32, 64, 128}, {32, 64, 128, 128}}, Case{{200, 0, 0, 100}, {255, 0, 0, 100}},
          Case{{9, 9, 9, 0}, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        std::array<std::uint8_t, 4> out{};
        straight_rgba(c.in.data(), out.data());
        EXPECT_EQ(out, c.out);
    }
}

TEST(Renderer, FailuresAreTextsAndLeaveItUsable) {
    QUENLO_DEVICE_OR_SKIP(device);
    EXPECT_EQ(Offscreen::on(device, 0, 20).error(), "cannot render 0 x 20 pixels");
    EXPECT_EQ(Offscreen::on(device, 20, 0).error(), "cannot render 20 x 0 pixels");
    auto d = make(device);
    ASSERT_TRUE(d.renderer && d.target);
    // encode() is called directly here, without the off-screen target, so the test makes the
    // context current itself.
    CurrentScope scope(*device);
    EXPECT_EQ(d.renderer->encode(0, 0, 10, still_frame(), settings()).error(),
              "cannot draw into 0 x 10 pixels");
    // The same renderer must still draw after the refusal.
    auto px = d.target->render(*d.renderer, still_frame(), settings());
    EXPECT_TRUE(px.has_value());
}

TEST(Renderer, AWindowsPictureIsTheSameFramePremultipliedUprightAndInItsOwnRows) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto d = make(device);
    ASSERT_TRUE(d.renderer && d.target);
    const auto straight = d.target->render(*d.renderer, still_frame(), settings());
    ASSERT_TRUE(straight.has_value()) << straight.error();
    // Rows a little longer than the picture, as an image may have them; the
    // bytes past each row stay as they were.
    const std::size_t stride = W * 4 + 16;
    // Each row has 720 bytes of picture and 16 spare ones. The filler 0xAB makes a write into the
    // spare bytes visible.
    std::vector<std::uint8_t> words(stride * H, 0xAB);
    auto drawn = d.target->render_into(*d.renderer, still_frame(), settings(), std::nullopt,
                                       words.data(), stride);
    ASSERT_TRUE(drawn.has_value()) << drawn.error();
    int opaque = 0;
    for (std::uint32_t y = 0; y < H; ++y) {
        for (std::uint32_t x = 0; x < W; ++x) {
            std::uint32_t word = 0;
            // Copied bytewise into a word, since the buffer is a plain array of bytes. The word is
            // then split by shifts: alpha in the top eight bits, then red, green and blue.
            std::memcpy(&word, words.data() + y * stride + x * 4, 4);
            const std::uint8_t* s = straight->at(x, y);
            const unsigned a = word >> 24;
            // Both pictures are read at the same x and y, so one that is upside down would fail
            // here.
            ASSERT_EQ(a, s[3]) << x << ", " << y;
            opaque += a == 255;
            const unsigned rgb[3] = {(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
            for (int i = 0; i < 3; ++i) {
                // Premultiplied, and never more than the alpha.
                EXPECT_LE(rgb[i], a);
                // The straight colour times alpha / 255 gives back the premultiplied one: 128 at
                // alpha 128 is about 64. Rounding on the way to straight colour and back explains
                // the tolerance of 1.5.
                EXPECT_NEAR(double(rgb[i]), s[i] * a / 255.0, 1.5) << x << ", " << y << ", " << i;
            }
        }
        for (std::size_t i = W * 4; i < stride; ++i)
            ASSERT_EQ(words[y * stride + i], 0xAB) << "row " << y;
    }
    EXPECT_GT(opaque, 1000) << "the creature is in the picture";
    // W * 4 - 4 is 716 bytes, one pixel short of a row; writing such rows would run each into the
    // next.
    EXPECT_FALSE(d.target
                     ->render_into(*d.renderer, still_frame(), settings(), std::nullopt,
                                   words.data(), W * 4 - 4)
                     .has_value())
        << "rows shorter than the picture are refused";
}

TEST(Renderer, AModelNamingAJointPastItsSkeletonIsRefused) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto asset = disc_creature();
    auto& body = asset.primitives[0];
    // Binds every vertex fully to joint 0, which exists, so that the single change below is the
    // only thing wrong with the model.
    body.joints.assign(body.positions.size(), {0, 0, 0, 0});
    body.weights.assign(body.positions.size(), {1, 0, 0, 0});
    // The bad joint sits in the second slot of vertex 3, where the weight is 0. It is refused all
    // the same: joint numbers are checked whatever their weight.
    body.joints[3] = {0, 7, 0, 0};
    auto r = Renderer::make(device, asset);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), "a vertex names joint 7 of a model with 1 joints");
}

TEST(Renderer, AMasksImageOfTheWrongFormIsWarnedAboutAndLeftOut) {
    QUENLO_DEVICE_OR_SKIP(device);
    test_support::TempFolder folder;
    const auto masks = folder.path() / "jelly_masks.png";
    test::write_png(masks, PNG_COLOR_TYPE_PALETTE, 8, 1);
    auto asset = disc_creature();
    // The masks are looked for beside the model, under its name with "_masks.png" in place of the
    // ending, so both files have to share this folder.
    asset.path = folder.path() / "jelly.glb";
    ::testing::internal::CaptureStderr();
    // The warning is written while the renderer is being made, so the capture of the error stream
    // has to enclose this call.
    auto d = make(device, asset);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(d.renderer && d.target);
    // The text must name the file and the reason, while the renderer is still made and draws an
    // opaque body without the masks.
    EXPECT_NE(said.find("masks: " + masks.string() +
                        ": unexpected colour type Indexed; drawing without them"),
              std::string::npos)
        << said;
    auto px = d.target->render(*d.renderer, still_frame(), settings());
    ASSERT_TRUE(px.has_value());
    EXPECT_EQ(point(*px, 90, 40)[3], 255);
}

TEST(Renderer, AMissingFunctionIsNamed) {
    // Looks the name up without a context, so these two checks run even where the rest of the test
    // is skipped.
    EXPECT_TRUE(shaders::defines("body_fragment"));
    EXPECT_FALSE(shaders::defines("no_such_fragment"));
    QUENLO_DEVICE_OR_SKIP(device);
    CurrentScope scope(*device);
    shaders::Library library;
    EXPECT_EQ(library.program("creature_vertex", "no_such_fragment").error(),
              "shaders: no function `no_such_fragment`");
    library.release();
}

TEST(Renderer, ASharedRendererDrawsWithItsOwnState) {
    QUENLO_DEVICE_OR_SKIP(device);
    auto d = make(device);
    ASSERT_TRUE(d.renderer && d.target);
    auto frame = still_frame();
    creature::frame::ParticleSpawn spawn;
    spawn.kind = 2;
    spawn.size = 0.05f;
    spawn.life = 1.0f;
    spawn.position = {0, 0.9f, 0};
    frame.particles = {spawn};
    ASSERT_TRUE(d.target->render(*d.renderer, frame, settings()).has_value());
    // Shared after a draw, while the original has one live particle. The copy must start with
    // none: what the two share does not include their particles.
    auto copy = d.renderer->share();
    EXPECT_EQ(d.renderer->live_particles().live.size(), 1u);
    EXPECT_TRUE(copy->live_particles().live.empty());
    auto px = d.target->render(*copy, still_frame(), settings());
    ASSERT_TRUE(px.has_value()) << px.error();
    EXPECT_EQ(point(*px, 90, 40)[3], 255);
    // The first still draws after its copy is gone.
    copy.reset();
    // The copy must not take the shared GL objects with it when it goes; the original still draws
    // with them.
    EXPECT_TRUE(d.target->render(*d.renderer, still_frame(), settings()).has_value());
}

// The vertex arrays of the context current here with a buffer behind their
// first attribute: each one's vertex and index buffers.
std::map<GLuint, std::pair<GLint, GLint>> mesh_arrays() {
    std::map<GLuint, std::pair<GLint, GLint>> out;
    // The walk below binds one array after another, so the current binding is saved here and put
    // back at the end, leaving the context as it was found.
    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    // Tries the names from 1 to 255 in turn, as GL has no call that lists them. 0 is left out
    // because it is not a vertex array object.
    for (GLuint name = 1; name < 256; ++name) {
        if (!glIsVertexArray(name))
            continue;
        glBindVertexArray(name);
        GLint vertices = 0, indices = 0;
        // Which buffer an attribute reads is recorded in the vertex array when the attribute is
        // pointed at it, and the index buffer's binding is kept there too. Binding the array is
        // therefore enough to read both.
        glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &vertices);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indices);
        // Arrays whose first attribute has no buffer are not a mesh's and are left out.
        if (vertices != 0)
            out[name] = {vertices, indices};
    }
    glBindVertexArray(GLuint(bound));
    return out;
}

// Each mesh draws from a vertex array of its own, pointed at it once, in
// every frame after: Mesa takes an array pointed at mesh after mesh for one
// that changes at every draw and hands the driver its vertices laid out
// another way, for which a software driver builds the vertex code again.
TEST(Renderer, EachMeshDrawsFromAVertexArrayOfItsOwnPointedAtItOnce) {
    QUENLO_DEVICE_OR_SKIP(shared);
    // A context of its own: no other renderer's arrays in it.
    auto own = Device::surfaceless();
    // The test goes on with this second device and uses the first for nothing more than the
    // decision to skip.
    ASSERT_TRUE(own.has_value()) << own.error();
    const auto& device = *own;
    auto d = make(device);
    ASSERT_TRUE(d.renderer && d.target);
    std::map<GLuint, std::pair<GLint, GLint>> first;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(d.target->render(*d.renderer, still_frame(), settings()).has_value());
        // Vertex arrays belong to one context and are not shared between contexts, so they have to
        // be listed with the drawing device's own context current.
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        const auto arrays = mesh_arrays();
        if (frame == 0) {
            first = arrays;
            std::set<std::pair<GLint, GLint>> meshes;
            // Puts the buffer pairs into a set, which drops repeats. If two arrays pointed at the
            // same mesh, the set would be smaller than the map.
            for (const auto& [name, buffers] : arrays)
                meshes.insert(buffers);
            EXPECT_EQ(meshes.size(), arrays.size()) << "no two arrays for one mesh";
            EXPECT_GE(arrays.size(), 3u) << "the body and both eyes at least, each its own";
        } else {
            // Compares names and buffers with those of the first frame, so an added, missing or
            // redirected array fails.
            EXPECT_EQ(arrays, first) << "no array made again or pointed elsewhere";
        }
    }
}

}  // namespace
}  // namespace quenlo::render
