// Where a frame can draw: the bounds of the skinned meshes, the pixels of an
// area, and pictures drawn within those bounds equal to the whole ones.

#include "render/bounds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "creature/kind.hpp"
#include "motion/animator.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

uniforms::GpuVertex vertex(glm::vec3 p, glm::vec4 joints, glm::vec4 weights) {
    uniforms::GpuVertex v{};
    v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
    for (int k = 0; k < 4; ++k)
        v.joints[k] = joints[k], v.weights[k] = weights[k];
    return v;
}

// Where the vertex stage puts a vertex: its joints' moves, weighted.
glm::vec2 skinned(const uniforms::GpuVertex& v, const std::vector<glm::mat4>& skin,
                  const glm::mat4& placed) {
    const glm::vec4 p(v.position[0], v.position[1], v.position[2], 1.0f);
    const float sum = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
    if (sum <= 1e-4f)
        return glm::vec2(placed * p);
    glm::mat4 m(0.0f);
    for (int k = 0; k < 4; ++k)
        m += skin[std::size_t(v.joints[k])] * (v.weights[k] / sum);
    return glm::vec2(placed * m * p);
}

TEST(Bounds, EverySkinnedVertexLiesWithinItsJointsMovedBoxes) {
    // Two joints, vertices following one, the other, both, or none.
    const std::vector<uniforms::GpuVertex> vertices = {
        vertex({0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}, {1, 0, 0, 0}),
        vertex({0.1f, 0.3f, 0.02f}, {0, 0, 0, 0}, {1, 0, 0, 0}),
        vertex({-0.1f, 0.5f, -0.05f}, {1, 0, 0, 0}, {1, 0, 0, 0}),
        vertex({0.0f, 0.6f, 0.1f}, {1, 0, 0, 0}, {2, 0, 0, 0}),  // weights not summing to 1
        vertex({0.05f, 0.4f, 0.0f}, {0, 1, 0, 0}, {0.3f, 0.7f, 0, 0}),
        vertex({0.3f, 0.1f, 0.0f}, {0, 0, 0, 0}, {0, 0, 0, 0}),  // follows no joint
    };
    ModelBounds bounds;
    bounds.add(vertices);
    ASSERT_FALSE(bounds.empty());
    const glm::mat4 one(1.0f);
    const glm::mat4 up = glm::translate(one, glm::vec3(0.0f, 0.2f, 0.0f));
    const glm::mat4 turned =
        glm::rotate(one, 0.9f, glm::vec3(0.2f, 1.0f, 0.3f)) * glm::scale(one, glm::vec3(1.4f));
    const glm::mat4 mirrored = glm::scale(one, glm::vec3(-1.0f, 0.6f, 1.0f));
    struct Case {
        const char* name;
        std::vector<glm::mat4> skin;
        glm::mat4 placed;
    };
    const glm::mat4 window =
        glm::translate(one, glm::vec3(90.0f, 30.0f, 0.0f)) * glm::scale(one, glm::vec3(150.0f));
    const Case cases[] = {
        {"at rest", {one, one}, window},
        {"the second joint moved", {one, up}, window},
        {"the joints apart", {turned, up * mirrored}, window},
        {"placed mirrored and tilted",
         {up, turned},
         glm::rotate(window, 0.1f, {1, 0, 0}) * mirrored},
        {"a joint missing from the skin", {turned}, window},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Area area = bounds.cover(c.skin, c.placed);
        ASSERT_FALSE(area.empty());
        auto skin = c.skin;
        skin.resize(2, one);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            SCOPED_TRACE(i);
            const glm::vec2 p = skinned(vertices[i], skin, c.placed);
            EXPECT_GE(p.x, area.low.x);
            EXPECT_GE(p.y, area.low.y);
            EXPECT_LE(p.x, area.high.x);
            EXPECT_LE(p.y, area.high.y);
        }
        // Not the whole plane: within the largest move of the model's span.
        EXPECT_LT(area.high.x - area.low.x, 3.0f * 150.0f);
        // Vertices the vertex stage moves up to 0.03 m from rest, before skinning.
        const Area wider = bounds.cover(c.skin, c.placed, 0.03f);
        for (const auto& v : vertices) {
            for (const glm::vec3 move : {glm::vec3(0.03f, 0, 0), glm::vec3(0, -0.03f, 0),
                                         glm::vec3(0, 0, 0.03f), glm::vec3(-0.017f)}) {
                auto moved = v;
                for (int k = 0; k < 3; ++k)
                    moved.position[k] += move[k];
                const glm::vec2 p = skinned(moved, skin, c.placed);
                EXPECT_TRUE(p.x >= wider.low.x && p.y >= wider.low.y && p.x <= wider.high.x &&
                            p.y <= wider.high.y)
                    << p.x << ", " << p.y;
            }
        }
    }
    EXPECT_TRUE(ModelBounds{}.empty());
    EXPECT_TRUE(ModelBounds{}.cover({}, window).empty());
}

