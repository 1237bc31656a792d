#pragma once
// The renderer's keys of a creature kind's meta file (under "palette"): the
// surface of each material, the fixed colours of props and details, and the
// potted kind's plant variants.

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motion/meta/palette.hpp"

namespace quenlo::render::look {

enum class Surface : std::uint8_t {
    Body,
    Stone,
    Limbs,
    Crystal,
    Fur,
    Nose,
    Whisker,
    Fixed,
    Rind,
    Limb,
    Stem,
    Leaf,
    Frame,
    Lens,
    Juice,
    Pot,
    Soil,
    Bud,
    Petal,
};

// The surface a slot's word names; the body for any other word.
Surface of_slot(std::string_view word);

// "#RRGGBB" in either case, exactly seven bytes (the meta reader's rule).
using motion::meta::hex;

struct Slot {
    std::string material;
    Surface surface = Surface::Body;
    std::string word;  // kept for the "fixed." name
};

struct PlantVariant {
    glm::vec3 pot{0.0f};    // linear
    glm::vec3 heart{0.0f};  // linear
    float glaze = 0.2f;     // 0 matte .. 1 glassy
};

struct Look {
    std::vector<Slot> slots;  // only the slots that are not the body, in name order
    std::vector<PlantVariant> variants;
    glm::vec3 dust, prop, lens, lens_sky, speckle;
    float speckle_mix = 0.32f;
    glm::vec3 juice, juice_label, straw, pollen, water, crumb;
    glm::vec3 geode{0.0f, 0.58f, -0.06f};  // creature metres
    std::optional<std::uint32_t> geode_joint;

    Look();
    // The look of the meta file's palette keys; what is missing keeps its default.
    static Look from_palette(const motion::meta::Palette& palette);
    // The look of a meta file's text; text that is not JSON gives the default look.
    static Look from_text(std::string_view text);
    // Reads the file; a missing, unreadable or non-JSON file gives the default look.
    static Look read(const std::optional<std::filesystem::path>& path);

    // The surface of a material by exact name; the body when no slot has it.
    Surface surface_of(std::string_view material) const;
    bool has(Surface surface) const;
    // Petting bubbles become hearts on every kind but the jelly.
    bool hearts() const;
};

}  // namespace quenlo::render::look
