#include "ui/design/views/paragraph.hpp"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/design/views/skin.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/window/pasteboard.hpp"

namespace quenlo::ui::design::views::paragraph {

namespace {

// Heights that never stop a layout early.
constexpr double UNBOUNDED = 10'000'000;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString without_trailing_space(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) {
        s.chop(1);
    }
    return s;
}

// Breaks a word wider than the width between its characters (grapheme
// clusters), each piece as wide as fits and at least one character.
void break_word(const QString& word, const typography::Font& font, double tracking, double width,
                std::vector<QString>& out, QString& line) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    qsizetype last = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        const QString piece = word.mid(start, at - start);
        if (font.width(piece, tracking) > width && last > start) {
            out.push_back(word.mid(start, last - start));
            start = last;
        }
        last = at;
    }
    line = word.mid(start);
}

QAccessible::Role role_of(const Paragraph& p) {
    return p.selectable_text() != nullptr ? QAccessible::EditableText : QAccessible::StaticText;
}

class ParagraphAccessible final : public QAccessibleWidget {
  public:
    explicit ParagraphAccessible(Paragraph* p) : QAccessibleWidget(p, role_of(*p)) {}
    [[nodiscard]] Paragraph* paragraph() const { return static_cast<Paragraph*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return qt(paragraph()->text());
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = s.invisible || paragraph()->silent;
        s.readOnly = true;
        return s;
    }
};

}  // namespace

std::vector<QString> wrap(const QString& text, const typography::Font& font, double tracking,
                          double width) {
    std::vector<QString> out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
        qsizetype start = 0;
        for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
            const QString segment = paragraph.mid(start, at - start);
            start = at;
            const QString candidate = line + segment;
            if (font.width(without_trailing_space(candidate), tracking) <= width) {
                line = candidate;
                continue;
            }
            if (!without_trailing_space(line).isEmpty()) {
                out.push_back(without_trailing_space(line));
                line.clear();
            }
            if (font.width(without_trailing_space(segment), tracking) <= width) {
                line = segment;
            } else {
                break_word(segment, font, tracking, width, out, line);
            }
        }
        out.push_back(without_trailing_space(line));
    }
    return out;
}

void prune(QMenu& menu, const std::optional<std::pair<QString, std::string>>& copy) {
    static const QStringList editing = {
        QStringLiteral("edit-cut"),  QStringLiteral("edit-paste"), QStringLiteral("edit-delete"),
        QStringLiteral("edit-undo"), QStringLiteral("edit-redo"),
    };
    QList<QAction*> kept;
    for (QAction* action : menu.actions()) {
        const bool drop = editing.contains(action->objectName()) || action->menu() != nullptr ||
                          (action->isSeparator() && (kept.isEmpty() || kept.back()->isSeparator()));
        if (!drop) {
            kept.push_back(action);
        }
    }
    while (!kept.isEmpty() && kept.back()->isSeparator()) {
        kept.pop_back();
    }
    for (QAction* action : menu.actions()) {
        if (!kept.contains(action)) {
            menu.removeAction(action);
        }
    }
    if (!copy) {
        return;
    }
    QAction* entry = pasteboard::copy_item(copy->first, copy->second, &menu);
    const QList<QAction*> now = menu.actions();
    const auto at = std::find_if(now.begin(), now.end(), [](QAction* a) {
        return a->objectName() == QStringLiteral("edit-copy");
    });
    if (at != now.end()) {
        const auto next = std::next(at);
        menu.insertAction(next == now.end() ? nullptr : *next, entry);
        return;
    }
    QAction* first = now.isEmpty() ? nullptr : now.front();
    if (first != nullptr) {
        first = menu.insertSeparator(first);
    }
    menu.insertAction(first, entry);
}

SelectableText::SelectableText(QWidget* parent) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    viewport()->setAutoFillBackground(false);
    // A transparent base rather than a style sheet: a style sheet would
    // replace the palette that gives the selection the theme's colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // Only web pages open; the link filter dropped the rest already.
        if (links::is_web(url.toString().toStdString())) {
            QDesktopServices::openUrl(url);
        }
    });
}