TEST(Bounds, AnAreasPixelsAreWholeAndWithinTheTarget) {
    auto area = [](glm::vec2 low, glm::vec2 high) {
        Area a;
        a.add(low);
        a.add(high);
        return a;
    };
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Area area;
        int width, height, margin;
        PixelRect rect;
    };
    // A window of 180 x 252 points.
    const Case cases[] = {
        {"a point a pixel", area({10.2f, 20.5f}, {30.5f, 40.0f}), 180, 252, 0, {10, 20, 21, 20}},
        {"with a margin", area({10.2f, 20.5f}, {30.5f, 40.0f}), 180, 252, 2, {8, 18, 25, 24}},
        {"drawn smaller", area({10.0f, 20.0f}, {90.0f, 126.0f}), 90, 126, 0, {5, 10, 40, 53}},
        {"past the edges", area({-40.0f, -5.0f}, {200.0f, 300.0f}), 180, 252, 4, {0, 0, 180, 252}},
        {"off the target", area({200.0f, 10.0f}, {260.0f, 20.0f}), 180, 252, 4, {}},
        {"empty", Area{}, 180, 252, 4, {}},
        // A vertex placed at no number is not drawn; one placed at infinity is.
        {"a coordinate not a number left out",
         area({nan, 10.0f}, {20.0f, nan}),
         180,
         252,
         4,
         {16, 6, 8, 8}},
        {"an infinite coordinate",
         area({10.0f, 10.0f}, {inf, 20.0f}),
         180,
         252,
         4,
         {0, 0, 180, 252}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pixels_of(c.area, {180.0f, 252.0f}, c.width, c.height, c.margin), c.rect);
    }
}

