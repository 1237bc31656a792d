#pragma once
// The editor's texts that the editing logic speaks or shows, and the small
// operations that turn cells, sizes and grids into words. Texts with places
// keep them; they are filled in one pass at the moment of use, so a card or
// pocket name that itself holds "{n}" or "{card}" is never filled again.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/i18n.hpp"

namespace quenlo::ui::pocket::edit {

struct EditTexts {
    std::string name;  // the creature's
    // Complete texts.
    std::string choice;  // "Let {name} pick", the name filled
    std::string chat;
    std::string new_name;  // a new pocket's name
    std::string blocked;
    std::string no_room;
    std::string not_yet;  // an act refused while the last change is on its way
    std::string size_one, size_wide, size_tall, size_big, size_full;
    std::string label;  // "{name}'s pocket, being edited", the name filled
    std::string rename;
    std::string chat_ghost, chat_brain;
    std::string ghost_choice, ghost_off, ghost_nothing;
    std::string field, field_brain;
    std::string tag_urgent;
    std::string empty, empty_about, templates;
    // Texts with places.
    std::string place;        // {row}, {column}
    std::string grid_fixed;   // {grid}
    std::string grid_free;    // {grid}
    std::string put_down;     // {card}, {place}
    std::string put_back;     // {card}
    std::string taken;        // {card}
    std::string off_screen;   // {n}, {names}
    std::string lifted;       // {card}
    std::string remove_card;  // {card}
    std::string resize_card;  // {card}, {size}
    std::string add_to;       // {place}
    std::string add_row;      // {n}
    std::string add_column;   // {n}
};

[[nodiscard]] EditTexts edit_texts_of(const i18n::Tr& tr);

// Fills every "{place}" of `text` in one pass; "{name}" is the creature's.
[[nodiscard]] std::string fill(const EditTexts& texts, std::string_view text,
                               std::initializer_list<i18n::Place> places);

// "{} × {}" with the multiplication sign.
[[nodiscard]] std::string times(unsigned columns, unsigned rows);
// "fixed 4 × 3" or "free 4 × 3".
[[nodiscard]] std::string grid_is(const EditTexts& texts, bool fixed, std::uint8_t columns,
                                  std::uint8_t rows);
// Cell (0, 0) reads "row 1, column 1".
[[nodiscard]] std::string place_of(const EditTexts& texts, std::uint8_t column, std::uint8_t row);
// The size's own name, else "{} × {}".
[[nodiscard]] std::string size_name(const EditTexts& texts, std::uint8_t columns, std::uint8_t rows,
                                    std::uint8_t grid_columns);

}  // namespace quenlo::ui::pocket::edit
