// The bar over a pocket being edited: as editing begins, after a few edits
// on a screen that cannot hold every card, nudged toward Done, narrow,
// after a change the disk refused, and after a pasted name was cut to fit.

// clang-format off
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"

namespace quenlo::gallery {
namespace {

using ui::pocket::edit::bar::BarState;
using ui::pocket::edit::bar::BarView;

ui::pocket::edit::bar::BarWords words() {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return ui::pocket::edit::bar::bar_words_of(tr);
}

BarState begins() {
    BarState s;
    s.names = {"Every day", "Work", "Evening"};
    s.grid = "free 3 × 2";
    s.tidy = true;
    return s;
}

// The bar lives as long as the stage.
void bar_on(QWidget* stage, const BarState& state, double width) {
    auto* bar = new BarView(stage, words(), state, {});
    QObject::connect(stage, &QObject::destroyed, [bar] { delete bar; });
    const double h = bar->fit(width);
    bar->backdrop()->set_frame({16, 16, width, h});
}

BarState edited() {
    BarState s = begins();
    s.current = 1;
    s.grid = "fixed 4 × 3";
    s.undo_depth = 3;
    s.reset = true;
    s.room = "This screen holds 4 × 3";
    s.off_screen = "2 off this screen: Battery, Today";
    return s;
}

BarState nudged() {
    BarState s = begins();
    s.undo_depth = 1;
    s.reset = true;
    s.still = "Still editing: Done to finish";
    return s;
}

BarState many() {
    BarState s = begins();
    s.names = {"Every day", "Work", "Evening", "Minimal", "Travel 日本"};
    return s;
}

// A rename the disk refused: said in the status line until a save takes.
BarState unsaved() {
    BarState s = begins();
    s.names = {"Weekdays at the desk", "Work", "Evening"};
    s.undo_depth = 1;
    s.reset = true;
    s.problem = "A change could not be saved (No space left on device).";
    return s;
}

BarState cut() {
    BarState s = begins();
    s.names = {"A name pasted far too long for one pocket", "Work", "Evening"};
    s.undo_depth = 1;
    s.reset = true;
    s.cut = words().cut;
    return s;
}

const Registration registration{
    "pocket-edit-bar",
    {
        {"begins", {600, 150}, [](QWidget* s) { bar_on(s, begins(), 560); }},
        {"edited", {600, 190}, [](QWidget* s) { bar_on(s, edited(), 560); }},
        {"nudged", {600, 150}, [](QWidget* s) { bar_on(s, nudged(), 560); }},
        {"narrow", {300, 230}, [](QWidget* s) { bar_on(s, many(), 260); }},
        {"unsaved", {600, 170}, [](QWidget* s) { bar_on(s, unsaved(), 560); }},
        {"unsaved-narrow", {300, 250}, [](QWidget* s) { bar_on(s, unsaved(), 260); }},
        {"cut", {600, 170}, [](QWidget* s) { bar_on(s, cut(), 560); }},
    }};

}  // namespace
}  // namespace quenlo::gallery
