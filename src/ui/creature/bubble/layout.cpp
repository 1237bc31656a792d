/*
 * Turns a text into positioned lines for the bubble and works out where the bubble's panel stands
 * on screen. A text goes through layout, which cuts it into blocks, strips their markup and wraps
 * them with lay, first at the narrow width and again at the wide one unless it is a short plain
 * remark. too_long takes the same path, so its answer rests on the same wrapping as the bubble's
 * words. Separately, aim turns an anchor into a tip and an area, and place fits a body of a given
 * size to them. Nothing here keeps state between calls.
 */
#include "ui/creature/bubble/layout.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "module/talk.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_lines.hpp"

namespace quenlo::ui::speech {

namespace {

using typography::TextStyle;

// isspace is undefined for negative values, and bytes of UTF-8 text can be negative as plain char,
// hence the cast.
bool blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trim_start(std::string_view s) {
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view trim(std::string_view s) {
    s = trim_start(s);
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A list item's marker and the rest of the line, if the line is one.
std::optional<std::pair<std::string, std::string_view>> marked(std::string_view line) {
    for (std::string_view bullet : {"- ", "* ", "+ ", "• "}) {
        if (line.starts_with(bullet)) {
            return std::make_pair(std::string("•"), line.substr(bullet.size()));
        }
    }
    std::size_t digits = 0;
    // Counts as far as three digits, so that a longer number can be told from a marker of one or
    // two: "12) milk" gives "12." and "milk", while "2024. " stops at three and stays plain text.
    while (digits < line.size() && digits < 3 &&
           std::isdigit(static_cast<unsigned char>(line[digits])) != 0) {
        ++digits;
    }
    if (digits == 0 || digits > 2) {
        return std::nullopt;
    }
    const std::string_view after = line.substr(digits);
    if (after.starts_with(". ") || after.starts_with(") ")) {
        return std::make_pair(std::string(line.substr(0, digits)) + ".", after.substr(2));
    }
    return std::nullopt;
}

}  // namespace

TextStyle body_style() {
    return design::views::styles::body();
}

TextStyle hint_style() {
    return design::views::styles::caption();
}

std::string unmarked(std::string_view line) {
    line = trim(line);
    while (!line.empty() && line.front() == '#') {
        line.remove_prefix(1);
    }
    line = trim_start(line);
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == '[') {
            const std::size_t middle = line.find("](", i + 1);
            // Without a "](" the npos is passed on, since middle + 2 would wrap around to 1 and
            // search from there. A link that is not closed keeps its '[' as plain text.
            const std::size_t close =
                middle == std::string_view::npos ? middle : line.find(')', middle + 2);
            if (close != std::string_view::npos) {
                out.append(line.substr(i + 1, middle - i - 1));
                i = close + 1;
                continue;
            }
        }
        // Only a doubled star or underscore is dropped; a single one stays, so "a * b" and
        // "my_name" come through unchanged.
        if ((c == '*' || c == '_') && i + 1 < line.size() && line[i + 1] == c) {
            i += 2;
            continue;
        }
        if (c != '`') {
            out.push_back(c);
        }
        ++i;
    }
    return out;
}

std::vector<Block> blocks(std::string_view text) {
    std::vector<Block> out;
    bool gap = false;
    while (true) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (trim(line).empty()) {
            // Blank lines before the first block leave no gap, and several in a row count as one.
            gap = gap || !out.empty();
        } else {
            line = trim_start(line);
            Block block;
            if (auto mark = marked(line)) {
                block.marker = std::move(mark->first);
                block.text = unmarked(mark->second);
            } else {
                block.text = unmarked(line);
            }
            // A line that is nothing but markup, such as "**" or an empty list item, makes no
            // block. The pending gap then waits for the next block that has text.
            if (!block.text.empty()) {
                block.gap = gap;
                gap = false;
                out.push_back(std::move(block));
            }
        }
        if (nl == std::string_view::npos) {
            break;
        }
        text.remove_prefix(nl + 1);
    }
    return out;
}

