// The fruity kind's rind on a close-up of a melon's front, checked pixel by
// pixel across its grooves.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "creature/palette.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

constexpr std::uint32_t W = 180, H = 252;
// 300 points a metre, the melon's axis in the window's middle, y 0.3 m at its middle.
constexpr float E = 300.0f, R = 0.25f;

// The front of a melon of radius R: a band round the y axis from 0.2 to 0.4 m,
// away from the face (COLOR_0.a 0).
creature::asset::CreatureAsset melon_front() {
    creature::asset::CreatureAsset asset;
    creature::asset::Joint root;
    root.name = "root";
    asset.skeleton = *creature::asset::Skeleton::make(glm::mat4(1.0f), 1, {root});
    creature::asset::Primitive p;
    p.material = creature::asset::MaterialKind::of("M_body");
    constexpr int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const float th = (-80.0f + 160.0f * float(i) / steps) * std::numbers::pi_v<float> / 180.0f;
        const glm::vec3 n(std::sin(th), 0.0f, std::cos(th));
        for (float y : {0.2f, 0.4f}) {
            p.positions.push_back({R * n.x, y, R * n.z});
            p.normals.push_back(n);
            p.uv0.push_back({0.5f, 0.75f});
            p.colours.push_back({1.0f, 0.5f, 0.5f, 0.0f});
        }
    }
    for (std::uint32_t i = 0; i < steps; ++i) {
        const std::uint32_t b = 2 * i, t = b + 1, b2 = b + 2, t2 = b + 3;
        p.indices.insert(p.indices.end(), {b, b2, t, b2, t2, t});
    }
    asset.primitives.push_back(p);
    return asset;
}

float luma_at(const Pixels& p, float x_m) {
    const auto* c = p.at(std::uint32_t(90.0f + x_m * E), std::uint32_t(float(H) - 1.0f - 126.0f));
    return 0.2126f * float(c[0]) + 0.7152f * float(c[1]) + 0.0722f * float(c[2]);
}

TEST(Rind, APlainRindIsDarkerInItsGroovesAndANettedOneIsNot) {
    QUENLO_DEVICE_OR_SKIP(device);
    using creature::palette::hex;
    const auto green = hex(0x9ccf6a);
    struct Case {
        const char* name;
        creature::palette::Rgb net;
        bool grooves;
    };
    for (const Case c : {Case{"plain", green, true}, Case{"netted", hex(0xe8d8a0), false}}) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        {
            std::ofstream meta(folder.path() / "zerov.meta.json");
            meta << R"({"palette": {"material_slots": {"M_body": "rind"}}})";
        }
        auto asset = melon_front();
        asset.path = folder.path() / "zerov.glb";
        auto r = Renderer::make(device, asset);
        ASSERT_TRUE(r.has_value()) << r.error();
        auto target = Offscreen::on(device, W, H);
        ASSERT_TRUE(target.has_value()) << target.error();
        auto frame = test::still_frame();
        frame.model = glm::translate(glm::mat4(1.0f), glm::vec3(90.0f, 126.0f - 0.3f * E, 0.0f)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(E));
        DrawSettings s;
        s.palette = default_palette();
        s.palette.body = green;
        s.palette.freckle = green;
        s.palette.lining = c.net;
        s.time = 2.0f;
        auto px = (*target)->render(**r, frame, s);
        ASSERT_TRUE(px.has_value()) << px.error();
        // Ten grooves round the axis: one 18 degrees right of the front, crests
        // at the front and 36 degrees round.
        const float deg = std::numbers::pi_v<float> / 180.0f;
        const float crest_a = luma_at(*px, 0.0f), crest_b = luma_at(*px, R * std::sin(36.0f * deg));
        const float groove = luma_at(*px, R * std::sin(18.0f * deg));
        ASSERT_GT(crest_a, 40.0f) << "the rind is lit";
        const float ratio = groove / (0.5f * (crest_a + crest_b));
        EXPECT_EQ(ratio < 0.9f, c.grooves) << ratio;
    }
}

}  // namespace
}  // namespace quenlo::render
