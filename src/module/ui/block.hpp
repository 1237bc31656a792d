#pragma once
// Blocks: the drawable pieces of a card's "more" view and of a panel, and the
// records inside them. The order of `Block`'s alternatives is the order of
// the block view kinds; do not reorder.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "module/input.hpp"
#include "module/ui/card.hpp"

namespace quenlo::module::ui {

// A row of a `Rows` block; `text` is its first line.
struct Row {
    std::string text;
    std::vector<CardAction> actions;
    std::optional<std::string> detail;
    ControlKey key;

    friend bool operator==(const Row&, const Row&) = default;
};

// A label and its value.
struct Fact {
    std::string label;
    std::string value;

    // Owned copies of both texts.
    static Fact make(std::string_view label, std::string_view value) {
        return Fact{std::string(label), std::string(value)};
    }

    friend bool operator==(const Fact&, const Fact&) = default;
};

// A meter tile; its spoken label is "{title}: {value}, {caption}".
struct Meter {
    std::string title;
    std::string value;
    std::string caption;
    float fraction = 0;
    // The bar's state: its tone, a mark code and a style code.
    std::uint8_t tone = 0;
    std::uint8_t mark = 0;
    std::uint8_t style = 0;

    std::string spoken() const;

    friend bool operator==(const Meter&, const Meter&) = default;
};

// One share line; `app` names the app whose icon is shown.
struct Share {
    std::string name;
    std::string value;
    std::optional<std::string> app;
    float fraction = 0;

    friend bool operator==(const Share&, const Share&) = default;
};

// Two sample series with a caption, drawn in a flat tile instead of its bar.
struct Series {
    std::vector<float> samples;
    std::vector<float> second;
    std::string caption;

    friend bool operator==(const Series&, const Series&) = default;
};

// A flat bar tile: a bar of `fraction` unless it has a series.
struct FlatBar {
    std::string label;
    std::string value;
    std::optional<Series> series;
    float fraction = 0;
    std::uint8_t tone = 0;

    friend bool operator==(const FlatBar&, const FlatBar&) = default;
};

// A chart with its texts.
struct Graph {
    std::string title;
    std::string value;
    std::string caption;
    std::string spoken;
    std::vector<float> samples;
    std::vector<float> second;  // drawn only when not empty
    float top = 1;              // the value at the top of the chart; see `shown_top`
    std::uint8_t tint = 0;
    std::optional<std::uint8_t> mark;

    // The top the chart is drawn with: values not above 0.1, and NaN, count as 0.1.
    float shown_top() const;

    friend bool operator==(const Graph&, const Graph&) = default;
};

// One of the network's flows.
struct Flow {
    std::string label;
    std::string value;
    std::vector<float> samples;

    friend bool operator==(const Flow&, const Flow&) = default;
};

// A checklist line with an optional tick button.
struct Check {
    std::string title;
    std::optional<std::string> detail;
    std::optional<std::string> extra;
    std::optional<CardAction> tick;
    std::uint8_t state = 0;  // 0 open, anything else done

    friend bool operator==(const Check&, const Check&) = default;
};

// An event on a day timeline; times are minutes of the day.
struct DayEvent {
    std::string title;
    std::string spoken;                                 // what a screen reader says of it
    std::optional<std::string> detail;                  // a second line, such as its calendar
    std::optional<std::array<std::uint8_t, 3>> colour;  // sRGB
    std::uint32_t start = 0;
    std::uint32_t end = 0;

    friend bool operator==(const DayEvent&, const DayEvent&) = default;
};

// A day timeline. `from` and `to` bound the shown span and `now` is the
// current minute, all in minutes of the day; `lines` are the hour labels,
// one per hour line from the span's start.
struct Day {
    std::string title;
    std::string caption;
    std::vector<std::string> lines;
    std::vector<DayEvent> events;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::optional<std::uint32_t> now;  // none: no marker for now

    // Title, caption and lines joined with ". " (empty parts left out).
    std::string spoken() const;

    friend bool operator==(const Day&, const Day&) = default;
};

// One quota window on a pace block: fractions of the window used and of its
// time gone (the pace mark, when known), and whether it runs over.
struct PaceWindow {
    std::string label;
    std::string value;
    std::string note;
    float used = 0;
    std::optional<float> pace;
    std::uint8_t over = 0;

