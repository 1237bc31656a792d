#pragma once
// What a pocket card shows and where, before any view: its text styles by
// lead and density, its lines wrapped for a width, the room its gauge and
// icon-only buttons take, where its buttons go, its height without a view,
// the digit-steady form of a text and its spoken label.

#include <QString>
#include <string>
#include <utility>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/ui/card.hpp"
#include "ui/pocket_shown.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::pocket::card {

// The padding inside a card, by density.
[[nodiscard]] constexpr double pad(bool compact) {
    return compact ? 12.0 : 16.0;
}
inline constexpr double BUTTON_HEIGHT = 28;
inline constexpr std::size_t MOST_BUTTONS = 3;
inline constexpr double ICON_BUTTON_WIDTH = 30;

enum class ValueSize : std::uint8_t { words, big, mid, small };

[[nodiscard]] typography::TextStyle title_style(bool words, bool compact);
[[nodiscard]] typography::TextStyle value_style(ValueSize size);
[[nodiscard]] typography::TextStyle note_style();
// The value's size for a look: words, or a figure by density and span.
[[nodiscard]] ValueSize value_size(const CardLook& look, bool compact);
// The title's line height: 23 or 21 for words by density, 14 for a figure.
[[nodiscard]] double title_line(const CardLook& look, bool compact);

// Every digit as '0', the first run of digits made at least 3 long: the
// width the buttons beside a reading keep clear, so that a reading growing
// from 9 to 100 does not run into them.
[[nodiscard]] std::string steady(std::string_view text);
// Every digit as '0' and nothing added: what the reading and the note are
// measured and wrapped as, so that changing digits never move a line break.
[[nodiscard]] std::string zeroed(std::string_view text);
// Title, value and note, the blank ones left out, joined by ", ".
[[nodiscard]] std::string spoken(const module::ui::Card& card);

// Whether the card shows a switch: a switch action.
[[nodiscard]] bool has_switch(const module::ui::Card& card);
// The press actions a card shows buttons for (none with a switch), in order.
[[nodiscard]] std::vector<module::ui::CardAction> press_actions(const module::ui::Card& card);

// Where the buttons go: (x, row) per button, row -1 beside the value; and
// how many rows under the value they take.
struct ButtonPlaces {
    std::vector<std::pair<double, int>> places;
    int rows = 0;
};
// Items are (width, icon only) in button order; icon mode: no gauge sits
// beside the value, so icon-only buttons go there.
[[nodiscard]] ButtonPlaces button_places_in(const std::vector<std::pair<double, bool>>& items,
                                            bool icon_mode, double width);

// A card laid out for a width.
struct Rows {
    bool beside = false;  // the gauge sits beside the value
    double gauge_width = 0;
    double gauge_height = 0;
    std::vector<QString> title;
    std::vector<QString> value;
    std::vector<QString> note;
    double icon_run = 0;  // room right of the value for icon-only buttons
    double band = 0;      // room under the value for a band gauge
    CardLook look;        // its span lowered to 1 x 1 when a figure does not fit
    bool compact = false;

    static Rows with(const module::ui::Card& card, const CardLook& look, bool compact,
                     double width);
    friend bool operator==(const Rows&, const Rows&) = default;
};

// The face's vertical measures: its line heights, the room icon-only
// buttons beside a short value ask, the value lines' height, the value
// block (the taller of the value and a gauge beside it) and the head (from
// the top to the value block: pad, title lines, gap).
struct Measures {
    double title_line = 0;
    double value_line = 0;
    double extra = 0;
    double value_lines = 0;
    double block = 0;
    double head = 0;
};
[[nodiscard]] Measures measures_of(const Rows& rows);
// The height of rows with this many button rows under the value.
[[nodiscard]] double height_for(const Rows& rows, int button_rows);
// The height of a card that has no view yet, laid out as a card view would be.
[[nodiscard]] double height_of(const module::ui::Card& card, const CardLook& look, bool compact,
                               double width);

}  // namespace quenlo::ui::pocket::card
