#pragma once
// A big figure with its caption: side by side when both fit the width, else
// the caption under the figure.

#include <optional>

#include "ui/design/views/label.hpp"

namespace quenlo::ui::pocket::blocks {

struct FigurePlace {
    // The top of the space (y up) and how far below it the figure's top lies.
    double top = 0;
    double offset = 0;
};

// Fits both labels to the width and gives the height they take; with a
// place, also puts them there.
double figure_line(design::views::label::Label& figure, design::views::label::Label& caption,
                   std::optional<FigurePlace> place, double width);

}  // namespace quenlo::ui::pocket::blocks
