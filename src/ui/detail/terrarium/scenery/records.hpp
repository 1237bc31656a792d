#pragma once
// The habitat's scenery records read by name. The design system keeps the
// decor and ground settings as compact arrays; the scenery reads them only
// through these views, so the meaning of each slot is written down once.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ui/design/habitat.hpp"

namespace quenlo::ui::terrarium::scenery {

namespace habitat = design::habitat;

// How a mote is drawn: its shape and whether it is stroked or filled.
enum class MoteStyle : std::uint8_t { Ring = 0, Fleck = 1, Spark = 2, Gull = 3, Seed = 4 };

// Bytes 4 and above are seeds.
[[nodiscard]] constexpr MoteStyle mote_style(std::uint8_t byte) {
    return byte >= 4 ? MoteStyle::Seed : static_cast<MoteStyle>(byte);
}
[[nodiscard]] constexpr bool stroked(MoteStyle style) {
    return style == MoteStyle::Ring || style == MoteStyle::Gull || style == MoteStyle::Seed;
}
[[nodiscard]] constexpr bool filled(MoteStyle style) {
    return style == MoteStyle::Fleck || style == MoteStyle::Spark || style == MoteStyle::Seed;
}

// The corner radii of a bank's two top corners: the first corner's
// horizontal radius as a fraction of the width (e) and its vertical radius
// (v), then the same for the second corner (f, u).
struct BankRadii {
    double e = 0, v = 0, f = 0, u = 0;
    bool operator==(const BankRadii&) const = default;
};

// The sprig habitat's window: mullions, slanting beams and the sun's slide.
struct Glass {
    std::vector<double> mullions;
    // (x as a fraction of the width, width in points).
    std::vector<std::pair<double, double>> beams;
    double beam_angle = 0;  // degrees
    double beam_opacity = 0;
    double sun_amplitude = 0;  // points
    double sun_period = 0;     // seconds
    double bar_thickness = 0;  // points
    bool operator==(const Glass&) const = default;
};

struct Motes {
    double base_period = 0;
    double largest_period = 0;
    std::vector<double> sizes;
    int count = 0;
    double line_width = 0;
    double drift = 0;
    double rise_cap = 0;
    std::uint8_t token = 0;
    MoteStyle style = MoteStyle::Ring;
    bool operator==(const Motes&) const = default;
};

[[nodiscard]] std::optional<Glass> glass_of(const habitat::Decor& decor);
[[nodiscard]] Motes motes_of(const habitat::Decor& decor);

// A facet's glint and sway, and a stem's sway, by name.
struct Glint {
    double period = 0, offset = 0, lowest = 0;
};
struct Swing {
    double from = 0, to = 0;  // degrees, positive clockwise on screen
    double period = 0, offset = 0;
};
[[nodiscard]] std::optional<Glint> glint_of(const habitat::Facet& facet);
[[nodiscard]] std::optional<Swing> swing_of(const habitat::Facet& facet);
[[nodiscard]] Swing swing_of(const habitat::Stem& stem);

enum class FacetShape : std::uint8_t { Polygon = 0, Rounded = 1, Curve = 2 };
[[nodiscard]] FacetShape shape_of(const habitat::Facet& facet);

// The ground record by name.
struct GroundReading {
    BankRadii far_bank;
    BankRadii near_bank;
    BankRadii ground_bank;
    double rise = 0;
    double height = 0;
    double shape = 0;
    // Strata
    std::span<const habitat::Point> strata_profile;
    std::span<const double> strata_offsets;
    std::span<const habitat::Point> strata_far;
    std::span<const habitat::Point> strata_near;
    // Foliage: ground top, ground bank, far bank, near bank.
    std::span<const habitat::Point> foliage_top, foliage_bank, foliage_far, foliage_near;
    double foliage_cut = 0;
    // Shore: the same four lists.
    std::span<const habitat::Point> shore_top, shore_bank, shore_far, shore_near;
    double shore_cut = 0;
    double lap_amplitude = 0;
    double lap_period = 0;
    // Sill
    std::span<const double> planks;
    double sill_cut = 0;
    double rail_depth = 0;
    double sill_line_width = 0;

    bool has_strata = false, has_foliage = false, has_shore = false, has_sill = false;
};
// The reading views into the record, which must outlive it.
[[nodiscard]] GroundReading read(const habitat::Ground& ground);

}  // namespace quenlo::ui::terrarium::scenery
