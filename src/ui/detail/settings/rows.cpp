/*
 * Turns the controls that modules declare into the rows and sections of a settings page.
 * `page_sections` sends each section without a band through `section_of`, which lifts the main
 * switch out as the head, and merges the banded ones into one card per band. Both ways lead
 * through `rows_of` to `add_control`, which appends to a growing list and looks back at its last
 * row to decide whether a button or a line joins it, so the order of the controls matters. A
 * counter passed by reference numbers the groups within one card. The option makers at the end
 * turn choices into list entries.
 */
#include "ui/detail/settings/rows.hpp"

#include <algorithm>
#include <type_traits>

#include "ui/detail/settings/arrange.hpp"
#include "ui/detail/settings/shape_text.hpp"
#include "ui/detail/settings/words.hpp"

namespace quenlo::ui::settings_page {

namespace ui = module::ui;
namespace control = module::ui::control;
using module::ControlKey;

// The words stand in the order of Body's alternatives. The assert catches a missing word, but not
// two that are swapped.
std::string_view word_of(const Body& body) {
    static constexpr std::string_view words[] = {
        "note",  "switch", "segments", "choice", "swatches", "stated", "kinds",
        "write", "link",   "action",   "fold",   "scene",    "code"};
    static_assert(std::size(words) == std::variant_size_v<Body>);
    return words[body.index()];
}

// The check for a `key` member happens at compile time for each body type, so a new type needs no
// case here: with a key it gives it, without one it gives nothing.
std::optional<ControlKey> key_of(const Body& body) {
    return std::visit(
        [](const auto& b) -> std::optional<ControlKey> {
            if constexpr (requires { b.key; })
                return b.key;
            else
                return std::nullopt;
        },
        body);
}

namespace {

// The item is part of the key: two controls with the same id but different items give different
// shapes.
void put_key(ShapeText& out, const ControlKey& key) {
    out.text(key.id);
    out.number(key.item);
}

// The leading word keeps the two sorts of link apart, whatever name or number follows.
void put_link(ShapeText& out, const ui::Link& link) {
    if (const auto* service = std::get_if<ui::link::Service>(&link)) {
        out.text("service");
        out.text(service->name);
    } else {
        out.text("page");
        out.number(static_cast<std::uint64_t>(std::get<ui::link::Page>(link).page));
    }
}

// Writes what the control is built from and leaves out its live values: a switch's state, the
// chosen option and a field's text can change while the shape stays the same. Bodies without a
// branch below, such as a note or a scene, add only their word.
void put_body(ShapeText& out, const Body& body) {
    out.text(word_of(body));
    std::visit(
        [&out](const auto& b) {
            using B = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<B, body::Switch> || std::is_same_v<B, body::Swatches>) {
                put_key(out, b.key);
            } else if constexpr (std::is_same_v<B, body::Segments> ||
                                 std::is_same_v<B, body::Choice>) {
                put_key(out, b.key);
                out.list(b.options);
            } else if constexpr (std::is_same_v<B, body::Stated>) {
                put_key(out, b.key);
                // Only whether each choice has a description counts, not its wording, so a
                // description that appears or goes away changes the shape while a reworded one
                // does not.
                out.count(b.choices.size());
                for (const auto& choice : b.choices)
                    out.flag(choice.description.has_value());
            } else if constexpr (std::is_same_v<B, body::Kinds>) {
                put_key(out, b.key);
                out.count(b.kinds.size());
                for (const auto& kind : b.kinds)
                    out.text(kind.id);
            } else if constexpr (std::is_same_v<B, body::Write>) {
                put_key(out, b.key);
                out.text(b.placeholder);
                out.number(b.lines);
                out.flag(b.secret);
                out.number(b.limit);
            } else if constexpr (std::is_same_v<B, body::Link>) {
                put_link(out, b.link);
                // A missing status is written as such, so that it differs from a status whose
                // number is 0.
                if (b.status)
                    out.number(static_cast<std::uint64_t>(*b.status));
                else
                    out.none();
            } else if constexpr (std::is_same_v<B, body::Action>) {
                put_key(out, b.key);
                out.text(b.label);
            } else if constexpr (std::is_same_v<B, body::Fold>) {
                out.number(b.number);
            }
        },
        body);
}

}  // namespace

