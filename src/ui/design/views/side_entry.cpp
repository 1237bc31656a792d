/*
 * Wraps a navigation title into at most three lines, sizes the entry to them and draws it with its
 * value, icon, dot and mark. split_as works out the room from measured widths, split_even picks
 * the break, and borrowed may widen the room for a selected or marked title. restyle picks the
 * colours and hands over to layout_entry, which asks split for the lines just as fit does for the
 * height. The y axis points up, so later lines get smaller y values. The owner writes the public
 * fields directly and must call fit when a change may alter the number of lines.
 */
#include "ui/design/views/side_entry.hpp"

#include <QKeyEvent>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::side_entry {

namespace {

using palette::Token;

// Points.
constexpr double LINE = 21;
// Kept clear at both ends, so titles lose it twice: an entry 220 points wide leaves 196 for lead,
// icon, mark and text.
constexpr double INSET = 12;
constexpr double ICON = 18;
constexpr double DOT = 8;

// The room the habitat's selected mark takes before the title.
double mark_room(std::string_view habitat) {
    if (habitat == "vuvev") {
        return 5.2;
    }
    if (habitat == "zerov") {
        return 8;
    }
    if (habitat == "zuvur") {
        return 8.6;
    }
    // Other keys reserve nothing. The verazuv mark ends 8.5 points past the lead, inside the
    // 12-point inset, so the title need not move; the vuvev mark ends at 13.2, and its 5.2 moves
    // the title to 17.2.
    return 0;
}

// Runs of spaces give no empty words, at the ends or between words, so a text of spaces gives an
// empty list.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        if (end > start) {
            out.emplace_back(text.substr(start, end - start));
        }
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    return out;
}

// Takes the words from `from` up to but not including `to`, one space between them, so the result
// can be narrower than a source text with double spaces.
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += (i == from ? "" : " ") + words[i];
    }
    return out;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Rounds up as Line::set_rgb does and applies the same capitals, so wrapping and cutting agree: a
// whole number that is within a width is also within that width floored, which is what Line::limit
// tests.
double measure(const typography::TextStyle& style, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto s = typography::TextStyle::string(style.capitals, text, style.dictionary(Qt::black));
    return std::ceil(s.size().width());
}

// The widths are goals, not guarantees. A first word wider than `first_width` brings the whole
// text back as one line, and the fallback's second part may exceed `width`; split_as splits that
// part once more, and Line::limit cuts what still overflows when drawn.
std::pair<std::string, std::optional<std::string>> split_even(std::string_view text,
                                                              const typography::TextStyle& style,
                                                              double first_width, double width) {
    if (measure(style, text) <= first_width) {
        return {std::string(text), std::nullopt};
    }
    const std::vector<std::string> words = words_of(text);
    struct Candidate {
        std::size_t at;
        bool widow;
        bool short_first;
        double longer;
    };
    std::optional<Candidate> best;
    // Tuples compare from the left and false sorts before true: no widow comes first, then a first
    // line at least as long as the second, then the smaller maximum. Widths 90 and 80 beat 110 and
    // 60, since 90 is below 110.
    const auto rank = [](const Candidate& c) {
        return std::tuple(c.widow, c.short_first, c.longer);
    };
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string first = joined(words, 0, i);
        const std::string second = joined(words, i, words.size());
        const double a = measure(style, first);
        // Each added word widens the first part, so no later break can fit. A second part that is
        // too wide only skips this break, because it shrinks as words move up.
        if (a > first_width) {
            break;
        }
        const double b = measure(style, second);
        if (b > width) {
            continue;
        }
        // A single last word is a widow when it is under 0.6 of the first line: beside a first
        // line of 100 points, 50 is one and 70 is not.
        const Candidate c{i, words.size() - i == 1 && b < 0.6 * a, a < b, std::max(a, b)};
        if (!best || rank(c) < rank(*best)) {
            best = c;
        }
    }
    if (best) {
        return {joined(words, 0, best->at), joined(words, best->at, words.size())};
    }
    // No even split: as many whole words as fit, the rest below.
    std::size_t fit = 0;
    while (fit < words.size() && measure(style, joined(words, 0, fit + 1)) <= first_width) {
        ++fit;
    }
    // Not even the first word fits, so the text stays whole and is left for the ellipsis.
    if (fit == 0) {
        return {std::string(text), std::nullopt};
    }
    std::string rest = trimmed(joined(words, fit, words.size()));
    // Empty when the words fit after all once double spaces are collapsed, although the text as
    // given was too wide.
    if (rest.empty()) {
        return {joined(words, 0, fit), std::nullopt};
    }
    return {joined(words, 0, fit), std::move(rest)};
}

