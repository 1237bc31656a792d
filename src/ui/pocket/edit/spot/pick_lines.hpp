#pragma once
// How a picker row lays its texts: at most two lines each for the title and
// the note, the second cut with "…", and the row's height from them.

#include <QString>
#include <array>
#include <vector>

#include "ui/pocket/edit/spot/spot_kind.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::pocket::edit::spot {

// The marks' dash pattern: 5 points on, 4 off.
[[nodiscard]] std::array<double, 2> dashes();

// The text wrapped for the width, in at most two lines: a third line and
// beyond join the second, which is cut to fit with "…".
[[nodiscard]] std::vector<QString> lines_within(const QString& text,
                                                const typography::TextStyle& style, double width);

// The styles of a row's title and note in the current habitat.
[[nodiscard]] typography::TextStyle title_style();
[[nodiscard]] typography::TextStyle note_style();
[[nodiscard]] typography::TextStyle badge_style();
[[nodiscard]] typography::TextStyle pill_style();

struct PickLines {
    std::vector<QString> title;
    std::vector<QString> note;
};
// The title and note lines of an Entry of that width.
[[nodiscard]] PickLines pick_lines(const SpotRow& row, double width);

struct PickHeight {
    double row = 0;    // the whole row, rounded up
    double lower = 0;  // the block under the title: badge and note lines
};
[[nodiscard]] PickHeight pick_height(const SpotRow& row, double width);

}  // namespace quenlo::ui::pocket::edit::spot