// Every kind at rest, walking, turned about, pressed, and with particles about it:
// drawn within its bounds (as on a software renderer, at its scale) it is the
// picture drawn over the whole target, in a rectangle smaller than it.
TEST(Bounds, EachKindDrawnWithinItsBoundsIsTheWholePicture) {
    QUENLO_DEVICE_OR_SKIP(device);
    constexpr std::uint32_t W = 180, H = 252;
    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target) << target.error();
    for (const auto* kind : creature::kind::KINDS) {
        SCOPED_TRACE(kind->key);
        auto asset = test::kind_model(*kind);
        ASSERT_TRUE(asset) << asset.error();
        auto made = Renderer::make(device, *asset, mesh_programs_for(*device));
        ASSERT_TRUE(made) << made.error();
        auto& r = **made;
        r.offset = {0.0f, 18.0f};
        auto animator = motion::Animator::make(*asset);
        creature::scene::Scene scene;
        scene.size = 1.0f;
        creature::frame::CreatureFrame frame;
        struct Step {
            const char* name;
            creature::scene::State state;
            int ticks;
            bool turned;
            bool particles;
            bool pressed = false;  // rippling at the sides, the film bulging
        };
        for (const Step step :
             {Step{"at rest", creature::scene::State::Stand, 30, false, false},
              Step{"walking", creature::scene::State::Walk, 20, false, false},
              Step{"pressed", creature::scene::State::Stand, 5, false, false, true},
              Step{"walking back", creature::scene::State::Walk, 7, true, true},
              Step{"leaping", creature::scene::State::Leap, 9, false, true}}) {
            SCOPED_TRACE(step.name);
            scene.state = step.state;
            scene.lean = step.turned ? -1.0f : 1.0f;
            for (int i = 0; i < step.ticks; ++i)
                animator.update_into(scene, frame, 1.0f / 30.0f);
            frame.ripples.clear();
            frame.film_bulge = 0.0f;
            if (step.pressed) {
                for (const float x : {-0.3f, -0.2f, 0.2f, 0.3f})
                    frame.ripples.push_back({{x, 0.3f, 0.0f}, 0.006f, 0.05f});
                frame.film_bulge = 1.0f;
            }
            frame.particles.clear();
            if (step.particles) {
                // Every family, large, beside the creature to either side and up to
                // high above it.
                for (std::uint8_t k = 0; k < 10; ++k) {
                    creature::frame::ParticleSpawn s;
                    s.kind = k;
                    s.position = {k % 2 == 0 ? -0.5f : 0.5f, 0.2f + 0.14f * float(k), 0.05f};
                    s.velocity = {0.0f, 0.1f, 0.0f};
                    s.size = 0.08f;
                    s.life = 2.0f;
                    s.seed = k;
                    frame.particles.push_back(s);
                }
            }
            DrawSettings s;
            s.palette = kind->variants[0].palette;
            s.quality = Quality::Balanced;
            s.scale = software_scale;
            s.time = 3.0f;
            s.cut = false;
            auto whole = (*target)->render(r, frame, s);
            ASSERT_TRUE(whole) << whole.error();
            EXPECT_EQ(r.drawn(), (PixelRect{0, 0, int(W), int(H)}));
            // The same frame again: the particles stand where they stood.
            frame.particles.clear();
            s.cut = true;
            auto cut = (*target)->render(r, frame, s);
            ASSERT_TRUE(cut) << cut.error();
            const PixelRect rect = r.drawn();
            // The particles beside the creature take almost the whole target.
            if (!step.particles) {
                EXPECT_LT(rect.width * rect.height, int(W * H) * 3 / 4)
                    << rect.x << ", " << rect.y << " " << rect.width << " x " << rect.height;
            }
            EXPECT_EQ(test::largest_difference(*whole, *cut), 0);
        }
    }
}

// The picture read back for a window (only the rectangle drawn in) into an
// image holding an older one, rows padded: the whole picture, the rest
// transparent, for a creature in the middle and one half off the window.
TEST(Bounds, APictureReadIntoAUsedImageIsTheWholeOne) {
    QUENLO_DEVICE_OR_SKIP(device);
    constexpr std::uint32_t W = 180, H = 252;
    constexpr std::size_t stride = (W + 3) * 4;
    auto target = Offscreen::on(device, W, H);
    ASSERT_TRUE(target) << target.error();
    auto asset = test::kind_model(creature::kind::jelly);
    ASSERT_TRUE(asset) << asset.error();
    auto made = Renderer::make(device, *asset, mesh_programs_for(*device));
    ASSERT_TRUE(made) << made.error();
    auto& r = **made;
    const auto frame = test::still_frame();
    for (const glm::vec2 offset : {glm::vec2(0.0f, 18.0f), glm::vec2(-85.0f, 150.0f)}) {
        SCOPED_TRACE(::testing::Message() << "offset " << offset.x << ", " << offset.y);
        r.offset = offset;
        DrawSettings s;
        s.palette = default_palette();
        s.scale = software_scale;
        s.time = 2.0f;
        s.cut = false;
        std::vector<std::uint8_t> whole(stride * H, 0);
        ASSERT_TRUE((*target)->render_into(r, frame, s, std::nullopt, whole.data(), stride));
        s.cut = true;
        std::vector<std::uint8_t> used(stride * H, 0xab);
        ASSERT_TRUE((*target)->render_into(r, frame, s, std::nullopt, used.data(), stride));
        ASSERT_LT(r.drawn().width * r.drawn().height, int(W * H));
        for (std::size_t y = 0; y < H; ++y) {
            SCOPED_TRACE(y);
            ASSERT_EQ(std::memcmp(whole.data() + y * stride, used.data() + y * stride, W * 4), 0);
        }
    }
}

}  // namespace
}  // namespace quenlo::render
