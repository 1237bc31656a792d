#pragma once
// The card picker's list without its views: which entries stand under which
// heading for a search, how texts are folded for searching, what a tile
// shows and says, how the arrow keys walk the tiles (three to a row, never
// across groups in a row) and where headings and tiles go.

#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/card_id.hpp"
#include "ui/design/icons.hpp"
#include "ui/pocket/edit/picker/target.hpp"
#include "ui/pocket/edit/picker/words.hpp"
#include "ui/pocket/edit/spot/spot_kind.hpp"
#include "ui/pocket_editing.hpp"

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

namespace quenlo::ui::pocket::edit::picker {

// What choosing an entry adds.
struct PickChat {
    friend bool operator==(const PickChat&, const PickChat&) = default;
};
struct PickChoice {
    friend bool operator==(const PickChoice&, const PickChoice&) = default;
};
struct PickCard {
    module::pocket::CardId card;
    friend bool operator==(const PickCard&, const PickCard&) = default;
};
// The chat (the chat card, or the ask field when the pocket has neither), a
// choice tile, or a module's card.
using Pick = std::variant<PickChat, PickChoice, PickCard>;

struct Entry {
    std::string title;
    // What the tile says when it has no value to show.
    std::string note;
    // The card's value as its module shows it now.
    std::optional<std::string> value;
    Pick pick;
    bool held = false;  // the shown profile holds it
    bool off = false;   // its module is off and the profile does not hold it
    bool enabled = true;
    std::optional<design::icons::Icon> icon;
    friend bool operator==(const Entry&, const Entry&) = default;
};

struct Group {
    std::string heading;  // may be empty
    std::vector<Entry> entries;
    friend bool operator==(const Group&, const Group&) = default;
};

// What a tile shows: the row of its edit spot.
using TileRow = spot::SpotRow;

// Lower-cased in full, the common accented Latin letters taken to their
// base letter, the typographic apostrophe to the plain one.
[[nodiscard]] std::string folded(std::string_view text);
// Whether the folded text holds the folded search (already folded: `needle`).
[[nodiscard]] bool matches(std::string_view text, std::string_view needle);

// The groups for a search at a target: Places (the chat, the choice tile),
// then one group per shelf that has a matching card.
[[nodiscard]] std::vector<Group> groups(const EditData& data, const PickerWords& words,
                                        std::string_view search, const Target& target);

// Every group's entries in order: the flat index names an entry.
[[nodiscard]] std::vector<Entry> flat(const std::vector<Group>& groups);
[[nodiscard]] std::vector<std::size_t> counts(const std::vector<Group>& groups);

[[nodiscard]] TileRow tile(const Entry& entry, const PickerWords& words);
// Title, badge and note, the empty ones left out, joined by ", ".
[[nodiscard]] std::string spoken(const TileRow& row);

// The navigation rows: each group's flat indexes cut into rows of `per_row`.
using NavRows = std::vector<std::vector<std::size_t>>;
[[nodiscard]] NavRows rows(const std::vector<std::size_t>& counts, std::size_t per_row);

enum class Step : std::uint8_t { Previous = 0, Next = 1, Up = 2, Down = 3 };
// The next flat index that way among the enabled entries; `current` when none.
[[nodiscard]] std::size_t step(const std::vector<bool>& enabled, const NavRows& rows,
                               std::size_t current, Step direction);

// Tiles three to a row under each group's 28-point heading band.
struct Arranged {
    std::vector<double> headings;  // the top of each group's heading band
    std::vector<QRectF> tiles;     // by flat index
    double height = 0;
};
[[nodiscard]] Arranged arrange(const std::vector<std::size_t>& counts,
                               const std::vector<double>& heights, double width);
// The width of a tile in a list of that width.
[[nodiscard]] double tile_width(double width);

}  // namespace quenlo::ui::pocket::edit::picker
