#include "ui/design/views/field_text.hpp"

#include <QFocusEvent>
#include <QTextBlock>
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
    // A text that has the look already (every portrait that arrives
    // restyles every view) is left alone: merging formats lays all of it
    // out again.
    if (dressed(font, colour, style.line_height)) {
        setCurrentCharFormat(chars);
        return;
    }
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    const bool was = document()->blockSignals(true);
    all.mergeCharFormat(chars);
    all.mergeBlockFormat(lines);
    document()->blockSignals(was);
    setCurrentCharFormat(chars);
}

bool FieldText::dressed(const QFont& font, const QColor& ink, double line_height) const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat lines = block.blockFormat();
        if (lines.lineHeightType() != QTextBlockFormat::FixedHeight ||
            lines.lineHeight() != line_height) {
            return false;
        }
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextCharFormat chars = piece.fragment().charFormat();
            if (chars.font() != font || chars.foreground().color() != ink) {
                return false;
            }
        }
    }
    return true;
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