SideEntry::SideEntry(QWidget* parent, std::string title, std::optional<std::string> value)
    : Focusable(parent),
      title_(std::move(title)),
      value_(std::move(value)),
      skin_(content()),
      value_line_(styles::caption()),
      highlight_(layer::ShapeLayer::make()),
      mark_(layer::ShapeLayer::make()),
      dot_(layer::ShapeLayer::make()) {
    for (auto& line : lines_) {
        line = std::make_unique<skin::Line>(title_style(false));
    }
    skin::quietly([&] {
        // highlight_ carries the tint in place of the skin's fill. At index 1 it lies above that
        // fill but below the rim and focus rings, so it cannot cover the ring; mark, lines, value
        // and dot are added later and lie above them all.
        skin_.fill().set_hidden(true);
        skin_.body().insert(highlight_, 1);
        skin_.body().add(mark_);
        for (const auto& line : lines_) {
            skin_.body().add(line->layer());
        }
        skin_.body().add(value_line_.layer());
        skin_.body().add(dot_);
        dot_->set_bounds({0, 0, DOT, DOT});
        dot_->set_path(pebble::path({0, 0, DOT, DOT}, pebble::uniform(DOT / 2)));
    });
}

SideEntry* SideEntry::make(QWidget* parent, std::string title, std::optional<std::string> value,
                           double width) {
    auto* e = new SideEntry(parent, std::move(title), std::move(value));
    // The frame comes before restyle because layout_entry works from bounds(); fit then sets the
    // height the wrapped title needs.
    e->set_frame({0, 0, width, 36});
    palette::watch(e, [e] { e->restyle(); });
    e->restyle();
    e->fit(width);
    return e;
}

typography::TextStyle SideEntry::title_style(bool heavy) const {
    return styles::text(14.5, LINE, heavy ? habitat::role::TITLE : habitat::role::BODY, 14);
}

void SideEntry::set_step(std::function<void(int)> step) {
    // Shared so that other_key can hold the callable while it runs. An empty function is stored as
    // null, which lets the arrow keys pass on unhandled.
    step_ = step ? std::make_shared<const std::function<void(int)>>(std::move(step)) : nullptr;
}

void SideEntry::set_icon(std::optional<icons::Icon> icon) {
    if (icon == icon_) {
        return;
    }
    icon_ = icon;
    skin::quietly([&] {
        if (icon_layer_) {
            icon_layer_->remove_from_parent();
            icon_layer_.reset();
        }
        if (icon_) {
            icon_layer_ = icons::layer(*icon_, palette::for_view(this).rgb(Token::InkSoft), ICON);
            skin_.body().add(icon_layer_);
        }
    });
    // The icon takes 28 points from the title, so the lines are laid out again, but within the
    // present height; fit is what changes that.
    restyle();
}

