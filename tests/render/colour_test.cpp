// Creature colours and the renderer's keys of the meta file.

#include <gtest/gtest.h>

#include <cmath>

#include "creature/kind.hpp"
#include "render/color.hpp"
#include "render/look.hpp"

namespace quenlo::render {
namespace {

using creature::palette::hex;

// A neutral grey body has no hue of its own to carry over, so what comes out for the subsurface
// tint shows the derivation's own numbers: hue starts at 0, moves 40 % towards 20 degrees and
// lands on 8, which is about 0.14 in the radians that Lch holds.
TEST(Colors, DerivedTintsStayInTheirBounds) {
    const creature::palette::Palette grey{hex(0x808080), hex(0x808080), hex(0x808080), hex(0),
                                          hex(0),        hex(0),        hex(0),        hex(0)};
    const auto c = color::Colors::make(grey);
    const auto sss = color::Lch::of_linear(c.sss);
    EXPECT_NEAR(sss.c, 0.16f, 0.01f);
    EXPECT_NEAR(sss.h, 8.0f * 3.14159265f / 180.0f, 0.02f)
        << "40 % of the way from 0 to 20 degrees";
    EXPECT_NEAR(sss.l, 0.7f, 0.01f);

    struct Case {
        std::uint32_t body;
        float rim_max, lid_min;
    };
    // White pushes the rim's lightness against its upper limit, and near-black pushes the lid line
    // against its lower one. The other bound in each case is the end of the scale. The 0.005 of
    // slack absorbs rounding on the way through linear RGB and back.
    for (const Case k : {Case{0xFFFFFF, 0.98f, 0.0f}, Case{0x050505, 1.0f, 0.05f}}) {
        SCOPED_TRACE(k.body);
        auto p = grey;
        p.body = hex(k.body);
        const auto d = color::Colors::make(p);
        EXPECT_LE(color::Lch::of_linear(d.rim).l, k.rim_max + 0.005f);
        EXPECT_GE(color::Lch::of_linear(d.lid_line).l, k.lid_min - 0.005f);
    }
}

TEST(Colors, AnOutOfGamutColourKeepsItsHueAndLightness) {
    // Lightness 0.7, chroma 0.4 and a hue of 2 radians, about 115 degrees: more chroma than linear
    // RGB can hold at that lightness.
    const color::Lch wild{0.7f, 0.4f, 2.0f};
    const auto rgb = wild.to_linear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(rgb[i], 0.0f);
        EXPECT_LE(rgb[i], 1.0f);
    }
    const auto back = color::Lch::of_linear(rgb);
    EXPECT_NEAR(back.l, 0.7f, 0.01f);
    EXPECT_NEAR(back.h, 2.0f, 0.02f);
    // Chroma is what gives way. Clamping each channel by itself would also pass the range checks
    // above, but it could turn the hue.
    EXPECT_LT(back.c, 0.4f);
}

TEST(Colors, ABuiltInThemeKeepsItsExtrasAndAChangedOneDerivesThem) {
    const creature::kind::Variant* with_extras = nullptr;
    for (const auto* kind : creature::kind::KINDS) {
        for (const auto& v : kind->variants) {
            // Extras that are both all zero count as absent; the first variant with either one set
            // is taken.
            if (!with_extras &&
                (v.extra[0] != creature::palette::Rgb{} || v.extra[1] != creature::palette::Rgb{}))
                with_extras = &v;
        }
    }
    ASSERT_NE(with_extras, nullptr);
    // Only the palette is passed, not the variant, so the extras can be found only by recognising
    // the palette's colours.
    const auto c = color::Colors::make(with_extras->palette);
    EXPECT_NEAR(c.agate.r, color::linear(with_extras->extra[0]).r, 1e-6f);
    auto changed = with_extras->palette;
    // Flipping the lowest bit changes red by one step without overflowing, and that is enough for
    // the palette to stop matching its theme.
    changed.cheek.r ^= 1;
    const auto d = color::Colors::make(changed);
    const auto lining = color::Lch::of_linear(d.lining);
    EXPECT_NEAR(color::Lch::of_linear(d.agate).l, 0.94f, 0.01f);
    EXPECT_NEAR(color::Lch::of_linear(d.bowl).l, 0.34f, 0.01f);
    (void)lining;
}

TEST(Look, SurfaceWords) {
    struct Case {
        const char* word;
        look::Surface surface;
    };
    // The separator in stem_heart may be another character, while "fixed" needs its dot. An
    // unlisted name after the dot stays Fixed; unknown, empty or differently cased words fall back
    // to Body.
    for (const Case c :
         {Case{"stone", look::Surface::Stone}, Case{"fur", look::Surface::Fur},
          Case{"stem", look::Surface::Stem}, Case{"stem_heart", look::Surface::Bud},
          Case{"stemXheart", look::Surface::Bud}, Case{"heart", look::Surface::Body},
          Case{"fixed.", look::Surface::Fixed}, Case{"fixed", look::Surface::Body},
          Case{"fixed.lens", look::Surface::Lens}, Case{"fixed.juice", look::Surface::Juice},
          Case{"fixed.bowl", look::Surface::Fixed}, Case{"Fur", look::Surface::Body},
          Case{"", look::Surface::Body}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(look::of_slot(c.word), c.surface);
    }
}

TEST(Look, HexColours) {
    EXPECT_EQ(look::hex("#a0B1c2"), (std::array<std::uint8_t, 3>{0xA0, 0xB1, 0xC2}));
    // Exactly a hash and six hex digits are accepted: these are too short, lack the hash, have
    // seven digits, hold a g, or have no digits.
    for (const char* bad : {"#abc", "a0b1c2", "#a0b1c2d", "#a0b1cg", "", "#"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(look::hex(bad).has_value());
    }
}

TEST(Look, MetaKeysWithDefaultsForWhatIsBroken) {
    const auto l = look::Look::from_text(R"({"palette": {
        "material_slots": {"M_fur": "fur", "M_x": "wool", "M_n": 3, "M_toy": "fixed.bowl"},
        "fixed": {"dust": "#000000", "lens": "nope", "bowl": "#FFFFFF"},
        "speckle_mix": -1,
        "variants": {"b": {"pot": "#102030", "heart": "#405060", "glaze": 3},
                     "a": {"pot": "#102030"},
                     "c": {"pot": "#FFFFFF", "heart": "#000000", "glaze": "shiny"}}}})");
    ASSERT_EQ(l.slots.size(), 2u) << "the body word and the number are dropped";
    EXPECT_EQ(l.slots[0].material, "M_fur");
    EXPECT_EQ(l.slots[1].surface, look::Surface::Fixed);
    EXPECT_TRUE(l.has(look::Surface::Fur));
    EXPECT_TRUE(l.hearts());
    EXPECT_EQ(l.dust, glm::vec3(0.0f));
    EXPECT_EQ(l.lens, look::Look{}.lens);
    EXPECT_EQ(l.prop, glm::vec3(1.0f)) << "the first fixed slot names the prop colour";
    // Numbers out of range are clamped: -1 becomes 0 here, and the glaze of 3 becomes 1 below. A
    // glaze that is no number takes the default 0.2.
    EXPECT_EQ(l.speckle_mix, 0.0f);
    ASSERT_EQ(l.variants.size(), 2u) << "the variant without a heart is skipped";
    EXPECT_EQ(l.variants[0].glaze, 1.0f);
    EXPECT_EQ(l.variants[1].glaze, 0.2f);

    // Text that is not JSON, or has the wrong shape at the root or under "palette", yields the
    // defaults.
    for (const char* text : {"[]", "null", R"({"palette": 3})", R"({"other": {}})", "not json"}) {
        SCOPED_TRACE(text);
        const auto d = look::Look::from_text(text);
        EXPECT_TRUE(d.slots.empty());
        EXPECT_FALSE(d.hearts());
        EXPECT_EQ(d.geode, glm::vec3(0.0f, 0.58f, -0.06f));
    }
}

}  // namespace
}  // namespace quenlo::render
