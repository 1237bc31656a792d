// Side entries: plain, with icons and values, selected (with the habitat's
// mark), waiting, nested, and a title that wraps over three lines; an
// entry at rest, hovered, pressed, focused, and selected with the focus;
// and in each habitat the navigation's nested entries with the longest
// titles, English and French, plain and chosen, as wide as the widest
// column gives them.

#include "ui/design/views/side_entry.hpp"

#include "gallery.hpp"
#include "settings_sample.hpp"
#include "ui/design/habitat.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::icons::Icon;
using ui::design::views::side_entry::SideEntry;
using ui::design::views::skin::Flags;

// Shows one entry for each feature, all at the same width of 200, so that only their content makes
// them differ in height.
void entries(QWidget* stage) {
    double top = 12;
    // Reads the height the entry has at this moment, for its frame and for the next top. Whatever
    // changes the height must therefore be done before an entry is added.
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
    // A plain field, so setting it alone redraws nothing: restyle has to follow. The same holds
    // for lead and marked below.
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
    // Fitted again once the icon is set, and before it is added, so the frame takes the height of
    // the wrapped title.
    hovered->fit(200);
    add(hovered);
    auto* focused = SideEntry::make(stage, "Coding agents", std::nullopt, 200);
    focused->set_icon(Icon::CodingAgent);
    focused->show_as(Flags{.focused = 1});
    add(focused);
}

// Shows the same entry in five looks, each titled with the name of its look.
void states(QWidget* stage) {
    // Selection is kept apart from the flags because it is a field of the entry, not a passing
    // state. That is what lets the last look combine it with the focus.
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
        // Applies the selection before the height is read for the frame.
        e->restyle();
        e->set_frame({20, top, 200, e->size().height()});
        e->show_as(look.flags);
        top += e->size().height() + 4;
    }
}

// Draws four titles twice each, plain then chosen, so the two forms can be compared one above the
// other.
void nested(QWidget* stage, std::string_view habitat) {
    // Must come before the first entry is made, as the entries take their looks from the current
    // habitat.
    settings_sample::take_habitat(stage, habitat);
    constexpr double WIDTH = 200;
    double top = 12;
    for (const char* title :
         {"Reactions and calm", "Réactions et calme", "What is sent where", "Ce qui part, et où"}) {
        for (const bool chosen : {false, true}) {
            auto* e = SideEntry::make(stage, title, std::nullopt, WIDTH);
            e->compact = true;
            e->lead = 28;
            e->selected = chosen;
            e->restyle();
            // Called after compact, lead and selected are applied, so the height is that of the
            // final look. It serves both the frame and the step to the next entry, with a gap of
            // 2.
            const double h = e->fit(WIDTH);
            e->set_frame({20, top, WIDTH, h});
            top += h + 2;
        }
    }
}

// Adds a nested state for each known habitat to the two fixed ones, so a new habitat gets its
// picture without a change here.
std::vector<State> all_states() {
    std::vector<State> out{{"entries", {240, 300}, entries}, {"states", {240, 224}, states}};
    for (const ui::design::habitat::Habitat* h : ui::design::habitat::all()) {
        // An owned copy, which the lambda copies in turn: the drawing may run long after this loop
        // has ended. It also forms the state's name, as in "nested-jelly".
        const std::string key(h->key);
        out.push_back({"nested-" + key, {240, 300}, [key](QWidget* stage) { nested(stage, key); }});
    }
    return out;
}

// The list is built while this constant is initialised, so habitat::all() is called then, not when
// a picture is drawn.
const Registration registration{"side-entry", all_states()};

}  // namespace
}  // namespace quenlo::gallery
