/*
 * Lays a card out in numbers and wrapped lines, so that its height is known without a widget.
 * Rows::with takes the room for gauge, icons and marks off the width, wraps the texts in what is
 * left and may lower the look's span; measures_of and height_for then turn those rows into
 * heights. height_of runs the whole chain for one card and adds the button rows that
 * button_places_in finds. The line heights in the style functions and in title_line and value_line
 * are separate numbers that have to agree.
 */
#include "ui/pocket/card/rows.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "ui/design/views/button.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_lines.hpp"

namespace quenlo::ui::pocket::card {

namespace {

using typography::TextStyle;
namespace styles = design::views::styles;

TextStyle style(std::uint8_t face, std::optional<double> optical, double size, double line,
                std::size_t role, double kern, bool tabular) {
    TextStyle s = styles::text(size, line, role, optical);
    s.face = face;
    s.tracking = kern;
    s.tabular = tabular;
    return s;
}

bool band_kind(const module::ui::Gauge& gauge) {
    return std::holds_alternative<module::ui::gauge::Bar>(gauge) ||
           std::holds_alternative<module::ui::gauge::Line>(gauge) ||
           std::holds_alternative<module::ui::gauge::Range>(gauge);
}

// The text wrapped as its digits-as-zeros form wraps, so that digits never
// move a break. The zeroed text holds the same characters at the same
// places but for its digits, so each of its lines is read back from the
// text itself: words between single spaces, or the pieces of a word too
// wide for a line, cut where the zeroed word is.
std::vector<QString> steady_wrap(const std::string& text, const TextStyle& s, double width) {
    const QString own = QString::fromStdString(text);
    const QString zeros = QString::fromStdString(zeroed(text));
    const std::vector<QString> shaped = design::views::text_lines::wrap(zeros, s, width);
    std::vector<QString> lines;
    lines.reserve(shaped.size());
    const QChar space(QLatin1Char(' '));
    qsizetype at = 0;
    for (const QString& line : shaped) {
        // The spaces at a line break belong to neither line, so they are passed over before the
        // next one is read.
        while (at < own.size() && zeros[at] == space) {
            ++at;
        }
        QString read;
        read.reserve(line.size());
        for (const QChar c : line) {
            if (at >= own.size()) {
                break;
            }
            // One space in the wrapped line may stand for several in the text: for "a  12" wrapped
            // as "a 00", it moves past both spaces, and the digits are then copied from their own
            // places.
            if (c == space) {
                while (at < own.size() && zeros[at] == space) {
                    ++at;
                }
                read += space;
            } else {
                read += own[at++];
            }
        }
        lines.push_back(std::move(read));
    }
    return lines;
}

// These repeat the line heights given in value_style, 15, 30, 23 and 21. Change both together, or
// the measured height no longer fits the styled text.
double value_line(ValueSize size) {
    switch (size) {
        case ValueSize::words:
            return 15;
        case ValueSize::big:
            return 30;
        case ValueSize::mid:
            return 23;
        case ValueSize::small:
            return 21;
    }
    return 15;
}

}  // namespace

TextStyle title_style(bool words, bool compact) {
    if (!words) {
        return style(2, std::nullopt, 10.5, 14, 6, 0.4, false);
    }
    return compact ? style(1, 14, 14.5, 21, 4, 0, false) : style(0, 24, 18, 23, 2, 0, false);
}

TextStyle value_style(ValueSize size) {
    switch (size) {
        case ValueSize::words:
            return style(2, std::nullopt, 11.5, 15, 7, 0, true);
        case ValueSize::big:
            return style(0, 48, 26, 30, 1, 0, true);
        case ValueSize::mid:
            return style(0, 24, 18, 23, 2, 0, true);
        case ValueSize::small:
            return style(1, 14, 14.5, 21, 4, 0, true);
    }
    return style(2, std::nullopt, 11.5, 15, 7, 0, true);
}

TextStyle note_style() {
    return style(1, std::nullopt, 12.5, 17, 5, 0, true);
}

// Lead 1 means words and wins over span and density. Otherwise a card spanning two columns or rows
// gets one size more: compact goes from small to mid, the roomier density from mid to big.
ValueSize value_size(const CardLook& look, bool compact) {
    if (look.lead == 1) {
        return ValueSize::words;
    }
    const bool spans = look.columns >= 2 || look.rows >= 2;
    if (compact) {
        return spans ? ValueSize::mid : ValueSize::small;
    }
    return spans ? ValueSize::big : ValueSize::mid;
}

double title_line(const CardLook& look, bool compact) {
    if (look.lead != 1) {
        return 14;
    }
    return compact ? 21 : 23;
}

// Works byte for byte and touches only the ASCII digits, so the length stays the same and
// multi-byte characters stay whole. steady_wrap needs this to read the original text at the same
// positions.
std::string zeroed(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c >= '0' && c <= '9'; }, '0');
    return out;
}

