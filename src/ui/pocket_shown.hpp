#pragma once
// What the app core hands the pocket window: the pocket look, how each card
// looks, and the arrangement of cards on the grid with their panels.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/input.hpp"
#include "module/pocket/place.hpp"
#include "module/ui/block.hpp"
#include "module/ui/card.hpp"
#include "module/ui/panel.hpp"

namespace quenlo::ui::pocket {

// How the pocket shows its profile.
struct Look {
    std::uint8_t compact = 0;   // 1: compact density
    std::uint8_t ask_at = 0;    // 0 bottom, 1 top
    std::uint8_t talk = 0;      // 2 the chat card shows; 1 the ask field; 0 neither
    std::uint8_t position = 0;  // 0 above, 1 left, 2 right, 3 auto
    friend bool operator==(const Look&, const Look&) = default;
};

// How one shown card looks.
struct CardLook {
    std::uint8_t lead = 0;          // 0 its figure first, 1 its words
    std::uint8_t gauge_hidden = 0;  // 1: no gauge
    std::uint8_t stand_in = 0;      // 1: a fix-it card
    std::uint8_t tint = 0;          // 0 plain, 1 accent, 2 loop, 3 moss, 4 soil
    std::uint8_t gauge_style = 1;   // by module
    std::uint8_t icon = 255;        // an icon number, 255 none
    std::uint8_t columns = 1;
    std::uint8_t rows = 1;
    friend bool operator==(const CardLook&, const CardLook&) = default;
};

// The grid the cards stand on.
struct GridShown {
    std::optional<module::pocket::place::Span> chat;  // the chat card's cells
    std::uint8_t columns = 0;                         // used
    std::uint8_t rows = 0;
    bool whole = false;  // keep every cell, empty ones too
    friend bool operator==(const GridShown&, const GridShown&) = default;
};

// One rendering of the pocket.
struct Shown {
    std::vector<std::pair<std::string, module::ui::Card>> cards;    // module id, card
    std::optional<std::vector<module::pocket::place::Span>> spots;  // one per card, or none
    std::vector<CardLook> looks;
    std::vector<std::vector<module::ui::Block>> blocks;  // extra blocks per card
    GridShown grid;
    std::vector<std::pair<std::string, module::ui::Panel>> panels;  // module id, panel
    friend bool operator==(const Shown&, const Shown&) = default;
};

// The columns (at most 5) and rows of cards that fit beside the creature.
struct Room {
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    friend bool operator==(const Room&, const Room&) = default;
};

}  // namespace quenlo::ui::pocket
