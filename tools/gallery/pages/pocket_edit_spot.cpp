// The in-place editor's marks: every kind at rest, under the pointer, with
// the keyboard's focus and lit; and card picker rows.

#include "gallery.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/edit/spot/pick_lines.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::icons::Icon;
using ui::design::views::skin::Flags;
using ui::pocket::edit::spot::EditSpot;
using ui::pocket::edit::spot::Kind;
using ui::pocket::edit::spot::SpotKind;
using ui::pocket::edit::spot::SpotRow;

// The label is a borrowed pointer, so it must outlive the mark's making; the literals in made()
// do.
struct Made {
    SpotKind kind;
    QSizeF size;
    const char* label;
};

EditSpot* spot(QWidget* stage, const Made& m, QPointF at, Flags flags, bool current = false) {
    EditSpot* s = EditSpot::make(stage, m.kind);
    s->set_label(m.label);
    // A ghost also gets a row with its title and the reason nothing can be picked; the other kinds
    // here get the label alone.
    if (m.kind.kind == Kind::Ghost) {
        s->set_row({"Nothing to pick now", "Its helper is off", "", false, false, std::nullopt});
    }
    s->set_frame({at, m.size});
    s->set_current(current);
    s->show_as(flags);
    return s;
}

// One list serves both kinds() and lit(), so the two pages show the same marks in the same order.
// A new mark widens both: the twelve widths add up to 976 and the eleven gaps of 14 to 154, 1130
// in all. Starting at 70, kinds() ends at 1200 on a page 1230 wide.
const std::vector<Made>& made() {
    static const std::vector<Made> all{
        {{Kind::Plus}, {96, 80}, "Add here"},
        {{Kind::Plus, true}, {60, 44}, "Add here"},
        {{Kind::Outline}, {110, 80}, "Battery"},
        {{Kind::Remove}, {24, 24}, "Take out Battery"},
        {{Kind::Tag}, {24, 24}, "What matters now"},
        {{Kind::Pill}, {90, 26}, "Work"},
        {{Kind::Pill, true}, {90, 26}, "Every day"},
        {{Kind::Pill, false, true}, {70, 26}, "+ New"},
        {{Kind::Ghost}, {170, 80}, "Nothing to pick now"},
        {{Kind::Grip}, {22, 22}, "Size of Battery"},
        {{Kind::Hollow}, {110, 80}, ""},
        {{Kind::Hollow, true}, {110, 80}, ""},
    };
    return all;
}

// One row per look, one column per kind.
void kinds(QWidget* stage) {
    // Pressed sets the hover flag too, since a pointer that presses a mark is also over it.
    const std::vector<std::pair<const char*, Flags>> looks{
        {"rest", {}}, {"hover", {1, 0, 0, 0}}, {"focus", {0, 0, 1, 0}}, {"pressed", {1, 1, 0, 0}}};
    double y = 16;
    for (const auto& [name, flags] : looks) {
        auto* label = ui::design::views::paragraph::Paragraph::make(
            stage, name, ui::design::views::styles::caption(), ui::design::palette::Token::InkSoft,
            false);
        // The frame gives only the position; fit(56) then sets the text within 56, so it ends by
        // 64, short of the first mark at 70.
        label->set_frame({8, y + 32, 0, 0});
        label->fit(56);
        double x = 70;
        for (const Made& m : made()) {
            // Centres each mark in a band 80 high: a mark of 24 sits 28 down, one of 80 sits at
            // the top. A taller mark would get a negative offset and rise out of its band.
            spot(stage, m, {x, y + (80 - m.size.height()) / 2}, flags);
            x += m.size.width() + 14;
        }
        // The band of 80 and a gap of 20; the fourth look starts at 316 and ends at 396 on a page
        // 420 high.
        y += 100;
    }
}

// The flags stay empty, so what differs from the "rest" row of kinds() comes from being current
// alone.
void lit(QWidget* stage) {
    double x = 16;
    for (const Made& m : made()) {
        spot(stage, m, {x, 16 + (80 - m.size.height()) / 2}, {}, true);
        x += m.size.width() + 14;
    }
}

void rows(QWidget* stage) {
    struct Row {
        SpotRow row;
        SpotKind kind;
    };
    const std::vector<Row> all{
        {{"Battery", "How much charge is left", "", false, false, Icon::Battery},
         {Kind::Entry, false, true}},
        {{"Today", "Your day at a glance", "", true, false, Icon::YourDay},
         {Kind::Entry, true, true}},
        {{"Clock", "The time", "In the pocket", false, false, Icon::Timer},
         {Kind::Entry, false, true}},
        {{"Music", "Its helper turns on", "", false, true, Icon::Music},
         {Kind::Entry, false, false}},
        {{"A card whose title is long enough to take three lines or more here",
          "A note that also runs long and longer than two lines would hold in this narrow row", "",
          false, false, Icon::Note},
         {Kind::Entry, false, true}},
    };
    double y = 16;
    for (const Row& r : all) {
        // Measured at the same 260 the frame gets below. With two different widths the text would
        // wrap otherwise than it was measured, and the height would not suit it.
        const double h = ui::pocket::edit::spot::pick_height(r.row, 260).row;
        EditSpot* s = EditSpot::make(stage, r.kind);
        s->set_label(r.row.title);
        s->set_row(r.row);
        s->set_frame({16, y, 260, h});
        // Heights differ with the length of title and note, so each row starts from the one before
        // rather than at a fixed step.
        y += h + 8;
    }
}

const Registration registration{"pocket-edit-spot",
                                {
                                    {"kinds", {1230, 420}, kinds},
                                    {"current", {1220, 112}, lit},
                                    {"picker-rows", {292, 520}, rows},
                                }};

}  // namespace
}  // namespace quenlo::gallery
