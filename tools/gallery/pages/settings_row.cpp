// Settings rows with a toggle, a choice, a button, and no control.

#include "ui/design/views/settings_row.hpp"

#include "gallery.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/choice.hpp"
#include "ui/design/views/toggle.hpp"

namespace quenlo::gallery {
namespace {

namespace views = ui::design::views;
using views::settings_row::SettingsRow;

// Stacks the rows from the top down. Each one is placed at the current top with no size, then
// fit(420) sizes it and returns the amount to move down, so the next row starts right where this
// one ends and a taller explanation pushes the others down.
void rows(QWidget* stage) {
    double top = 8;
    const auto add = [&](SettingsRow* row) {
        row->set_frame({20, top, 0, 0});
        top += row->fit(420);
    };
    add(SettingsRow::make(stage, "Sounds", "Small sounds as it plays, eats and rests.",
                          views::toggle::Toggle::make(nullptr, "Sounds", true)));
    // The choice is made without a parent and handed to the row below. It gets its width from its
    // own three labels, so it must be sized after they are given.
    auto* size =
        views::choice::Choice::make(nullptr, false, "Size", {{"Small"}, {"Medium"}, {"Large"}}, 1);
    size->set_size({size->fitting_width(), 28});
    add(SettingsRow::make(stage, "Size", "", size));
    add(SettingsRow::make(stage, "Conversations",
                          "Keeps the last thirty conversations on this computer.",
                          views::button::PebbleButton::make(
                              nullptr, views::button::ButtonKind::Secondary, {"Forget all"})));
    // A null control is a valid argument here: it stands for a row made of text alone.
    add(SettingsRow::make(stage, "A row with a long title and no control at all",
                          "Its explanation takes the whole width of the column, as long as it "
                          "needs, over several lines.",
                          nullptr));
}

// Built during static initialisation, so the page is registered without a call from elsewhere.
const Registration registration{"settings-row", {{"rows", {460, 300}, rows}}};

}  // namespace
}  // namespace quenlo::gallery