// The row's `text` is left out, so a new help text or note value gives the same shape. The label
// and the button titles do count, and a change in either gives another one.
std::string Row::shape() const {
    ShapeText out;
    out.text(module);
    out.text(label);
    put_body(out, body);
    out.count(buttons.size());
    for (const auto& [key, title] : buttons)
        out.text(title);
    // Fold numbers start at 0, so a row outside any group needs its own mark to differ from one in
    // group 0.
    if (fold)
        out.number(*fold);
    else
        out.none();
    if (bubble)
        out.number(static_cast<std::uint64_t>(*bubble));
    else
        out.none();
    return std::move(out).done();
}

namespace {

std::string help(const std::optional<std::string>& about) {
    return about.value_or(std::string());
}

// The key a following button may join under: the key of the body, or for a
// note that already holds buttons, its first button's.
std::optional<ControlKey> row_key(const Row& row) {
    if (std::holds_alternative<body::Note>(row.body))
        return row.buttons.empty() ? std::nullopt : std::optional(row.buttons.front().first);
    return key_of(row.body);
}

// Decides whether a button goes into the last row. Module and fold must match first. A note with
// text takes any first button; after that, and for rows with a keyed body, the button's id must
// start with the row's id. A row keyed "voice" thus takes a button "voice.test" but not
// "model.test". A row that has no key to compare takes none.
bool joins(const Row& last, std::string_view module, std::optional<std::uint8_t> fold,
           const ControlKey& key) {
    if (last.module != module || last.fold != fold)
        return false;
    if (std::holds_alternative<body::Note>(last.body) && !last.text.empty() && last.buttons.empty())
        return true;
    const auto own = row_key(last);
    return own && key.id.starts_with(own->id);
}

void add_button(std::vector<Row>& rows, std::string_view module, std::optional<std::uint8_t> fold,
                const ControlKey& key, std::string title) {
    if (!rows.empty() && joins(rows.back(), module, fold, key)) {
        rows.back().buttons.emplace_back(key, std::move(title));
        return;
    }
    // With no row to join, the button opens one without label or text, so a following button is
    // compared with this button's key.
    Row row;
    row.module = std::string(module);
    row.fold = fold;
    row.buttons.emplace_back(key, std::move(title));
    rows.push_back(std::move(row));
}

// Lines with the same label, one after the other, share one row.
bool joins_line(const std::vector<Row>& rows, std::string_view module,
                std::optional<std::uint8_t> fold, const control::Line& line) {
    // A line without a label always starts its own row; otherwise it would run into any unlabelled
    // note just before it.
    if (rows.empty() || line.label.empty())
        return false;
    const Row& last = rows.back();
    // Once a note has a button it takes no more lines, even under the same label.
    return last.module == module && last.fold == fold &&
           std::holds_alternative<body::Note>(last.body) && last.buttons.empty() &&
           last.label == line.label;
}

// The cast checks nothing, so the caller must have made sure that the byte is within the enum's
// range.
ui::Status status_of(std::uint8_t byte) {
    return static_cast<ui::Status>(byte);
}

}  // namespace

