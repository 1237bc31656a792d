// An option list: plain options, one chosen, one with a note and a trailing
// text, schematic pictures, a portrait still being drawn, and a disabled one.

#include "gallery.hpp"
#include "ui/pocket_editor/options.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::palette::Token;
using ui::pocket_editor::options::OptionList;
using ui::pocket_editor::schematic::Mark;

void options(QWidget* stage) {
    // The list lives as long as the stage: its rows belong to it.
    auto* list = new OptionList(stage, "Layout", Token::Paper);
    QObject::connect(stage, &QObject::destroyed, [list] { delete list; });
    const std::vector<Mark> grid = {
        {0, 0, 1, 1, 13, 8}, {0, 0, 16, 1, 13, 8}, {1, 0, 1, 11, 28, 8}};
    list->set_options({
        {.title = "Grid", .glyph = grid},
        {.title = "Chosen",
         .note = "With a note under the title",
         .trailing = "3 x 2",
         .glyph = grid},
        {.title = "Jelly", .portrait = "jelly"},
        {.title = "Not now", .note = "Disabled", .enabled = false},
    });
    list->set_chosen(1);
    list->view()->set_frame({20, 16, 320, list->fit(320)});
}

const Registration registration{"option-list", {{"options", {360, 240}, options}}};

}  // namespace
}  // namespace quenlo::gallery
