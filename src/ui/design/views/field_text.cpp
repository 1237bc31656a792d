#include "ui/design/views/field_text.hpp"

#include <QFocusEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace quenlo::ui::design::views::field_text {

FieldText::FieldText(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (on_change) {
            const auto copy = on_change;
            copy();
        }
    });
}

void FieldText::apply_style(const typography::TextStyle& style, const palette::Palette& palette,
                            palette::Token ink) {
    const QColor colour = palette.color(ink);
    const QFont font = typography::editing_font(style);
    QTextCharFormat chars;
    chars.setFont(font);
    chars.setForeground(colour);
    QTextBlockFormat lines;
    lines.setLineHeight(style.line_height, QTextBlockFormat::FixedHeight);
    QPalette colours = this->palette();
    colours.setColor(QPalette::Text, colour);
    colours.setColor(QPalette::Highlight, palette.color(palette::Token::Selection));
    colours.setColor(QPalette::HighlightedText, colour);
    setPalette(colours);
    setFont(font);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    const bool was = document()->blockSignals(true);
    all.mergeCharFormat(chars);
    all.mergeBlockFormat(lines);
    document()->blockSignals(was);
    setCurrentCharFormat(chars);
}

void FieldText::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason && on_focus) {
        const auto copy = on_focus;
        copy(true);
    }
}

void FieldText::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // A context menu keeps the edit going.
    if (event->reason() != Qt::PopupFocusReason && on_focus) {
        const auto copy = on_focus;
        copy(false);
    }
}

}  // namespace quenlo::ui::design::views::field_text
