/*
 * Measures a figure and its caption, picks one row or two, and sets their origins if a place is
 * given, so a call without one serves to learn the height.
 */
#include "ui/pocket/blocks/figure.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::pocket::blocks {

double figure_line(design::views::label::Label& figure, design::views::label::Label& caption,
                   std::optional<FigurePlace> place, double w) {
    const QSizeF f = figure.fit(w);
    // A figure 60 wide and a caption of 40 need 108 points; at 107 the caption goes underneath.
    const double need = f.width() + 8 + caption.natural_width();
    const bool beside = w >= need;
    const QSizeF c = caption.fit(beside ? w - f.width() - 8 : w);
    const double height = beside ? std::max(f.height(), c.height()) : f.height() + c.height();
    if (place) {
        figure.set_origin({0, std::round(place->top - place->offset - f.height())});
        if (beside) {
            // The caption's foot sits 3 points above the figure's: heights of 40 and 16 drop it by
            // 21. The maximum with 0 stops a tall caption from rising above the figure's top.
            caption.set_origin(
                {std::round(f.width() + 8),
                 std::round(place->top -
                            (std::max(f.height() - c.height() - 3, 0.0) + place->offset) -
                            c.height())});
        } else {
            caption.set_origin(
                {0, std::round(place->top - (f.height() + place->offset) - c.height())});
        }
    }
    return height;
}

}  // namespace quenlo::ui::pocket::blocks
