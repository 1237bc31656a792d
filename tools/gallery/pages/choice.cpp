// The single-choice control as a radio group and as tabs, a badge on an
// option, and options focused from the keyboard, hovered and pressed.

#include "ui/design/views/choice.hpp"

#include "gallery.hpp"
#include "sheet.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::views::choice::Choice;
using ui::design::views::skin::Flags;

void choices(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    auto* radio = Choice::make(stage, false, "Layout", {{"Grid"}, {"List"}, {"Columns"}}, 1);
    radio->set_frame({20, 20, radio->fitting_width(), 28});
    sheet->label(QStringLiteral("radio group"), 20, 66);
    auto* tabs =
        Choice::make(stage, true, "Pages", {{"Today"}, {"Inbox", 12u}, {"Later"}, {"All"}}, 0);
    tabs->set_frame({20, 90, tabs->fitting_width(), 28});
    tabs->buttons()[2]->show_as(Flags{.focused = 1});
    sheet->label(QStringLiteral("tabs, a badge, an option focused"), 20, 136);
    auto* touched = Choice::make(stage, false, "Sound", {{"Quiet"}, {"Hovered"}, {"Pressed"}}, 0);
    touched->set_frame({20, 160, touched->fitting_width(), 28});
    touched->buttons()[1]->show_as(Flags{.hovered = 1});
    touched->buttons()[2]->show_as(Flags{.hovered = 1, .pressed = 1});
    sheet->label(QStringLiteral("options hovered and pressed"), 20, 206);
}

const Registration registration{"choice", {{"options", {420, 226}, choices}}};

}  // namespace
}  // namespace quenlo::gallery