// Appends the rows for one control, which may be none, one or, for a group, many. `rows` must hold
// the rows made so far, since buttons and lines may join its last one. `fold` is the number of the
// group the control stands in, or empty at the top level, and `counter` is the next free group
// number.
void add_control(std::vector<Row>& rows, std::string_view module, const ui::Control& control,
                 std::optional<std::uint8_t> fold, std::uint8_t& counter) {
    const auto row = [&](std::string label, std::string text, Body body) {
        Row made;
        made.label = std::move(label);
        made.text = std::move(text);
        made.body = std::move(body);
        made.module = std::string(module);
        made.fold = fold;
        rows.push_back(std::move(made));
    };
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, control::Toggle>) {
                row(c.label, help(c.about), body::Switch{c.key, c.on});
            } else if constexpr (std::is_same_v<C, control::Pick>) {
                if (c.style == 2)
                    row(c.label, help(c.about), body::Segments{c.chosen, c.options, c.key});
                else if (c.style == 3)
                    row(c.label, help(c.about), body::Swatches{c.chosen, c.key});
                else
                    row(c.label, help(c.about), body::Choice{c.chosen, c.options, c.key, c.style});
            } else if constexpr (std::is_same_v<C, control::Field>) {
                // A secret is never shown again: its box starts empty.
                if (c.secret)
                    row(c.label, help(c.about),
                        body::Write{c.hint, {}, c.key, 0, true, 1, c.saves});
                else
                    row(c.label, help(c.about),
                        body::Write{c.hint, c.text, c.key, c.limit, false,
                                    std::max<std::uint8_t>(c.lines, 1), 0, c.tidy});
            } else if constexpr (std::is_same_v<C, control::Button>) {
                // A bare button (no label of its own, no help) joins the row
                // before it; one with its own label or help is an action row.
                const bool bare = (c.label.empty() || c.label == c.text) && !c.about;
                // The title falls back to the label. A button labelled "Test" with no text is not
                // bare, since the two differ, so it gets an action row whose button also reads
                // "Test".
                std::string title = c.text.empty() ? c.label : c.text;
                if (bare)
                    add_button(rows, module, fold, c.key, std::move(title));
                else
                    row(c.label, help(c.about), body::Action{std::move(title), c.key});
            } else if constexpr (std::is_same_v<C, control::Line>) {
                if (joins_line(rows, module, fold, c)) {
                    // Two lines labelled "Path" with the values "a" and "b" end as one row with
                    // the text "a", a line break and "b".
                    rows.back().text += '\n';
                    rows.back().text += c.value;
                } else {
                    row(c.label, c.value, body::Note{});
                }
            } else if constexpr (std::is_same_v<C, control::Press>) {
                row(c.label, help(c.about), body::Action{c.text, c.key});
            } else if constexpr (std::is_same_v<C, control::Options>) {
                row(c.label, help(c.about), body::Stated{c.chosen, c.choices, c.key});
            } else if constexpr (std::is_same_v<C, control::Kinds>) {
                row(c.label, {}, body::Kinds{c.chosen, c.kinds, c.key});
            } else if constexpr (std::is_same_v<C, control::Say>) {
                row({}, c.text, body::Note{});
            } else if constexpr (std::is_same_v<C, control::Pair>) {
                // Unlike a line, a pair never joins the row before it, but a line with the same
                // label that follows may join the pair's row.
                row(c.label, c.value, body::Note{});
            } else if constexpr (std::is_same_v<C, control::Plain>) {
                row({}, c.text, body::Code{});
            } else if constexpr (std::is_same_v<C, control::Mark>) {
                row({}, {}, body::Scene{c.text, c.code});
            } else if constexpr (std::is_same_v<C, control::Code>) {
                // A pocket part marks the pane section; it makes no row.
            } else if constexpr (std::is_same_v<C, control::Group>) {
                // The number is taken and the counter raised before the members are added, so a
                // nested group gets a number of its own. Starting from 0, an outer group is 0, a
                // group inside it 1 and the next top-level group 2.
                const std::uint8_t number = counter;
                ++counter;
                // The group's own row carries the fold it stands in, not its new number: a
                // top-level group's row has none.
                row(c.title.value_or(std::string()), {}, body::Fold{number});
                // Nested groups fold with their outermost group.
                const std::uint8_t members = fold.value_or(number);
                // In the example above, the members of nested group 1 carry fold 0, as does that
                // group's own row.
                for (const auto& member : c.controls)
                    add_control(rows, module, member, members, counter);
            } else if constexpr (std::is_same_v<C, control::Link>) {
                std::optional<ui::Status> status;
                // A style number beyond Waiting is dropped, and the link shows no status instead
                // of being cast to a value outside the range.
                if (c.style && *c.style <= static_cast<std::uint8_t>(ui::Status::Waiting))
                    status = status_of(*c.style);
                row(c.label, help(c.about), body::Link{c.link, status});
            }
        },
        static_cast<const ui::ControlVariant&>(control));
}

