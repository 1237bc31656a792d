/*
 * Makes one pebble per fact in the constructor, each carrying a label and a value, and keeps that
 * number from then on. show() refills the texts by index, and place() shares the width equally and
 * gives all chips the height of the tallest.
 */
#include "ui/pocket/blocks/chips.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {
using design::views::pebble_view::Pebble;
}

ChipsBlock::Chip::Chip(Pebble* p)
    : pebble(p),
      label(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line),
      value(text_style(Face::display, 18, 23, 500, 24, 0, true), Token::Ink,
            design::views::label::Wrap::one_line) {
    layer::quietly([&] {
        p->content().add(label.layer());
        p->content().add(value.layer());
    });
}

ChipsBlock::ChipsBlock(QWidget* container, const std::vector<module::ui::Fact>& facts)
    : KindView(container) {
    for (std::size_t i = 0; i < facts.size(); ++i) {
        chips_.push_back(std::make_unique<Chip>(
            Pebble::make(this, {0, 0, 1, 1}, 1, static_cast<int>((i + 1) % 3), Token::Surface, 0)));
    }
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void ChipsBlock::show(const module::ui::block::Chips& b) {
    const std::vector<module::ui::Fact>& facts = b.facts;
    QStringList spoken;
    for (std::size_t i = 0; i < std::min(chips_.size(), facts.size()); ++i) {
        chips_[i]->label.set_text(facts[i].label);
        chips_[i]->value.set_text(facts[i].value);
    }
    // The spoken name is built from the whole list of facts, as in "Steps: 40. Floors: 3".
    for (const auto& fact : facts) {
        spoken << QString::fromStdString(fact.label + ": " + fact.value);
    }
    setAccessibleName(spoken.join(QStringLiteral(". ")));
}

double ChipsBlock::place(double x, double y, double width) {
    // Counting at least one chip keeps the division below from dividing by zero when there are no
    // facts.
    const auto k = static_cast<double>(std::max<std::size_t>(chips_.size(), 1));
    // Three chips in a width of 320 get floor((320 - 16) / 3) = 101 each and start at 0, 109 and
    // 218.
    const double b = std::floor((width - 8 * (k - 1)) / k);
    const double c = std::max(b - 24, 0.0);
    double h = 0;
    for (const auto& chip : chips_) {
        // All chips are measured before the first is placed, because the origins below depend on
        // the shared height.
        h = std::max(h, 12 + chip->label.fit(c).height() + 2 + chip->value.fit(c).height() + 12);
    }
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        Chip& chip = *chips_[i];
        place_child(chip.pebble, {std::round((b + 8) * static_cast<double>(i)), 0, b, h});
        const double lh = chip.label.size().height();
        // Origins count up from the bottom. With a label 15 high and a value 23 high, h is 64, the
        // label sits at 37 and the value at 12.
        chip.label.set_origin({12, std::round(h - 12 - lh)});
        chip.value.set_origin({12, std::round(h - (lh + 14) - chip.value.size().height())});
    }
    return frame_at(x, y, width, h);
}

void ChipsBlock::paint(const design::palette::Palette& palette) {
    for (const auto& chip : chips_) {
        chip->label.restyle(palette);
        chip->value.restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::blocks
