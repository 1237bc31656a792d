/*
 * Builds the five habitats, bundles of themes, fonts, radii, scenery and motion numbers, and
 * remembers which one is current. Each make_ function fills a Habitat from literals and passes its
 * two colour strings through themes(), which parses them and derives three more themes by shifting
 * colours and then restoring text contrast. Tufts and ground outlines not written out come from
 * tuft() and profile(), which use sines instead of random numbers, so each build gives the same
 * shapes. A habitat is built on first use and kept in a static, which is what all() points to.
 */
#include "ui/design/habitat.hpp"

#include <cmath>
#include <string>

#include "base/text.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::ui::design::habitat {

namespace {

using palette::ThemeTokens;
using palette::Tokens;

// 44 colours written as six hexadecimal digits each, separated by spaces.
Tokens parse(std::string_view text) {
    Tokens tokens{};
    std::size_t index = 0;
    std::uint32_t value = 0;
    int digits = 0;
    for (char c : text) {
        // Only lower-case digits count: a capital A to F is skipped like a space, which would pull
        // digits of the next colour into this one.
        int d = -1;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        }
        if (d >= 0) {
            value = value * 16 + static_cast<std::uint32_t>(d);
            ++digits;
        }
        // A colour is complete at its sixth digit, with or without a space after it. Surplus
        // colours are dropped instead of written past the end, and so is an incomplete last one.
        if (digits == 6) {
            if (index < tokens.size()) {
                tokens[index++] = Rgb::from_hex(value);
            }
            value = 0;
            digits = 0;
        }
    }
    return tokens;
}

// The three further themes of each habitat are the default theme turned
// round the colour wheel (hue in degrees), with their saturation scaled and
// their lightness shifted, keeping the warning colour (token 43) and the
// pure white and black ink as they are.
Rgb shift(Rgb c, double hue, double saturation, double lightness) {
    const QColor q = c.qcolor();
    float h = 0;
    float s = 0;
    float l = 0;
    q.getHslF(&h, &s, &l);
    // Qt reports hue -1 for a grey. Its saturation is 0, so whichever hue replaces it makes no
    // difference to the result.
    if (h < 0) {
        h = 0;
    }
    // Adding a whole turn before fmod keeps the result from going negative for hues down to -360:
    // 90 degrees turned by -150 becomes 300, or 0.833 as a fraction.
    const double nh = std::fmod(h * 360.0 + hue + 360.0, 360.0) / 360.0;
    const double ns = std::clamp(s * saturation, 0.0, 1.0);
    const double nl = std::clamp(l + lightness, 0.0, 1.0);
    const QColor out =
        QColor::fromHslF(static_cast<float>(nh), static_cast<float>(ns), static_cast<float>(nl));
    return {static_cast<std::uint8_t>(out.red()), static_cast<std::uint8_t>(out.green()),
            static_cast<std::uint8_t>(out.blue())};
}

// Text on a derived colour stays as readable as on the default theme, up to
// the 4.5 that body text asks: the colour behind moves away from the text's
// lightness, and the text itself once the colour behind can go no further.
void keep_readable(Tokens& out, const Tokens& base) {
    namespace slot = palette::slot;
    struct Pair {
        std::size_t text;
        std::size_t behind;
    };
    // Pairs run in order and share slots, so INK_SOFT is measured against a PAPER that the first
    // pair may already have moved.
    constexpr Pair pairs[] = {{slot::INK, slot::PAPER},
                              {slot::INK, slot::SURFACE},
                              {slot::INK_SOFT, slot::PAPER},
                              {slot::ON_ACCENT, slot::ACCENT},
                              {slot::ON_HIGHLIGHT, slot::HIGHLIGHT}};
    constexpr double STEP = 0.01;
    for (const Pair& p : pairs) {
        // The default theme sets the goal where it is below 4.5: a pair at 3.2 there need only
        // reach 3.2 here, while a pair at 12 need only reach 4.5.
        const double wanted = std::min(4.5, Rgb::contrast(base[p.text], base[p.behind]));
        // A hundred steps of 0.01 span the whole lightness range, and the count ends the loop even
        // if the goal is out of reach.
        for (int i = 0; i < 100 && Rgb::contrast(out[p.text], out[p.behind]) < wanted; ++i) {
            const double away =
                Rgb::luminance(out[p.behind]) >= Rgb::luminance(out[p.text]) ? STEP : -STEP;
            const Rgb moved = shift(out[p.behind], 0, 1, away);
            // shift clamps lightness at 0 and 1, so a colour that has reached white or black comes
            // back unchanged; from then on the text moves the opposite way.
            if (moved != out[p.behind]) {
                out[p.behind] = moved;
            } else {
                out[p.text] = shift(out[p.text], 0, 1, -away);
            }
        }
    }
}

