/*
 * Breaks a text into lines that fit a width and keeps one layer per line to show them. The
 * wrapping functions lay the words end to end in one string, and from then on lines and cut pieces
 * are pairs of positions in that string, measured through `PieceWidths`. `wrap` starts from the
 * greedy lines and then evens them out, by `two_lines` or by a narrower greedy pass. `Text` takes
 * finished lines: `show` matches the number of layers to them, and `place` or `place_at` must
 * follow, since `show` gives no line a position.
 */
#include "ui/design/views/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "ui/design/views/piece_widths.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::text_lines {

namespace {

using typography::TextStyle;

// The joiner U+200D is itself in the list, so it stays with the character it follows; tying the
// character after it is left to `cluster_ends`, which remembers the one before.
bool joins(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x200C ||
           c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// One indicator alone does not tell whether it opens a flag or closes one; `cluster_ends` counts
// them for that.
bool regional(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

QString joined(std::span<const QString> words) {
    QString line;
    for (const QString& w : words) {
        if (!line.isEmpty()) {
            line += QLatin1Char(' ');
        }
        line += w;
    }
    return line;
}

bool ends_a_clause(const QString& line) {
    return line.endsWith(QLatin1Char(',')) || line.endsWith(QLatin1Char(':')) ||
           line.endsWith(QLatin1Char(';'));
}

// The style's fields alike; optical sizes count only when both have one.
bool same_style(const TextStyle& a, const TextStyle& b) {
    // Copies, so that dropping the optical sizes leaves the caller's styles alone. A style with
    // size 12 and one with none count as alike when the rest is equal; 12 and 14 do not.
    TextStyle x = a;
    TextStyle y = b;
    if (!x.optical_size || !y.optical_size) {
        x.optical_size.reset();
        y.optical_size.reset();
    }
    return x == y;
}

// Where each cluster of text[from, to) ends, by the rules `clusters_of`
// tells.
std::vector<qsizetype> cluster_ends(const QString& text, qsizetype from, qsizetype to) {
    // The ends are positions in the whole text, not counted from `from`, and for a range that is
    // not empty the last one is `to`.
    std::vector<qsizetype> ends;
    char32_t before = 0;
    // Pairs up flags: with four indicators in a row the counts before them are 0, 1, 2 and 3, so
    // the second and fourth join and two clusters come out.
    std::size_t indicators = 0;  // regional indicators in a row, up to the one before
    for (qsizetype i = from; i < to;) {
        const QChar unit = text.at(i);
        qsizetype size = 1;
        char32_t c = unit.unicode();
        // A pair is read as one character only when both halves lie in the range; a lone surrogate
        // counts as a character of one unit.
        if (unit.isHighSurrogate() && i + 1 < to && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text.at(i + 1));
            size = 2;
        }
        // The first character opens a cluster even when it is a combining mark, as there is no
        // earlier end to move.
        const bool continues =
            !ends.empty() && (before == 0x200D || joins(c) || (regional(c) && indicators % 2 == 1));
        indicators = regional(c) ? indicators + 1 : 0;
        i += size;
        if (continues) {
            ends.back() = i;
        } else {
            ends.push_back(i);
        }
        before = c;
    }
    return ends;
}

// A text's words laid end to end with one space between: every candidate
// line and every piece of a cut word is a piece of that one text, so its
// widths come from one shaping however long the text is.
class Words {
  public:
    explicit Words(const QString& text) {
        for (const QString& word : words_of(text)) {
            if (!text_.isEmpty()) {
                text_ += QLatin1Char(' ');
            }
            // Runs of spaces shrink to one here: "a  bc" is kept as "a bc" with the ranges (0, 1)
            // and (2, 4). Positions therefore belong to `text_`, not to the text passed in.
            ranges_.emplace_back(text_.size(), text_.size() + word.size());
            text_ += word;
        }
    }

    [[nodiscard]] const QString& text() const { return text_; }

    // Lines filled word by word; a word wider than the width is cut between
    // clusters, never less than one cluster a line.
    [[nodiscard]] std::vector<QString> greedy(const piece_widths::PieceWidths& widths,
                                              double width) const {
        std::vector<QString> lines;
        // The line still being filled, as start and end in `text_`; it goes into `lines` only once
        // the next word does not fit or the words run out.
        std::optional<std::pair<qsizetype, qsizetype>> line;
        const auto take = [&](qsizetype from, qsizetype to) {
            lines.push_back(text_.mid(from, to - from));
        };
        for (const auto& [from, to] : ranges_) {
            // Measured from the start of the open line to the end of this word, so the space
            // between them counts too.
            const qsizetype start = line ? line->first : from;
            if (widths.fits(start, to, width)) {
                line.emplace(start, to);
                continue;
            }
            // The word may still fit on a line of its own; the loop below then cuts nothing and
            // the word opens the next line.
            if (line) {
                take(line->first, line->second);
                line.reset();
            }
            // Too wide alone: cut into the longest runs of clusters that fit.
            const std::vector<qsizetype> ends = cluster_ends(text_, from, to);
            std::size_t taken = 0;  // clusters gone into lines
            qsizetype rest = from;
            // With five clusters 10 wide each and a width of 25, this takes two, then two more,
            // and leaves the fifth to open a line that the next word may join.
            while (rest < to && !widths.fits(rest, to, width)) {
                // One cluster is taken without asking whether it fits, so each round moves on and
                // the loop ends even at a width of zero.
                std::size_t head = taken + 1;
                while (head < ends.size() && widths.fits(rest, ends[head], width)) {
                    ++head;
                }
                take(rest, ends[head - 1]);
                rest = ends[head - 1];
                taken = head;
            }
            if (rest < to) {
                line.emplace(rest, to);
            }
        }
        if (line) {
            take(line->first, line->second);
        }
        return lines;
    }

    // The greedy lines made as even as they can be (see `wrap`).
    [[nodiscard]] std::vector<QString> even(const piece_widths::PieceWidths& widths,
                                            const Measure& measure, double width) const {
        std::vector<QString> lines = greedy(widths, width);
        if (lines.size() < 2) {
            return lines;
        }
        const double widest = widths.widest(ranges_);
        if (width < widest) {
            return lines;  // a word had to be cut
        }
        if (lines.size() == 2) {
            // Two lines are chosen by how they read, not only by width. When no split fits, the
            // halving below goes on with the greedy pair.
            if (auto split = two_lines(words_of(text_), measure, width)) {
                return {std::move(split->first), std::move(split->second)};
            }
        }
        // The line count only grows as the width shrinks: the narrowest width
        // keeping it is found by halving.
        double lo = std::floor(widest);
        // Say three lines at 200 with the widest word 80: 140 gives four lines, so `lo` becomes
        // 141; 170 gives three, so `hi` becomes 170; and so on until both meet. As `mid` is
        // rounded down it stays below `hi`, so each step shrinks the range.
        double hi = std::floor(width);
        while (lo < hi) {
            const double mid = std::floor((lo + hi) / 2);
            if (greedy(widths, mid).size() > lines.size()) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        std::vector<QString> balanced = greedy(widths, hi);
        // The width found may never have been tried: for 100.5 the search starts at 100 and `hi`
        // can stay there. If that width gives another number of lines, the greedy ones stand.
        return balanced.size() == lines.size() ? balanced : lines;
    }

  private:
    QString text_;
    std::vector<std::pair<qsizetype, qsizetype>> ranges_;
};

}  // namespace

double width_of(const QString& text, const TextStyle& style) {
    return std::ceil(style.font()->width(text, style.tracking));
}

Measure measure(const TextStyle& style) {
    // The style is captured by value, so the measure may outlive the one passed in.
    return [style](const QString& text) { return width_of(text, style); };
}

std::vector<QString> words_of(const QString& text) {
    std::vector<QString> words;
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.push_back(piece);
    }
    return words;
}

std::vector<QString> clusters_of(const QString& word) {
    std::vector<QString> clusters;
    qsizetype start = 0;
    for (const qsizetype end : cluster_ends(word, 0, word.size())) {
        clusters.push_back(word.mid(start, end - start));
        start = end;
    }
    return clusters;
}

std::vector<QString> greedy(const QString& text, const Measure& measure, double width) {
    const Words words(text);
    // The widths must be built from `words.text()`, since the ranges are positions in that string.
    return words.greedy(piece_widths::PieceWidths(words.text(), measure), width);
}

std::optional<std::pair<QString, QString>> two_lines(const std::vector<QString>& words,
                                                     const Measure& measure, double width) {
    std::optional<std::pair<QString, QString>> best;
    // Compared field by field with false before true, so the smallest key is the best: a split
    // after a comma with a wider line of 90 beats one without a comma at 60.
    std::tuple<bool, bool, double> best_key;
    // Both lines get at least one word, so fewer than two words give no split.
    for (std::size_t j = 1; j < words.size(); ++j) {
        const std::span<const QString> all(words);
        QString first = joined(all.first(j));
        QString second = joined(all.subspan(j));
        const double a = measure(first);
        const double b = measure(second);
        if (a > width || b > width) {
            continue;
        }
        const std::tuple<bool, bool, double> key{!ends_a_clause(first),
                                                 j == 1 || j + 1 == words.size(), std::max(a, b)};
        if (!best || key < best_key) {
            best_key = key;
            best.emplace(std::move(first), std::move(second));
        }
    }
    return best;
}

std::vector<QString> wrap(const QString& text, const Measure& measure, double width) {
    const Words words(text);
    return words.even(piece_widths::PieceWidths(words.text(), measure), measure, width);
}

std::vector<QString> wrap(const QString& text, const TextStyle& style, double width) {
    const Words words(text);
    const auto font = style.font();
    // Here the widths come from the font and its tracking, with the measure passed beside them;
    // the measure also serves `two_lines`.
    return words.even(
        piece_widths::PieceWidths(words.text(), *font, style.tracking, measure(style)),
        measure(style), width);
}

Text::Text(TextStyle style) : style_(std::move(style)), container_(layer::Layer::make()) {}

// The container is shared through `layer()` and may outlive this object, so the lines are taken
// out of it by hand.
Text::~Text() {
    for (const auto& line : lines_) {
        line->layer()->remove_from_parent();
    }
}

void Text::show(const std::vector<QString>& lines, design::Rgb colour) {
    design::views::skin::quietly([&] {
        // The counts are made equal first, so the loop below can pair lines and layers by index;
        // layers already there are reused and keep their place.
        while (lines_.size() > lines.size()) {
            lines_.back()->layer()->remove_from_parent();
            lines_.pop_back();
        }
        while (lines_.size() < lines.size()) {
            lines_.push_back(std::make_unique<design::views::skin::Line>(style_));
            container_->add(lines_.back()->layer());
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines_[i]->set_rgb(lines[i].toStdString(), colour);
        }
    });
}

void Text::set_style(TextStyle style) {
    if (same_style(style, style_)) {
        return;
    }
    style_ = std::move(style);
    design::views::skin::quietly([&] {
        // A line gets its style when it is made, so the old ones cannot be kept. `count()` is 0
        // from here to the next `show`.
        for (const auto& line : lines_) {
            line->layer()->remove_from_parent();
        }
    });
    lines_.clear();
}

void Text::place(double x, double top, double width, double height) {
    design::views::skin::quietly([&] {
        container_->set_frame({0, 0, width, height});
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // With `top` 100 and a line height of 20 the lines stand at 90, 70 and 50.
            lines_[i]->place(x, top - style_.line_height * (static_cast<double>(i) + 0.5));
        }
    });
}

void Text::place_at(std::span<const QPointF> points, double width, double height) {
    design::views::skin::quietly([&] {
        container_->set_frame({0, 0, width, height});
        // A line without a point keeps the position it had.
        for (std::size_t i = 0; i < lines_.size() && i < points.size(); ++i) {
            lines_[i]->place(points[i].x(), points[i].y());
        }
    });
}

}  // namespace quenlo::ui::design::views::text_lines
