/*
 * Turns the text of a meta file into palette values without reporting what it drops. read_palette
 * parses the text once, then looks up the sections under "palette" independently, so a missing or
 * ill-typed section keeps its defaults and the next one is still read. Colours go through
 * colour_of into hex, whose empty result makes the caller skip that entry. No state outlives a
 * call.
 */
#include "motion/meta/palette.hpp"

#include "base/clamp.hpp"
#include "base/json.hpp"

namespace quenlo::motion::meta {

namespace {

// Valid digits give 0 to 15, so a caller needs only a sign test to detect a bad character.
int digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Rgb> colour_of(const json::Value& value) {
    if (!value.is_string())
        return std::nullopt;
    return hex(value.get_ref<const std::string&>());
}

}  // namespace

std::optional<Rgb> hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    Rgb rgb{};
    // Digit pairs sit at offsets 1-2, 3-4 and 5-6. "#ff8000" gives 15 * 16 + 15 = 255, then 8 * 16
    // + 0 = 128, then 0.
    for (std::size_t i = 0; i < 3; ++i) {
        int high = digit(text[1 + 2 * i]);
        int low = digit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        rgb[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return rgb;
}

std::optional<Palette> read_palette(std::string_view text) {
    // A key given twice is valid JSON: the later value wins here.
    auto parsed = json::parse_with(text, {.duplicates = json::Duplicates::Note});
    if (!parsed)
        return std::nullopt;
    // From here on the result is a Palette, even an empty one; only text that fails to parse gives
    // none.
    const json::Value* document = &parsed->value;
    Palette palette;
    if (!document->is_object())
        return palette;
    auto found = document->find("palette");
    if (found == document->end() || !found->is_object())
        return palette;
    const json::Value& keys = *found;

    if (auto slots = keys.find("material_slots"); slots != keys.end() && slots->is_object()) {
        for (const auto& [name, word] : slots->items()) {
            if (word.is_string())
                palette.material_slots.emplace_back(name, word.get<std::string>());
        }
    }
    if (auto fixed = keys.find("fixed"); fixed != keys.end() && fixed->is_object()) {
        for (const auto& [name, value] : fixed->items()) {
            if (auto colour = colour_of(value))
                palette.fixed.emplace(name, *colour);
        }
    }
    if (auto mix = keys.find("speckle_mix"); mix != keys.end() && mix->is_number()) {
        palette.speckle_mix = base::clamp(mix->get<float>(), 0.0f, 1.0f);
    }
    if (auto variants = keys.find("variants"); variants != keys.end() && variants->is_object()) {
        for (const auto& [name, entry] : variants->items()) {
            if (!entry.is_object())
                continue;
            auto pot = entry.find("pot");
            auto heart = entry.find("heart");
            if (pot == entry.end() || heart == entry.end())
                continue;
            // Both colours must parse before the variant is stored, so a stored variant has no
            // half-filled colours. A bad glaze does not drop the variant: it keeps the default
            // from PlantColours.
            auto pot_colour = colour_of(*pot);
            auto heart_colour = colour_of(*heart);
            if (!pot_colour || !heart_colour)
                continue;
            PlantColours plant{*pot_colour, *heart_colour};
            if (auto glaze = entry.find("glaze"); glaze != entry.end() && glaze->is_number()) {
                plant.glaze = base::clamp(glaze->get<float>(), 0.0f, 1.0f);
            }
            palette.variants.emplace(name, plant);
        }
    }
    return palette;
}

}  // namespace quenlo::motion::meta
