// The masks' smaller levels made on the processor: which images they are
// made for, how a texel rounds, and that the texture the renderer samples
// holds what the driver's own glGenerateMipmap would have made.

#include "render/mip_levels.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "render/png.hpp"
#include "render/renderer.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render {
namespace {

MaskImage noise(std::uint32_t width, std::uint32_t height, unsigned seed) {
    MaskImage image{width, height, {}};
    image.rgba.resize(std::size_t(width) * height * 4);
    std::mt19937 random(seed);
    for (auto& byte : image.rgba)
        byte = std::uint8_t(random());
    return image;
}

TEST(HalvedLevels, AreMadeDownToOneTexelForPowerOfTwoSidesAlone) {
    struct Case {
        std::uint32_t width, height;
        int levels;  // -1: none made
    };
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 1}, Case{16, 4, 4}, Case{4, 16, 4},
                         Case{1, 8, 3}, Case{3, 4, -1}, Case{8, 6, -1}, Case{0, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto levels = halved_levels(noise(c.width, c.height, 1));
        ASSERT_EQ(levels.has_value(), c.levels >= 0);
        if (!levels)
            continue;
        ASSERT_EQ(int(levels->size()), c.levels);
        std::uint32_t w = c.width, h = c.height;
        for (const MaskImage& level : *levels) {
            w = std::max(1u, w / 2), h = std::max(1u, h / 2);
            EXPECT_EQ(level.width, w);
            EXPECT_EQ(level.height, h);
            EXPECT_EQ(level.rgba.size(), std::size_t(w) * h * 4);
        }
    }
    MaskImage short_of_bytes = noise(4, 4, 2);
    short_of_bytes.rgba.resize(60);
    EXPECT_FALSE(halved_levels(short_of_bytes).has_value());
}

// A row's two texels are averaged first, then the two rows' means, each
// rounding a half up: not the four texels' mean rounded once.
TEST(HalvedLevels, AverageTheRowsFirstEachMeanRoundingHalvesUp) {
    struct Case {
        std::uint32_t width, height;
        std::vector<std::uint8_t> channel;  // the first channel of each texel
        std::uint8_t expected;
    };
    for (const auto& c : {Case{2, 2, {0, 1, 0, 0}, 1}, Case{2, 2, {0, 0, 1, 0}, 1},
                          Case{2, 2, {254, 255, 255, 255}, 255}, Case{2, 2, {0, 3, 0, 0}, 1},
                          Case{2, 1, {10, 21}, 16}, Case{1, 2, {10, 21}, 16}}) {
        MaskImage image{c.width, c.height, std::vector<std::uint8_t>(c.channel.size() * 4, 7)};
        for (std::size_t i = 0; i < c.channel.size(); ++i)
            image.rgba[i * 4] = c.channel[i];
        const auto levels = halved_levels(image);
        ASSERT_TRUE(levels.has_value());
        ASSERT_EQ(levels->size(), 1u);
        EXPECT_EQ(levels->front().rgba[0], c.expected);
        EXPECT_EQ(levels->front().rgba[1], 7) << "each channel apart";
    }
}

std::vector<std::uint8_t> level_of(GLuint texture, GLint level, std::uint32_t width,
                                   std::uint32_t height) {
    std::vector<std::uint8_t> out(std::size_t(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

// Power-of-two masks get their levels from the processor, others from the
// driver: every level is the driver's own on a software renderer, and a
// step from it at most on a GPU.
TEST(MaskLevels, AreTheDriversOwnTexelForTexel) {
    QUENLO_DEVICE_OR_SKIP(device);
    struct Case {
        std::uint32_t width, height;
    };
    for (const Case c : {Case{64, 64}, Case{32, 8}, Case{4, 32}, Case{24, 12}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        test_support::TempFolder folder;
        const MaskImage image = noise(c.width, c.height, c.width * 131 + c.height);
        ASSERT_TRUE(write_png(folder.path() / "jelly_masks.png",
                              Pixels{image.width, image.height, image.rgba})
                        .has_value());
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        auto masks = Renderer::make_masks(folder.path() / "jelly.glb");
        ASSERT_TRUE(masks.has_value()) << masks.error();
        GLuint drivers = 0;
        glGenTextures(1, &drivers);
        glBindTexture(GL_TEXTURE_2D, drivers);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(c.width), GLsizei(c.height), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        std::uint32_t w = c.width, h = c.height;
        for (GLint level = 0;; ++level) {
            const auto ours = level_of(masks->id, level, w, h);
            const auto theirs = level_of(drivers, level, w, h);
            int most = 0;
            for (std::size_t i = 0; i < ours.size(); ++i)
                most = std::max(most, std::abs(int(ours[i]) - int(theirs[i])));
            EXPECT_LE(most, device->software() ? 0 : 1) << "level " << level;
            if (w == 1 && h == 1)
                break;
            w = std::max(1u, w / 2), h = std::max(1u, h / 2);
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glDeleteTextures(1, &drivers);
        glDeleteTextures(1, &masks->id);
    }
}

}  // namespace
}  // namespace quenlo::render