namespace {

// The index of the section's main switch among its top-level controls.
std::optional<std::size_t> main_switch(const ui::Section& section) {
    if (!section.anchor)
        return std::nullopt;
    // Only top-level controls are searched. A switch inside a group is not found even when the
    // anchor names it, and the section then counts as one without a main switch.
    for (std::size_t i = 0; i < section.controls.size(); ++i)
        if (const auto* toggle = std::get_if<control::Toggle>(&section.controls[i]))
            if (toggle->key == *section.anchor)
                return i;
    return std::nullopt;
}

// Runs after the rows are made, because `add_control` sees single controls and not the section
// that holds the bubbles. Rows that are not switches keep theirs untouched.
void mark_bubbles(std::vector<Row>& rows, const ui::Section& section) {
    for (Row& row : rows)
        if (const auto* toggle = std::get_if<body::Switch>(&row.body))
            row.bubble = section.bubble(toggle->key);
}

// Takes the first code that is not 255; a 255 is passed over and the search goes on.
std::optional<std::uint8_t> pocket_part_of(const ui::Section& section) {
    for (const ui::Control& control : section.all_controls())
        if (const auto* part = std::get_if<control::Code>(&control))
            if (part->code != 255)
                return part->code;
    return std::nullopt;
}

// `head` must be an index from `main_switch` for this same section: the `std::get` below throws
// when the control there is not a toggle. Without a head no control is left out.
std::vector<Row> rows_of(const Placed& placed, std::optional<std::size_t> head,
                         std::uint8_t& counter) {
    const auto& controls = placed.section->controls;
    const bool on = head && std::get<control::Toggle>(controls[*head]).on;
    std::vector<Row> rows;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // The test sees top-level controls only, so while the service is off a link inside a group
        // is dropped along with its group.
        if (head) {
            if (i == *head)
                continue;
            // A service that is off shows its switch and its links only.
            if (!on && !std::holds_alternative<control::Link>(controls[i]))
                continue;
        }
        add_control(rows, placed.id, controls[i], std::nullopt, counter);
    }
    mark_bubbles(rows, *placed.section);
    return rows;
}

}  // namespace

PaneSection section_of(const Placed& placed, bool show_title) {
    const ui::Section& section = *placed.section;
    PaneSection out;
    out.module = placed.id;
    const std::optional<std::size_t> head = main_switch(section);
    if (head) {
        std::vector<Row> made;
        std::uint8_t counter = 0;
        // The head goes through the same conversion as other rows, but into a list of its own so
        // that it stays out of the section's rows. A toggle makes exactly one row and takes no
        // group number, so `front` exists and this counter stays at 0.
        add_control(made, placed.id, section.controls[*head], std::nullopt, counter);
        out.head = std::move(made.front());
        // The anchor is set whenever a head was found, so it can be read here without a check.
        out.head->bubble = section.bubble(*section.anchor);
    }
    // Each section counts from 0, so a group number means something only together with its
    // section.
    std::uint8_t counter = 0;
    out.rows = rows_of(placed, head, counter);
    if (show_title)
        out.title = section.title;
    out.pocket_part = pocket_part_of(section);
    return out;
}

