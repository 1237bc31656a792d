/*
 * Builds the shared data for the edit tests: a pocket with its catalogue and switches, the English
 * texts, and plain cell rectangles for tests that need geometry without a layout. Each call
 * returns a fresh value, so a test can change its copy without touching another's.
 */
#include "edit_fixture.hpp"

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"

namespace quenlo::ui::pocket::edit::testing {

namespace mp = module::pocket;

EditData small_pocket() {
    mp::Profile everyday = mp::Profile::first("everyday");
    everyday.mode = mp::GridMode::Free;
    everyday.grid = {3, 2};
    everyday.slots = {mp::Slot::of(mp::CardId(FIRST), {1, 1}, mp::At{0, 0}),
                      mp::Slot::of(mp::CardId(SECOND), {1, 1}, mp::At{1, 0}),
                      mp::Slot::of(mp::CardId(THIRD), {1, 1}, mp::At{0, 1})};
    mp::Profile work = mp::Profile::first("work");
    mp::Pocket pocket;
    pocket.profiles = {everyday, work};
    pocket.active = "everyday";
    EditData data;
    data.pocket = pocket.tidied();
    data.names = {"Every day", "Work"};
    data.room = {5, 4};
    // The radio is offered but off and has no slot, and its switch key follows below. The third
    // card is in a slot but not listed here.
    data.catalogue.available = {
        {mp::CardId(FIRST), "Battery", "Charge", "", "battery", {1, 1}, true, true},
        {mp::CardId(SECOND), "Weather", "Today", "", "weather", {1, 1}, true, true},
        {mp::CardId("radio/station"), "Radio", "Station", "", "radio", {1, 1}, false, false},
    };
    data.switches = {{"radio", module::ControlKey{RADIO, 0}}};
    return data;
}

cells::Cells grid_cells(std::uint8_t columns, std::uint8_t rows) {
    cells::Cells c{{}, 10, columns, rows};
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned col = 0; col < columns; ++col) {
            // Rows count down while y counts up: with two rows, row 0 gets y = 90 and row 1 gets y
            // = 0.
            c.rects.push_back({110.0 * col, 90.0 * (rows - 1 - r), 100, 80});
        }
    }
    return c;
}

std::shared_ptr<const EditTexts> english() {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    return std::make_shared<const EditTexts>(edit_texts_of(tr));
}

}  // namespace quenlo::ui::pocket::edit::testing