    friend bool operator==(const PaceWindow&, const PaceWindow&) = default;
};

// The picture of a shelf tile.
namespace art {
struct Picture {
    std::string path;  // its picture file
    friend bool operator==(const Picture&, const Picture&) = default;
};
struct Document {
    std::string label;  // a short label such as the file's extension
    friend bool operator==(const Document&, const Document&) = default;
};
struct Folder {
    friend bool operator==(const Folder&, const Folder&) = default;
};
struct Link {
    friend bool operator==(const Link&, const Link&) = default;
};
struct Other {
    friend bool operator==(const Other&, const Other&) = default;
};
}  // namespace art
using Art = std::variant<art::Picture, art::Document, art::Folder, art::Link, art::Other>;

// One tile of the shelf's stall.
struct StallTile {
    Art art;
    std::string title;
    ControlKey key;
    std::uint16_t number = 0;  // the tile's number on the shelf
    std::string subtitle;
    std::string help;
    std::vector<CardAction> actions;
    std::uint8_t badge = 0;
    std::uint8_t dimmed = 0;

    friend bool operator==(const StallTile&, const StallTile&) = default;
};

// One earlier copy on the clipboard's list.
struct Clip {
    std::string text;
    std::string detail;
    ControlKey key;
    bool link = false;  // the clip is a web address

    friend bool operator==(const Clip&, const Clip&) = default;
};

namespace piece {
// Plain words of a sentence.
struct Words {
    std::string text;
    friend bool operator==(const Words&, const Words&) = default;
};
// A field: words shown in a field with up to three pill buttons.
struct Field {
    std::string text;
    std::array<std::optional<CardAction>, 3> buttons;
    friend bool operator==(const Field&, const Field&) = default;
};
}  // namespace piece
using Piece = std::variant<piece::Words, piece::Field>;

// A sentence with pill buttons.
struct Sentence {
    std::vector<Piece> pieces;
    std::string text;
    std::optional<std::string> note;
    std::optional<CardAction> action;
    ControlKey key;
    bool slot = false;   // drawn as a dashed slot rather than a pebble
    bool muted = false;  // drawn in the muted look

    friend bool operator==(const Sentence&, const Sentence&) = default;
};

// What decides whether a sentence view can be updated in place: the key, the
// two flags, and per piece its words or whether each field button is there.
struct SentenceShape {
    struct PieceShape {
        std::optional<std::string> words;  // set for `Words`
        std::array<bool, 3> buttons{};     // for a `Field`: which buttons exist
        friend bool operator==(const PieceShape&, const PieceShape&) = default;
    };
    ControlKey key;
    bool slot = false;
    bool muted = false;
    std::vector<PieceShape> pieces;

