// The grid and template popover over a pocket being edited: on a roomy
// screen with the brain on, on a small screen with the brain off, and for
// a full fixed grid whose one column or row less would take cards out.

// clang-format off
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "ui/pocket/edit/grid/grid_pop.hpp"
#include "ui/pocket/edit/stepper/stepper.hpp"

namespace quenlo::gallery {
namespace {

namespace mp = module::pocket;
using ui::pocket::edit::EditData;
using ui::pocket::edit::grid::GridPop;

i18n::Tr english() {
    return i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS});
}

// The catalogue lists the same four cards whatever the slots hold, so a card left out of the slots
// can still be offered. Room and talk start at values that small() overrides on the returned data.
EditData pocket(mp::Grid grid, mp::GridMode mode, std::vector<mp::Slot> slots) {
    mp::Profile p = mp::Profile::first("everyday");
    p.grid = grid;
    p.mode = mode;
    p.slots = std::move(slots);
    EditData data;
    // The braces copy the profile, so its id can still be read for the active pocket on the next
    // line.
    data.pocket.profiles = {p};
    data.pocket.active = p.id;
    data.names = {"Every day"};
    data.room = {5, 4};
    data.talk = true;
    data.catalogue.available = {
        {mp::CardId("battery/level"), "Battery", "Charge", "", "battery", {1, 1}, true, true},
        {mp::CardId("agenda/today"), "Agenda", "Today", "", "agenda", {1, 1}, true, true},
        {mp::CardId("music/now"), "Music", "Now playing", "", "music", {1, 1}, true, true},
        {mp::CardId("system/load"), "System", "Load", "", "system", {1, 1}, true, true},
    };
    return data;
}

// Column and row count from zero: on a 3 × 2 grid they run 0 to 2 and 0 to 1. The card takes one
// cell.
mp::Slot at(const char* card, std::uint8_t column, std::uint8_t row) {
    return mp::Slot::of(mp::CardId(card), {1, 1}, mp::At{column, row});
}

void pop_on(QWidget* stage, const EditData& data, double available) {
    const i18n::Tr tr = english();
    // Built on the first call and kept for later ones. That holds while english() gives the same
    // language each time; a page in another language would still get these first texts.
    static const auto texts = ui::pocket::edit::edit_texts_of(tr);
    auto* pop = new GridPop(
        stage, data, texts, ui::pocket::edit::grid::grid_words_of(tr),
        [](const mp::edit::PocketEdit&) {}, [] {});
    QObject::connect(stage, &QObject::destroyed, [pop] { delete pop; });
    // The caller's height limit need not match the stage. "open" passes 700 for a stage 720 high,
    // so 8 + 700 still fits; "small-screen" passes 2000 for one 860 high, so the stage does not
    // bound the fit.
    const QSizeF size = pop->fit(320, available);
    pop->root()->show();
    ui::design::views::place(pop->root(), {8, 8}, size);
}

EditData roomy() {
    return pocket({3, 2}, mp::GridMode::Free,
                  {at("battery/level", 0, 0), at("agenda/today", 1, 0), at("music/now", 0, 1)});
}

EditData small() {
    EditData d = roomy();
    d.room = {3, 2};
    d.talk = false;
    return d;
}

// All four cells are taken. A column less would drop the cards at column 1, agenda and system; a
// row less would drop those at row 1, music and system.
EditData full() {
    return pocket({2, 2}, mp::GridMode::Fixed,
                  {at("battery/level", 0, 0), at("agenda/today", 1, 0), at("music/now", 0, 1),
                   at("system/load", 1, 1)});
}

const std::array<std::string, 5> DIGITS{"1", "2", "3", "4", "5"};

void steppers(QWidget* stage) {
    struct Shown {
        const char* value;
        bool fewer, more;
    };
    double y = 16;
    // Lower end, middle, upper end, then a stepper that can go neither way. Each value is one of
    // DIGITS.
    for (const Shown& s : {Shown{"1", false, true}, Shown{"3", true, true}, Shown{"5", true, false},
                           Shown{"2", false, false}}) {
        auto* st =
            new ui::pocket::edit::stepper::Stepper(stage, "One column less", "One column more");
        QObject::connect(stage, &QObject::destroyed, [st] { delete st; });
        st->set(s.value, DIGITS, s.fewer, s.more);
        ui::design::views::place(st->view(), {16, y}, st->view()->size());
        // The step uses the height the view reports after set(), plus a gap of 12.
        y += st->view()->size().height() + 12;
    }
}

const Registration registration{
    "pocket-edit-grid",
    {
        {"open", {340, 720}, [](QWidget* s) { pop_on(s, roomy(), 700); }},
        {"small-screen", {340, 860}, [](QWidget* s) { pop_on(s, small(), 2000); }},
        {"takes-out", {340, 480}, [](QWidget* s) { pop_on(s, full(), 460); }},
        {"steppers", {200, 200}, steppers},
    }};

}  // namespace
}  // namespace quenlo::gallery
