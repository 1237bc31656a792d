/*
 * Builds a pebble with three dots in it and later sets a status text beside them. The two
 * functions share no object of their own: the first leaves the dots' left edge on the pebble as a
 * Qt property, and the second reads it back and finds its paragraph again by object name.
 * `say_beside_dots` therefore expects a pebble from `dots_pebble`.
 */
#include "ui/design/views/thinking_dots.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::design::views::thinking_dots {

namespace {

namespace views = design::views;
using design::palette::Token;

// The dots' left edge, kept on the pebble for the text beside them.
constexpr const char* ACROSS = "quenlo-dots-across";
constexpr const char* TEXT = "quenlo-dots-text";

}  // namespace

views::pebble_view::Pebble* dots_pebble(QWidget* parent, const std::string& label, int cast_kind,
                                        double across, double down, double line_height) {
    const double w = std::ceil(2 * across + DOTS_WIDTH);
    const double h = std::ceil(line_height + 2 * down);
    auto* pebble =
        views::pebble_view::Pebble::make(parent, {0, 0, w, h}, 2, 1, Token::Surface, cast_kind);
    pebble->setProperty(ACROSS, across);
    pebble->set_label(QString::fromStdString(label));
    const QColor ink = design::palette::for_view(parent).color(Token::InkSoft);
    // Read once, when the pebble is made; a later change of the setting does not reach its dots.
    const bool still = design::motion::reduced();
    for (int i = 0; i < 3; ++i) {
        auto dot = layer::Layer::make();
        // With `across` 12 the dots start at 12, 19.5 and 27, and the last ends at 31.5.
        dot->set_frame({across + DOT_STEP * i, h / 2 - DOT / 2, DOT, DOT});
        dot->set_corner_radius(DOT / 2);
        dot->set_background(ink);
        if (!still) {
            auto hop = layer::BasicAnimation::make("transform.translation.y", 0.0, 3.5, 0.34,
                                                   layer::TimingFunction::ease_in_ease_out());
            hop->autoreverses = true;
            hop->repeat_count = layer::FOREVER;
            // Each dot starts 0.14 s after the one before, which makes the hop run along the row.
            hop->begin_time = layer::now() + 0.14 * i;
            dot->add_animation(hop, "hop");
        }
        pebble->content().add(dot);
    }
    return pebble;
}

void say_beside_dots(views::pebble_view::Pebble& pebble, const std::string& text,
                     const typography::TextStyle& style, double padding, double widest) {
    auto* said = dynamic_cast<views::paragraph::Paragraph*>(
        pebble.findChild<QWidget*>(TEXT, Qt::FindDirectChildrenOnly));
    if (said == nullptr) {
        said = views::paragraph::Paragraph::make(&pebble, text, style, Token::InkSoft, false);
        said->setObjectName(TEXT);
        said->silent = true;
    } else {
        // Only the text changes on later calls; the style stays the one given when the paragraph
        // was made.
        said->set_text(text);
    }
    // With `across` 12, `padding` 12 and `widest` 200, the text starts at 37.5 and has room for
    // 150.5. A text 80 wide makes the pebble 130 wide, from 129.5 rounded up.
    const double x = pebble.property(ACROSS).toDouble() + DOTS_WIDTH + padding / 2;
    const double room = std::max(widest - x - padding, 0.0);
    const double h = said->fit(std::min(said->natural_width(), room));
    const QSizeF size = pebble.size();
    views::place(said, {x, std::round((size.height() - h) / 2)}, said->size());
    pebble.set_size(
        {std::ceil(std::min(x + said->size().width() + padding, widest)), size.height()});
    pebble.set_label(QString::fromStdString(text));
}

}  // namespace quenlo::ui::design::views::thinking_dots
