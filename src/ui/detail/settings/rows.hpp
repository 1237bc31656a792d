#pragma once
// Settings rows: each control of a module's settings section becomes one row
// of plain data (what to show, which live control it needs, which key and
// value that control reports), or no row, or a button on the row before it,
// or a fold row followed by its members. The pane compares rows by their
// shape texts to decide what to rebuild.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "module/input.hpp"
#include "module/ui/section.hpp"
#include "ui/design/views/option_list.hpp"

namespace quenlo::ui::settings_page {

struct TileWords;
struct Placed;

namespace body {
struct Note {
    friend bool operator==(const Note&, const Note&) { return true; }
};
struct Switch {
    module::ControlKey key;
    bool on = false;
    friend bool operator==(const Switch&, const Switch&) = default;
};
struct Segments {
    std::optional<std::size_t> selected;
    std::vector<std::string> options;
    module::ControlKey key;
    friend bool operator==(const Segments&, const Segments&) = default;
};
struct Choice {
    std::optional<std::size_t> selected;
    std::vector<std::string> options;
    module::ControlKey key;
    std::uint8_t style = 0;  // 1: the sheet's options carry place marks
    friend bool operator==(const Choice&, const Choice&) = default;
};
// Compared by key only: the swatches show the theme choice themselves.
struct Swatches {
    std::optional<std::size_t> selected;
    module::ControlKey key;
    friend bool operator==(const Swatches& a, const Swatches& b) { return a.key == b.key; }
};
struct Stated {
    std::optional<std::size_t> selected;
    std::vector<module::ui::Choice> choices;
    module::ControlKey key;
    friend bool operator==(const Stated&, const Stated&) = default;
};
struct Kinds {
    std::optional<std::size_t> selected;
    std::vector<module::ui::KindOption> kinds;
    module::ControlKey key;
    friend bool operator==(const Kinds&, const Kinds&) = default;
};
struct Write {
    std::string placeholder;
    std::string value;
    module::ControlKey key;
    std::uint64_t limit = 0;  // characters; 0 no limit
    bool secret = false;
    std::uint8_t lines = 1;
    std::uint32_t saves = 0;                             // a secret's stores so far
    module::ui::Tidy tidy = module::ui::Tidy::Verbatim;  // how the module keeps the text
    friend bool operator==(const Write&, const Write&) = default;
};
struct Link {
    module::ui::Link link;
    std::optional<module::ui::Status> status;
    friend bool operator==(const Link&, const Link&) = default;
};
struct Action {
    std::string label;  // the button's text
    module::ControlKey key;
    friend bool operator==(const Action&, const Action&) = default;
};
struct Fold {
    std::uint8_t number = 0;
    friend bool operator==(const Fold&, const Fold&) = default;
};
struct Scene {
    std::string_view kind;
    std::uint8_t state = 0;
    friend bool operator==(const Scene&, const Scene&) = default;
};
struct Code {
    friend bool operator==(const Code&, const Code&) { return true; }
};
}  // namespace body

// Any two notes are equal, as are any two codes: comparing with a note or a
// code body tells the kind.
using Body = std::variant<body::Note, body::Switch, body::Segments, body::Choice, body::Swatches,
                          body::Stated, body::Kinds, body::Write, body::Link, body::Action,
                          body::Fold, body::Scene, body::Code>;

// The word of a body in the row shape ("note", "switch", ...).
[[nodiscard]] std::string_view word_of(const Body& body);
// The key a body reports under; none for notes, links, folds, scenes, codes.
[[nodiscard]] std::optional<module::ControlKey> key_of(const Body& body);

struct Row {
    std::string label;  // empty for sayings, codes, scenes and button rows
    std::string text;   // the help, the said text or the note text
    std::vector<std::pair<module::ControlKey, std::string>> buttons;
    Body body = body::Note{};
    std::string module;
    std::optional<std::uint8_t> fold;  // the folded group the row belongs to
    std::optional<module::ui::Bubble> bubble;

    // The module, the label, the body's shape, the button labels, the fold
    // and the bubble, unambiguously; values, selections and states are left
    // out, so that changing them keeps the shape.
    [[nodiscard]] std::string shape() const;
    friend bool operator==(const Row&, const Row&) = default;
};

struct PaneSection {
    std::vector<Row> rows;
    std::optional<std::string> title;
    std::optional<Row> head;  // the section's main switch, above the rows
    std::string module;
    std::optional<std::uint8_t> pocket_part;  // 0 layout, 1 pockets, 2 shortcut
    friend bool operator==(const PaneSection&, const PaneSection&) = default;
};

// Appends the row or rows of one control. `fold` is the group the control
// stands in (none at the top level); `counter` numbers the section's groups.
void add_control(std::vector<Row>& rows, std::string_view module,
                 const module::ui::Control& control, std::optional<std::uint8_t> fold,
                 std::uint8_t& counter);

// One pane section of one placed section, titled with its title when asked.
[[nodiscard]] PaneSection section_of(const Placed& placed, bool show_title);

// The pane sections of one page: the sections without a band in placed
// order, then one merged section per band.
[[nodiscard]] std::vector<PaneSection> page_sections(const std::vector<Placed>& placed,
                                                     std::string_view page_title,
                                                     const TileWords& words);

// The options of a kinds row: name, character and the kind's portrait.
[[nodiscard]] std::vector<design::views::option_list::Opt> kind_opts(
    const std::vector<module::ui::KindOption>& kinds);
// The options of a stated row: label, note and the second line at the end.
[[nodiscard]] std::vector<design::views::option_list::Opt> stated_opts(
    const std::vector<module::ui::Choice>& choices);
// The options of a choice sheet; with place marks, option i of n carries a
// picture of its place among the n.
[[nodiscard]] std::vector<design::views::option_list::Opt> choice_opts(
    const std::vector<std::string>& options, bool place_marks);

}  // namespace quenlo::ui::settings_page