// Works from base throughout and changes a copy, because keep_readable afterwards needs both: the
// shifted colours to adjust and the untouched ones for their contrast.
Tokens derive(const Tokens& base, double hue, double saturation, double lightness) {
    Tokens out = base;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const Rgb c = base[i];
        // Only exact white and black are skipped here; keep_readable may still move them where a
        // pair falls short.
        if (c == Rgb{255, 255, 255} || c == Rgb{0, 0, 0}) {
            continue;
        }
        out[i] = shift(c, hue, saturation, lightness);
    }
    keep_readable(out, base);
    return out;
}

// Hue is added in degrees, saturation is a factor and lightness is added on a 0 to 1 scale, so the
// neutral values are 0, 1 and 0.
struct Variant {
    std::string_view name;
    double hue;
    double saturation;
    double lightness;
};

// How each habitat's three further themes turn its default one round the
// colour wheel (degrees), scale its saturation and shift its lightness: the
// one table of the colours not written out.
struct Derived {
    std::string_view habitat;
    std::array<Variant, 3> variants;
};
// Midnight stands in two rows, so a theme's name alone does not identify it. Its -0.18 under jelly
// takes a colour of lightness 0.6 down to 0.42.
constexpr Derived DERIVED[] = {
    {"jelly",
     {{{"Matcha", -150, 0.85, 0}, {"Apricot", 150, 1.0, 0}, {"Midnight", 10, 0.7, -0.18}}}},
    {"verazuv",
     {{{"Citrine", 150, 1.1, 0}, {"Aquamarine", -95, 0.9, 0}, {"Rose quartz", 50, 0.8, 0.02}}}},
    {"vuvev",
     {{{"Snow", 180, 0.35, 0.03}, {"Golden", 18, 1.1, 0.02}, {"Midnight", 200, 0.6, -0.15}}}},
    {"zerov",
     {{{"Watermelon", -130, 1.1, 0}, {"Cantaloupe", -110, 1.0, 0.02}, {"Canary", -80, 1.2, 0.03}}}},
    {"zuvur", {{{"Glazed", 175, 0.8, 0.02}, {"Moss", 80, 0.9, 0}, {"Dusk", -120, 0.7, -0.14}}}},
};

// Returns four themes, the written-out default first; the rest follow the table's order, so jelly
// gives Periwinkle, Matcha, Apricot, Midnight.
std::vector<ThemeTokens> themes(std::string_view key, std::string_view name, std::string_view light,
                                std::string_view dark) {
    const auto* row = std::find_if(std::begin(DERIVED), std::end(DERIVED),
                                   [&](const Derived& d) { return d.habitat == key; });
    // A key without a row gets zeroed variants, whose saturation of 0 turns the derived colours
    // grey.
    const std::array<Variant, 3> variants =
        row != std::end(DERIVED) ? row->variants : std::array<Variant, 3>{};
    const Tokens l = parse(light);
    const Tokens d = parse(dark);
    std::vector<ThemeTokens> out{{name, l, d}};
    for (const Variant& v : variants) {
        // A "Midnight" or "Dusk" theme is darker in its light set too.
        out.push_back({v.name, derive(l, v.hue, v.saturation, v.lightness),
                       derive(d, v.hue, v.saturation, 0)});
    }
    return out;
}

Radii radii(std::array<double, 8> r, double shape) {
    return {r, shape};
}

// Unfolds nine rows into size by form: row size * 3 + form, so size 1 with form 2 reads row 5. The
// rows must therefore be listed size by size, and all nine share one shape value.
std::array<std::array<Radii, 3>, 3> pebbles(const std::array<std::array<double, 8>, 9>& r,
                                            double shape) {
    std::array<std::array<Radii, 3>, 3> out{};
    for (std::size_t size = 0; size < 3; ++size) {
        for (std::size_t form = 0; form < 3; ++form) {
            out[size][form] = radii(r[size * 3 + form], shape);
        }
    }
    return out;
}

