// Icon views in a few tokens and sizes, and empty states with and without
// a button.

#include "ui/design/views/empty_state.hpp"

#include "gallery.hpp"
#include "ui/design/views/icon_view.hpp"

namespace quenlo::gallery {
namespace {

namespace views = ui::design::views;
using ui::design::icons::Icon;
using ui::design::palette::Token;

// Sets the icons side by side with a gap of 24 whatever their size: they start at x 20, 60, 108
// and 164, and the last ends at 208.
void icons(QWidget* stage) {
    double x = 20;
    for (const auto& [icon, token, size] : {std::tuple{Icon::Battery, Token::Ink, 16.0},
                                            {Icon::Charging, Token::Accent, 24.0},
                                            {Icon::Calendar, Token::InkSoft, 32.0},
                                            {Icon::Heat, Token::Alert, 44.0}}) {
        auto* v = views::icon_view::IconView::make(stage, icon, token, size);
        v->set_frame({x, 20, size, size});
        x += size + 24;
    }
}

void empty(QWidget* stage, bool with_button) {
    auto* e = views::empty_state::EmptyState::make(
        stage, Icon::Pocket,
        "Nothing here yet. Cards come as the modules have something to tell you.");
    // The button goes in before fit() is called, so that the fitting covers everything the view
    // holds.
    if (with_button) {
        e->set_action("Add a card", [] {});
    }
    // Only the corner counts here; the size is left at zero for fit(), whose 420 is also the width
    // both pages are registered with.
    e->set_frame({0, 20, 0, 0});
    e->fit(420);
}

const Registration registration{"empty-state",
                                {{"icons", {240, 84}, icons},
                                 {"text", {420, 140}, [](QWidget* s) { empty(s, false); }},
                                 {"button", {420, 180}, [](QWidget* s) { empty(s, true); }}}};

}  // namespace
}  // namespace quenlo::gallery