QSizeF SelectableText::measure(double width) const {
    // A copy is laid out, so that measuring leaves the shown lines alone.
    const std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(width);
    // Asking the size lays the copy out.
    const double height = doc->size().height();
    double widest = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            widest = std::max(widest, line.x() + line.naturalTextWidth());
        }
    }
    return {std::ceil(widest), std::ceil(height)};
}

QMenu* SelectableText::menu_at(QPoint point) {
    QMenu* menu = createStandardContextMenu(point);
    if (menu == nullptr) {
        menu = new QMenu;
    }
    prune(*menu, copy);
    return menu;
}

void SelectableText::keyPressEvent(QKeyEvent* event) {
    if (typed) {
        const QString text = event->text();
        const bool commands = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
        const bool printable =
            !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
                const char16_t u = c.unicode();
                return u >= 0x20 && !(u >= 0x7F && u <= 0x9F) && !(u >= 0xF700 && u <= 0xF8FF);
            });
        if (!commands && printable) {
            const auto keep = typed;
            (*keep)(*event);
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        clearFocus();
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void SelectableText::focusOutEvent(QFocusEvent* event) {
    // No stale selection stays painted; the context menu keeps it for Copy.
    if (event->reason() != Qt::PopupFocusReason) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QTextBrowser::focusOutEvent(event);
}

void SelectableText::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = menu_at(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

Paragraph::Paragraph(QWidget* parent, std::string text, typography::TextStyle style,
                     palette::Token token_, bool wraps, SelectableText* view)
    : View(parent),
      token(token_),
      text_(std::move(text)),
      style_(std::move(style)),
      wraps_(wraps),
      view_(view),
      layer_(layer::TextLayer::make()) {
    if (view_ != nullptr) {
        view_->setParent(this);
        view_->move(child_origin());
    } else {
        // A label is text only: the pointer reaches what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        skin::quietly([&] {
            layer_->set_anchor({0, 0});
            content().add(layer_);
        });
    }
}

Paragraph* Paragraph::make(QWidget* parent, std::string text, typography::TextStyle style,
                           palette::Token token, bool wraps) {
    auto* p = new Paragraph(parent, std::move(text), std::move(style), token, wraps, nullptr);
    p->set_frame({0, 0, 1, 1});
    palette::watch(p, [p] { p->restyle(); });
    p->restyle();
    return p;
}

Paragraph* Paragraph::selectable(QWidget* parent, std::string text, typography::TextStyle style,
                                 palette::Token token,
                                 std::optional<std::pair<std::string, std::string>> copy) {
    auto* view = new SelectableText(nullptr);
    if (copy) {
        view->copy = std::pair{qt(copy->first), std::move(copy->second)};
    }
    auto* p = new Paragraph(parent, std::move(text), std::move(style), token, true, view);
    p->set_frame({0, 0, 1, 1});
    palette::watch(p, [p] { p->restyle(); });
    p->restyle();
    return p;
}

QAccessibleInterface* Paragraph::make_accessible() {
    return new ParagraphAccessible(this);
}

QString Paragraph::shown() const {
    const QString text = qt(text_);
    return style_.capitals ? typography::upper(text) : text;
}

double Paragraph::line_height() const {
    if (fixed_lines && style_.line_height > 0) {
        return style_.line_height;
    }
    const auto& m = style_.font()->metrics();
    return m.ascent - m.descent + m.line_gap;
}

void Paragraph::set_text(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    restyle();
}

void Paragraph::set_links(std::vector<links::Link> links) {
    links_ = links::web_only(std::move(links));
    restyle();
}

void Paragraph::set_typed(std::function<void(QKeyEvent&)> handler) {
    if (view_ != nullptr) {
        view_->typed =
            handler ? std::make_shared<const std::function<void(QKeyEvent&)>>(std::move(handler))
                    : nullptr;
    }
}

