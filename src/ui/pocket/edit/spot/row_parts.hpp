#pragma once
// The text parts of a picker row or a placeholder mark, made on the mark's
// first row and kept for its life (shared by its behaviour and its drawing).

#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/edit/spot/pick_lines.hpp"

namespace quenlo::ui::pocket::edit::spot {

struct EditSpot::RowParts {
    design::views::skin::Line title_line{title_style()};
    design::views::skin::Line note_line{note_style()};
    design::views::text_lines::Text title_text{title_style()};
    design::views::text_lines::Text note_text{note_style()};
    design::views::skin::Line badge_line{badge_style()};
};

}  // namespace quenlo::ui::pocket::edit::spot