// Scenery drawings are the habitat's own; beyond the pieces written out,
// they are made here from a few numbers so that every tuft has its count of
// facets and stems: blades rising from the ground, stones stacked low.
// How a made tuft moves: its stems' sway (degrees, from and to) and whether
// its facets sway or glint instead.
struct Motion {
    Range stem_sway;
    bool facets_sway = true;
    // Glints of the first facets: period, offset (seconds).
    std::vector<std::pair<double, double>> glints;
};

// Lays the pieces out in a w by h box with the ground at y = h, so smaller y is higher. A count of
// zero facets or stems simply leaves that list empty.
Tuft tuft(double w, double h, double inset, bool right, int facets, int stems, std::uint8_t token,
          double line_width, const Motion& motion) {
    Tuft t;
    t.width = w;
    t.height = h;
    t.inset = inset;
    t.right = right;
    t.mirrored = right;
    for (int i = 0; i < facets; ++i) {
        // The middle of the i-th of equal slots: with two facets f is 0.25 and 0.75, which for w
        // 54 puts the centres at 17.55 and 36.45.
        const double f = (i + 0.5) / facets;
        const double cx = w * (0.15 + 0.7 * f);
        const double tall = h * (0.35 + 0.6 * std::abs(std::sin(1.7 * i + 0.4)));
        // Centres lie between 0.15 w and 0.85 w and half is at most 0.13 w, so a facet at rest
        // stays inside the box; a larger factor here could push it out.
        const double half = w * (0.08 + 0.05 * std::abs(std::cos(2.3 * i)));
        Facet facet;
        // Facets 2, 5, 8 and so on are kind 2, with a closed outline of nine points; the others
        // are kind 0, a triangle with its tip a little right of centre.
        facet.kind = static_cast<std::uint8_t>(i % 3 == 2 ? 2 : 0);
        if (facet.kind == 0) {
            facet.points = {{cx - half, h}, {cx + half * 0.2, h - tall}, {cx + half, h}};
        } else {
            facet.points = {{cx - half, h},
                            {cx - half, h - tall * 0.6},
                            {cx, h - tall},
                            {cx, h - tall},
                            {cx + half, h - tall * 0.6},
                            {cx + half, h},
                            {cx + half, h},
                            {cx, h},
                            {cx - half, h}};
        }
        // Uses token and the slot after it in turn, so token must not be the last slot.
        facet.token = static_cast<std::uint8_t>(i % 2 == 0 ? token : token + 1);
        // Sways: from and to (degrees), period and offset (seconds).
        if (motion.facets_sway) {
            // The facet carries its own foot (cx, h). Period and offset change with the index,
            // which keeps neighbours out of step: facet 8 gets 4.6 + 0.5 = 5.1 s and 2.4 s.
            facet.sway = Sway{cx, h, {-2.0, 3.0, 4.6 + 0.5 * (i % 7), 0.3 * i}};
        }
        // Glints: period, offset (seconds), lowest opacity.
        if (static_cast<std::size_t>(i) < motion.glints.size()) {
            const auto& [period, offset] = motion.glints[static_cast<std::size_t>(i)];
            facet.shade = Shade{period, offset, 0.25};
        }
        t.facets.push_back(facet);
    }
    for (int i = 0; i < stems; ++i) {
        const double f = (i + 0.5) / stems;
        const double bx = w * (0.2 + 0.6 * f);
        // Alternates sides, and the signs below bend each stem into an S: for w 50 and the second
        // of four stems, the base is at x 21.25, the controls at 18.25 and 24.25 and the tip at
        // 19.45.
        const double lean = (i % 2 == 0 ? -1 : 1) * w * 0.06;
        Stem s;
        s.base = {bx, h};
        s.control1 = {bx - lean, h * 0.7};
        s.control2 = {bx + lean, h * 0.42};
        s.tip = {bx - lean * 0.6, h * (0.12 + 0.18 * (i % 3))};
        s.line_width = line_width;
        // Period, offset (seconds), from and to (degrees).
        s.sway = {3.2 + 0.4 * (i % 3), 0.6 * i, motion.stem_sway.first, motion.stem_sway.second};
        // Stems use slots 13 and 14 whatever token the facets were given.
        s.token = static_cast<std::uint8_t>(i % 2 == 0 ? 13 : 14);
        t.stems.push_back(s);
    }
    return t;
}