// Sections without a band come first, in the order given, then the Quiet card and the Reacts card,
// wherever their sections stood in `placed`.
std::vector<PaneSection> page_sections(const std::vector<Placed>& placed,
                                       std::string_view page_title, const TileWords& words) {
    std::vector<PaneSection> out;
    // Banded sections count too: one plain section beside one quiet section still shows its title,
    // unless that equals the page's.
    const bool several = placed.size() > 1;
    for (const Placed& one : placed)
        if (!one.section->band)
            out.push_back(section_of(one, several && one.section->title != page_title));
    for (const ui::Band band : {ui::Band::Quiet, ui::Band::Reacts}) {
        std::optional<PaneSection> merged;
        // One count for the merged card: two modules' groups there must
        // not share a number, or opening one would open the other.
        std::uint8_t counter = 0;
        for (const Placed& one : placed) {
            if (one.section->band != band)
                continue;
            // The card is made at the first section that matches, so a band without sections
            // leaves no empty card. The card takes that first section's module, while each row
            // keeps the module it came from.
            if (!merged) {
                merged.emplace();
                merged->title = band_name(words, band);
                merged->module = one.id;
            }
            // No head is passed, so a main switch stays an ordinary row here, and switching it off
            // does not hide the rows after it.
            std::vector<Row> rows = rows_of(one, std::nullopt, counter);
            std::move(rows.begin(), rows.end(), std::back_inserter(merged->rows));
        }
        if (merged)
            out.push_back(std::move(*merged));
    }
    return out;
}

// The options keep the order of the kinds, so an index into one list fits the other. The portrait
// is named by the kind's id, not by its display name.
std::vector<design::views::option_list::Opt> kind_opts(const std::vector<ui::KindOption>& kinds) {
    std::vector<design::views::option_list::Opt> out;
    out.reserve(kinds.size());
    for (const auto& kind : kinds)
        out.push_back({.title = kind.name, .note = kind.about, .portrait = std::string(kind.id)});
    return out;
}

// Entry for entry in the order of the choices, so a chosen index holds for both lists.
std::vector<design::views::option_list::Opt> stated_opts(const std::vector<ui::Choice>& choices) {
    std::vector<design::views::option_list::Opt> out;
    out.reserve(choices.size());
    for (const auto& choice : choices)
        out.push_back(
            {.title = choice.label, .note = choice.description, .trailing = choice.detail});
    return out;
}

namespace {
// The creature's icon, larger for a later place: from 8 pt for the first of
// n to 20 pt for the last, standing on the 20 pt box's bottom edge.
std::vector<design::schematic::Mark> place_mark(std::uint8_t step, std::uint8_t steps) {
    // A single option takes the full size, which also avoids a division by zero. For three places
    // `e` is 0, 1.5 and 3, which gives sides of 8, 14 and 20.
    const double e = steps < 2 ? 3.0 : 3.0 * std::min<double>(step, steps - 1) / (steps - 1);
    const double side = (e / 5 + 0.4) * 20;
    // Centred in a width of 30: the middle icon of three, with side 14, stands at x = 8 and y = 6.
    return {{.kind = 4, .x = (30 - side) / 2, .y = 20 - side, .width = side, .height = side}};
}
}  // namespace

std::vector<design::views::option_list::Opt> choice_opts(const std::vector<std::string>& options,
                                                         bool place_marks) {
    std::vector<design::views::option_list::Opt> out;
    out.reserve(options.size());
    // Count and index are capped before the cast, as 256 would wrap to 0. In a list of 300, every
    // option from index 254 on gets the largest icon.
    const auto n = static_cast<std::uint8_t>(std::min<std::size_t>(options.size(), 255));
    for (std::size_t i = 0; i < options.size(); ++i) {
        design::views::option_list::Opt opt{.title = options[i]};
        if (place_marks)
            opt.glyph = place_mark(static_cast<std::uint8_t>(std::min<std::size_t>(i, 255)), n);
        out.push_back(std::move(opt));
    }
    return out;
}

}  // namespace quenlo::ui::settings_page
