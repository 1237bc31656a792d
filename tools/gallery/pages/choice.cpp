// The single-choice control as a radio group and as tabs, a badge on an
// option, and an option focused from the keyboard.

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
}

const Registration registration{"choice", {{"options", {420, 156}, choices}}};

}  // namespace
}  // namespace quenlo::gallery
