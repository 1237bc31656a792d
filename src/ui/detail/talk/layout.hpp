#pragma once
// The conversation page's arithmetic, apart from its views: where the
// toolbar, the transcript and the chat field stand in the page, how wide
// bubbles may grow, where a turn stands, and where the transcript scrolls.
// All in points, top-down, from the page's top left.

#include <QRectF>
#include <cstddef>
#include <optional>

namespace quenlo::ui::talk_page::layout {

// The page's side margin, the toolbar's height, where the transcript starts.
inline constexpr double EDGE = 20;
inline constexpr double TOOLBAR = 28;
inline constexpr double TRANSCRIPT_TOP = 40;
// No bubble is wider, whatever the room.
inline constexpr double WIDEST = 440;
// The chat field grows by three lines at most.
inline constexpr std::size_t MOST_EXTRA_LINES = 3;

// The chat field's height for its count of lines: a line more adds a line
// height, up to three more; no line counts as one.
[[nodiscard]] double field_height(double line_height, std::size_t lines);

struct Page {
    QRectF past;
    QRectF fresh;
    QRectF transcript;
    QRectF field;
    friend bool operator==(const Page&, const Page&) = default;
};
// The pieces for a page of this size, given the buttons' fitting widths and
// the field's height.
[[nodiscard]] Page page(QSizeF size, double past_width, double fresh_width, double field_height);

// A row or bubble of the transcript: the width a row takes, and the widest a
// bubble grows.
struct Widths {
    double row = 0;
    double limit = 0;
};
[[nodiscard]] Widths widths(double content_width);

// A turn's x: the user's turns stand at the right edge, the creature's at
// the left, both 20 in.
[[nodiscard]] double turn_x(bool user_side, double content_width, double width);

// Where the transcript scrolls: the anchor when there is one, else the end,
// kept inside what the document allows.
[[nodiscard]] double scroll_target(std::optional<double> anchor, double document_height,
                                   double visible_height);

}  // namespace quenlo::ui::talk_page::layout
