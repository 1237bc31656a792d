#pragma once
// What the grid popover offers and what each choice would do, worked out
// from the editing data alone: the templates with whether they fit this
// screen, need the brain, would take cards out or describe the present
// layout; how far the steppers may go; the notes under each choice; and the
// edit each choice sends (none when the choice is not allowed).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/edit.hpp"
#include "module/pocket/slot.hpp"
#include "module/pocket/template.hpp"
#include "ui/design/schematic.hpp"
#include "ui/pocket/edit/grid/grid_words.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit::grid {

using module::pocket::edit::PocketEdit;

struct Offered {
    std::vector<module::pocket::Slot> left_out;  // empty when not planned
    module::pocket::templates::Template tmpl;
    bool fits = false;         // within this screen's room
    bool needs_brain = false;  // a chat template while the brain is off
    bool matches = false;      // the profile is laid out so now
};

// One per template of the pocket model, in the model's order.
[[nodiscard]] std::vector<Offered> templates(const EditData& data);

struct Steps {
    std::vector<module::pocket::Slot> fewer_columns_out;
    std::vector<module::pocket::Slot> fewer_rows_out;
    bool can_fewer_columns = false;  // columns > 1
    bool can_more_columns = false;   // columns < min(room columns, 5)
    bool can_fewer_rows = false;     // rows > 1
    bool can_more_rows = false;      // rows < min(room rows, 4)
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
};
[[nodiscard]] Steps steps(const EditData& data);

// A template as a small picture: its cells in a 30 x 20 box, the chat's
// cells as one block.
[[nodiscard]] std::vector<design::schematic::Mark> template_marks(
    const module::pocket::templates::Template& tmpl);

// The template's name: its chat template name, else "C × R".
[[nodiscard]] std::string template_name(const GridWords& words,
                                        const module::pocket::templates::Template& tmpl);
// The note under a template: too big, needs the brain, what it takes out, or
// what it is.
[[nodiscard]] std::string template_note(const EditData& data, const EditTexts& texts,
                                        const GridWords& words, const Offered& offered);
// The notes under the steppers: what one column less, then one row less,
// would take out (only those that would take something out).
[[nodiscard]] std::vector<std::string> removal_notes(const EditData& data, const EditTexts& texts,
                                                     const GridWords& words);
// "This screen holds C × R".
[[nodiscard]] std::string room_note(const EditData& data, const EditTexts& texts,
                                    const GridWords& words);

enum class Dimension : std::uint8_t { Columns, Rows };
// The grid one step bigger or smaller, when the steppers allow it.
[[nodiscard]] std::optional<PocketEdit> step_edit(const EditData& data, Dimension dimension,
                                                  int step);
// Free (0) or fixed (1); none past them.
[[nodiscard]] std::optional<PocketEdit> mode_edit(const EditData& data, std::size_t choice);
// The i-th template; none past the list or for one not offered.
[[nodiscard]] std::optional<PocketEdit> template_edit(const EditData& data, std::size_t choice);

}  // namespace quenlo::ui::pocket::edit::grid
