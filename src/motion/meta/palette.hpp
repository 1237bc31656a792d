#pragma once
// The renderer's keys of a creature's meta file, under "palette", read
// leniently: a value of the wrong kind or a colour that is not "#rrggbb"
// loses only that value. The renderer turns them into its looks.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlo::motion::meta {

// Red, green, blue bytes (sRGB).
using Rgb = std::array<std::uint8_t, 3>;

struct PlantColours {
    Rgb pot{};
    Rgb heart{};
    float glaze = 0.2f;  // 0..1
};

struct Palette {
    // Material name -> slot word, for the entries whose value is a text, by name.
    std::vector<std::pair<std::string, std::string>> material_slots;
    // Name -> colour, for the entries that are valid colours.
    std::map<std::string, Rgb> fixed;
    float speckle_mix = 0.32f;  // 0..1
    // Variant name -> its colours, for the entries with both a pot and a heart colour.
    std::map<std::string, PlantColours> variants;
};

// Exactly seven bytes: "#" and six hexadecimal digits in either case.
std::optional<Rgb> hex(std::string_view text);

// The palette keys of a meta file's text; none when the text is not JSON.
// A missing or malformed "palette" gives the empty palette.
std::optional<Palette> read_palette(std::string_view text);

}  // namespace quenlo::motion::meta
