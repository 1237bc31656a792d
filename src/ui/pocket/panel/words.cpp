/*
 * Shows a heading, text or hint block as one wrapping label, and defines the styles in
 * text_styles. The payload type alone picks style and ink, at compile time. show swaps the words
 * in the same view but does not measure them; place does, so new words need a place call before
 * the frame fits them.
 */
#include <QAccessible>

#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {

namespace block = module::ui::block;
using design::palette::Token;

template <typename Payload>
typography::TextStyle style_of() {
    return std::is_same_v<Payload, block::Heading> ? text_styles::heading() : text_styles::line();
}

// Heading and Hint share the soft ink and differ only in style.
template <typename Payload>
Token ink_of() {
    return std::is_same_v<Payload, block::Text> ? Token::Ink : Token::InkSoft;
}

}  // namespace

namespace text_styles {

using blocks::Face;
using blocks::text_style;
using blocks::weight;

typography::TextStyle line() {
    return blocks::styles::line(3);
}
typography::TextStyle strong_line() {
    return blocks::styles::line(4);
}
typography::TextStyle small() {
    return blocks::styles::small();
}
typography::TextStyle heading() {
    return text_style(Face::text, 12.5, 17, 500);
}
typography::TextStyle figure() {
    return text_style(Face::display, 36, 40, weight(1), 48, 0, true);
}

}  // namespace text_styles

template <typename Payload>
WordsBlock<Payload>::WordsBlock(QWidget* container, const Payload& block)
    : blocks::KindView<Payload>(container),
      label_(style_of<Payload>(), ink_of<Payload>(), design::views::label::Wrap::wraps,
             block.text) {
    layer::quietly([&] { this->content().add(label_.layer()); });
    this->set_accessible(QAccessible::StaticText, QString::fromStdString(block.text));
    this->restyle();
}

template <typename Payload>
void WordsBlock<Payload>::show(const Payload& block) {
    label_.set_text(block.text);
    // The accessible name is a second copy of the words and has to change with the label, or a
    // screen reader would read the old ones.
    this->setAccessibleName(QString::fromStdString(block.text));
}

template <typename Payload>
double WordsBlock<Payload>::place(double x, double y, double width) {
    const QSizeF size = label_.fit(width);
    label_.set_origin({0, 0});
    return this->frame_at(x, y, size.width(), size.height());
}

template <typename Payload>
void WordsBlock<Payload>::paint(const design::palette::Palette& palette) {
    label_.restyle(palette);
}

// The member templates are defined in this source file, so a payload used elsewhere needs its line
// here or the link fails.
template class WordsBlock<block::Heading>;
template class WordsBlock<block::Text>;
template class WordsBlock<block::Hint>;

}  // namespace quenlo::ui::pocket::panel
