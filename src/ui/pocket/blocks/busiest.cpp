/*
 * Builds a fixed set of lines, one per item at construction, then fills and lays them out
 * separately. `show` writes the texts and scales the bars against the largest fraction, while
 * `place` stacks the lines in 22-point bands 4 points apart. Bands are counted from the top but
 * layers are positioned from the bottom, so each y is subtracted from the block's height.
 */
#include "ui/pocket/blocks/busiest.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

BusiestBlock::Line::Line(layer::Layer& parent)
    : name(styles::line(3), Token::Ink, design::views::label::Wrap::one_line),
      bar(parent),
      value(styles::mono_figures(), Token::InkSoft, design::views::label::Wrap::one_line) {
    layer::quietly([&] {
        parent.add(name.layer());
        parent.add(value.layer());
    });
}

BusiestBlock::BusiestBlock(QWidget* container, const std::vector<module::ui::Share>& items)
    : KindView(container) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto line = std::make_unique<Line>(content());
        line->bar.delay = static_cast<double>(i) * 0.06 + 0.22;
        lines_.push_back(std::move(line));
    }
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void BusiestBlock::show(const module::ui::block::Busiest& b) {
    const std::vector<module::ui::Share>& items = b.shares;
    double largest = 0;
    for (const auto& item : items) {
        largest = std::max(largest, static_cast<double>(item.fraction));
    }
    QStringList spoken;
    for (std::size_t i = 0; i < std::min(lines_.size(), items.size()); ++i) {
        Line& line = *lines_[i];
        line.name.set_text(items[i].name);
        line.value.set_text(items[i].value);
        // The largest item fills its bar: fractions 0.4 and 0.2 give 1 and 0.5. The 0.001 floor
        // keeps a list of zeros from dividing by zero.
        line.bar.set(0, 1, items[i].fraction / std::max(largest, 0.001));
    }
    for (const auto& item : items) {
        spoken << QString::fromStdString(item.name + " " + item.value);
    }
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

double BusiestBlock::place(double x, double y, double width) {
    const auto n = static_cast<double>(lines_.size());
    const double h = lines_.empty() ? 0 : 22 * n + 4 * (n - 1);
    const double c = std::floor(0.3 * width);
    double b = width - (c + 8) - 44 - 12;
    // At width 300 the name column is 90 and the bar 300 - 98 - 44 - 12 = 146. Narrow columns turn
    // this negative, and the negated test also catches NaN.
    if (!(b >= 1)) {
        b = 1;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = *lines_[i];
        const double band = 26.0 * static_cast<double>(i);
        const QSizeF name = line.name.fit(c);
        line.name.set_origin(
            {0, std::round(h - (band + (22 - name.height()) / 2) - name.height())});
        // Leaving 8 points above and below centres the 6-point bar in its band.
        if (line.bar.set_frame({std::round(c + 8), std::round(h - (band + 8) - 6), b, 6})) {
            line.bar.draw();
        }
        const QSizeF value = line.value.fit(44);
        line.value.set_origin(
            {std::round(width - value.width()),
             std::round(h - (band + (22 - value.height()) / 2) - value.height())});
    }
    return frame_at(x, y, width, h);
}

std::vector<double> BusiestBlock::line_ends() const {
    const double top = frame().y();
    std::vector<double> ends;
    for (std::size_t i = 1; i <= lines_.size(); ++i) {
        // Same steps as the bands in `place`: three lines end 22, 48 and 74 below the top, the
        // last matching the block's height.
        ends.push_back(top + 22.0 * static_cast<double>(i) + 4.0 * static_cast<double>(i - 1));
    }
    return ends.empty() ? BlockView::line_ends() : ends;
}

void BusiestBlock::paint(const design::palette::Palette& palette) {
    for (const auto& line : lines_) {
        line->name.restyle(palette);
        line->value.restyle(palette);
        line->bar.restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::blocks
