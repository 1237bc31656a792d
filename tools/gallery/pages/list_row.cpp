// List rows: a plain one, with a detail, unread with a value, one that opens
// elsewhere, one with a close button in its trailing slot, and one hovered;
// and a row at rest, hovered, pressed and focused from the keyboard.

#include "ui/design/views/list_row.hpp"

#include "gallery.hpp"
#include "ui/design/views/button.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::icons::Icon;
using ui::design::views::button::PebbleButton;
using ui::design::views::list_row::ListRow;
using ui::design::views::list_row::RowContent;
using ui::design::views::skin::Flags;

void rows(QWidget* stage) {
    // Fields left out keep their defaults, and those given must follow the order RowContent
    // declares them in. The loop below picks rows by position, so inserting one shifts which row
    // gets the button and which the hover.
    const RowContent contents[] = {
        {.title = "Plans for the weekend"},
        {.title = "Yesterday's questions", .detail = "Four turns, last at 18:20"},
        {.title = "A reply is waiting", .value = "12:40", .unread = true, .icon = Icon::Chat},
        {.title = "Release notes", .opens_in = "the browser", .dot_room = true},
        {.title = "A conversation with a rather long title that does not fit",
         .detail = "Its detail is long as well and is cut the same way"},
        {.title = "Hovered", .detail = "Lifted and turned"},
    };
    double top = 16;
    int i = 0;
    for (const RowContent& c : contents) {
        auto* row = ListRow::make(stage, c, 380);
        // Leans alternate 1, -1, 1 while shapes run 0, 1, 2, 0, so neighbouring rows differ in
        // both.
        row->lean = i % 2 == 0 ? 1 : -1;
        row->shape = i % 3;
        // Lean and shape are set straight on the row, so restyle comes after them and before its
        // height is read for the frame.
        row->restyle();
        row->set_frame({20, top, 380, row->size().height()});
        // Index 4 is the long title with the long detail, so the button takes its room from text
        // that is already cut.
        if (i == 4) {
            auto* close = PebbleButton::icon_only(row, Icon::Close, "Forget");
            close->on_surface = true;
            close->restyle();
            row->swap(ListRow::Slot::trailing, close);
        }
        if (i == 5) {
            // Sets the look directly, with no pointer over the row.
            row->show_as(Flags{.hovered = 1});
        }
        // Rows differ in height, so each one starts from the height of the row before plus a gap
        // of 10.
        top += row->size().height() + 10;
        ++i;
    }
}

void states(QWidget* stage) {
    const std::pair<Flags, const char*> all[] = {
        {{}, "At rest"},
        {{.hovered = 1}, "Hovered"},
        {{.hovered = 1, .pressed = 1}, "Pressed"},
        {{.focused = 1}, "Focused"},
    };
    double top = 16;
    int i = 0;
    for (const auto& [flags, name] : all) {
        auto* row = ListRow::make(stage, {.title = name, .detail = "Two turns"}, 300);
        row->lean = i % 2 == 0 ? 1 : -1;
        row->shape = i % 3;
        row->restyle();
        row->set_frame({20, top, 300, row->size().height()});
        // The flags come last, once the row is styled and placed; the first entry has none set and
        // stands for rest.
        row->show_as(flags);
        top += row->size().height() + 12;
        ++i;
    }
}

// The widths are the row plus 20 on each side: 380 gives 420 and 300 gives 340. The heights are
// fixed, so another row needs a taller stage.
const Registration registration{"list-row",
                                {{"rows", {420, 372}, rows}, {"states", {340, 284}, states}}};

}  // namespace
}  // namespace quenlo::gallery