    friend bool operator==(const SentenceShape&, const SentenceShape&) = default;
};
SentenceShape shape_of(const Sentence& sentence);

namespace block {

struct TextBox {
    std::string label;
    std::string hint;
    std::string text;
    ControlKey key;
    std::optional<std::uint32_t> limit;  // the most characters accepted
    std::uint8_t lines = 2;              // visible lines; at least 2 are drawn
    // Said under the box when a paste was cut to the limit.
    std::string cut;
    // Said under the box when typing met the limit.
    std::string full;
    friend bool operator==(const TextBox&, const TextBox&) = default;
};
struct Rows {
    std::vector<Row> rows;
    friend bool operator==(const Rows&, const Rows&) = default;
};
struct Facts {
    std::vector<Fact> facts;
    friend bool operator==(const Facts&, const Facts&) = default;
};
struct Heading {
    std::string text;
    friend bool operator==(const Heading&, const Heading&) = default;
};
// A very large value with its caption and up to three buttons.
struct Figure {
    std::string value;
    std::string spoken;  // the value's spoken label
    std::string caption;
    std::array<std::optional<CardAction>, 3> buttons;
    friend bool operator==(const Figure&, const Figure&) = default;
};
struct Actions {
    std::vector<CardAction> actions;
    friend bool operator==(const Actions&, const Actions&) = default;
};
struct Text {
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};
struct Hint {
    std::string text;
    friend bool operator==(const Hint&, const Hint&) = default;
};
struct Graph {
    ui::Graph graph;
    friend bool operator==(const Graph&, const Graph&) = default;
};
struct Meters {
    std::vector<Meter> meters;
    friend bool operator==(const Meters&, const Meters&) = default;
};
struct Shares {
    std::vector<Share> shares;
    friend bool operator==(const Shares&, const Shares&) = default;
};
// The keep-awake cup.
struct Cup {
    std::string title;
    std::string caption;
    std::string spoken;
    CardAction button;
    float fill = 0;
    std::uint8_t state = 0;  // 0 off, anything else keeping awake
    friend bool operator==(const Cup&, const Cup&) = default;
};
struct Choice {
    std::string label;
    std::vector<std::string> options;
    ControlKey key;
    std::size_t chosen = 0;
    friend bool operator==(const Choice&, const Choice&) = default;
};
struct Toggle {
    std::string label;
    std::optional<std::string> detail;
    ControlKey key;
    bool on = false;
    friend bool operator==(const Toggle&, const Toggle&) = default;
};
struct Sentences {
    std::vector<Sentence> sentences;
    friend bool operator==(const Sentences&, const Sentences&) = default;
};
struct Prompt {
    std::string text;
    std::vector<CardAction> buttons;
    friend bool operator==(const Prompt&, const Prompt&) = default;
};
struct Pulse {
    std::string title;
    std::string value;
    std::string caption;
    std::string spoken;
    std::vector<float> samples;
    float top = 1;
    std::uint8_t tint = 0;
    friend bool operator==(const Pulse&, const Pulse&) = default;
};
struct Bars {
    std::vector<FlatBar> bars;
    friend bool operator==(const Bars&, const Bars&) = default;
};
struct Busiest {
    std::vector<Share> shares;
    friend bool operator==(const Busiest&, const Busiest&) = default;
};
// The battery's charge ring.
struct Charge {
    std::string title;
    std::string caption;
    std::string spoken;
    float level = 0;
    bool charging = false;
    std::uint8_t tint = 3;
    friend bool operator==(const Charge&, const Charge&) = default;
};
struct Chips {
    std::vector<Fact> facts;
    friend bool operator==(const Chips&, const Chips&) = default;
};
// The network's two flows with the two foot captions.
struct Flows {
    Flow down;  // what is received
    Flow up;    // what is sent
    std::string left;
    std::string right;
    std::string spoken;
    float top = 1;
    friend bool operator==(const Flows&, const Flows&) = default;
};
// A capacity bar with its history (`samples`, fractions marked on the bar)
// and the two foot texts.
struct Capacity {
    std::string title;
    std::string caption;
    std::vector<float> samples;
    std::string left;
    std::string right;
    std::string spoken;
    float used = 0;
    std::uint8_t state = 0;
    friend bool operator==(const Capacity&, const Capacity&) = default;
};
struct Checks {
    std::vector<Check> checks;
    friend bool operator==(const Checks&, const Checks&) = default;
};
struct Day {
    ui::Day day;
    friend bool operator==(const Day&, const Day&) = default;
};
// The timer dial; its ring follows `fill`.
struct Dial {
    std::string value;
    std::string spoken;
    std::string caption;
    std::array<std::optional<CardAction>, 3> buttons;
    float fill = 0;
    std::uint8_t state = 0;  // 0 still, anything else running
    friend bool operator==(const Dial&, const Dial&) = default;
};
struct Pace {
    std::string title;
    std::vector<PaceWindow> windows;
    std::optional<std::string> note;
    friend bool operator==(const Pace&, const Pace&) = default;
};
// The note sheet: a text box with a character count against `limit`.
struct Note {
    std::string title;
    std::string hint;
    std::string text;
    std::string footer;
    ControlKey key;
    std::uint64_t limit = 0;
    // Why the note's last change could not be saved, shown on the sheet
    // until a save succeeds.
    std::optional<std::string> problem;
    // Said on the sheet when a paste was cut to the room left.
    std::string cut;
    friend bool operator==(const Note&, const Note&) = default;
};
// The clipboard's list.
struct Clips {
    std::string title;    // "clipboard.last"
    std::string preview;  // the last copied text, one line
    std::string spoken;   // the preview's spoken label
    ControlKey copied;    // the key of the last copy
    bool link = false;    // the last copy is a web address
    CardAction again;     // beside the preview
    std::string when;     // how long ago; drawn only when not empty
    std::vector<Clip> clips;
    std::string copy;                   // shown on every line
    std::string kept;                   // how many clips are kept of the maximum
    CardAction clear;                   // the link at the foot
    std::optional<std::string> hidden;  // drawn at the top while contents are hidden
    friend bool operator==(const Clips&, const Clips&) = default;
};
// The shelf's tiles and buttons.
struct Stall {
    std::vector<StallTile> tiles;
    std::vector<CardAction> actions;
    friend bool operator==(const Stall&, const Stall&) = default;
};

}  // namespace block

// One drawable piece of a card's "more" view or of a panel.
using Block =
    std::variant<block::TextBox, block::Rows, block::Facts, block::Heading, block::Figure,
                 block::Actions, block::Text, block::Hint, block::Graph, block::Meters,
                 block::Shares, block::Cup, block::Choice, block::Toggle, block::Sentences,
                 block::Prompt, block::Pulse, block::Bars, block::Busiest, block::Charge,
                 block::Chips, block::Flows, block::Capacity, block::Checks, block::Day,
                 block::Dial, block::Pace, block::Note, block::Clips, block::Stall>;

static_assert(std::variant_size_v<Block> == 30);

}  // namespace quenlo::module::ui