void SideEntry::set_waiting(bool waiting, std::string note) {
    note_ = std::move(note);
    if (waiting == waiting_) {
        return;
    }
    waiting_ = waiting;
    restyle();
    // spoken() adds the note while the entry waits, so switching the state can change the
    // accessible name.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

Split SideEntry::split_as(double width, bool heavy, double mark, double more) const {
    const typography::TextStyle style = title_style(heavy);
    const double w = width - 2 * INSET;
    double o = 0;
    if (value_ && !value_->empty()) {
        // The value and its 8-point gap narrow the first line alone. The value counts for at most
        // half the inner width, so a long one cannot push the title out: at 196 inner points it
        // takes 98 + 8 at most.
        o = std::min(measure(value_line_.style(), *value_), std::max(w, 0.0) / 2) + 8;
    }
    const double m = std::max(w - (lead + (icon_ ? 28 : 0)) - mark + more, 0.0);
    auto [first, rest] = split_even(title_, style, std::max(m - o, 0.0), m);
    Split out{std::move(first), std::nullopt, std::nullopt};
    // Happens when split_even fell back to filling the first line. The third line takes whatever
    // remains, even if it is too wide.
    if (rest && measure(style, *rest) > m) {
        auto [second, third] = split_even(*rest, style, m, m);
        out.second = std::move(second);
        out.third = std::move(third);
    } else {
        out.second = std::move(rest);
    }
    return out;
}

// Keeps an entry from growing a line just because it is selected. At width 220 under zerov, the
// mark leaves 188 of 196 points; a heavy title of 193 would wrap, but fits the 194 it has with 6
// borrowed. If borrowing does not bring back the plain line count, nothing is borrowed.
double SideEntry::borrowed(double width) const {
    if (!selected && !marked) {
        return 0;
    }
    const auto lines = [](const Split& s) { return 1 + (s.second ? 1 : 0) + (s.third ? 1 : 0); };
    const double g = selected ? mark_room(habitat::current().key) : 0;
    const int plain = lines(split_as(width, false, 0, 0));
    if (lines(split_as(width, true, g, 0)) <= plain) {
        return 0;
    }
    // Half the end inset: the text still stands clear of the highlight's edge.
    constexpr double MOST = INSET / 2;
    return lines(split_as(width, true, g, MOST)) <= plain ? MOST : 0;
}

Split SideEntry::split(double width) const {
    // Measured as it is drawn: heavier only while selected or marked, and
    // beside the habitat's mark only while selected.
    const double g = selected ? mark_room(habitat::current().key) : 0;
    return split_as(width, selected || marked, g, borrowed(width));
}

double SideEntry::fit(double width) {
    const Split s = split(width);
    // One line gives 36 points, two 57 and three 78; compact entries give 30, 51 and 72.
    const double height = (compact ? 30 : 36) + (s.second ? LINE : 0) + (s.third ? LINE : 0);
    set_size({width, height});
    return height;
}

void SideEntry::restyle() {
    const palette::Palette p = palette::for_view(this);
    const double strong = p.dark() ? 0.25 : 0.17;
    const skin::Flags f = flags();
    const bool pressed = f.pressed != 0;
    // A press takes precedence over hover, so an unselected entry under a pressed pointer shows
    // the press tint and not the hover surface.
    const bool hovered = f.hovered != 0 && !pressed;
    QColor tint = Qt::transparent;
    if (selected) {
        tint = p.color(Token::Accent, hovered || pressed ? strong : (p.dark() ? 0.2 : 0.12));
    } else if (pressed) {
        tint = p.color(Token::Accent, p.dark() ? 0.1 : 0.06);
    } else if (hovered) {
        tint = p.color(Token::Surface);
    }
    skin::quietly([&] {
        highlight_->set_fill(tint);
        mark_->set_fill(p.color(Token::Accent));
        dot_->set_fill(p.color(Token::Highlight));
    });
    if (icon_layer_) {
        icons::recolor(*icon_layer_, p.rgb(selected || marked ? Token::Accent : Token::InkSoft));
    }
    skin_.paint(p, Token::Surface, {}, {});
    value_line_.set_style(styles::caption());
    // Must come before layout_entry: Line::limit does nothing until a colour is set, and set_rgb
    // brings back the whole text for it to cut afresh.
    value_line_.set_rgb(value_.value_or(std::string()), p.rgb(Token::InkSoft));
    layout_entry();
    announce_changes();
}

void SideEntry::layout_entry() {
    const palette::Palette p = palette::for_view(this);
    const QRectF b = bounds();
    const double W = b.width();
    const double H = b.height();
    // The clamp keeps an out-of-range `shape` from indexing past the three outlines.
    const auto& radii =
        habitat::current().forms.pebbles[1][static_cast<std::size_t>(std::clamp(shape, 0, 2))];
    skin_.shape(b, b, radii, {}, {});
    skin_.show(flags(), focusable::STILL, p.dark(), false);
    skin::quietly([&] {
        highlight_->set_frame(b);
        highlight_->set_path(pebble::path(b, radii));
    });

    const Split s = split(W);
    const double t = lead + (icon_ ? 28 : 0);
    const double v = std::max(W - 2 * INSET - t, 0.0);
    // Limited before its size is read below, since a cut value is narrower and leaves the first
    // title line more room.
    value_line_.limit(v / 2);
    const bool has_value = value_ && !value_->empty();
    const double A = has_value ? value_line_.size().width() : waiting_ ? DOT : 0;
    const int extra = (s.second ? 1 : 0) + (s.third ? 1 : 0);
    // Centres the block of lines: with two lines H is 57, so e is 28.5 + 10.5 = 39 and the second
    // line sits at 18, both 10.5 from the middle.
    const double e = H / 2 + LINE / 2 * extra;
    value_line_.place(W - INSET - A, e);

    const bool jelly = habitat::current().key == "jelly";
    const double F = selected && !jelly ? mark_room(habitat::current().key) : 0;
    const double reach = borrowed(W);
    const Token ink = selected ? Token::Accent : Token::Ink;
    const std::optional<std::string> texts[] = {s.first, s.second, s.third};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        skin::Line& line = *lines_[i];
        line.set_style(title_style(selected || marked));
        line.set_rgb(texts[i].value_or(std::string()), p.rgb(ink));
        // Mirrors the room split_as reckons with, including the borrowed points. If the two drift
        // apart, lines that were split to fit get an ellipsis or leave a gap.
        const double room =
            (i == 0 ? std::max(v - F - A - (A > 0 ? 8 : 0), 0.0) : std::max(v - F, 0.0)) + reach;
        line.limit(room);
        line.place(t + F + INSET, e - LINE * static_cast<double>(i));
        skin::quietly([&] { line.layer()->set_hidden(!texts[i]); });
    }
    draw_mark(e);
    skin::quietly([&] {
        if (icon_layer_) {
            icon_layer_->set_frame({INSET + F + lead, std::round(e - ICON / 2), ICON, ICON});
        }
        dot_->set_hidden(!(waiting_ && !has_value));
        // The position is the dot's centre: 16 from the end puts the edge of the 8-point dot on
        // the 12-point inset.
        dot_->set_position({W - 16, e});
    });
}

