/*
 * Loads the editor's wording once and later turns cells, sizes and grids into words from it.
 * edit_texts_of finishes the complete texts at load time but leaves those with places as
 * templates, which place_of and grid_is complete through fill. size_name and times return finished
 * words and need no filling.
 */
#include "ui/pocket/edit/texts.hpp"

#include <fmt/format.h>

#include <array>

namespace quenlo::ui::pocket::edit {

// The result owns its strings, so a later change in `tr`, such as another name, does not reach it;
// the texts have to be built again.
EditTexts edit_texts_of(const i18n::Tr& tr) {
    const auto whole = [&tr](std::string_view key) { return tr.with(key); };
    // Texts with places keep every place, "{name}" included, for the one fill at use.
    const auto raw = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    EditTexts t;
    t.name = tr.name;
    t.choice = whole("core.pocket.edit.choice");
    t.chat = whole("core.pocket.edit.chat");
    t.new_name = whole("core.pocket.edit.new_name");
    t.blocked = whole("core.pocket.edit.blocked");
    t.no_room = whole("core.pocket.edit.no_room");
    t.not_yet = whole("core.pocket.edit.not_yet");
    t.size_one = whole("core.pocket.size.one");
    t.size_wide = whole("core.pocket.size.wide");
    t.size_tall = whole("core.pocket.size.tall");
    t.size_big = whole("core.pocket.size.big");
    t.size_full = whole("core.pocket.size.full");
    t.label = whole("core.pocket.edit.label");
    t.rename = whole("core.pocket.edit.rename");
    t.chat_ghost = whole("core.pocket.edit.chat_ghost");
    t.chat_brain = whole("core.pocket.edit.chat_brain");
    t.ghost_choice = whole("core.pocket.edit.ghost_choice");
    t.ghost_off = whole("core.pocket.edit.ghost_off");
    t.ghost_nothing = whole("core.pocket.edit.ghost_nothing");
    t.field = whole("core.pocket.edit.field");
    t.field_brain = whole("core.pocket.edit.field_brain");
    t.tag_urgent = whole("core.pocket.edit.tag_urgent");
    t.empty = whole("core.pocket.edit.empty");
    t.empty_about = whole("core.pocket.edit.empty_about");
    t.templates = whole("core.pocket.edit.templates");
    // From here on the texts are templates: each must be loaded with raw and passed through fill
    // before it is shown, or its braces would appear on screen.
    t.place = raw("core.pocket.edit.place");
    t.grid_fixed = raw("core.pocket.edit.grid_fixed");
    t.grid_free = raw("core.pocket.edit.grid_free");
    t.put_down = raw("core.pocket.edit.put_down");
    t.put_back = raw("core.pocket.edit.put_back");
    t.taken = raw("core.pocket.edit.taken");
    t.off_screen = raw("core.pocket.edit.off_screen");
    t.lifted = raw("core.pocket.edit.lifted");
    t.remove_card = raw("core.pocket.edit.remove_card");
    t.resize_card = raw("core.pocket.edit.resize_card");
    t.add_to = raw("core.pocket.edit.add_to");
    t.add_row = raw("core.pocket.edit.add_row");
    t.add_column = raw("core.pocket.edit.add_column");
    return t;
}

// The span only points into the caller's braced list, which lives until the call ends; the result
// is a string of its own and may be kept.
std::string fill(const EditTexts& texts, std::string_view text,
                 std::initializer_list<i18n::Place> places) {
    return i18n::fill_places(text, texts.name,
                             std::span<const i18n::Place>(places.begin(), places.size()));
}

std::string times(unsigned columns, unsigned rows) {
    return fmt::format("{} \u00d7 {}", columns, rows);
}

// Columns come first: free with 4 columns and 3 rows puts "4 × 3" into the {grid} of grid_free.
std::string grid_is(const EditTexts& texts, bool fixed, std::uint8_t columns, std::uint8_t rows) {
    const std::string grid = times(columns, rows);
    return fill(texts, fixed ? texts.grid_fixed : texts.grid_free, {{"grid", grid}});
}

// Cells count from 0 and the words from 1, so column 2, row 0 reads as row 1, column 3. The sum is
// made in unsigned, so 255 becomes 256 and does not wrap to 0.
std::string place_of(const EditTexts& texts, std::uint8_t column, std::uint8_t row) {
    const std::string r = std::to_string(unsigned{row} + 1);
    const std::string c = std::to_string(unsigned{column} + 1);
    return fill(texts, texts.place, {{"row", r}, {"column", c}});
}

// Tries the four fixed names first, then the full-width name, then plain numbers. In a grid of 4
// columns, 2 by 1 is size_wide, 4 by 1 is size_full, and 3 by 1 becomes "3 × 1".
std::string size_name(const EditTexts& texts, std::uint8_t columns, std::uint8_t rows,
                      std::uint8_t grid_columns) {
    struct Named {
        std::uint8_t columns, rows;
        const std::string* name;
    };
    // The table holds pointers into `texts`, so no name is copied until one matches.
    const std::array named{Named{1, 1, &texts.size_one}, Named{2, 1, &texts.size_wide},
                           Named{1, 2, &texts.size_tall}, Named{2, 2, &texts.size_big}};
    for (const Named& n : named) {
        if (n.columns == columns && n.rows == rows) {
            return *n.name;
        }
    }
    // A card of 2 by 1 in a grid of two columns also spans the full width, but the table has
    // already named it wide. Only a single row can be full: 4 by 2 in a grid of 4 stays "4 × 2".
    if (rows == 1 && columns > 2 && columns == grid_columns) {
        return texts.size_full;
    }
    return times(columns, rows);
}

}  // namespace quenlo::ui::pocket::edit
