#pragma once
// The five built-in creature kinds. Each is one constant record, shared by
// reference; the records name the kind's files, texts, colour themes,
// temperament, footprint shape and toys.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "creature/footprint.hpp"
#include "creature/palette.hpp"
#include "creature/temperament.hpp"

namespace quenlo::creature::play {
struct PlayBook;
struct Plays;
}  // namespace quenlo::creature::play

namespace quenlo::creature::kind {

struct Variant {
    std::string_view key;    // "periwinkle"
    std::string_view label;  // "creature.theme.periwinkle"
    palette::Palette palette;
    std::array<palette::Rgb, 2> extra;  // the agate's slot, the bowl's slot

    friend constexpr bool operator==(const Variant&, const Variant&) = default;
};

// How a plaything is played: served as a dish, thrown as a ball, or the
// jelly's suds (a hiccup).
enum class Way : std::uint8_t { Dish = 0, Ball = 1, Suds = 2 };

struct Plaything {
    std::string_view name;  // text key of the menu item
    std::uint8_t look = 0;  // scene::ToyLook
    Way way = Way::Dish;

    friend constexpr bool operator==(const Plaything&, const Plaything&) = default;
};

struct Kind {
    std::string_view key;
    std::string_view folder;
    std::string_view model;
    std::string_view meta;
    std::string_view masks;
    std::string_view name;
    std::string_view character;
    std::array<Variant, 4> variants;
    const temperament::Temperament* temperament;
    const footprint::Shape* shape;
    std::span<const Plaything> playthings;

    // "creatures"/folder/model, relative.
    std::filesystem::path bundle_path() const;
    // "assets/creatures"/folder/model, relative.
    std::filesystem::path dev_path() const;
    // The model file on disk, searched afresh on every call.
    std::optional<std::filesystem::path> asset_path() const;
    bool available() const { return asset_path().has_value(); }
    // The kind's playbook, read once per model file and kept for the process.
    const play::Plays& own_play() const;

    friend bool operator==(const Kind& a, const Kind& b);
};

extern const Kind jelly;
extern const Kind verazuv;
extern const Kind vuvev;
extern const Kind zerov;
extern const Kind zuvur;

// Offering order: jelly, verazuv, zerov, zuvur, vuvev.
extern const std::array<const Kind*, 5> KINDS;

// The kind of a key, trimmed and compared without ASCII case.
const Kind* of(std::string_view key);

// The model search, with its inputs given: the QUENLO_CREATURE value (jelly
// only), the running executable's path, and the build tree's share folder
// (empty for none). In order: the override; the creatures folder of the
// install's own files (install::data_of) beside <prefix>/bin; the build tree's share folder, for a
// program inside that tree; then assets/creatures/ in up to five folders from the executable's own,
// unless the program is installed.
struct SearchPlaces {
    std::optional<std::string> creature_override;
    std::optional<std::filesystem::path> executable;
    std::filesystem::path build_share;
};
std::optional<std::filesystem::path> find_model(const Kind& kind, const SearchPlaces& places);

// The places of this process: the environment, /proc/self/exe, the build tree.
SearchPlaces search_places();

}  // namespace quenlo::creature::kind