void Paragraph::restyle() {
    ++restyles_;
    const palette::Palette p = palette::for_view(this);
    const Rgb colour = p.rgb(token);
    if (view_ == nullptr) {
        typography::TextStyle drawn = style_;
        drawn.capitals = false;
        drawn.line_height = line_height();
        skin::quietly([&] {
            layer_->set_style(drawn);
            layer_->set_color(colour.qcolor());
            layer_->set_alignment(centred ? layer::TextAlignment::center
                                          : layer::TextAlignment::left);
        });
        lay_lines(width_.value_or(UNBOUNDED));
        return;
    }
    const QString text = shown();
    QTextCharFormat format;
    format.setFont(typography::editing_font(style_));
    format.setForeground(colour.qcolor());
    if (style_.tracking != 0) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(style_.tracking);
    }
    view_->document()->setDefaultFont(typography::editing_font(style_));
    view_->document()->clear();
    QTextCursor cursor(view_->document());
    cursor.insertText(text, format);
    const std::string utf8 = text.toStdString();
    for (const links::Link& link : links_) {
        const auto range = links::utf16_range(utf8, link);
        const QUrl url(qt(link.address), QUrl::StrictMode);
        if (!range || !url.isValid()) {
            continue;
        }
        QTextCursor span(view_->document());
        span.setPosition(static_cast<int>(range->first));
        span.setPosition(static_cast<int>(range->first + range->second), QTextCursor::KeepAnchor);
        QTextCharFormat linked = format;
        linked.setAnchor(true);
        linked.setAnchorHref(url.toString());
        linked.setFontUnderline(true);
        span.mergeCharFormat(linked);
    }
    QPalette colours = view_->palette();
    colours.setColor(QPalette::Text, colour.qcolor());
    colours.setColor(QPalette::Highlight, p.color(palette::Token::Selection));
    colours.setColor(QPalette::HighlightedText, colour.qcolor());
    colours.setColor(QPalette::Link, colour.qcolor());
    view_->setPalette(colours);
    if (width_) {
        fit(*width_);
    }
}

void Paragraph::lay_lines(double width) {
    const auto font = style_.font();
    const QString text = shown();
    if (wraps_) {
        lines_ = wrap(text, *font, style_.tracking, width);
    } else {
        const QString one = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines_ = {skin::cut_to(one, width,
                               [&](const QString& s) { return font->width(s, style_.tracking); })};
    }
    double widest = 0;
    for (const QString& line : lines_) {
        widest = std::max(widest, font->width(line, style_.tracking));
    }
    const double w = std::ceil(std::min(width, widest));
    const double h = std::ceil(line_height() * static_cast<double>(lines_.size()));
    skin::quietly([&] {
        layer_->set_text(lines_.size() == 1
                             ? lines_.front()
                             : QStringList(lines_.begin(), lines_.end()).join(QLatin1Char('\n')));
        layer_->set_frame({0, 0, w, h});
    });
}

double Paragraph::fit(double width) {
    width_ = width;
    if (view_ != nullptr) {
        const QSizeF used = view_->measure(width);
        const double w = std::isnan(used.width()) ? width : std::min(width, used.width());
        // The view keeps the whole width for its layout, so the lines stay
        // as measured.
        view_->setGeometry({child_origin(), QSize(static_cast<int>(std::ceil(width)),
                                                  static_cast<int>(used.height()))});
        view_->document()->setTextWidth(width);
        set_size({w, used.height()});
        return used.height();
    }
    lay_lines(width);
    const QSizeF size = layer_->model().bounds.size();
    set_size(size);
    // The content space is y up: the text's top at the frame's top.
    skin::quietly([&] { layer_->set_frame({0, 0, size.width(), size.height()}); });
    return size.height();
}

double Paragraph::natural_width() const {
    if (view_ != nullptr) {
        return view_->measure(UNBOUNDED).width();
    }
    const auto font = style_.font();
    double widest = 0;
    for (const QString& line : shown().split(QLatin1Char('\n'))) {
        widest = std::max(widest, font->width(line, style_.tracking));
    }
    return std::ceil(widest);
}

}  // namespace quenlo::ui::design::views::paragraph
