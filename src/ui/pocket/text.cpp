/*
 * Breaks text into lines of even length and keeps one line layer for each inside a shared
 * container. The lines from wrap go to show, which matches the number of layers to them; place or
 * place_at then positions those layers, so they have nothing to move before the first show.
 */
#include "ui/pocket/text.hpp"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::pocket::text {

namespace {

using design::typography::TextStyle;
namespace paragraph = design::views::paragraph;

std::vector<QString> greedy(const QString& text, const TextStyle& style, double width) {
    return paragraph::wrap(text, *style.font(), style.tracking, width);
}

// The widest piece between two line-break opportunities, its trailing white
// space not counted.
double widest_word(const QString& text, const TextStyle& style) {
    double widest = 0;
    // A newline always ends a line, so each part is measured on its own.
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, part);
        qsizetype start = 0;
        for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
            // A break falls after the space: "one two" gives "one " and "two", and the space must
            // not widen the first piece.
            widest = std::max(widest, width_of(part.mid(start, at - start).trimmed(), style));
            start = at;
        }
    }
    return widest;
}

}  // namespace

double width_of(const QString& text, const TextStyle& style) {
    return std::ceil(style.font()->width(text, style.tracking));
}

std::vector<QString> wrap(const QString& text, const TextStyle& style, double width) {
    std::vector<QString> lines = greedy(text, style, width);
    const double widest = widest_word(text, style);
    // A single line has nothing to even out, and a word that is already too wide would only fare
    // worse at a smaller width.
    if (lines.size() < 2 || widest > width) {
        return lines;
    }
    // The line count only grows as the width shrinks: the narrowest width
    // keeping it is found by halving.
    double low = std::ceil(widest);
    double high = std::floor(width);
    if (low > high) {
        return lines;
    }
    // With low 60 and high 100, mid is 80: the same line count makes high 80, another count makes
    // low 81. The range shrinks at each step, so the loop ends.
    while (low < high) {
        const double mid = std::floor((low + high) / 2);
        if (greedy(text, style, mid).size() == lines.size()) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    std::vector<QString> even = greedy(text, style, high);
    // The starting high was rounded down and may never have been tried: a width of 100.6 becomes
    // 100, which can need one more line. The first wrap stands then.
    return even.size() == lines.size() ? even : lines;
}

Text::Text(TextStyle style) : style_(std::move(style)), container_(layer::Layer::make()) {}

// The container is shared and may outlive this object, so the line layers are taken out of it
// here.
Text::~Text() {
    for (const auto& line : lines_) {
        line->layer()->remove_from_parent();
    }
}

void Text::show(const std::vector<QString>& lines, design::Rgb colour) {
    design::views::skin::quietly([&] {
        // Surplus lines go from the end, each layer leaving the container before its line is
        // destroyed; the remaining ones are reused.
        while (lines_.size() > lines.size()) {
            lines_.back()->layer()->remove_from_parent();
            lines_.pop_back();
        }
        while (lines_.size() < lines.size()) {
            lines_.push_back(std::make_unique<design::views::skin::Line>(style_));
            container_->add(lines_.back()->layer());
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Reused lines may still carry an older style, as the class's set_style only stores
            // the new one. It reaches the layers here, while place uses its line height at once.
            lines_[i]->set_style(style_);
            lines_[i]->set_rgb(lines[i].toStdString(), colour);
        }
    });
}

void Text::place(double x, double top, double width, double height) {
    design::views::skin::quietly([&] {
        container_->set_frame({0, 0, width, height});
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            // With top 100 and a line height of 20, the first line stands at 90 and the second at
            // 70.
            lines_[i]->place(x, top - style_.line_height * (static_cast<double>(i) + 0.5));
        }
    });
}

void Text::place_at(std::span<const QPointF> points, double width, double height) {
    design::views::skin::quietly([&] {
        container_->set_frame({0, 0, width, height});
        // Lines without a point stay visible where they last stood.
        for (std::size_t i = 0; i < lines_.size() && i < points.size(); ++i) {
            lines_[i]->place(points[i].x(), points[i].y());
        }
    });
}

}  // namespace quenlo::ui::pocket::text
