/*
 * Works out the page's geometry from its arguments alone, with no view and no state, so the same
 * numbers give the same places.
 */
#include "ui/detail/talk/layout.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::talk_page::layout {

double field_height(double line_height, std::size_t lines) {
    // Zero is caught before the subtraction, which would wrap round in an unsigned type. Six lines
    // of 20 count as three extra: 60 + 36 = 96.
    const std::size_t extra = lines == 0 ? 0 : std::min(lines - 1, MOST_EXTRA_LINES);
    return std::round(line_height * static_cast<double>(extra) + 36);
}

Page page(QSizeF size, double past_width, double fresh_width, double field_h) {
    const double w = size.width();
    const double h = size.height();
    // Not a number fails the comparison: the least width then.
    const double field_w = w - 2 * EDGE >= 40 ? w - 2 * EDGE : 40;
    const double a = std::min(past_width, w / 2);
    const double b = std::min(fresh_width, w / 2);
    // The room kept below the transcript. A page 480 high with a field of 36 gives 68: the
    // transcript is 372 tall and the field runs from 424 to 460.
    const double o = field_h + 12 + 20;
    return {{EDGE, 0, a, TOOLBAR},
            {w - EDGE - b, 0, b, TOOLBAR},
            {0, TRANSCRIPT_TOP, w, std::max(h - o - TRANSCRIPT_TOP, 0.0)},
            {EDGE, h - o + 12, field_w, field_h}};
}

Widths widths(double content_width) {
    // A content width of 560 gives a row of 520 and a limit of 440; one of 100 still gets a row of
    // 80.
    const double row = std::max(content_width - 2 * EDGE, 80.0);
    return {row, std::min(row, WIDEST)};
}

double turn_x(bool user_side, double content_width, double width) {
    return user_side ? std::round(content_width - EDGE - width) : EDGE;
}

double scroll_target(std::optional<double> anchor, double document_height, double visible_height) {
    // A document shorter than the view gives 0, which also holds back an anchor.
    const double end = std::max(document_height - visible_height, 0.0);
    const double target = anchor.value_or(end);
    return std::min(std::max(target, 0.0), end);
}

}  // namespace quenlo::ui::talk_page::layout
