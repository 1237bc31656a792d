#pragma once
// The pocket cards a welcome picks: the eleven cards it offers, the three
// preset chips, the pick itself and what it implies (the tiles it puts in a
// profile, the permissions to ask, the modules to switch), and the pick the
// pocket already shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/welcome/need.hpp"
#include "base/json.hpp"
#include "module/pocket/pocket.hpp"

namespace quenlo::app::welcome::plan {

// One offered card: the card id the pick holds, its module, and the
// permission that module needs.
struct Offered {
    std::string_view tile;
    std::string_view module;
    std::optional<Need> need;
};

inline constexpr std::array<Offered, 11> offered{{
    {"battery/battery", "battery", std::nullopt},
    {"timer/timer", "timer", std::nullopt},
    {"note/note", "note", std::nullopt},
    {"system/cpu", "system", std::nullopt},
    {"keep_awake/keep_awake", "keep_awake", std::nullopt},
    {"agenda/agenda", "agenda", Need::Calendars},
    {"reminders/reminders", "reminders", Need::Reminders},
    {"clipboard/clipboard", "clipboard", Need::Clipboard},
    {"network/network", "network", std::nullopt},
    {"disk/disk", "disk", std::nullopt},
    {"agents/claude", "agents", std::nullopt},
}};

// The offered cards in order, less the battery's on a computer without one.
// The card act's index counts in this list; one past its end is the urgent tile.
[[nodiscard]] std::vector<Offered> listed(bool battery);

// The modules a pick switches on or off, in this order.
inline constexpr std::array<std::string_view, 11> switchable{
    "agenda",  "agents", "battery",   "clipboard", "disk", "keep_awake",
    "network", "note",   "reminders", "system",    "timer"};

// Cards and the urgent tile together never pass this.
inline constexpr std::size_t max_tiles = 20;

enum class Chip : std::uint8_t { Creature = 0, Sidekick = 1, Everything = 2 };
inline constexpr std::size_t chip_count = 3;

// "creature", "sidekick", "everything": what the progress keeps as its mode.
[[nodiscard]] std::string_view word_of(Chip chip);
// The chip of a word, exactly as written.
[[nodiscard]] std::optional<Chip> chip_named(std::string_view word);

// A pick as the progress stores it.
struct SavedPick {
    std::vector<std::string> cards;
    bool urgent = false;
    bool every = false;
    bool touched = false;

    [[nodiscard]] static std::expected<SavedPick, std::string> deserialize(
        const json::Value& value);
    [[nodiscard]] json::Value serialize() const;
    friend bool operator==(const SavedPick&, const SavedPick&) = default;
};

struct Pick {
    std::vector<std::string> cards;  // offered card ids, in the order picked
    bool urgent = false;             // the pocket gets the urgent tile
    bool every = false;              // every switchable module on, every permission asked
    bool touched = false;            // the user's own pick, not one read from the pocket

    // The preset pick of a chip.
    [[nodiscard]] static Pick chip(Chip chip, bool battery);
    // An untouched pick of the offered cards among `ids`, a repeat of the
    // card just before dropped, at most `max_tiles` tiles with the urgent one.
    [[nodiscard]] static Pick kept(std::span<const std::string> ids, bool urgent);

    // The chip this pick equals, its touched mark aside.
    [[nodiscard]] std::optional<Chip> chip_of(bool battery) const;
    // Removes a picked card or adds an offered one; false when nothing
    // changed (not an offered card, or no room for another tile).
    bool toggle(std::string_view id);
    // Removes the urgent tile, or adds it while there is room; false when
    // nothing changed.
    bool toggle_urgent();
    // The tiles a profile holds for this pick: the cards, then "urgent".
    [[nodiscard]] std::vector<std::string> tiles_held() const;
    // The permissions the pick implies, of the modules not in `left_out`.
    [[nodiscard]] std::vector<Need> needs_but(std::span<const std::string_view> left_out) const;
    // (module id, on) for every switchable module whose permission step does
    // not decide it, in the switchable order.
    [[nodiscard]] std::vector<std::pair<std::string_view, bool>> switches() const;
    // `switches`, less the modules whose state `before` implied already: on a
    // welcome run over an existing setup, only what the user changed.
    [[nodiscard]] std::vector<std::pair<std::string_view, bool>> switches_since(
        const Pick& before) const;
    // Whether the pick wants the module on: `every`, or one of its cards.
    [[nodiscard]] bool wants(std::string_view module) const;
    // The same cards, urgent tile and `every`, whoever made them.
    [[nodiscard]] bool same_tiles(const Pick& other) const;
    [[nodiscard]] SavedPick saved() const;

    friend bool operator==(const Pick&, const Pick&) = default;
};

}  // namespace quenlo::app::welcome::plan

namespace quenlo::app::welcome {

// The pick the pocket's active profile already shows, untouched: its cards
// by place (unplaced ones first), the urgent tile when it has one.
[[nodiscard]] plan::Pick kept_pick(const module::pocket::Pocket& pocket);

}  // namespace quenlo::app::welcome
