// The renderer's palette keys of the meta file, read leniently.

#include "motion/meta/palette.hpp"

#include <gtest/gtest.h>

namespace quenlo::motion::meta {
namespace {

// Accepts a hash followed by six hex digits in either case. A short form, a missing hash, an
// eighth character or a letter beyond F gives no colour at all, not a partial one.
TEST(PaletteHex, SevenBytesOfHashAndDigits) {
    struct Case {
        std::string_view text;
        // Empty means rejected, which keeps a bad string distinct from black, a valid colour of
        // three zeros.
        std::optional<Rgb> rgb;
    };
    const Case cases[] = {
        {"#CFC4B8", Rgb{0xCF, 0xC4, 0xB8}}, {"#cfc4b8", Rgb{0xCF, 0xC4, 0xB8}},
        {"#000000", Rgb{0, 0, 0}},          {"#fff", std::nullopt},
        {"CFC4B8", std::nullopt},           {"#CFC4B8A", std::nullopt},
        {"#CFC4BG", std::nullopt},          {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hex(c.text), c.rgb);
    }
}

// A wrong value is dropped or replaced without touching its neighbours. Numbers are clamped, so a
// mix of -1 becomes 0 and a glaze of 3 becomes 1. A glaze of the wrong type falls back to 0.2, but
// a variant without a heart colour, such as bare, is left out whole.
TEST(PaletteKeys, WrongValuesLoseOnlyThemselves) {
    auto palette = read_palette(R"({"fps": "not the renderer's business", "palette": {
        "material_slots": {"M_shell": "stone", "M_odd": 3, "M_box": "fixed.juice"},
        "fixed": {"dust": "#112233", "lens": "#12", "water": 5},
        "speckle_mix": -1,
        "variants": {"rose": {"pot": "#aa0000", "heart": "#00aa00", "glaze": 3},
                     "bare": {"pot": "#aa0000"},
                     "plain": {"pot": "#000001", "heart": "#000002", "glaze": "shiny"}}}})");
    ASSERT_TRUE(palette);
    // The slots come back sorted by name, not in file order.
    EXPECT_EQ(palette->material_slots, (std::vector<std::pair<std::string, std::string>>{
                                           {"M_box", "fixed.juice"}, {"M_shell", "stone"}}));
    EXPECT_EQ(palette->fixed.size(), 1u);
    EXPECT_EQ(palette->fixed.at("dust"), (Rgb{0x11, 0x22, 0x33}));
    EXPECT_EQ(palette->speckle_mix, 0);
    ASSERT_EQ(palette->variants.size(), 2u);
    EXPECT_EQ(palette->variants.at("rose").glaze, 1);
    EXPECT_EQ(palette->variants.at("plain").glaze, 0.2f);
}

// Text that fails to parse gives no palette. Valid JSON of the wrong shape still gives one, filled
// with defaults such as a mix of 0.32.
TEST(PaletteKeys, MissingOrBrokenFiles) {
    EXPECT_FALSE(read_palette("{\"palette\": "));
    auto none = read_palette(R"({"palette": 4})");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->material_slots.empty() && none->fixed.empty() && none->variants.empty());
    EXPECT_EQ(none->speckle_mix, 0.32f);
    EXPECT_TRUE(read_palette("[]"));
    // When a key is repeated, the last value wins.
    auto twice = read_palette(R"({"palette": {"speckle_mix": 0.1, "speckle_mix": 0.5}})");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->speckle_mix, 0.5f);
}

}  // namespace
}  // namespace quenlo::motion::meta
