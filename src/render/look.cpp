#include "render/look.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/files.hpp"
#include "render/color.hpp"

namespace quenlo::render::look {

namespace {

glm::vec3 linear_of(std::array<std::uint8_t, 3> bytes) {
    return {color::linear(bytes[0]), color::linear(bytes[1]), color::linear(bytes[2])};
}

glm::vec3 hex_default(std::uint32_t value) {
    return linear_of({std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)});
}

std::optional<glm::vec3> colour_at(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    const auto bytes = hex(it->get_ref<const std::string&>());
    if (!bytes)
        return std::nullopt;
    return linear_of(*bytes);
}

void read_colour(const nlohmann::json& fixed, const char* key, glm::vec3& into) {
    if (auto c = colour_at(fixed, key))
        into = *c;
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
    if (w == "fixed.lens")
        return Surface::Lens;
    if (w == "fixed.juice")
        return Surface::Juice;
    if (w.starts_with("stem") && w.find("heart", 4) != std::string_view::npos)
        return Surface::Bud;
    if (w.starts_with("fixed."))
        return Surface::Fixed;
    return Surface::Body;
}

std::optional<std::array<std::uint8_t, 3>> hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::array<std::uint8_t, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const int hi = digit(text[std::size_t(1 + 2 * i)]);
        const int lo = digit(text[std::size_t(2 + 2 * i)]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out[std::size_t(i)] = std::uint8_t(hi * 16 + lo);
    }
    return out;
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

Look Look::from_json(const nlohmann::json& meta) {
    Look look;
    if (!meta.is_object())
        return look;
    const auto palette_it = meta.find("palette");
    if (palette_it == meta.end() || !palette_it->is_object())
        return look;
    const nlohmann::json& palette = *palette_it;

    if (auto slots = palette.find("material_slots"); slots != palette.end() && slots->is_object()) {
        // nlohmann keeps object keys sorted by name.
        for (const auto& [name, value] : slots->items()) {
            if (!value.is_string())
                continue;
            const auto& word = value.get_ref<const std::string&>();
            const Surface surface = of_slot(word);
            if (surface != Surface::Body)
                look.slots.push_back({name, surface, word});
        }
    }

    static const nlohmann::json empty = nlohmann::json::object();
    const auto fixed_it = palette.find("fixed");
    const nlohmann::json& fixed =
        fixed_it != palette.end() && fixed_it->is_object() ? *fixed_it : empty;
    read_colour(fixed, "dust", look.dust);
    read_colour(fixed, "lens", look.lens);
    read_colour(fixed, "lens_sky", look.lens_sky);
    read_colour(fixed, "speckle", look.speckle);
    read_colour(fixed, "juice", look.juice);
    read_colour(fixed, "juice_label", look.juice_label);
    read_colour(fixed, "straw", look.straw);
    read_colour(fixed, "pollen", look.pollen);
    read_colour(fixed, "water", look.water);
    read_colour(fixed, "crumb", look.crumb);
    for (const auto& slot : look.slots) {
        if (slot.surface != Surface::Fixed || !slot.word.starts_with("fixed."))
            continue;
        if (auto c = colour_at(fixed, slot.word.substr(6))) {
            look.prop = *c;
            break;
        }
    }
    if (auto mix = palette.find("speckle_mix"); mix != palette.end() && mix->is_number()) {
        const float v = mix->get<float>();
        look.speckle_mix = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : look.speckle_mix;
    }
    if (auto variants = palette.find("variants");
        variants != palette.end() && variants->is_object()) {
        for (const auto& [name, value] : variants->items()) {
            const auto pot = colour_at(value, "pot");
            const auto heart = colour_at(value, "heart");
            if (!pot || !heart)
                continue;
            float glaze = 0.2f;
            if (auto g = value.find("glaze"); g != value.end() && g->is_number())
                glaze = g->get<float>();
            if (!std::isfinite(glaze))
                glaze = 0.2f;
            look.variants.push_back({*pot, *heart, std::clamp(glaze, 0.0f, 1.0f)});
        }
    }
    return look;
}

Look Look::read(const std::optional<std::filesystem::path>& path) {
    if (!path)
        return Look{};
    auto text = base::read_file(*path, 4u << 20);
    if (!text)
        return Look{};
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded())
        return Look{};
    return from_json(parsed);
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

bool Look::hearts() const {
    return has(Surface::Stone) || has(Surface::Fur) || has(Surface::Rind) || has(Surface::Pot);
}

}  // namespace quenlo::render::look