// Points are spread evenly over x 0 to 1, and their heights stay between 0 and height; seed only
// shifts the sine. Eleven points stand 0.1 apart.
Profile profile(int points, double height, double seed) {
    Profile p;
    for (int i = 0; i < points; ++i) {
        // A single point would divide by zero, so it sits at x 0.
        const double x = points > 1 ? static_cast<double>(i) / (points - 1) : 0;
        p.push_back({x, height * (0.5 + 0.5 * std::sin(seed + 5.1 * i))});
    }
    return p;
}

// The fallback habitat: of() returns it for unknown keys, and each thread starts with it as
// current.
Habitat make_jelly() {
    Habitat h;
    h.key = "jelly";
    h.name = "Quenlo";
    h.themes = themes("jelly", "Periwinkle",
                      "363763 2f2d53 292442 f0d1ec e8badd e0a3cc d9daf2 c9c6eb b8b0e3 efd3c8 "
                      "e7c4ac dfb890 131320 090910 131320 "
                      "2d2e4d 191a2e a5a6ca 2d2e4d 191a2e a5a6ca 2d2e4d 191a2e a5a6ca f5f5fa "
                      "e5e5f1 181935 515270 515270 2e33d1 "
                      "ffffff 242889 b6d945 2f390e 98bf7d 8eb654 181935 2d2e4d 191a2e f5f5fa "
                      "f5f5fa a5a6ca faf7fd cc3a24",
                      "151628 131221 100e1b 5c1f54 4d1a41 3d1430 1d1f53 1b1844 1a1439 572c19 "
                      "472915 372410 282944 07070d 090a10 "
                      "0d0e17 07070d 090a10 0d0e17 07070d 090a10 0d0e17 07070d 090a10 1d1e35 "
                      "262745 e6e7f4 a6a7bf c4c4d4 8285e3 "
                      "0f1024 2b2fa1 c0de5e 2f390e 6d9d4d 69883a 15210d 0d0e17 07070d 363863 "
                      "a6a7bf 090a10 caadeb ef7e6c");
    h.fonts = typography::faces::of("jelly");
    h.emergence = {0.06, 0.14, 0.45, 0.62, 0.38, 0.5, 0, 6, 0.1, 0, false};
    Tuft left;
    left.width = 70;
    left.height = 64;
    left.inset = 6;
    left.stems = {
        // Sway: period, offset (seconds), from and to (degrees).
        Stem{{14, 64}, {12, 44}, {16, 26}, {10, 8}, 4, {3.4, 0, -4, 5}, 13},
        Stem{{26, 64}, {28, 46}, {24, 30}, {30, 14}, 4, {3.8, 0.5, -4, 5}, 14},
        Stem{{38, 64}, {37, 50}, {40, 38}, {36, 26}, 4, {4.2, 1.0, -4, 5}, 13},
    };
    // Copied only after the stems are in place, so both sides have the same ones; just the inset
    // and the two side flags differ.
    Tuft right = left;
    right.inset = 10;
    right.right = true;
    right.mirrored = true;
    h.decor.tufts = {left, right};
    h.decor.two = {5.5, 7};
    h.decor.list = {6, 9, 12};
    h.decor.count = 9;
    h.decor.three = {2, 0, 110};
    h.decor.codes = {22, 0};
    h.forms.pebbles = pebbles({{{9, 10, 15, 13, 10, 13, 16, 13},
                                {15, 13, 9, 11, 16, 13, 10, 12},
                                {12, 14, 16, 12, 9, 10, 14, 12},
                                {14, 15, 22, 17, 15, 19, 24, 18},
                                {23, 18, 13, 14, 24, 19, 15, 16},
                                {18, 20, 25, 16, 12, 13, 20, 16},
                                {22, 24, 34, 26, 20, 30, 36, 28},
                                {34, 26, 22, 28, 36, 24, 20, 26},
                                {28, 32, 20, 22, 34, 30, 24, 20}}},
                              0);
    h.forms.case_radii = radii({26, 26, 26, 26, 26, 26, 26, 26}, 0);
    h.forms.cast_depths = {3, 3, 4, 5, 6};
    h.forms.ground.pairs = {{{0.6, 22}, {0.4, 18}, {0.35, 16}, {0.65, 20}}};
    h.forms.ground.numbers = {0.4, 12, 0.6, 14, 12, 18, 0};
    // Kind runs from 0 to 4 over the five builders and equals the second number of decor.codes in
    // each of them.
    h.forms.kind = 0;
    return h;
}

