/*
 * Turns sizes into rectangles for the welcome page by pure arithmetic, keeping no state between
 * calls. The room above the button row drives the main split: the illustration and column share it
 * side by side on a wide page and stacked on a narrow one. Row and flow helpers work from a
 * running y and hand back a bottom, from which the caller continues downward. Fitted text and
 * button sizes must therefore be measured before these are called.
 */
#include "ui/detail/welcome/layout.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::welcome::layout {

namespace {

// Room under the figure for the name tag.
double tag_room(Which page) {
    return page == Which::Name ? 34 : 0;
}

// Zero drops the illustration: below 420 of room only Hello, Kind and Colour keep one, so at l =
// 300 they get 66 and the others give the column everything.
double art_height_narrow(Which page, double l) {
    const bool always = page == Which::Hello || page == Which::Kind || page == Which::Colour;
    if (l < 420) {
        return always ? std::clamp(0.22 * l, 56.0, 88.0) : 0;
    }
    if (page == Which::Pocket) {
        return std::clamp(0.34 * l, 96.0, 180.0);
    }
    return std::clamp(0.26 * l, 64.0, 120.0);
}

// Centred vertically in the row.
double centred(double top, double height) {
    return top + (ROW_HEIGHT - height) / 2;
}

}  // namespace

// The cast relies on the enum listing the pages in exactly the variant's order; change both
// together.
Which which(const screen::Page& page) {
    return static_cast<Which>(page.index());
}

double row_top(double height) {
    return height - 56;
}

// Takes off the 24 above the content and 18 over the button row: a height of 600 leaves 502.
double room(double height) {
    return std::max(row_top(height) - 18 - 24, 40.0);
}

Frames frames(Which page, QSizeF size) {
    const double w = size.width();
    const double l = room(size.height());
    const double a = tag_room(page);
    Frames out;
    if (w >= WIDE) {
        if (page == Which::Brain) {
            const double aw = std::min(0.25 * w, 220.0);
            const double ah = std::min(0.5 * l, aw * 150 / 160);
            out.art = {MARGIN, 24, aw, ah};
            out.column = {aw + 56, 24, std::min(w - aw - 56 - MARGIN, 560.0), l};
            return out;
        }
        // At 800 by 600, Hello gets art 300 wide and a column from x = 356, 416 wide.
        const bool pocket = page == Which::Pocket;
        const double aw = std::min(w * (pocket ? 0.5 : 0.38), pocket ? 460.0 : 300.0);
        const double ah = std::min(aw * 150 / 160, l - a);
        out.art = {MARGIN, (l - ah - a) / 2 + 24, aw, ah};
        out.column = {aw + 56, 24, std::min(w - aw - 56 - MARGIN, 460.0), l};
        return out;
    }
    const double d = art_height_narrow(page, l);
    out.art = {(w - 1.1 * d) / 2, 24, 1.1 * d, d};
    const double cw = std::min(w - 56, 460.0);
    // Without art the tag room and gap go too, so the column starts at 24.
    const double r = d > 0 ? d + a + 12 : 0;
    out.column = {(w - cw) / 2, r + 24, cw, std::max(l - r, 40.0)};
    return out;
}

ButtonFrames buttons(const ButtonSizes& s, QSizeF page) {
    const double y0 = row_top(page.height());
    ButtonFrames out;
    out.back = {MARGIN, centred(y0, s.back.height()), s.back.width(), s.back.height()};
    out.next = {page.width() - MARGIN - s.next.width(), y0, s.next.width(), ROW_HEIGHT};
    out.skip = {out.next.x() - 12 - s.skip.width(), centred(y0, s.skip.height()), s.skip.width(),
                s.skip.height()};
    const double keys_x = s.back_hidden ? MARGIN : MARGIN + s.back.width() + 12;
    out.keys = {keys_x, centred(y0, s.keys.height()), s.keys.width(), s.keys.height()};
    return out;
}

double content_width(double column_width, double viewport_width) {
    return std::max(std::min(column_width, viewport_width) - 14, 60.0);
}

double option_height(bool has_note) {
    return has_note ? 53 : 36;
}

double options_height(const std::vector<bool>& notes) {
    double total = 0;
    for (const bool note : notes) {
        total += option_height(note);
    }
    // The empty case must be picked first, as size() - 1 would wrap around. One row with a note
    // and one without give 53 + 36 + 2 = 91.
    return notes.empty() ? 0 : total + 2 * static_cast<double>(notes.size() - 1);
}

Flow flow(const std::vector<QSizeF>& sizes, double width, double y) {
    Flow out;
    double x = 0;
    for (const QSizeF& s : sizes) {
        // The x > 0 test keeps a button wider than the row from leaving an empty row before it.
        // Three 100-wide buttons over 250 wrap at the third, since 216 + 100 > 250.
        if (x > 0 && x + s.width() > width) {
            y += s.height() + 8;
            x = 0;
        }
        out.frames.emplace_back(x, y, s.width(), s.height());
        x += s.width() + 8;
    }
    out.bottom = y;
    return out;
}

double state_text_width(double width) {
    return std::max(width - 32 - 12 - 9, 40.0);
}

StateRow state_row(const StateSizes& s, double width, double y) {
    StateRow out;
    const double r = std::max(std::max(s.text_height, s.allow_width ? 42.0 : 21.0) + 24, 36.0);
    out.row = {0, y, width, r};
    out.text = {33, (r - s.text_height) / 2};
    out.dot = {16, (r - 9) / 2, 9, 9};
    y += r + 16;
    double c = 0;
    if (s.allow_width) {
        out.allow = QRectF(0, y, *s.allow_width, 36);
        c = *s.allow_width + 12;
    }
    if (!s.open) {
        if (c > 0) {
            y += 36;
        }
        out.bottom = y;
        return out;
    }
    const double wo = s.open->width();
    const double v = s.open->height();
    double x = 0;
    double line = v;
    // With allow 120 wide, c is 132; a 100-wide open button fits beside it at width 300 but drops
    // 44 lower at width 200.
    if (c > 0 && c + wo > width) {
        y += 44;
    } else if (c > 0) {
        x = c;
        line = 36;
    }
    out.open = QRectF(x, y + (line - v) / 2, wo, v);
    out.bottom = y + line;
    return out;
}

QRectF more_frame(double side, const QRectF& column, const QRectF& next) {
    return {column.x() + (column.width() - side) / 2, next.y() + (next.height() - side) / 2, side,
            side};
}

bool more_fits(const QRectF& more, const QRectF& keys, double right_neighbour_x) {
    return keys.right() + 12 <= more.x() && more.right() + 12 <= right_neighbour_x;
}

QRectF tag_frame(double text_width, double text_height, const QRectF& art, QPointF origin,
                 double scale, double anchor_height) {
    const double w = text_width + 24;
    const double x = art.x() + (art.width() - w) / 2;
    // Origin and anchor are measured up from the art's bottom, so they are subtracted from its
    // height to get a top-down y.
    const double y = art.y() + (art.height() - (origin.y() + anchor_height * scale)) + 16;
    return {x, y, w, std::max(text_height + 4, 26.0)};
}

double help_width(double page_width) {
    return std::min(page_width - 56, 420.0);
}

double page_down(double top, double visible, double document) {
    const double step = std::max(visible - 56, 40.0);
    // The inner max keeps the upper bound from going below zero when everything fits. With 400
    // visible of 1000, the top goes 0, 344, 600.
    return std::clamp(top + step, 0.0, std::max(document - visible, 0.0));
}

}  // namespace quenlo::ui::welcome::layout
