// An option list: plain options, one chosen, one with a note and a trailing
// text, schematic pictures, a portrait still being drawn, and a disabled one;
// and rows hovered, pressed, focused from the keyboard, chosen and hovered,
// and disabled under the pointer.

#include "ui/design/views/option_list.hpp"

#include "gallery.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::palette::Token;
using ui::design::schematic::Mark;
using ui::design::views::option_list::OptionList;
using ui::design::views::skin::Flags;

// The list lives as long as the stage: its rows belong to it.
OptionList* list_on(QWidget* stage) {
    auto* list = new OptionList(stage, "Layout", Token::Paper);
    QObject::connect(stage, &QObject::destroyed, [list] { delete list; });
    return list;
}

void options(QWidget* stage) {
    OptionList* list = list_on(stage);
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

void states(QWidget* stage) {
    OptionList* list = list_on(stage);
    const std::pair<Flags, const char*> all[] = {
        {{.hovered = 1}, "Hovered"},
        {{.hovered = 1, .pressed = 1}, "Pressed"},
        {{.focused = 1}, "Focused"},
        {{.hovered = 1}, "Chosen and hovered"},
        {{.hovered = 1, .pressed = 1}, "Disabled under the pointer"},
    };
    std::vector<ui::design::views::option_list::Opt> opts;
    for (const auto& [flags, name] : all) {
        opts.push_back({.title = name, .enabled = opts.size() != 4});
    }
    list->set_options(opts);
    list->set_chosen(3);
    list->view()->set_frame({20, 16, 320, list->fit(320)});
    for (std::size_t i = 0; i < opts.size(); ++i) {
        list->rows()[i]->show_as(all[i].first);
    }
}

const Registration registration{"option-list",
                                {{"options", {360, 240}, options}, {"states", {360, 220}, states}}};

}  // namespace
}  // namespace quenlo::gallery
