/*
 * Turns a creature's palette into the surfaces and linear colours the renderer draws with. read
 * loads a file, from_text parses it and from_palette does the work; a failure in either of the
 * first two ends in the default Look instead of an error. from_palette starts from those defaults
 * and overwrites just what the palette names. The slots are filled first there, because the prop
 * colour is searched through them.
 */
#include "render/look.hpp"

#include <algorithm>
#include <cmath>

#include "base/files.hpp"
#include "render/color.hpp"

namespace quenlo::render::look {

namespace {

glm::vec3 linear_of(std::array<std::uint8_t, 3> bytes) {
    return {color::linear(bytes[0]), color::linear(bytes[1]), color::linear(bytes[2])};
}

// The casts keep the low eight bits of each shift: 0xCFC4B8 gives 0xCF, 0xC4 and 0xB8.
glm::vec3 hex_default(std::uint32_t value) {
    return linear_of({std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)});
}

}  // namespace

Surface of_slot(std::string_view w) {
    static constexpr std::pair<std::string_view, Surface> exact[] = {
        {"stone", Surface::Stone}, {"limbs", Surface::Limbs}, {"crystal", Surface::Crystal},
        {"fur", Surface::Fur},     {"nose", Surface::Nose},   {"whisker", Surface::Whisker},
        {"rind", Surface::Rind},   {"limb", Surface::Limb},   {"stem", Surface::Stem},
        {"leaf", Surface::Leaf},   {"frame", Surface::Frame}, {"pot", Surface::Pot},
        {"soil", Surface::Soil},   {"petal", Surface::Petal},
    };
    for (const auto& [word, surface] : exact) {
        if (w == word)
            return surface;
    }
    // The two whole words have to be tested before the "fixed." prefix, which would take them too;
    // "fixed.dust" falls through to Fixed.
    if (w == "fixed.lens")
        return Surface::Lens;
    if (w == "fixed.juice")
        return Surface::Juice;
    // The plain word "stem" has matched above; here "stem_heart" becomes Bud. The search starts at
    // 4, just past "stem".
    if (w.starts_with("stem") && w.find("heart", 4) != std::string_view::npos)
        return Surface::Bud;
    if (w.starts_with("fixed."))
        return Surface::Fixed;
    return Surface::Body;
}

Look::Look()
    : dust(hex_default(0xCFC4B8)),
      prop(hex_default(0x9A938C)),
      lens(hex_default(0x221A3E)),
      lens_sky(hex_default(0xFF8A4C)),
      speckle(1.0f),
      juice(hex_default(0xFF8A3D)),
      juice_label(hex_default(0xFFF4E0)),
      straw(hex_default(0xFF5A6A)),
      pollen(hex_default(0xFFE36A)),
      water(hex_default(0x8FD3F4)),
      crumb(hex_default(0x6B4A32)) {}

Look Look::from_palette(const motion::meta::Palette& palette) {
    Look look;
    for (const auto& [name, word] : palette.material_slots) {
        const Surface surface = of_slot(word);
        // Body slots can be left out because surface_of answers Body for a name it does not find.
        if (surface != Surface::Body)
            look.slots.push_back({name, surface, word});
    }
    auto fixed = [&](const char* key, glm::vec3& into) {
        if (auto it = palette.fixed.find(key); it != palette.fixed.end())
            into = linear_of(it->second);
    };
    fixed("dust", look.dust);
    fixed("lens", look.lens);
    fixed("lens_sky", look.lens_sky);
    fixed("speckle", look.speckle);
    fixed("juice", look.juice);
    fixed("juice_label", look.juice_label);
    fixed("straw", look.straw);
    fixed("pollen", look.pollen);
    fixed("water", look.water);
    fixed("crumb", look.crumb);
    // The prop colour: the first "fixed." slot whose name has a colour.
    for (const auto& slot : look.slots) {
        if (slot.surface != Surface::Fixed || !slot.word.starts_with("fixed."))
            continue;
        // substr(6) drops "fixed.", so "fixed.dust" looks up "dust". A word without a colour lets
        // the next slot try, and with no match the default prop colour stays.
        if (auto it = palette.fixed.find(slot.word.substr(6)); it != palette.fixed.end()) {
            look.prop = linear_of(it->second);
            break;
        }
    }
    look.speckle_mix = palette.speckle_mix;
    for (const auto& [name, plant] : palette.variants)
        look.variants.push_back({linear_of(plant.pot), linear_of(plant.heart), plant.glaze});
    return look;
}

Look Look::from_text(std::string_view text) {
    auto palette = motion::meta::read_palette(text);
    return palette ? from_palette(*palette) : Look{};
}

Look Look::read(const std::optional<std::filesystem::path>& path) {
    if (!path)
        return Look{};
    auto text = base::read_file(*path, 4u << 20);
    if (!text)
        return Look{};
    return from_text(*text);
}

Surface Look::surface_of(std::string_view material) const {
    for (const auto& slot : slots) {
        if (slot.material == material)
            return slot.surface;
    }
    return Surface::Body;
}

bool Look::has(Surface surface) const {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const Slot& s) { return s.surface == surface; });
}

// The kind is told by its surfaces; a look with none of these four, such as the default one
// without slots, gives false.
bool Look::hearts() const {
    return has(Surface::Stone) || has(Surface::Fur) || has(Surface::Rind) || has(Surface::Pot);
}

}  // namespace quenlo::render::look
