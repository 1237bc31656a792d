/*
 * Shows label and value pairs in one pebble, choosing for each pair whether the two share a line
 * or stack. The constructor makes one pair of labels per fact; after that show changes only their
 * texts, place measures and positions them, and paint recolours them. Placing works from the top
 * down first and turns the results into y-up origins once the height is known.
 */
#include <cmath>

#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/geometry.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {
using design::palette::Token;
}

FactsBlock::FactsBlock(QWidget* container, const module::ui::block::Facts& block)
    : KindView(container), pebble_(Pebble::make(this, {0, 0, 1, 1}, 2, 1, Token::Surface, 0)) {
    for (const module::ui::Fact& fact : block.facts) {
        Pair pair{
            std::make_unique<design::views::label::Label>(
                text_styles::line(), Token::InkSoft, design::views::label::Wrap::wraps, fact.label),
            std::make_unique<design::views::label::Label>(
                text_styles::line(), Token::Ink, design::views::label::Wrap::wraps, fact.value)};
        layer::quietly([&] {
            pebble_->content().add(pair.label->layer());
            pebble_->content().add(pair.value->layer());
        });
        pairs_.push_back(std::move(pair));
    }
    show(block);
    restyle();
}

void FactsBlock::show(const module::ui::block::Facts& block) {
    QStringList spoken;
    // The number of pairs is fixed at construction, so the shorter list bounds the loop.
    for (std::size_t i = 0; i < std::min(pairs_.size(), block.facts.size()); ++i) {
        const module::ui::Fact& fact = block.facts[i];
        pairs_[i].label->set_text(fact.label);
        pairs_[i].value->set_text(fact.value);
        spoken << QString::fromStdString(fact.label + ": " + fact.value);
    }
    pebble_->set_label(spoken.join(QStringLiteral(". ")));
}

double FactsBlock::place(double x, double y, double width) {
    const double w = std::max(width - 24, 0.0);
    struct At {
        double label_x, label_top, value_x, value_top;
    };
    std::vector<At> at;
    double top = 9;
    double bottom = 0;
    for (Pair& pair : pairs_) {
        const double nl = pair.label->natural_width();
        const double nv = pair.value->natural_width();
        const double fl = pair.label->fit(w).height();
        const QSizeF value = pair.value->fit(w);
        const double fv = value.height();
        // With a width of 224, w is 200: natural widths of 80 and 100 need 192 and share a line,
        // while 80 and 110 need 202 and stack.
        if (w >= nl + 12 + nv) {
            const double l = std::max(fl, fv);
            // The value ends at the right margin, and the lower of the two is centred against the
            // taller.
            at.push_back({12, top + (l - fl) / 2, w + 12 - value.width(), top + (l - fv) / 2});
            bottom = top + l;
        } else {
            at.push_back({12, top, 12, top + fl});
            bottom = top + fl + fv;
        }
        top = bottom + ROW_GAP;
    }
    const double content = pairs_.empty() ? 18 : bottom + 9;
    const double h = std::max(std::ceil(content), 40.0);
    place_child(pebble_, {0, 0, width, h});
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        // The tops count downwards but origins count upwards from the bottom, so the flip needs
        // the final h: a 20 high label with top 9 in a height of 40 gets y 11.
        pair.label->set_origin(
            {at[i].label_x, std::round(h - at[i].label_top - pair.label->size().height())});
        pair.value->set_origin(
            {at[i].value_x, std::round(h - at[i].value_top - pair.value->size().height())});
    }
    return frame_at(x, y, width, h);
}

void FactsBlock::paint(const design::palette::Palette& palette) {
    for (Pair& pair : pairs_) {
        pair.label->restyle(palette);
        pair.value->restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::panel
