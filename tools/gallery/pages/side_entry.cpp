// Side entries: plain, with icons and values, selected (with the habitat's
// mark), waiting, nested, and a title that wraps over three lines; and an
// entry at rest, hovered, pressed, focused, and selected with the focus.

#include "ui/design/views/side_entry.hpp"

#include "gallery.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::icons::Icon;
using ui::design::views::side_entry::SideEntry;
using ui::design::views::skin::Flags;

void entries(QWidget* stage) {
    double top = 12;
    const auto add = [&](SideEntry* e) {
        e->set_frame({20, top, 200, e->size().height()});
        top += e->size().height() + 4;
        return e;
    };
    auto* general = SideEntry::make(stage, "General", std::nullopt, 200);
    general->set_icon(Icon::Settings);
    add(general);
    auto* battery = SideEntry::make(stage, "Battery", std::string("82 %"), 200);
    battery->set_icon(Icon::Battery);
    battery->selected = true;
    battery->restyle();
    add(battery);
    auto* waiting = SideEntry::make(stage, "Conversation", std::nullopt, 200);
    waiting->set_icon(Icon::Chat);
    waiting->set_waiting(true, "An answer is coming");
    add(waiting);
    auto* nested = SideEntry::make(stage, "Keyboard shortcut", std::nullopt, 200);
    nested->lead = 28;
    nested->marked = true;
    nested->restyle();
    add(nested);
    auto* hovered = SideEntry::make(stage, "Calendars and reminders of the day", std::nullopt, 200);
    hovered->set_icon(Icon::Calendar);
    hovered->show_as(Flags{.hovered = 1});
    hovered->fit(200);
    add(hovered);
    auto* focused = SideEntry::make(stage, "Coding agents", std::nullopt, 200);
    focused->set_icon(Icon::CodingAgent);
    focused->show_as(Flags{.focused = 1});
    add(focused);
}

void states(QWidget* stage) {
    struct Look {
        Flags flags;
        bool selected;
        const char* name;
    };
    const Look all[] = {
        {{}, false, "At rest"},
        {{.hovered = 1}, false, "Hovered"},
        {{.hovered = 1, .pressed = 1}, false, "Pressed"},
        {{.focused = 1}, false, "Focused"},
        {{.focused = 1}, true, "Selected, focused"},
    };
    double top = 12;
    for (const Look& look : all) {
        auto* e = SideEntry::make(stage, look.name, std::nullopt, 200);
        e->set_icon(Icon::Note);
        e->selected = look.selected;
        e->restyle();
        e->set_frame({20, top, 200, e->size().height()});
        e->show_as(look.flags);
        top += e->size().height() + 4;
    }
}

const Registration registration{"side-entry",
                                {{"entries", {240, 300}, entries}, {"states", {240, 224}, states}}};

}  // namespace
}  // namespace quenlo::gallery
