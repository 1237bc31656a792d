#pragma once
// The visual world of each creature kind: its faces and role weights, four
// colour themes, the emergence of its windows, its scenery and the pebble
// forms of its cards and controls. Five constant records; one is current.
// A habitat's default theme is written out; its three further themes are
// derived from it by the one table DERIVED in habitat.cpp (a hue turn, a
// saturation scale and a lightness shift), with text kept readable on what
// lies behind it.

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/design/theme_tokens.hpp"
#include "ui/typography/faces.hpp"

namespace quenlo::ui::design::habitat {

using Range = typography::faces::Range;

// The eight corner radii (horizontal and vertical of top left, top right,
// bottom right, bottom left) and the shape value of a pebble outline.
struct Radii {
    std::array<double, 8> radii{};
    double shape = 0;
    bool operator==(const Radii&) const = default;
};

// A habitat's faces and role weights are the text engine's records.
using Face = typography::faces::Face;
using Fonts = typography::faces::Fonts;
namespace role = typography::faces::role;

struct Emergence {
    double width_start = 0;
    double height_start = 0;
    double width_response = 0;
    double width_damping = 0;
    double height_response = 0;
    double height_damping = 0;
    // Seconds; positive delays the height spring, negative the width spring.
    double delay = 0;
    // Points.
    double lift = 0;
    double closing_scale = 0;
    // Degrees.
    double lean = 0;
    bool lean_follows_width = false;
    bool operator==(const Emergence&) const = default;
};

using Point = std::pair<double, double>;

struct Shade {
    double a = 0, b = 0, c = 0;
    bool operator==(const Shade&) const = default;
};

struct Sway {
    double pivot_x = 0, pivot_y = 0;
    std::array<double, 4> numbers{};
    bool operator==(const Sway&) const = default;
};

// A filled shape of a tuft; y measured downward from the top of the box.
struct Facet {
    std::optional<Shade> shade;
    std::optional<Sway> sway;
    // 0 polygon through points; 1 pebble (radii and rect); 2 closed cubic chain.
    std::uint8_t kind = 0;
    std::vector<Point> points;
    Radii pebble;
    std::array<double, 4> rect{};
    std::uint8_t token = 0;
    bool operator==(const Facet&) const = default;
};

struct Stem {
    Point base, control1, control2, tip;
    double line_width = 0;
    std::array<double, 4> sway{};
    std::uint8_t token = 0;
    bool operator==(const Stem&) const = default;
};

struct Tuft {
    double width = 0, height = 0;
    std::vector<Facet> facets;
    std::vector<Stem> stems;
    double inset = 0;
    bool right = false;
    bool mirrored = false;
    bool operator==(const Tuft&) const = default;
};

struct Band {
    std::array<double, 2> positions{};
    std::array<Point, 4> points{};
    std::array<double, 4> numbers{};
    double last = 0;
    bool operator==(const Band&) const = default;
};

struct Decor {
    std::vector<Tuft> tufts;
    std::optional<Band> band;
    std::array<double, 2> two{};
    std::vector<double> list;
    int count = 0;
    std::array<double, 3> three{};
    // The palette token of the small pieces and how they are painted (the form
    // kind number).
    std::array<std::uint8_t, 2> codes{};
    bool operator==(const Decor&) const = default;
};

using Profile = std::vector<Point>;

struct Strata {
    std::array<Profile, 3> profiles;
    std::array<double, 2> numbers{};
    bool operator==(const Strata&) const = default;
};

struct Foliage {
    std::array<Profile, 4> profiles;
    double number = 0;
    bool operator==(const Foliage&) const = default;
};

struct Shore {
    std::array<Profile, 4> profiles;
    std::array<double, 3> numbers{};
    bool operator==(const Shore&) const = default;
};

struct Sill {
    std::vector<double> positions;
    std::array<double, 3> numbers{};
    bool operator==(const Sill&) const = default;
};

struct Ground {
    std::array<Point, 4> pairs{};
    std::optional<Strata> strata;
    std::array<double, 7> numbers{};
    std::optional<Foliage> foliage;
    std::optional<Shore> shore;
    std::optional<Sill> sill;
    bool operator==(const Ground&) const = default;
};

struct Forms {
    // [size][shape]: size 0 smallest radii.
    std::array<std::array<Radii, 3>, 3> pebbles{};
    Radii case_radii;
    std::array<double, 5> cast_depths{};
    Ground ground;
    // 0 jelly, 1 verazuv, 2 vuvev, 3 zerov, 4 zuvur.
    int kind = 0;
    bool operator==(const Forms&) const = default;
};

struct Habitat {
    std::string_view key;
    std::string_view name;
    std::vector<palette::ThemeTokens> themes;
    Decor decor;
    Emergence emergence;
    Fonts fonts;
    Forms forms;
    bool operator==(const Habitat&) const = default;
};

// By kind key, without ASCII case but otherwise exactly; others give jelly.
[[nodiscard]] const Habitat& of(std::string_view key);
// The five in the order jelly, verazuv, zerov, zuvur, vuvev.
[[nodiscard]] const std::array<const Habitat*, 5>& all();

// The current habitat of this thread (jelly at first).
[[nodiscard]] const Habitat& current();
void set_current(const Habitat& habitat);

}  // namespace quenlo::ui::design::habitat
