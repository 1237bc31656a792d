#include "ui/design/views/field_text.hpp"

#include <QFocusEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "ui/typography/fallback.hpp"

namespace quenlo::ui::design::views::field_text {

// Qt draws a colour bitmap emoji face smaller than the layers do (see
// `fallback::emoji_larger_than_qt`): each emoji cluster of the text takes
// the field's size grown by as much, as a format over the text that leaves
// the text and its own formats alone.
class FieldText::EmojiSizes final : public QSyntaxHighlighter {
  public:
    explicit EmojiSizes(QTextDocument* document) : QSyntaxHighlighter(document) {}

    // The field's size in points; 0 leaves the emoji at Qt's size.
    void set_points(double points) {
        if (points != points_) {
            points_ = points;
            rehighlight();
        }
    }

  protected:
    void highlightBlock(const QString& text) override {
        const double larger = typography::fallback::emoji_larger_than_qt();
        if (points_ <= 0 || larger == 1 || text.isEmpty()) {
            return;
        }
        QTextCharFormat grown;
        grown.setFontPointSize(points_ * larger);
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        qsizetype start = 0;
        for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
            const QList<uint> points = text.mid(start, end - start).toUcs4();
            const std::vector<char32_t> cluster(points.begin(), points.end());
            if (!cluster.empty() &&
                typography::fallback::is_emoji(cluster.data(), cluster.size())) {
                setFormat(static_cast<int>(start), static_cast<int>(end - start), grown);
            }
            start = end;
        }
    }

  private:
    double points_ = 0;
};

FieldText::FieldText(QWidget* parent) : QTextEdit(parent), emoji_(new EmojiSizes(document())) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (on_change && !restyling_) {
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
    // Sizing the emoji again reformats the text, which Qt tells as a change.
    restyling_ = true;
    emoji_->set_points(font.pointSizeF());
    restyling_ = false;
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