// `e` is the middle of the first title line, and x counts from the entry's edge plus the lead.
// Widening a shape here calls for more room in mark_room, or it runs into the icon or title.
void SideEntry::draw_mark(double e) {
    const std::string_view key = habitat::current().key;
    const double L = lead;
    QPainterPath path;
    if (key == "vuvev") {
        const double M = L + 9.6;
        path.addEllipse(QRectF(M - 2.4, e - 3.5, 4.8, 4));
        path.addEllipse(QRectF(M - 3.6, e + 0.3, 2, 2.4));
        path.addEllipse(QRectF(M - 1.05, e + 1.45, 2.1, 2.5));
        path.addEllipse(QRectF(M + 1.6, e + 0.3, 2, 2.4));
    } else if (key == "zerov") {
        const double cx = L + 10.5;
        constexpr double R = 4.5;
        // Three bands of one disc, given as fractions of R from its middle; the second runs from
        // -1.44 to -0.36 points. Each outline climbs the right edge of the disc and comes down the
        // left.
        for (const auto& [a, b] : {std::pair{-0.82, -0.52}, {-0.32, -0.08}, {0.08, 1.0}}) {
            QPolygonF slice;
            for (int i = 0; i <= 10; ++i) {
                const double dy = R * (a + (b - a) * i / 10.0);
                // The max guards the square root against a tiny negative number from rounding
                // where a band reaches the rim of the disc.
                slice << QPointF(cx + std::sqrt(std::max(R * R - dy * dy, 0.0)), e + dy);
            }
            for (int i = 10; i >= 0; --i) {
                const double dy = R * (a + (b - a) * i / 10.0);
                slice << QPointF(cx - std::sqrt(std::max(R * R - dy * dy, 0.0)), e + dy);
            }
            path.addPolygon(slice);
            path.closeSubpath();
        }
    } else if (key == "zuvur") {
        const double N = L + 10.6;
        const double O = e + 1.2;
        path.addRect(QRectF(N - 0.65, e - 5.5, 1.3, O - (e - 5.5) + 0.4));
        path.moveTo(N, O);
        path.cubicTo(N - 0.6, O + 4.6, N - 3, O + 4.4, N - 4.4, O + 3);
        path.cubicTo(N - 4.6, O + 0.6, N - 1.6, O - 0.8, N, O);
        path.moveTo(N, O);
        path.cubicTo(N + 0.6, O + 5.9, N + 3.6, O + 5.7, N + 5, O + 4.3);
        path.cubicTo(N + 5.2, O + 0.6, N + 1.6, O - 0.8, N, O);
    } else if (key == "verazuv") {
        const double N = L + 6;
        path.addPolygon(QPolygonF{{N - 2.5, e - 5.5},
                                  {N + 2.5, e - 5.5},
                                  {N + 2.5, e + 2.5},
                                  {N, e + 5.5},
                                  {N - 2.5, e + 2.5},
                                  {N - 2.5, e - 5.5}});
        path.closeSubpath();
    }
    path.setFillRule(Qt::WindingFill);
    skin::quietly([&] {
        mark_->set_frame(bounds());
        mark_->set_path(path);
        mark_->set_hidden(!selected || key == "jelly" || path.isEmpty());
    });
}

bool SideEntry::other_key(QKeyEvent& event) {
    const int key = event.key();
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && step_) {
        // The callback may replace step_ or destroy the entry; this copy keeps the function alive
        // until it returns, and no member is touched afterwards.
        const auto keep = step_;
        (*keep)(key == Qt::Key_Down ? 1 : -1);
        return true;
    }
    return false;
}

focusable::Spoken SideEntry::spoken() const {
    std::string label = title_;
    if (value_ && !value_->empty()) {
        label += ", " + *value_;
    }
    if (waiting_ && !note_.empty()) {
        label += ", " + note_;
    }
    focusable::Spoken s;
    // Read as one choice of a group, so checked, selected and the value "1" all follow `selected`
    // together.
    s.role = QAccessible::RadioButton;
    s.label = QString::fromStdString(label);
    s.value = selected ? QStringLiteral("1") : QStringLiteral("0");
    s.checkable = true;
    s.checked = selected;
    s.selected = selected;
    return s;
}

}  // namespace quenlo::ui::design::views::side_entry