Habitat make_verazuv() {
    Habitat h;
    h.key = "verazuv";
    h.name = "Quenlo";
    h.themes = themes("verazuv", "Amethyst",
                      "473d54 3d3349 32293e fddedc f0d1cf e2c4c2 eee5fa e2d9ee d5cce1 f8e2c8 "
                      "ebd5bc dec8af 1f1b25 0f0c12 1f1b25 "
                      "433d4a 241f29 bdb2a9 433d4a 241f29 bdb2a9 433d4a 241f29 bdb2a9 faf6f2 "
                      "efe7e0 2a2234 62596c 62596c 8a58bc "
                      "ffffff 552f79 ecd065 4a3c00 9ab989 8ca66c 2a2234 433d4a 241f29 faf6f2 "
                      "b4a89e bdb2a9 bc98e6 cc3a24",
                      "1c1721 17131c 120e18 4c2b2a 422221 391919 372c44 2f243c 281d34 473018 "
                      "3d270f 341e06 2a262f 070609 0d0906 "
                      "120f16 070609 0d0906 120f16 070609 0d0906 120f16 070609 0d0906 242227 "
                      "2f2c33 eeebf3 b7b1c0 cdc8d3 bf9be9 "
                      "1e1726 6b4592 edd473 4a3c00 739560 6a814c 121f0b 120f16 070609 3b3740 "
                      "897e74 0d0906 dfc9fa ef7e6c");
    h.fonts = typography::faces::of("verazuv");
    h.emergence = {0.3, 0.1, 0.34, 0.92, 0.42, 0.74, 0.07, 8, 0.12, 0, false};
    // No stems here, so the line width and stem sway of 0 go unused. The facets do not sway; the
    // first three on the left and the first two on the right glint.
    h.decor.tufts = {
        tuft(40, 62, 4, false, 13, 0, 15, 0, {{0, 0}, false, {{7, 0}, {8.6, 3.1}, {6.2, 5}}}),
        tuft(40, 62, 4, true, 12, 0, 15, 0, {{0, 0}, false, {{7.6, 1.6}, {9.2, 4.4}}})};
    h.decor.two = {8, 11};
    h.decor.list = {5, 7, 9};
    h.decor.count = 8;
    h.decor.three = {0, 7, 90};
    h.decor.codes = {22, 1};
    h.forms.pebbles = pebbles({{{8, 9, 12, 11, 9, 12, 13, 10},
                                {12, 11, 8, 10, 13, 12, 9, 9},
                                {10, 12, 13, 9, 8, 10, 12, 12},
                                {12, 13, 18, 15, 12, 16, 20, 14},
                                {19, 15, 11, 12, 20, 16, 13, 14},
                                {15, 17, 20, 13, 10, 12, 17, 15},
                                {18, 20, 28, 22, 16, 24, 30, 22},
                                {28, 22, 18, 24, 30, 20, 16, 22},
                                {24, 26, 16, 18, 28, 26, 20, 16}}},
                              0.48);
    h.forms.case_radii = radii({34, 30, 24, 26, 30, 24, 22, 28}, 0.42);
    h.forms.cast_depths = {4, 4, 5, 6, 8};
    h.forms.ground.pairs = {{{0.7, 16}, {0.3, 11}, {0.28, 12}, {0.72, 18}}};
    h.forms.ground.numbers = {0.16, 7, 0.84, 9, 7, 20, 0.7};
    Strata strata;
    // Written by hand: 14 uneven points whose x rises from 0 to 1, the same range profile() fills
    // evenly for the other two.
    strata.profiles[0] = {{0, 4},      {0.05, 1.5}, {0.12, 3.5}, {0.2, 0},  {0.29, 2.5},
                          {0.36, 5.5}, {0.45, 3},   {0.53, 6},   {0.61, 2}, {0.7, 4.5},
                          {0.79, 1},   {0.87, 3.5}, {0.94, 0.5}, {1, 3}};
    strata.numbers = {9, 15};
    strata.profiles[1] = profile(11, 4, 0.7);
    strata.profiles[2] = profile(12, 3, 1.9);
    h.forms.ground.strata = strata;
    h.forms.kind = 1;
    return h;
}

