/*
 * Fits a picker row's title and note into at most two lines each and works out the height they
 * need. pick_height goes through pick_lines, so the height counts the same wrapped lines that are
 * shown; lines_within does the wrapping and cuts an overlong second line.
 */
#include "ui/pocket/edit/spot/pick_lines.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_lines.hpp"

namespace quenlo::ui::pocket::edit::spot {

namespace {

namespace styles = design::views::styles;
using typography::TextStyle;

TextStyle text_at(double size, double line_height, double weight) {
    TextStyle s;
    s.face = 1;
    s.size = size;
    s.line_height = line_height;
    s.weight = weight;
    return s;
}

// The longest start of `rest` that fits with "…" after it (trailing white
// space dropped), counted in code points; "…" alone when none does.
QString cut_with_ellipsis(const QString& rest, const TextStyle& style, double width) {
    // Counting in code points keeps a cut from splitting a surrogate pair.
    const QList<uint> points = rest.toUcs4();
    const QString ellipsis = QStringLiteral("\u2026");
    // n has already dropped by one on the first pass, so the whole of `rest` is never tried: for
    // three code points the starts of 2, 1 and 0 are measured. A start of 0 leaves the bare
    // ellipsis.
    for (qsizetype n = points.size(); n-- > 0;) {
        QString start = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.data()), n);
        while (!start.isEmpty() && start.back().isSpace()) {
            start.chop(1);
        }
        const QString candidate = start + ellipsis;
        if (design::views::text_lines::width_of(candidate, style) <= width) {
            return candidate;
        }
    }
    return ellipsis;
}

}  // namespace

std::array<double, 2> dashes() {
    return {5, 4};
}

std::vector<QString> lines_within(const QString& text, const TextStyle& style, double width) {
    std::vector<QString> lines = design::views::text_lines::wrap(text, style, width);
    if (lines.size() <= 2) {
        return lines;
    }
    QString rest;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (i > 1) {
            rest += QLatin1Char(' ');
        }
        rest += lines[i];
    }
    return {lines[0], cut_with_ellipsis(rest, style, width)};
}

TextStyle title_style() {
    return styles::text(14.5, 21, design::habitat::role::TITLE, 14);
}

TextStyle note_style() {
    return styles::text(12.5, 17, design::habitat::role::CAPTION);
}

TextStyle badge_style() {
    return text_at(12.5, 17, 600);
}

TextStyle pill_style() {
    return text_at(12.5, 17, 600);
}

// The title gives up 64 points of the row's width and the note 24; the floor of 1 keeps the
// wrapping width positive in a very narrow row.
PickLines pick_lines(const SpotRow& row, double width) {
    return {
        lines_within(QString::fromStdString(row.title), title_style(), std::max(width - 64, 1.0)),
        lines_within(QString::fromStdString(row.note), note_style(), std::max(width - 24, 1.0))};
}

// The 21 and 17 repeat numbers in the styles above and must change with them. One title line, two
// note lines and a badge give m = 3, lower = 17 * 3 + 8 = 59, title = max(21, 30) = 30 and a row
// of 30 + 24 + 59 = 113. With no note lines and no badge, lower is 0, without the extra 8.
PickHeight pick_height(const SpotRow& row, double width) {
    const PickLines lines = pick_lines(row, width);
    const std::size_t m = lines.note.size() + (row.badge.empty() ? 0 : 1);
    const double lower = m == 0 ? 0 : 17.0 * static_cast<double>(m) + 8;
    const double title = std::max(21.0 * static_cast<double>(lines.title.size()), 30.0);
    return {std::ceil(title + 24 + lower), lower};
}

}  // namespace quenlo::ui::pocket::edit::spot
