// Kind portraits and the PNG tool.

#include "render/portraits.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <span>
#include <thread>

#include "creature/kind.hpp"
#include "glb_fixture.hpp"
#include "render/mesh.hpp"
#include "render/png.hpp"
#include "scene_fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::render::portraits {
namespace {

// A wholly transparent picture, four bytes a pixel. The width is widened before it is multiplied,
// so the product is not worked out in 32 bits.
Still blank(std::uint32_t w, std::uint32_t h) {
    Still s;
    s.width = w;
    s.height = h;
    s.rgba.assign(std::size_t(w) * h * 4, 0);
    return s;
}

TEST(Portraits, TrimCentresTheContentInASquare) {
    auto picture = blank(300, 400);
    // Covers x 20 to 119 and y 50 to 189, a block 100 wide and 140 high. Just the fourth byte of
    // each pixel, its alpha, is set: trim goes by coverage, not colour.
    for (std::uint32_t y = 50; y < 190; ++y) {
        for (std::uint32_t x = 20; x < 120; ++x)
            picture.rgba[(std::size_t(y) * 300 + x) * 4 + 3] = 200;
    }
    picture.rgba[(10 * 300 + 290) * 4 + 3] = 8;  // too faint to count
    const auto out = trim(picture);
    // The longer side, 140, plus 6 on either side gives 152. Across, the 100 columns are centred
    // with (152 - 100) / 2 = 26 to the left, so the block starts at (26, 6). Had the faint pixel
    // at (290, 10) counted, the square would be far larger.
    EXPECT_EQ(out.width, 152u);
    EXPECT_EQ(out.height, 152u);
    EXPECT_EQ(out.at(76, 76)[3], 200);
    EXPECT_EQ(out.at(26, 6)[3], 200) << "the content's top left";
    EXPECT_EQ(out.at(25, 6)[3], 0);
    // With nothing to trim to, the picture keeps its size and is not made square.
    const auto empty = trim(blank(30, 40));
    EXPECT_EQ(empty.width, 30u);
    EXPECT_EQ(empty.height, 40u);
}

TEST(Portraits, SizesFollowTheFootprint) {
    const auto [w, h] = size_of(creature::kind::jelly);
    // The same size as the pictures the PNG tool writes for this kind further down.
    EXPECT_EQ(w, 360u);
    EXPECT_EQ(h, 504u);
}

TEST(Portraits, EachKindIsDrawnOrFailedOnceAndARequestWaitsForTheLast) {
    QUENLO_DEVICE_OR_SKIP(device);
    Portraits portraits;
    portraits.request(creature::kind::KINDS);
    EXPECT_TRUE(portraits.in_flight());
    portraits.request(creature::kind::KINDS);  // nothing while one is in flight
    // collect() returns true while there is more to wait for. The limit of 2400 waits of 50
    // milliseconds is two minutes, after which a stuck drawing shows up as a failed check on
    // in_flight() instead of a test that does not end.
    for (int i = 0; i < 2400 && portraits.collect(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(portraits.in_flight());
    for (const auto* kind : creature::kind::KINDS) {
        SCOPED_TRACE(kind->key);
        const auto* still = portraits.get(kind->key);
        // Comparing the two truth values with "not equal" asks for exactly one of them: a kind is
        // either drawn or failed, not both and not neither.
        EXPECT_NE(still != nullptr, portraits.failed(kind->key));
        // A kind whose model is there (the build makes them) is drawn.
        EXPECT_EQ(still != nullptr, kind->asset_path().has_value());
        if (still) {
            // Portraits come out square, as trim leaves them, and trim's margin alone takes up 12
            // pixels, so a larger width means there is content inside.
            EXPECT_EQ(still->width, still->height);
            EXPECT_GT(still->width, 12u);
        }
    }
    // Failed kinds count as settled too, so the repeated request starts nothing.
    portraits.request(creature::kind::KINDS);
    EXPECT_FALSE(portraits.in_flight()) << "every kind is drawn or failed";
}

// A kind asked for in two of its themes is drawn once in each, in that
// theme's colours; asking again, for either, draws nothing and the thread
// has ended.
TEST(Portraits, EachThemeOfAKindIsDrawnOnce) {
    QUENLO_DEVICE_OR_SKIP(device);
    const creature::kind::Kind& jelly = creature::kind::jelly;
    if (!jelly.asset_path() || jelly.variants.size() < 2)
        GTEST_SKIP() << "needs the jelly's model and two of its themes";
    Portraits portraits;
    // The second theme is named twice, so the request itself holds a duplicate as well as being
    // repeated later.
    const Wanted wanted[] = {{&jelly, 0}, {&jelly, 1}, {&jelly, 1}};
    portraits.request(std::span<const Wanted>(wanted));
    for (int i = 0; i < 2400 && portraits.collect(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Still* first = portraits.get(key_of(jelly, 0));
    const Still* second = portraits.get(key_of(jelly, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Compares addresses: the bare key and the key of theme 0 lead to the same stored picture, not
    // to two equal ones.
    EXPECT_EQ(portraits.get("jelly"), first) << "a bare kind names its first theme";
    EXPECT_NE(first->rgba, second->rgba) << "each theme in its own colours";
    portraits.request(std::span<const Wanted>(wanted));
    EXPECT_FALSE(portraits.in_flight()) << "every theme asked for is drawn";

    // Handed over, a picture is no longer kept here, and not drawn again.
    const std::vector<std::uint8_t> pixels = second->rgba;
    // take() moves the picture out of the store that `second` points into. The pixels were copied
    // beforehand for that reason, and `second` must not be read after this line.
    const auto taken = portraits.take(key_of(jelly, 1));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->rgba, pixels);
    EXPECT_EQ(portraits.get(key_of(jelly, 1)), nullptr);
    // A second take finds nothing, yet the request below still counts the theme as drawn: being
    // drawn is remembered apart from the picture.
    EXPECT_FALSE(portraits.take(key_of(jelly, 1)));
    portraits.request(std::span<const Wanted>(wanted));
    EXPECT_FALSE(portraits.in_flight()) << "a picture handed over is not drawn again";
}

// Path of the tool in the build folder. The tests run it as a process of its own, so it has to be
// built before they run.
std::string tool() {
    return std::string(QUENLO_BINARY_DIR) + "/tools/render_png/quenlo-render-png";
}

TEST(RenderPng, DrawsAModelToAPngFileThatDiffersByTheme) {
    QUENLO_DEVICE_OR_SKIP(device);
    test_support::TempFolder folder;
    const auto model = folder.path() / "jelly.glb";
    // The model is written by the test and passed with --model, so this test does not depend on
    // the kind's real files.
    test::write(model, test::disc_creature_glb());
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const char* theme : {"0", "1"}) {
        SCOPED_TRACE(theme);
        const auto out = folder.path() / (std::string("jelly-") + theme + ".png");
        const std::string command = tool() + " --kind jelly --theme " + theme +
                                    " --time 0.5 --model '" + model.string() + "' --out '" +
                                    out.string() + "'";
        // The command goes through the shell, which is why the paths are quoted. A status of 0
        // means the tool ran and reported success.
        ASSERT_EQ(std::system(command.c_str()), 0);
        auto image = read_mask(out);
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->width, 360u);
        EXPECT_EQ(image->height, 504u);
        // The body's middle, 0.3 m up at 300 pixels a metre with the 27-point margin.
        const std::size_t at = (std::size_t(504 - 1 - (27 + 45) * 2) * 360 + 180) * 4;
        // Works out to column 180 of row 504 - 1 - 144 = 359, counted from the top, at two pixels
        // a point.
        EXPECT_EQ(image->rgba[at + 3], 255);
        EXPECT_EQ(image->rgba[3], 0) << "the corner stays empty";
        pictures.push_back(image->rgba);
    }
    EXPECT_NE(pictures[0], pictures[1]);
}

TEST(RenderPng, EveryKindIsDrawnAndItsThemesDiffer) {
    QUENLO_DEVICE_OR_SKIP(device);
    test_support::TempFolder folder;
    for (const auto* kind : creature::kind::KINDS) {
        SCOPED_TRACE(kind->key);
        if (!kind->asset_path())
            continue;  // the build has not made this kind's files
        std::vector<std::vector<std::uint8_t>> pictures;
        for (const char* theme : {"0", "1"}) {
            const auto out = folder.path() / (std::string(kind->key) + theme + ".png");
            const std::string command = tool() + " --kind " + std::string(kind->key) + " --theme " +
                                        theme + " --out '" + out.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0);
            auto image = read_mask(out);
            ASSERT_TRUE(image.has_value()) << image.error();
            // Counts fully opaque pixels by stepping over the alpha bytes, at 3, 7, 11 and so on.
            // The bound is a twentieth of all pixels: a picture of 360 x 504 needs more than 9072
            // of them.
            std::size_t covered = 0;
            for (std::size_t i = 3; i < image->rgba.size(); i += 4)
                covered += image->rgba[i] == 255;
            EXPECT_GT(covered, image->rgba.size() / 4 / 20)
                << "the creature fills a fair share of its window";
            EXPECT_EQ(image->rgba[3], 0);
            // Moves the pixels out, so the checks that read `image` have to come before it.
            pictures.push_back(std::move(image->rgba));
        }
        EXPECT_NE(pictures[0], pictures[1]);
    }
}

TEST(RenderPng, BadRequestsAreRefused) {
    test_support::TempFolder folder;
    const auto out = (folder.path() / "x.png").string();
    // In order: an unknown kind, a theme that is not a number, a negative time, no output path,
    // and an unknown option. Each one is otherwise a complete request, so a single mistake is
    // enough for a refusal.
    for (const std::string& args : std::vector<std::string>{
             "--kind nobody --out " + out, "--kind jelly --theme nine --out " + out,
             "--kind jelly --time -1 --out " + out, "--kind jelly",
             "--kind jelly --wat 1 --out " + out}) {
        SCOPED_TRACE(args);
        // The tool's complaint is sent to /dev/null to keep it out of the test's output; the
        // status alone decides.
        const int status = std::system((tool() + " " + args + " 2>/dev/null").c_str());
        EXPECT_NE(status, 0);
    }
}

}  // namespace
}  // namespace quenlo::render::portraits
