#pragma once
// What the bubble shows, laid out before any view exists: a text cut into
// paragraphs and list items with their light markup removed, wrapped into
// lines at 210 points (a short plain remark) or 320 (anything longer), and
// where the bubble's panel stands for the area it must stay in and the
// point its tail aims at. Plain functions over values; all sizes in points.

#include <QPointF>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/displays.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::speech {

// One paragraph or list item.
struct Block {
    std::optional<std::string> marker;  // "•" or "12."; none for plain text
    std::string text;
    bool gap = false;  // a blank line went before it
    friend bool operator==(const Block&, const Block&) = default;
};

// The texts to draw in order (list markers and wrapped lines), each with its
// place from the text's left edge and top (y down); width and height are
// whole points and hold the padding (14 each side, 9 above and below).
struct Layout {
    std::vector<QString> lines;
    std::vector<QPointF> places;
    double line_height = 21;
    double width = 28;
    double height = 18;
};

// Padding inside the body.
inline constexpr double PAD_X = 14;
inline constexpr double PAD_Y = 9;
// Text widths: a short plain remark, and everything else.
inline constexpr double NARROW = 210;
inline constexpr double WIDE = 320;
// The line height of the bubble's words.
inline constexpr double LINE = 21;

// The words' and the typing hint's styles in the current habitat.
[[nodiscard]] typography::TextStyle body_style();
[[nodiscard]] typography::TextStyle hint_style();

// One line without headings' hashes, bold markers and backticks; a link
// written [label](address) shows its label.
[[nodiscard]] std::string unmarked(std::string_view line);
[[nodiscard]] std::vector<Block> blocks(std::string_view text);
// The blocks wrapped at `limit` (list items indented past the widest marker).
[[nodiscard]] Layout lay(const std::vector<Block>& blocks, const typography::TextStyle& style,
                         double limit, double line_height);
// The text as the creature says it, laid out at 210 or 320 points.
[[nodiscard]] Layout layout(std::string_view text, const typography::TextStyle& style,
                            double line_height);

// A text of more bytes is too long for a bubble without being laid out:
// ten lines of the widest bubble hold some 600 characters.
inline constexpr std::size_t MOST_SAID = 4000;

// Whether a text is too long for a bubble: longer than MOST_SAID, a code
// fence, two table rows, or more than ten lines laid out (a paragraph gap
// counting half a line).
[[nodiscard]] bool too_long(std::string_view text);

// The typing indicator's layout for the hint's lines.
[[nodiscard]] Layout typing_layout(const std::vector<QString>& hint_lines);

// The panel is the body plus 8 points each side and 8 above; 16 below hold
// the tail.
inline constexpr double MARGIN = 8;
inline constexpr double TAIL_ROOM = 16;

// Where the panel stands for a body of this size: centred on the tip when
// it can, its body 6 points inside the area's sides and under its top, its
// bottom 8 under the tip; whole points, halves away from zero.
struct Placed {
    displays::Rect frame;  // the panel on screen
    QPointF tip;           // the tail's tip in the panel (y up)
};
[[nodiscard]] Placed place(double body_width, double body_height, const displays::Rect& area,
                           QPointF tip);

// The tail's tip and the area for an anchor over the creature's head.
struct Aim {
    displays::Rect area;
    QPointF tip;
};
[[nodiscard]] Aim aim(const displays::Rect& anchor, const std::vector<displays::Display>& displays);

}  // namespace quenlo::ui::speech