Layout lay(const std::vector<Block>& list, const TextStyle& style, double limit,
           double line_height) {
    Layout out;
    out.line_height = line_height;
    double indent = 0;
    for (const Block& b : list) {
        if (b.marker) {
            // One indent serves the whole list, so item texts line up even when "9." and "10." are
            // mixed.
            indent =
                std::max(indent, design::views::text_lines::width_of(qt(*b.marker), style) + 6);
        }
    }
    double y = 0;
    double widest = 0;
    // Places a line at the current y without advancing it, so a marker and the first line of its
    // text share one row.
    const auto add = [&](const QString& line, double x) {
        out.lines.push_back(line);
        out.places.emplace_back(x, y);
        widest = std::max(widest, x + design::views::text_lines::width_of(line, style));
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Block& b = list[i];
        if (i > 0 && b.gap) {
            // At a line height of 21 the gap is round(10.5) = 11 points; at 20 it is 10.
            y += std::round(line_height / 2);
        }
        if (b.marker) {
            add(qt(*b.marker), 0);
        }
        const double x = b.marker ? indent : 0;
        for (const QString& line : design::views::text_lines::wrap(qt(b.text), style, limit - x)) {
            add(line, x);
            y += line_height;
        }
    }
    out.width = std::ceil(widest + 2 * PAD_X);
    out.height = std::ceil(y + 2 * PAD_Y);
    return out;
}

Layout layout(std::string_view text, const TextStyle& style, double line_height) {
    const std::string said = module::talk::aired(text);
    const std::vector<Block> list = blocks(said);
    Layout narrow = lay(list, style, NARROW, line_height);
    // A text with no blocks falls through to the wide pass, which gives the bare padding of 28 by
    // 18.
    if (list.size() == 1 && !list.front().marker && narrow.lines.size() <= 3) {
        return narrow;
    }
    return lay(list, style, WIDE, line_height);
}

// Only the sizes are set; lines and places stay empty. With no hint the body is 48 wide and 21 +
// 18 = 39 high, and a hint whose widest line is 100 gives ceil(155.5) = 156.
Layout typing_layout(const std::vector<QString>& hint_lines) {
    Layout out;
    out.line_height = LINE;
    const TextStyle hint = hint_style();
    if (hint_lines.empty()) {
        out.width = 48;
    } else {
        double widest = 0;
        for (const QString& line : hint_lines) {
            widest = std::max(widest, hint.font()->width(line, hint.tracking));
        }
        out.width = std::ceil(widest + 55.5);
    }
    out.height = std::ceil(
        std::max(hint.line_height * static_cast<double>(hint_lines.size()), LINE) + 2 * PAD_Y);
    return out;
}

bool too_long(std::string_view text) {
    // The cheap tests come first, so a huge text is never wrapped just to be refused.
    if (text.size() > MOST_SAID || text.find("```") != std::string_view::npos) {
        return true;
    }
    int table_rows = 0;
    for (std::string_view rest = text;;) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = trim_start(rest.substr(0, nl));
        // More than two bars means at least two cells: "| a | b |" counts, "| a |" does not. The
        // rows need not follow each other.
        if (line.starts_with('|') && std::count(line.begin(), line.end(), '|') > 2) {
            ++table_rows;
        }
        if (nl == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(nl + 1);
    }
    if (table_rows >= 2) {
        return true;
    }
    // At 20 a paragraph gap is exactly half a line, where LINE would round it up to 11 of 21. Nine
    // lines with two gaps give 180 + 20 = 200, ten lines, and fit; ten lines with one gap give
    // 10.5 and do not. The extra 0.01 absorbs floating-point error.
    constexpr double line = 20;
    const Layout l = layout(text, body_style(), line);
    return (l.height - 2 * PAD_Y) / line > 10.01;
}

Placed place(double body_width, double body_height, const displays::Rect& area, QPointF tip) {
    const double w = body_width + 2 * MARGIN;
    const double h = body_height + MARGIN + TAIL_ROOM;
    // The panel may pass the area's sides by 2, which leaves its body 8 - 2 = 6 inside.
    const double left = area.x - 2;
    const double right = area.x + area.width + 2 - w;
    // For a panel wider than the area, right falls below left; the second max then pins it to the
    // left side. With area.x 0, a tip at 100 and a body 200 wide, 100 - 108 = -8 is raised to -2.
    const double x = std::round(std::min(std::max(left, tip.x() - w / 2), std::max(left, right)));
    // The top limit wins over the tip: under a low ceiling the panel moves down and the tip sits
    // higher in it. Nothing holds the panel above the area's bottom.
    const double y = std::round(std::min(area.y + area.height + 2 - h, tip.y() - 8));
    // The tip is measured from the rounded origin, so the tail still points at the exact spot.
    return {{x, y, w, h}, {tip.x() - x, tip.y() - y}};
}

Aim aim(const displays::Rect& anchor, const std::vector<displays::Display>& displays) {
    const QPointF tip(anchor.x + anchor.width / 2, anchor.top());
    if (auto home = displays::home_of(displays, tip.x(), tip.y())) {
        return {home->visible, tip};
    }
    // No screen: nothing keeps the bubble in.
    constexpr double far = 1e6;
    return {{tip.x() - far, tip.y() - far, 2 * far, 2 * far}, tip};
}

}  // namespace quenlo::ui::speech