// "9 of 12" becomes "000 of 00": the first run is filled up to three, later runs keep their
// length. A first run already longer, as in "1234", keeps its four zeros.
std::string steady(std::string_view text) {
    std::string out;
    bool first_run = true;
    std::size_t run = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out += '0';
            ++run;
            continue;
        }
        if (run > 0 && first_run) {
            out.append(run < 3 ? 3 - run : 0, '0');
            first_run = false;
        }
        run = 0;
        out += c;
    }
    // A text that ends within its first run of digits never reaches the fill in the loop, so "5"
    // gets its two extra zeros here.
    if (run > 0 && first_run) {
        out.append(run < 3 ? 3 - run : 0, '0');
    }
    return out;
}

std::string spoken(const module::ui::Card& card) {
    std::string out;
    for (const std::string* part : {&card.title, &card.value, card.note ? &*card.note : nullptr}) {
        if (part == nullptr || QString::fromStdString(*part).trimmed().isEmpty()) {
            continue;
        }
        out += (out.empty() ? "" : ", ") + *part;
    }
    return out;
}

bool has_switch(const module::ui::Card& card) {
    return std::any_of(card.actions.begin(), card.actions.end(), [](const auto& action) {
        return std::holds_alternative<module::ui::menu::Switch>(action.kind);
    });
}

std::vector<module::ui::CardAction> press_actions(const module::ui::Card& card) {
    std::vector<module::ui::CardAction> out;
    if (has_switch(card)) {
        return out;
    }
    for (const auto& action : card.actions) {
        if (std::holds_alternative<module::ui::menu::Press>(action.kind) &&
            out.size() < MOST_BUTTONS) {
            out.push_back(action);
        }
    }
    return out;
}

// Titled buttons run from the left and icon-only ones end at the right edge, each with gaps of 4.
// Both keep the order of the items, and places[i] belongs to items[i].
ButtonPlaces button_places_in(const std::vector<std::pair<double, bool>>& items, bool icon_mode,
                              double width) {
    ButtonPlaces out;
    out.places.resize(items.size());
    double titled = 0;
    double icons = 0;
    std::size_t n_titled = 0;
    std::size_t n_icons = 0;
    for (const auto& [w, icon] : items) {
        (icon ? icons : titled) += w;
        ++(icon ? n_icons : n_titled);
    }
    // The counts are unsigned, so zero buttons are handled apart; 0 - 1 would wrap to a huge gap.
    const double icon_run = icons + 4.0 * (n_icons > 0 ? n_icons - 1 : 0);
    const double titled_run = titled + 4.0 * (n_titled > 0 ? n_titled - 1 : 0);
    const bool icons_beside = icon_mode;
    // With titled buttons 60 and 50 wide and one icon of 30, the row needs 114 + 8 + 30 = 152: at
    // width 160 they share row 0, at width 150 the icon moves to row 1.
    const int icon_row =
        icons_beside ? -1 : (n_titled == 0 || titled_run + 8 + icon_run <= width ? 0 : 1);
    double x_titled = 0;
    double x_icon = std::max(width - icon_run, 0.0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].second) {
            out.places[i] = {x_icon, icon_row};
            x_icon += items[i].first + 4;
        } else {
            out.places[i] = {x_titled, 0};
            x_titled += items[i].first + 4;
        }
    }
    if (items.empty()) {
        out.rows = 0;
    } else if (icons_beside) {
        out.rows = n_titled > 0 ? 1 : 0;
    } else {
        out.rows = icon_row == 1 ? 2 : 1;
    }
    return out;
}

