// The programs made for each mesh (as on a software renderer), the mouth's
// triangles drawn apart, draw the pictures of the shared programs, for every kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "creature/kind.hpp"
#include "render/offscreen.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

constexpr std::uint32_t W = 180, H = 252;

TEST(MeshPrograms, EachMeshsOwnProgramDrawsThePictureOfTheSharedOne) {
    QUENLO_DEVICE_OR_SKIP(device);
    for (const auto* kind : creature::kind::KINDS) {
        SCOPED_TRACE(kind->key);
        auto asset = test::kind_model(*kind);
        ASSERT_TRUE(asset) << asset.error();
        auto shared = Renderer::make(device, *asset, MeshPrograms::Shared);
        ASSERT_TRUE(shared) << shared.error();
        auto own = Renderer::make(device, *asset, MeshPrograms::PerMesh);
        ASSERT_TRUE(own) << own.error();
        // Each mesh has a program made for it, which the shared renderer lacks.
        for (const auto& mesh : (*own)->meshes()) {
            EXPECT_NE(mesh.program, 0u);
        }
        for (const auto& mesh : (*shared)->meshes()) {
            EXPECT_EQ(mesh.program, 0u);
        }
        // Only the triangles about the mouth draw with its decal there.
        auto wearing_the_mouth = [](const Renderer& r) {
            std::size_t indices = 0;
            for (const auto& mesh : r.meshes())
                indices += mesh.info.material[3] > 0.5f ? mesh.gpu.count : 0;
            return indices;
        };
        const std::size_t all = wearing_the_mouth(**shared);
        EXPECT_GT(all, 0u);
        EXPECT_GT(wearing_the_mouth(**own), 0u);
        EXPECT_LT(wearing_the_mouth(**own), all / 4);
        auto target = Offscreen::on(device, W, H);
        ASSERT_TRUE(target) << target.error();

        creature::frame::CreatureFrame frame = test::standing_frame(*asset);
        (*own)->offset = (*shared)->offset = {0.0f, 18.0f};

        struct Look {
            Quality quality;
            bool dark;
            std::uint8_t mouth;  // the smile, an open mouth, the cat's roar
        };
        for (const Look look : {Look{Quality::Battery, false, 0}, Look{Quality::Effects, true, 4},
                                Look{Quality::Balanced, false, 8}}) {
            SCOPED_TRACE(::testing::Message() << "quality " << int(look.quality) << ", dark "
                                              << look.dark << ", mouth " << int(look.mouth));
            frame.face.mouth_shape = look.mouth;
            frame.face.mouth.open = 0.6f;
            DrawSettings s;
            s.palette = kind->variants[0].palette;
            s.quality = look.quality;
            s.dark = look.dark;
            s.time = 2.0f;
            auto a = (*target)->render(**shared, frame, s);
            ASSERT_TRUE(a) << a.error();
            auto b = (*target)->render(**own, frame, s);
            ASSERT_TRUE(b) << b.error();
            // A constant the compiler folds may round one step apart.
            EXPECT_LE(test::largest_difference(*a, *b), 2);
        }
    }
}

}  // namespace
}  // namespace quenlo::render