Habitat make_vuvev() {
    Habitat h;
    h.key = "vuvev";
    h.name = "Quenlo";
    h.themes = themes("vuvev", "Amber",
                      "2c4d40 204135 133529 ffdfd0 f5d2c3 e8c5b6 e8f3ca dbe6bd ced9b0 ffdebf "
                      "f8d1b2 eac4a5 12241a 07110b 12241a "
                      "513a2b 342117 cebaa2 513a2b 342117 cebaa2 513a2b 342117 cebaa2 fdf6ef "
                      "f3e8da 372016 745a4e 745a4e c24e00 "
                      "ffffff 812a00 b1e070 314510 7eb66b 589858 372016 513a2b 342117 fdf6ef "
                      "c6b4a0 cebaa2 f4d576 cc3a24",
                      "0c2019 071a13 03150e 4e2f24 44261b 3b1d13 283b22 203219 172a11 4e301b "
                      "442712 3b1e08 1c2d23 0b0503 100a07 "
                      "170e08 0b0503 100a07 170e08 0b0503 100a07 170e08 0b0503 100a07 2a211c "
                      "382c27 f5ede5 c8b2a9 dacac3 f9986b "
                      "2a140a 973f0a bae582 314510 649653 487e48 111f0c 170e08 0b0503 453731 "
                      "928473 100a07 f6d56b ef7e6c");
    h.fonts = typography::faces::of("vuvev");
    h.emergence = {0.16, 0.06, 0.4, 0.55, 0.34, 0.46, -0.05, 8, 0.1, 0, false};
    // The inner braces fill stem_sway alone, so facets_sway keeps its default of true and there
    // are no glints.
    h.decor.tufts = {tuft(50, 110, 2, false, 7, 4, 13, 3, {{-5, 6}}),
                     tuft(50, 110, 2, true, 9, 5, 13, 3, {{-5, 6}})};
    h.decor.two = {7, 9.5};
    // Four entries where the other habitats have three, so a reader of this list has to go by its
    // size.
    h.decor.list = {3.5, 5, 4, 6};
    h.decor.count = 10;
    h.decor.three = {0, 10, 100};
    h.decor.codes = {22, 2};
    // The shape value is not confined to 0 to 1: it is -0.05 here and 1.07 in zerov.
    h.forms.pebbles = pebbles({{{9, 10, 14, 13, 9, 10, 14, 13},
                                {14, 13, 9, 11, 14, 13, 9, 10},
                                {10, 12, 15, 13, 10, 11, 14, 12},
                                {13, 14, 21, 18, 13, 14, 21, 18},
                                {21, 18, 13, 15, 21, 18, 14, 14},
                                {15, 17, 22, 18, 14, 15, 21, 17},
                                {20, 22, 32, 30, 20, 22, 32, 30},
                                {32, 30, 20, 24, 32, 30, 21, 22},
                                {24, 28, 34, 30, 22, 24, 33, 28}}},
                              -0.05);
    h.forms.case_radii = radii({32, 32, 36, 34, 30, 30, 36, 34}, 0);
    h.forms.cast_depths = {4.5, 4.5, 6, 6, 10};
    h.forms.ground.pairs = {{{0.6, 18}, {0.4, 14}, {0.35, 14}, {0.65, 16}}};
    h.forms.ground.numbers = {0.4, 9, 0.6, 9, 9, 18, 0};
    // Ground top, ground bank, far bank, near bank; cut depth 6.
    Foliage foliage;
    // One count per profile: the loop runs over foliage.profiles, so this array needs at least as
    // many entries. The heights come out as 6, 8, 10 and 12.
    constexpr int FOLIAGE_POINTS[] = {17, 5, 9, 7};
    for (std::size_t i = 0; i < foliage.profiles.size(); ++i) {
        foliage.profiles[i] = profile(FOLIAGE_POINTS[i], 6 + 2.0 * static_cast<double>(i),
                                      0.3 * static_cast<double>(i));
    }
    foliage.number = 6;
    h.forms.ground.foliage = foliage;
    h.forms.kind = 2;
    return h;
}

