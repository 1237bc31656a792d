// The furry kind's whiskers, checked pixel by pixel: a whisker strip beside
// the disc creature is drawn as a thin lit line over the transparent window.

#include <gtest/gtest.h>

#include <fstream>

#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

constexpr std::uint32_t W = 180, H = 252;
// still_frame: 150 points a metre, the creature's origin at (90, 0) points.
constexpr float E = 150.0f, OX = 90.0f;

const std::uint8_t* at(const Pixels& p, float x, float y) {
    return p.at(std::uint32_t(OX + x * E), std::uint32_t(float(H) - 1.0f - y * E));
}

// A whisker from x 0.33 to 0.55 m at 0.4 m up, right of the body: its two
// ends at different depths, each end a pair of vertices `half` apart from
// its middle, so each vertex's nearest at its own depth is across the strip.
creature::asset::Primitive whisker(float half) {
    creature::asset::Primitive p;
    p.material = creature::asset::MaterialKind::of("M_whisker");
    p.positions = {{0.33f, 0.4f - half, 0.05f},
                   {0.33f, 0.4f + half, 0.05f},
                   {0.55f, 0.4f - half, 0.06f},
                   {0.55f, 0.4f + half, 0.06f}};
    p.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    p.indices = {0, 2, 1, 1, 2, 3};
    return p;
}

TEST(Whiskers, TheFurryKindsWhiskersAreThinLitLines) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        const char* name;
        float half;        // metres from the middle to each side
        int middle_alpha;  // at least, on the whisker's middle
    };
    for (const Case c : {Case{"three pixels wide", 0.01f, 200},
                         Case{"thinner than a pixel, faded by its cover", 0.002f, 40}}) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        std::ofstream(folder.path() / "vuvev.meta.json")
            << R"({"palette": {"material_slots": {"M_body": "fur", "M_whisker": "whisker"}}})";
        auto asset = test::disc_creature();
        asset.primitives.push_back(whisker(c.half));
        asset.path = folder.path() / "vuvev.glb";
        auto r = Renderer::make(device, asset);
        ASSERT_TRUE(r.has_value()) << r.error();
        auto target = Offscreen::on(device, W, H);
        ASSERT_TRUE(target.has_value()) << target.error();
        DrawSettings s;
        s.palette = default_palette();
        s.time = 2.0f;
        auto px = (*target)->render(**r, test::still_frame(), s);
        ASSERT_TRUE(px.has_value()) << px.error();

        ASSERT_GT(at(*px, 0.0f, 0.4f)[3], 250) << "the body is drawn";
        const auto* middle = at(*px, 0.44f, 0.4f);
        EXPECT_GE(int(middle[3]), c.middle_alpha);
        EXPECT_GT(int(middle[0]) + middle[1] + middle[2], 0) << "lit, not a black line";
        // Four points (pixels) above and below the line, and past its end, nothing.
        EXPECT_EQ(at(*px, 0.44f, 0.4f + 4.0f / E)[3], 0);
        EXPECT_EQ(at(*px, 0.44f, 0.4f - 4.0f / E)[3], 0);
        EXPECT_EQ(at(*px, 0.58f, 0.4f)[3], 0);
    }
}

}  // namespace
}  // namespace quenlo::render
