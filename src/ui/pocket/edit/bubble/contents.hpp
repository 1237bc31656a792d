#pragma once
// What a card's settings bubble holds, without its views: the rows of its
// rows page, the words of each row, the options of each choice page and the
// edit that a choice, a toggle or a button sends. The bubble is built for a
// slot of the shown profile, or for the ask field (`ASK_FIELD`); every edit
// targets the editing data's active profile as it stands.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/card_id.hpp"
#include "module/pocket/edit.hpp"
#include "module/pocket/values.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/pocket/edit/bubble/words.hpp"
#include "ui/pocket/edit/model.hpp"
#include "ui/pocket_editing.hpp"

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

namespace quenlo::ui::pocket::edit::bubble {

using module::pocket::edit::PocketEdit;

// The page the bubble shows: its rows, or the list of one row's choices.
enum class Page : std::uint8_t { Rows = 0, Size = 1, Lead = 2, Tint = 3, Urgency = 4, FieldAt = 5 };

// A row of the rows page.
enum class RowKind : std::uint8_t {
    Size = 0,
    Lead = 1,
    Tint = 2,
    Icon = 3,
    Gauge = 4,
    Opens = 5,
    Settings = 6,
    Urgent = 7,
    Urgency = 8,
    OnlyUrgent = 9,
    ChatNote = 10,
    FieldAt = 11,
    FieldBrain = 12,
    Remove = 13,
};

// How a row shows: a toggle, a button naming its value that opens a choice
// page, a plain button, or a paragraph (FieldBrain: a paragraph, then a button).
enum class Control : std::uint8_t { Toggle, Value, Button, Paragraph };
[[nodiscard]] Control control_of(RowKind kind);
// The choice page a value row opens; none for the other rows.
[[nodiscard]] std::optional<Page> page_of(RowKind kind);
// The row whose choices a choice page lists; none for the rows page.
[[nodiscard]] std::optional<RowKind> row_of(Page page);

// The rows of the rows page, in display order.
[[nodiscard]] std::vector<RowKind> rows(const EditData& data, std::size_t index);

// The row's title and value ("" for rows without one).
struct RowWords {
    std::string title;
    std::string value;
    friend bool operator==(const RowWords&, const RowWords&) = default;
};
[[nodiscard]] RowWords row_words(const EditData& data, const BubbleWords& words, std::size_t index,
                                 RowKind kind);

// A toggle row's state as the data has it (off for a slot that is gone).
[[nodiscard]] bool toggle_state(const EditData& data, std::size_t index, RowKind kind);

using Opt = design::views::option_list::Opt;
struct Choices {
    std::vector<Opt> options;
    std::optional<std::size_t> chosen;
};
[[nodiscard]] Choices choices(const EditData& data, const BubbleWords& words, std::size_t index,
                              Page page);

// The chat's and the ask field's size page: "Line" first, then one option
// per chat size, and the sizes those options stand for.
struct TalkOpts {
    std::vector<Opt> options;
    std::vector<module::pocket::Size> sizes;
};
[[nodiscard]] TalkOpts talk_opts(const EditData& data, const BubbleWords& words);

// The sizes a tile of that kind may take in the shown profile.
[[nodiscard]] std::vector<module::pocket::Size> sizes(const EditData& data,
                                                      module::pocket::Tile kind);

// What choosing option `option` of a choice page sends; none when nothing.
[[nodiscard]] std::optional<PocketEdit> chosen_edit(const EditData& data, std::size_t index,
                                                    Page page, std::size_t option);

// What flipping a toggle row to `on` sends; none for a slot that is gone or
// a row that is no toggle.
[[nodiscard]] std::optional<PocketEdit> toggle_edit(const EditData& data, std::size_t index,
                                                    RowKind kind, bool on);

// What the take-out button sends: the card out, or the ask field off.
[[nodiscard]] std::optional<PocketEdit> remove_edit(const EditData& data, std::size_t index);

// The module whose settings a settings button opens: the card's module when
// the catalogue lists it, "brain" for the ask field's button; none otherwise
// (the button then does nothing).
[[nodiscard]] std::optional<std::string> settings_target(const EditData& data, std::size_t index,
                                                         RowKind kind);

// The bubble's head: the card's title and its place ("" off the grid), "Ask
// field" and "" for the ask field, both empty for a slot that is gone.
struct Head {
    std::string title;
    std::string kicker;
    friend bool operator==(const Head&, const Head&) = default;
};
[[nodiscard]] Head head_of(const EditData& data, const BubbleWords& words, std::size_t index);

}  // namespace quenlo::ui::pocket::edit::bubble