Habitat make_zerov() {
    Habitat h;
    h.key = "zerov";
    h.name = "Quenlo";
    h.themes = themes("zerov", "Honeydew",
                      "3b3f62 2c3553 1b2c44 f2def8 fed5c7 f1d7af d4f0fe c9eef5 dde6c8 f9e1a6 "
                      "ffc998 fcb8a3 0e243a 04101e 0e243a "
                      "54527e 24233e c7cab0 176274 012b39 c7cab0 774562 3a192d d2a692 f8f9f0 "
                      "eceedd 152c36 4e6873 4e6873 258343 "
                      "ffffff 065424 ffb09b 663026 94c16f 6da361 152c36 176274 012b39 f8f9f0 "
                      "576d77 c7cab0 faf7ea cc3a24",
                      "181c33 10172b 091322 402d46 482427 3f2313 1b3949 0f363e 0e3133 4d3312 "
                      "4c2613 431c1d 030b1a 01030a 050e12 "
                      "161229 090616 050e12 011925 010a14 050e12 240c1d 13030e 050e12 19262c "
                      "22333b f0f1e7 a8bbc4 c1d1d8 86ca94 "
                      "0b2010 296e3d ffb4a1 602b21 739a51 518046 131e0a 011925 010a14 2e3f47 "
                      "7a909b 050e12 7a98a0 ef7e6c");
    h.fonts = typography::faces::of("zerov");
    h.emergence = {0.78, 0.05, 0.5, 0.9, 0.6, 0.8, 0, 8, 0.12, 4.5, false};
    h.decor.tufts = {tuft(60, 132, 2, false, 19, 3, 13, 2, {{-3, 4}}),
                     tuft(54, 100, 2, true, 2, 6, 13, 2, {{-3, 4}})};
    h.decor.two = {11, 14};
    h.decor.list = {11, 9, 13};
    h.decor.count = 5;
    h.decor.three = {1.6, 26, 80};
    h.decor.codes = {19, 3};
    h.forms.pebbles = pebbles({{{13, 13, 8, 10, 8, 10, 13, 13},
                                {8, 10, 13, 13, 13, 13, 8, 10},
                                {12, 12, 8, 9, 12, 13, 8, 9},
                                {18, 18, 11, 13, 11, 13, 18, 18},
                                {11, 13, 18, 18, 18, 18, 11, 13},
                                {17, 17, 11, 12, 17, 18, 11, 12},
                                {30, 30, 18, 20, 18, 20, 30, 30},
                                {18, 20, 30, 30, 30, 30, 18, 20},
                                {28, 28, 18, 19, 28, 30, 18, 19}}},
                              1.07);
    h.forms.case_radii = radii({44, 42, 44, 42, 30, 28, 30, 28}, 0);
    h.forms.cast_depths = {3.5, 3, 5, 5.5, 8};
    h.forms.ground.pairs = {{{0.6, 14}, {0.4, 12}, {0.35, 12}, {0.65, 14}}};
    h.forms.ground.numbers = {0.4, 10, 0.6, 10, 10, 18, 0};
    // The same four lists; cut depth 4, a lap of 5 points every 9 seconds.
    Shore shore;
    constexpr int SHORE_POINTS[] = {13, 12, 7, 8};
    // The height limits are 4, 5.5, 7 and 8.5, and seeds 0.9 apart give the four outlines
    // different shapes.
    for (std::size_t i = 0; i < shore.profiles.size(); ++i) {
        shore.profiles[i] = profile(SHORE_POINTS[i], 4 + 1.5 * static_cast<double>(i),
                                    0.9 * static_cast<double>(i));
    }
    shore.numbers = {4, 5, 9};
    h.forms.ground.shore = shore;
    h.forms.kind = 3;
    return h;
}

