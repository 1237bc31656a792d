#pragma once
// Conversion of the two older forms of the pocket: settings that held only a
// card count and a suggestion switch, and stored profiles without "v" that
// gave their layout as an arrangement code.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/pocket/profile.hpp"
#include "module/pocket/slot.hpp"
#include "module/pocket/values.hpp"

namespace quenlo::module::pocket::migrate {

// The older layouts.
enum class Arrangement : std::uint8_t {
    CardsOnly,
    ChatCenterLeft,
    ChatCenterRight,
    ChatCenterBoth,
    ChatTop,
    ChatOnly,
    CardsLeftChatRight,
    ChatLeftCardsRight,
};

// "cards_only", "chat_center_left", ...
std::string_view code(Arrangement arrangement);
// Trimmed, ASCII case ignored; none for any other text.
std::optional<Arrangement> arrangement_from_code(std::string_view text);

// The older urgent tile's settings.
struct Dynamic {
    bool on = true;
    std::optional<std::uint8_t> cell;  // a cell index on the older grid, row by row
    std::uint8_t urgency = 1;

    friend bool operator==(const Dynamic&, const Dynamic&) = default;
};

// The older profile record.
struct Old {
    std::string id = "everyday";
    std::string name;
    std::vector<Slot> slots;
    std::vector<std::string> focus;
    std::optional<CardId> open;
    Dynamic dynamic;
    std::optional<std::uint8_t> limit;                 // most tiles shown; 0 counts as none
    std::pair<std::uint8_t, std::uint8_t> grid{2, 2};  // columns, rows
    Density density = Density::Comfortable;
    bool fill = true;  // free cells become choice tiles
    bool ask_field = true;
    Position position = Position::Above;
    Arrangement arrangement = Arrangement::CardsOnly;

    friend bool operator==(const Old&, const Old&) = default;
};

// The older grid text: columns 2..4, rows 1..3; 2 x 2 for anything unreadable.
std::pair<std::uint8_t, std::uint8_t> old_grid(const nlohmann::json& value);

// One stored profile without "v" read as `Old`; none when it cannot be read.
// A slot that cannot be read is dropped alone and told in `troubles`.
std::optional<Old> read_old(const nlohmann::json& value,
                            std::vector<std::string>* troubles = nullptr);

// An occupancy grid of the area being filled, row by row.
struct Cells {
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    std::vector<bool> taken;

    Cells(std::uint8_t c, std::uint8_t r) : columns(c), rows(r), taken(std::size_t{c} * r) {}

    // Takes the first free block of that size in reading order.
    std::optional<At> place(std::uint8_t width, std::uint8_t height);
    void take(At cell);
};

// The area the older slots are placed in.
struct Area {
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    bool one_column = false;  // cards in it are at most one column wide
};

// One card placed in an area.
struct PlacedCard {
    std::size_t slot = 0;  // index in the cleaned older slots
    At at;
    Size size;

    friend bool operator==(const PlacedCard&, const PlacedCard&) = default;
};

// The placement of the older slots in an area.
struct Then {
    std::vector<PlacedCard> cards;  // in the order placed
    std::vector<At> fillers;        // cells that become choice tiles
    std::optional<At> urgent;       // the urgent tile's cell

    std::size_t tile_count() const { return cards.size() + fillers.size() + (urgent ? 1 : 0); }
};

// The older slots of `old` (already cleaned) placed in `area`, with its
// urgent tile where it fits.
Then then(const Old& old, const std::vector<Slot>& slots, Area area);
// One placing pass with a budget of tiles and optionally one reserved cell.
Then pass(const Old& old, const std::vector<Slot>& slots, Area area, std::size_t budget,
          std::optional<At> reserved);

// The conversion; never fails.
Profile from_old(Old old);

// A stored profile without "v" converted; none when it cannot be read.
std::optional<Profile> profile(const nlohmann::json& value,
                               std::vector<std::string>* troubles = nullptr);

// Everyday rebuilt from the older settings' card count and suggestion switch.
Profile before_profiles(unsigned cards, bool suggest);

}  // namespace quenlo::module::pocket::migrate
