#include "ui/design/views/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "ui/design/views/skin.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::text_lines {

namespace {

using typography::TextStyle;

bool joins(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x200C ||
           c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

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

QString joined_clusters(std::span<const QString> clusters) {
    QString word;
    for (const QString& c : clusters) {
        word += c;
    }
    return word;
}

bool ends_a_clause(const QString& line) {
    return line.endsWith(QLatin1Char(',')) || line.endsWith(QLatin1Char(':')) ||
           line.endsWith(QLatin1Char(';'));
}

// The style's fields alike; optical sizes count only when both have one.
bool same_style(const TextStyle& a, const TextStyle& b) {
    TextStyle x = a;
    TextStyle y = b;
    if (!x.optical_size || !y.optical_size) {
        x.optical_size.reset();
        y.optical_size.reset();
    }
    return x == y;
}

}  // namespace

double width_of(const QString& text, const TextStyle& style) {
    return std::ceil(style.font()->width(text, style.tracking));
}

Measure measure(const TextStyle& style) {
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
    char32_t before = 0;
    std::size_t indicators = 0;  // regional indicators in a row, up to the one before
    for (const char32_t c : word.toStdU32String()) {
        const bool continues = !clusters.empty() && (before == 0x200D || joins(c) ||
                                                     (regional(c) && indicators % 2 == 1));
        indicators = regional(c) ? indicators + 1 : 0;
        const QString piece = QString::fromUcs4(&c, 1);
        if (continues) {
            clusters.back() += piece;
        } else {
            clusters.push_back(piece);
        }
        before = c;
    }
    return clusters;
}

std::vector<QString> greedy(const QString& text, const Measure& measure, double width) {
    std::vector<QString> lines;
    QString line;
    for (const QString& word : words_of(text)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (measure(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) {
            lines.push_back(line);
            line.clear();
        }
        // Too wide alone: cut into the longest runs of clusters that fit.
        std::vector<QString> rest = clusters_of(word);
        while (!rest.empty() && measure(joined_clusters(rest)) > width) {
            QString head = rest.front();
            std::size_t taken = 1;
            while (taken < rest.size() && measure(head + rest[taken]) <= width) {
                head += rest[taken];
                ++taken;
            }
            lines.push_back(head);
            rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(taken));
        }
        line = joined_clusters(rest);
    }
    if (!line.isEmpty()) {
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::pair<QString, QString>> two_lines(const std::vector<QString>& words,
                                                     const Measure& measure, double width) {
    std::optional<std::pair<QString, QString>> best;
    std::tuple<bool, bool, double> best_key;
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
    std::vector<QString> lines = greedy(text, measure, width);
    if (lines.size() < 2) {
        return lines;
    }
    const std::vector<QString> words = words_of(text);
    double widest = 0;
    for (const QString& w : words) {
        widest = std::max(widest, measure(w));
    }
    if (width < widest) {
        return lines;  // a word had to be cut
    }
    if (lines.size() == 2) {
        if (auto split = two_lines(words, measure, width)) {
            return {std::move(split->first), std::move(split->second)};
        }
    }
    // The line count only grows as the width shrinks: the narrowest width
    // keeping it is found by halving.
    double lo = std::floor(widest);
    double hi = std::floor(width);
    while (lo < hi) {
        const double mid = std::floor((lo + hi) / 2);
        if (greedy(text, measure, mid).size() > lines.size()) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    std::vector<QString> balanced = greedy(text, measure, hi);
    return balanced.size() == lines.size() ? balanced : lines;
}

std::vector<QString> wrap(const QString& text, const TextStyle& style, double width) {
    return wrap(text, measure(style), width);
}

Text::Text(TextStyle style) : style_(std::move(style)), container_(layer::Layer::make()) {}

Text::~Text() {
    for (const auto& line : lines_) {
        line->layer()->remove_from_parent();
    }
}

void Text::show(const std::vector<QString>& lines, design::Rgb colour) {
    design::views::skin::quietly([&] {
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
            lines_[i]->place(x, top - style_.line_height * (static_cast<double>(i) + 0.5));
        }
    });
}

void Text::place_at(std::span<const QPointF> points, double width, double height) {
    design::views::skin::quietly([&] {
        container_->set_frame({0, 0, width, height});
        for (std::size_t i = 0; i < lines_.size() && i < points.size(); ++i) {
            lines_[i]->place(points[i].x(), points[i].y());
        }
    });
}

}  // namespace quenlo::ui::design::views::text_lines