// The order matters: the gauge beside the value and the icon run are settled first, because both
// narrow the width the value is wrapped in. A hidden gauge takes no room at all.
Rows Rows::with(const module::ui::Card& card, const CardLook& look, bool compact, double width) {
    Rows rows;
    rows.look = look;
    rows.compact = compact;
    const double inner = std::max(width - 2 * pad(compact), 0.0);
    const bool gauge_on = look.gauge_hidden == 0 && card.gauge.has_value();
    double reserve = 0;
    if (gauge_on && std::holds_alternative<module::ui::gauge::Labelled>(*card.gauge)) {
        rows.beside = true;
        rows.gauge_width = rows.gauge_height = compact ? 32 : 36;
    } else if (gauge_on && std::holds_alternative<module::ui::gauge::Ring>(*card.gauge)) {
        rows.beside = true;
        rows.gauge_width = compact ? 31.6 : 37.6;
        rows.gauge_height = compact ? 15 : 18;
    }
    if (rows.beside) {
        reserve = rows.gauge_width + 10;
    }
    const bool switches = has_switch(card);
    // The title gives up 14 points when the card is tinted or urgent, but not when it has a
    // switch.
    const double mark_room = !switches && (look.tint != 0 || card.urgent != 0) ? 14 : 0;
    const bool words = look.lead == 1;
    const double icon_room = look.icon == 255 ? 0 : (words && !compact ? 24 : 21);
    if (!switches && !rows.beside) {
        const auto actions = press_actions(card);
        const auto u = static_cast<double>(std::count_if(
            actions.begin(), actions.end(), [](const auto& a) { return a.icon.has_value(); }));
        // Two icon buttons ask for 30 * 2 + 8 + 4 = 72 points. This is left at 0 with a gauge
        // beside the value, where height_of gives the icons a place in the rows below instead.
        rows.icon_run = u > 0 ? ICON_BUTTON_WIDTH * u + 8 + 4 * (u - 1) : 0;
    }
    const double value_width = inner - rows.icon_run - reserve;
    rows.title =
        design::views::text_lines::wrap(QString::fromStdString(card.title),
                                        title_style(words, compact), inner - icon_room - mark_room);
    // Tests the figure at the larger size a spanning card would get, word by word, since a value
    // may break only at spaces without cutting a word. If the widest word does not fit, the span
    // drops to 1 x 1 and value_size then picks the smaller size. Digits are measured as zeros, so
    // a changing reading of the same length does not flip the size.
    if (!words && (look.columns >= 2 || look.rows >= 2)) {
        const TextStyle figure = value_style(compact ? ValueSize::mid : ValueSize::big);
        double widest = 0;
        for (const QString& piece : QString::fromStdString(card.value).split(' ')) {
            widest =
                std::max(widest, std::ceil(design::views::text_lines::width_of(
                                     QString::fromStdString(zeroed(piece.toStdString())), figure)));
        }
        if (widest > value_width) {
            rows.look.columns = 1;
            rows.look.rows = 1;
        }
    }
    // Uses rows.look rather than look, so that a span lowered just above takes effect.
    rows.value = steady_wrap(card.value, value_style(value_size(rows.look, compact)), value_width);
    if (card.note) {
        rows.note = steady_wrap(*card.note, note_style(), inner);
    }
    if (gauge_on && band_kind(*card.gauge)) {
        rows.band = std::holds_alternative<module::ui::gauge::Bar>(*card.gauge)    ? 14
                    : std::holds_alternative<module::ui::gauge::Line>(*card.gauge) ? 34
                                                                                   : 18;
    }
    return rows;
}

Measures measures_of(const Rows& rows) {
    Measures m;
    m.title_line = title_line(rows.look, rows.compact);
    m.value_line = value_line(value_size(rows.look, rows.compact));
    // For a value line of 21 the buttons beside it ask 5 points more; a line of 30 already covers
    // their 26.
    m.extra = rows.icon_run > 0 ? std::max(26 - m.value_line, 0.0) : 0;
    // An empty value or title still counts as one line, so the block does not collapse.
    m.value_lines = m.value_line * static_cast<double>(std::max<std::size_t>(rows.value.size(), 1));
    m.block = std::max(rows.beside ? rows.gauge_height : 0, m.value_lines + m.extra);
    m.head = pad(rows.compact) +
             m.title_line * static_cast<double>(std::max<std::size_t>(rows.title.size(), 1)) +
             (rows.compact ? 2 : 4);
    return m;
}

double height_for(const Rows& rows, int button_rows) {
    const Measures m = measures_of(rows);
    // Two rows take 26 * 2 + 12 + 4 = 68 points; no rows take nothing, not even the 12.
    const double buttons = button_rows > 0 ? 26.0 * button_rows + 12 + 4.0 * (button_rows - 1) : 0;
    return m.head + pad(rows.compact) + m.block + 17.0 * static_cast<double>(rows.note.size()) +
           buttons + rows.band;
}

double height_of(const module::ui::Card& card, const CardLook& look, bool compact, double width) {
    // A card three or more columns wide but one row high is laid out on a face of at most 164 or
    // 196 points, not over its full width.
    const double face =
        look.columns >= 3 && look.rows <= 1 ? std::min(width, compact ? 164.0 : 196.0) : width;
    std::vector<std::pair<double, bool>> items;
    for (const auto& action : press_actions(card)) {
        items.emplace_back(action.icon
                               ? ICON_BUTTON_WIDTH
                               : design::views::button::fitting_width_of(
                                     design::views::button::ButtonKind::Small, action.label),
                           action.icon.has_value());
    }
    const Rows rows = Rows::with(card, look, compact, face);
    // Must stay the opposite of beside, as in Rows::with, or the icons would be counted twice or
    // not at all.
    const bool icon_mode = !rows.beside;
    const ButtonPlaces places =
        button_places_in(items, icon_mode, std::max(face - 2 * pad(compact), 0.0));
    return height_for(rows, places.rows);
}

}  // namespace quenlo::ui::pocket::card
