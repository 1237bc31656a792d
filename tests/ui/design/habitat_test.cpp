/*
 * Checks the habitat table: lookup by key, the order and completeness of its entries, and a sample
 * of their written values. Entries come from `of` by key or from `all` by position, while
 * `set_current` changes the one that `current` returns. That current habitat outlives a single
 * test, so a test that switches it has to switch back to jelly.
 */
#include "ui/design/habitat.hpp"

#include <gtest/gtest.h>

namespace quenlo::ui::design::habitat {
namespace {

TEST(Habitat, LookupIgnoresAsciiCaseButNothingElse) {
    struct Case {
        const char* key;
        const char* want;
    };
    // Letter case is folded but spaces are not trimmed: "ZEROV" finds zerov, while " verazuv" and
    // "zuvur " miss. A key that is not found gives jelly instead of an error.
    const Case cases[] = {
        {"jelly", "jelly"},   {"Verazuv", "verazuv"}, {"ZEROV", "zerov"},
        {"vuvev", "vuvev"},   {"zuvur", "zuvur"},     {" verazuv", "jelly"},
        {"caillou", "jelly"}, {"", "jelly"},          {"zuvur ", "jelly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(of(c.key).key, c.want);
    }
}

TEST(Habitat, StartsAsJellyAndFollowsTheCurrentCell) {
    // Relies on no earlier test in the process having left another habitat current.
    EXPECT_EQ(current().key, "jelly");
    set_current(of("zerov"));
    EXPECT_EQ(current().key, "zerov");
    // Puts the shared state back for the tests that follow.
    set_current(of("jelly"));
}

TEST(Habitat, EveryHabitatIsComplete) {
    // Indexed by position in all(), so a new habitat needs its key added here at the same place.
    const char* order[] = {"jelly", "verazuv", "zerov", "zuvur", "vuvev"};
    for (std::size_t i = 0; i < all().size(); ++i) {
        const Habitat& h = *all()[i];
        SCOPED_TRACE(std::string(h.key));
        EXPECT_EQ(h.key, order[i]);
        EXPECT_EQ(h.name, "Quenlo");
        ASSERT_EQ(h.themes.size(), 4u);
        // Rows times columns: three rows of three pebbles give 9.
        EXPECT_EQ(h.forms.pebbles.size() * h.forms.pebbles[0].size(), 9u);
        EXPECT_EQ(h.forms.cast_depths.size(), 5u);
        EXPECT_EQ(h.decor.tufts.size(), 2u);
        EXPECT_TRUE(h.fonts.faces[2].monospaced);
        EXPECT_FALSE(h.fonts.faces[0].monospaced);
        for (const auto& face : h.fonts.faces) {
            // The pair is a weight range from lowest to highest; equal ends are allowed, for a
            // face with one weight.
            EXPECT_LE(face.weight.first, face.weight.second);
        }
        // The warning colour is shared by every theme.
        for (const auto& theme : h.themes) {
            EXPECT_EQ(theme.light[43], Rgb::from_hex(0xcc3a24)) << theme.name;
            EXPECT_EQ(theme.dark[43], Rgb::from_hex(0xef7e6c)) << theme.name;
        }
    }
}

TEST(Habitat, KeepsTheWrittenData) {
    const Habitat& jelly = of("jelly");
    EXPECT_EQ(jelly.themes[0].name, "Periwinkle");
    EXPECT_EQ(jelly.themes[3].name, "Midnight");
    EXPECT_EQ(jelly.themes[0].light[0], Rgb::from_hex(0x363763));
    EXPECT_EQ(jelly.themes[0].dark[42], Rgb::from_hex(0xcaadeb));
    EXPECT_EQ(jelly.fonts.faces[0].data, jelly.fonts.faces[1].data);
    EXPECT_EQ(jelly.decor.tufts[0].stems.size(), 3u);
    EXPECT_EQ(jelly.decor.tufts[1].inset, 10);
    EXPECT_TRUE(jelly.decor.tufts[1].mirrored);

    const Habitat& verazuv = of("verazuv");
    EXPECT_EQ(verazuv.forms.pebbles[1][2].radii,
              (std::array<double, 8>{15, 17, 20, 13, 10, 12, 17, 15}));
    EXPECT_DOUBLE_EQ(verazuv.forms.pebbles[0][0].shape, 0.48);
    EXPECT_EQ(verazuv.decor.tufts[0].facets.size(), 13u);
    // Strata are optional, so this stops the test before the lines below dereference an unset
    // value. The profiles need not be equally long: the first has 14 entries, the third 12.
    ASSERT_TRUE(verazuv.forms.ground.strata);
    EXPECT_EQ(verazuv.forms.ground.strata->profiles[0].size(), 14u);
    EXPECT_EQ(verazuv.forms.ground.strata->profiles[2].size(), 12u);

    const Habitat& zuvur = of("zuvur");
    // The band is optional too: zuvur has one, vuvev below does not.
    ASSERT_TRUE(zuvur.decor.band);
    EXPECT_DOUBLE_EQ(zuvur.emergence.lean, -5);
    EXPECT_TRUE(zuvur.emergence.lean_follows_width);
    EXPECT_EQ(zuvur.fonts.weights[2], 320);
    EXPECT_EQ(zuvur.forms.kind, 4);
    EXPECT_FALSE(of("vuvev").decor.band);
    EXPECT_DOUBLE_EQ(of("vuvev").emergence.delay, -0.05);
    EXPECT_EQ(of("zerov").fonts.faces[1].family, "Lexend");
}

}  // namespace
}  // namespace quenlo::ui::design::habitat