Habitat make_zuvur() {
    Habitat h;
    h.key = "zuvur";
    h.name = "Quenlo";
    h.themes = themes("zuvur", "Terracotta",
                      "234456 173d45 113434 def1e1 f2e8c7 fddabd daf4f7 d7f3e8 f0e7d2 f5deb5 "
                      "f8c9c4 e2bed5 402807 1d0d00 402807 "
                      "784c32 3f1f0c dbcbb9 7b5332 43260c dbcbb9 744433 3d1b0f c99f9e fdf7f0 "
                      "f6ebdf 172c20 55695d 55695d bd5223 "
                      "ffffff 803009 f0cf4c 504100 7bc772 56a76a 172c20 7b5332 43260c fdf7f0 "
                      "5b6e62 dbcbb9 fef7dd cc3a24",
                      "05202c 011b21 011717 263829 392d12 3e2411 1e3a3f 1c362f 35291b 473418 "
                      "462626 392131 180600 090200 100a05 "
                      "250b00 120300 100a05 260f00 130500 100a05 260a03 130301 100a05 292118 "
                      "372d22 f6efe8 c1b5a9 d7ccc0 f59a76 "
                      "2a140b 903f1c edd05f 4a3c00 5f9e59 428252 0f1f0d 260f00 130500 43382d "
                      "998979 100a05 6c8687 ef7e6c");
    h.fonts = typography::faces::of("zuvur");
    h.emergence = {0.1, 0.4, 0.48, 0.62, 0.4, 0.78, -0.08, 8, 0.1, -5, true};
    // Unlike jelly's mirrored copy, the right tuft has its own measures, 44 high against 124. The
    // left one's single stem has its base at x 30, the middle of the box.
    h.decor.tufts = {tuft(60, 124, 0, false, 23, 1, 13, 2, {{-2, 2.5}}),
                     tuft(60, 44, 2, true, 12, 0, 13, 2, {{-2, 2.5}})};
    h.decor.band =
        Band{{0.36, 0.7}, {{{0.1, 26}, {0.3, 12}, {0.56, 34}, {0.84, 16}}}, {26, 0.4, 18, 26}, 3};
    h.decor.two = {12, 15};
    h.decor.list = {11, 9, 12.5};
    h.decor.count = 6;
    h.decor.three = {1, 22, 70};
    h.decor.codes = {19, 4};
    h.forms.pebbles = pebbles({{{12, 12, 5, 5, 11, 12, 4, 4},
                                {5, 5, 12, 12, 4, 4, 11, 12},
                                {11, 11, 4, 5, 12, 11, 5, 4},
                                {17, 17, 6, 6, 16, 17, 5, 5},
                                {6, 6, 17, 17, 5, 5, 16, 17},
                                {16, 16, 5, 6, 17, 16, 6, 5},
                                {30, 30, 10, 10, 28, 30, 9, 9},
                                {10, 10, 30, 30, 9, 9, 28, 30},
                                {28, 28, 9, 10, 30, 28, 10, 9}}},
                              0);
    h.forms.case_radii = radii({40, 40, 18, 18, 30, 30, 18, 18}, 0);
    h.forms.cast_depths = {3, 3, 4, 5, 7};
    // No pairs are set, so they stay at their default, and the first four numbers are 0; the sill
    // is this ground's own part.
    h.forms.ground.numbers = {0, 0, 0, 0, 5, 20, 0};
    h.forms.ground.sill = Sill{{0.31, 0.74}, {5, 4, 2}};
    h.forms.kind = 4;
    return h;
}

// Built by the first call and kept from then on. If several threads make that call at once, C++
// lets one run the initialiser while the others wait, so they share one object.
const Habitat& jelly() {
    static const Habitat h = make_jelly();
    return h;
}
const Habitat& verazuv() {
    static const Habitat h = make_verazuv();
    return h;
}
const Habitat& vuvev() {
    static const Habitat h = make_vuvev();
    return h;
}
const Habitat& zerov() {
    static const Habitat h = make_zerov();
    return h;
}
const Habitat& zuvur() {
    static const Habitat h = make_zuvur();
    return h;
}

// Returns a reference to the pointer so that set_current can assign through it. Being
// thread_local, it starts at jelly in each thread, and a change made in one thread is not seen in
// another.
const Habitat*& current_cell() {
    thread_local const Habitat* current = &jelly();
    return current;
}

}  // namespace

// An unknown key gives jelly, not an error, so a caller that must tell the two apart has to
// compare the returned key. The loop goes through all(), so the first lookup builds all five
// habitats.
const Habitat& of(std::string_view key) {
    for (const Habitat* h : all()) {
        if (base::equals_ignoring_ascii_case(key, h->key)) {
            return *h;
        }
    }
    return jelly();
}

// The order is fixed and differs from that of the builders above, with vuvev last. The pointers
// refer to statics, so callers must not delete them.
const std::array<const Habitat*, 5>& all() {
    static const std::array<const Habitat*, 5> list{&jelly(), &verazuv(), &zerov(), &zuvur(),
                                                    &vuvev()};
    return list;
}

const Habitat& current() {
    return *current_cell();
}
// Stores the address, not a copy, so pass a habitat that outlives its time as current, such as one
// from of() or all(); a local one would leave the pointer dangling. The fonts are switched in the
// same call to match.
void set_current(const Habitat& habitat) {
    current_cell() = &habitat;
    typography::faces::set_current(habitat.fonts);
}

}  // namespace quenlo::ui::design::habitat
