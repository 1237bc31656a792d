#pragma once
// Where one turn of the transcript goes: its speaker's label above its view,
// on the creature's side (left) or the user's (right).

#include <string>

class QWidget;

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}

namespace quenlo::ui::talk_page {

struct PlacedTurn {
    design::views::paragraph::Paragraph* label = nullptr;
    // The y where the next turn starts.
    double next = 0;
};

// Makes the label in the document and places it at y, the view (already the
// document's child, `height` tall at its own width) under it; content_width
// is the document's.
PlacedTurn place_turn(QWidget* document, const std::string& label, QWidget* view, bool user_side,
                      double height, double y, double content_width);

// The same with a label made before (a turn kept from the last layout).
PlacedTurn place_labelled(design::views::paragraph::Paragraph* label, QWidget* view, bool user_side,
                          double height, double y, double content_width);

}  // namespace quenlo::ui::talk_page
