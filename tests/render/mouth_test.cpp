// The mouths drawn into the face, checked pixel by pixel on a close-up of the
// disc creature's face.

#include <gtest/gtest.h>

#include <fstream>

#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

constexpr std::uint32_t W = 180, H = 252;
// 600 points a metre with the mouth's centre (0, 0.3) m in the window's middle.
constexpr float E = 600.0f, MX = 90.0f, MY = 126.0f;

float luma_at(const Pixels& p, float mx, float my) {
    const auto* c =
        p.at(std::uint32_t(MX + mx * E), std::uint32_t(float(H) - 1.0f - (MY + my * E)));
    return 0.2126f * float(c[0]) + 0.7152f * float(c[1]) + 0.0722f * float(c[2]);
}

TEST(Mouth, TheCatsPhiltrumAndFangsAreDrawnOnlyOnTheFurryKindAndTheFangsOnlyWhileRoaring) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        const char* name;
        bool furry;
        std::uint8_t shape;
        float open;
        bool philtrum;  // a dark line under the nose
        bool fangs;     // light teeth by the roar's top corners, the mouth dark beside them
    };
    for (const Case c : {Case{"cat at rest", true, 0, 0.0f, true, false},
                         Case{"cat roaring", true, 8, 1.0f, true, true},
                         Case{"cat wide open", true, 4, 1.0f, true, false},
                         Case{"jelly at rest", false, 0, 0.0f, false, false},
                         Case{"jelly asked to roar", false, 8, 1.0f, false, false}}) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder folder;
        const char* key = c.furry ? "vuvev" : "jelly";
        if (c.furry) {
            std::ofstream meta(folder.path() / "vuvev.meta.json");
            meta << R"({"palette": {"material_slots": {"M_body": "fur"}}})";
        }
        auto asset = test::disc_creature();
        asset.path = folder.path() / (std::string(key) + ".glb");
        auto r = Renderer::make(device, asset);
        ASSERT_TRUE(r.has_value()) << r.error();
        auto target = Offscreen::on(device, W, H);
        ASSERT_TRUE(target.has_value()) << target.error();
        auto frame = test::still_frame();
        frame.model = glm::translate(glm::mat4(1.0f), glm::vec3(MX, MY - 0.3f * E, 0.0f)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(E));
        frame.face.mouth_shape = c.shape;
        frame.face.mouth.open = c.open;
        DrawSettings s;
        s.palette = default_palette();
        s.time = 2.0f;
        auto px = (*target)->render(**r, frame, s);
        ASSERT_TRUE(px.has_value()) << px.error();
        const float body = luma_at(*px, 0.0f, -0.075f);
        ASSERT_GT(body, 60.0f) << "the face is lit";
        EXPECT_EQ(luma_at(*px, 0.0f, 0.02f) < 0.6f * body, c.philtrum);
        // A fang's root, 0.55 of the roar's half width (0.05 m) out, just under its top,
        // against a point inside the roar beside the fang.
        const float fang = luma_at(*px, 0.0275f, 0.002f), beside = luma_at(*px, 0.04f, -0.01f);
        EXPECT_EQ(fang > beside + 60.0f, c.fangs) << fang << " against " << beside;
    }
}

}  // namespace
}  // namespace quenlo::render
