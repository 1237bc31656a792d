#include "ui/design/views/paragraph.hpp"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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
#include <optional>

#include "ui/design/views/piece_widths.hpp"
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

// The end of text[from, to) without its white space at the end.
qsizetype ink_end(const QString& text, qsizetype from, qsizetype to) {
    while (to > from && text.at(to - 1).isSpace()) {
        --to;
    }
    return to;
}

// One paragraph (no line breaks inside) wrapped for the width: the lines
// as ranges of it, and the remainder's start after a word broken between
// its characters. Every candidate line is asked about through the widths
// of one shaping, so a long paragraph costs its length, not its length
// times a line's.
class Wrapping {
  public:
    Wrapping(const QString& text, const typography::Font& font, double tracking, double width)
        : text_(text), widths_(text, font, tracking), width_(width) {}

    std::vector<std::pair<qsizetype, qsizetype>> lines() {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text_);
        qsizetype line = 0;  // where the line being filled starts
        qsizetype start = 0;
        for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
            const qsizetype segment = start;
            start = at;
            if (fits_inked(line, at)) {
                continue;
            }
            if (ink_end(text_, line, segment) > line) {
                out_.emplace_back(line, ink_end(text_, line, segment));
            }
            line = fits_inked(segment, at) ? segment : break_word(segment, at);
        }
        out_.emplace_back(line, ink_end(text_, line, text_.size()));
        return std::move(out_);
    }

    [[nodiscard]] const piece_widths::PieceWidths& widths() const { return widths_; }

  private:
    bool fits_inked(qsizetype from, qsizetype to) const {
        return widths_.fits(from, ink_end(text_, from, to), width_);
    }

    // Breaks a word wider than the width between its characters (grapheme
    // clusters), each piece as wide as fits and at least one character;
    // gives where the last piece starts.
    qsizetype break_word(qsizetype from, qsizetype to) {
        if (!graphemes_) {
            graphemes_.emplace(QTextBoundaryFinder::Grapheme, text_);
        }
        graphemes_->setPosition(from);
        qsizetype start = from;
        qsizetype last = from;
        while (last < to) {
            qsizetype at = graphemes_->toNextBoundary();
            at = at < 0 || at > to ? to : at;
            if (!widths_.fits(start, at, width_) && last > start) {
                out_.emplace_back(start, last);
                start = last;
            }
            last = at;
        }
        return start;
    }

    const QString& text_;
    piece_widths::PieceWidths widths_;
    double width_;
    std::optional<QTextBoundaryFinder> graphemes_;
    std::vector<std::pair<qsizetype, qsizetype>> out_;
};

// A zero-width space (a break point that draws nothing) every LONG_RUN
// units inside a long run keeps Qt's look for a break point short (a line
// ending on one comes out a little short, once in some thirty lines); a
// copy of the selection leaves them out.
constexpr char16_t BREAK_POINT = 0x200B;

struct Pointed {
    QString text;
    // Where break points went, as positions of the text before them.
    std::vector<qsizetype> added;
};

// text[from, end) with break points inside its long runs, at grapheme
// boundaries; `from` starts a line of the text.
Pointed with_break_points(const QString& text, qsizetype from) {
    Pointed out;
    const QString tail = text.mid(from);
    out.text.reserve(tail.size());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, tail);
    std::optional<QTextBoundaryFinder> graphemes;
    qsizetype start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        qsizetype piece = start;
        for (qsizetype next = start + LONG_RUN; at - start > LONG_RUN && next < at;
             next += LONG_RUN) {
            if (!graphemes) {
                graphemes.emplace(QTextBoundaryFinder::Grapheme, tail);
            }
            graphemes->setPosition(next);
            const qsizetype cut = graphemes->isAtBoundary() ? next : graphemes->toNextBoundary();
            if (cut <= piece || cut >= at) {
                continue;
            }
            out.text += QStringView(tail).mid(piece, cut - piece);
            out.text += QChar(BREAK_POINT);
            out.added.push_back(from + cut);
            piece = cut;
            next = cut;
        }
        out.text += QStringView(tail).mid(piece, at - piece);
        start = at;
    }
    return out;
}

// How many units of two texts agree from their start.
qsizetype common_start(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    return std::mismatch(a.begin(), a.begin() + n, b.begin()).first - a.begin();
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

Wrapped wrap_measured(const QString& text, const typography::Font& font, double tracking,
                      double width) {
    Wrapped out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        Wrapping wrapping(paragraph, font, tracking, width);
        const auto lines = wrapping.lines();
        out.widest = std::max(out.widest, wrapping.widths().widest(lines));
        for (const auto& [from, to] : lines) {
            out.lines.push_back(paragraph.mid(from, to - from));
        }
    }
    return out;
}

std::string_view shown_start(std::string_view text, qsizetype most) {
    // A UTF-16 unit takes at least one byte and a character at most four:
    // four bytes a unit keep every unit and a margin past them.
    std::size_t cut = static_cast<std::size_t>(most) * 4 + 64;
    if (text.size() <= cut) {
        return text;
    }
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

QString bounded(const QString& text, qsizetype most) {
    if (text.size() <= most) {
        return text;
    }
    // The boundary is looked for near the cut only, from a plain ASCII
    // character (which starts a cluster) some way before it.
    qsizetype from = std::max<qsizetype>(most - 64, 0);
    while (from > 0 && from > most - 1024 && text.at(from).unicode() >= 0x80) {
        --from;
    }
    const QString near = text.mid(from, most + 16 - from);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, near);
    graphemes.setPosition(most - from);
    const qsizetype at = graphemes.isAtBoundary() ? most - from : graphemes.toPreviousBoundary();
    return text.left(from + std::max<qsizetype>(at, 0)) + QChar(0x2026);
}

namespace {

// How far before a cut a word's end is looked for.
constexpr qsizetype NEAR_CUT = 64;

// The end of a text as a UTF-8 string that holds its last `most` UTF-16
// units and some more (whole characters).
std::string_view shown_end(std::string_view text, qsizetype most) {
    std::size_t from = text.size() - std::min(text.size(), static_cast<std::size_t>(most) * 4 + 64);
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) {
        ++from;
    }
    return text.substr(from);
}

// The last `most` units of a text or fewer, from the start of its first
// line in them, else of its first word, else of a character.
QString last_units(const QString& text, qsizetype most) {
    qsizetype from = std::max<qsizetype>(text.size() - most, 0);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(from);
    if (!graphemes.isAtBoundary()) {
        from = graphemes.toNextBoundary();
    }
    if (from == 0) {
        return text;
    }
    if (const qsizetype line = text.indexOf(QChar('\n'), from);
        line >= 0 && line + 1 < text.size()) {
        return text.mid(line + 1);
    }
    if (const qsizetype space = text.indexOf(QChar(' '), from);
        space >= 0 && space + 1 < text.size()) {
        return text.mid(space + 1);
    }
    return text.mid(from);
}

}  // namespace

std::string start_and_end(std::string_view text, qsizetype most) {
    // A UTF-16 unit takes a byte at least.
    if (text.size() <= static_cast<std::size_t>(most)) {
        return std::string(text);
    }
    const std::string_view start = shown_start(text, most);
    if (start.size() == text.size() && qt(text).size() <= most) {
        return std::string(text);
    }
    const QString gap = QStringLiteral("\n\n\u2026\n\n");
    const QString end = last_units(qt(shown_end(text, MOST_END)), MOST_END).trimmed();
    // `bounded` ends the start with its own "…": the gap's stands for it.
    QString head = bounded(qt(start), std::max<qsizetype>(most - gap.size() - end.size(), 0));
    if (head.endsWith(QChar(0x2026))) {
        head.chop(1);
    }
    // The start ends with a whole word when one ends near the cut.
    const qsizetype word_end =
        std::max(head.lastIndexOf(QChar(' ')), head.lastIndexOf(QChar('\n')));
    if (word_end > 0 && head.size() - word_end < NEAR_CUT) {
        head.truncate(word_end);
    }
    while (!head.isEmpty() && head.back().isSpace()) {
        head.chop(1);
    }
    return (head + gap + end).toStdString();
}

bool has_long_run(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        if (at - start > LONG_RUN) {
            return true;
        }
        start = at;
    }
    return false;
}

std::vector<QString> wrap(const QString& text, const typography::Font& font, double tracking,
                          double width) {
    return wrap_measured(text, font, tracking, width).lines;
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
    setLineWrapMode(QTextEdit::FixedPixelWidth);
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

namespace {

// The document laid out (asking its size does it) and the points it takes:
// its widest line and its height, rounded up.
QSizeF used_by(QTextDocument& doc) {
    const double height = doc.size().height();
    double widest = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout != nullptr && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            widest = std::max(widest, line.x() + line.naturalTextWidth());
        }
    }
    return {std::ceil(widest), std::ceil(height)};
}

}  // namespace

QSizeF SelectableText::measure(double width) const {
    // A copy is laid out, so that measuring leaves the shown lines alone.
    const std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(width);
    return used_by(*doc);
}

QSizeF SelectableText::lay_out(double width) {
    // The view lays its lines out at the width it is given, never at its
    // viewport's (which a hidden view does not know yet). A new width lays
    // the whole document out again, the same one nothing.
    const int pixels = static_cast<int>(std::ceil(width));
    if (lineWrapColumnOrWidth() != pixels) {
        setLineWrapColumnOrWidth(pixels);
    }
    return used_by(*document());
}

void SelectableText::set_break_points(const std::vector<qsizetype>& added) {
    // The document's position of each: its place in the text, moved by the
    // ones before it.
    break_points_.clear();
    for (std::size_t i = 0; i < added.size(); ++i) {
        break_points_.push_back(added[i] + static_cast<qsizetype>(i));
    }
}

QMimeData* SelectableText::createMimeDataFromSelection() const {
    if (break_points_.empty()) {
        return QTextBrowser::createMimeDataFromSelection();
    }
    const QTextCursor cursor = textCursor();
    const qsizetype from = cursor.selectionStart();
    const qsizetype to = cursor.selectionEnd();
    QString text = document()->toPlainText().mid(from, to - from);
    // From the end, so that the positions before stay true.
    for (auto at = std::lower_bound(break_points_.begin(), break_points_.end(), to);
         at != break_points_.begin();) {
        --at;
        if (*at < from) {
            break;
        }
        text.remove(*at - from, 1);
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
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

qsizetype Paragraph::most() const {
    return view_ != nullptr ? MOST_SELECTABLE : MOST_LAID_OUT;
}

QString Paragraph::shown() const {
    // Only a bounded start is shown: no more is read than it needs (a UTF-16
    // unit takes at most three bytes), and the cut comes last.
    const std::string_view all(text_);
    const std::size_t bytes = static_cast<std::size_t>(most()) * 3 + 3;
    const QString text = qt(all.size() > bytes ? all.substr(0, bytes) : all);
    return bounded(style_.capitals ? typography::upper(text) : text, most());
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
    fill(text, format);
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

void Paragraph::fill(const QString& text, const QTextCharFormat& format) {
    QTextDocument& doc = *view_->document();
    // The same format and links: the text's unchanged start stays in the
    // document, laid out; only what follows it is replaced.
    if (filled_ && filled_->format == format && filled_->links == links_) {
        if (filled_->shown == text) {
            return;
        }
        // Break points are placed again from the line where the texts part.
        const qsizetype parted = common_start(filled_->shown, text);
        const qsizetype line =
            parted == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), parted - 1) + 1;
        std::vector<qsizetype> added;
        for (const qsizetype a : filled_->added) {
            if (a < line) {
                added.push_back(a);
            }
        }
        Pointed tail = with_break_points(text, line);
        QString given = filled_->given.left(line + static_cast<qsizetype>(added.size()));
        given += tail.text;
        added.insert(added.end(), tail.added.begin(), tail.added.end());
        qsizetype same = common_start(filled_->given, given);
        if (same > 0 && given.at(same - 1).isHighSurrogate()) {
            --same;  // never between the halves of a character
        }
        QTextCursor cursor(&doc);
        cursor.setPosition(static_cast<int>(same));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (same < given.size()) {
            cursor.insertText(given.mid(same), format);
        }
        filled_->shown = text;
        filled_->given = std::move(given);
        filled_->added = std::move(added);
        view_->set_break_points(filled_->added);
        return;
    }
    Pointed pointed = with_break_points(text, 0);
    doc.setDefaultFont(format.font());
    doc.clear();
    QTextCursor cursor(&doc);
    cursor.insertText(pointed.text, format);
    // A link's characters moved by the break points before them.
    const auto moved = [&](qsizetype at, bool end) {
        const auto& a = pointed.added;
        const auto before = end ? std::lower_bound(a.begin(), a.end(), at)
                                : std::upper_bound(a.begin(), a.end(), at);
        return at + (before - a.begin());
    };
    const std::string utf8 = text.toStdString();
    for (const links::Link& link : links_) {
        const auto range = links::utf16_range(utf8, link);
        const QUrl url(qt(link.address), QUrl::StrictMode);
        if (!range || !url.isValid()) {
            continue;
        }
        const auto from = static_cast<qsizetype>(range->first);
        const auto to = from + static_cast<qsizetype>(range->second);
        QTextCursor span(&doc);
        span.setPosition(static_cast<int>(moved(from, false)));
        span.setPosition(static_cast<int>(moved(to, true)), QTextCursor::KeepAnchor);
        QTextCharFormat linked = format;
        linked.setAnchor(true);
        linked.setAnchorHref(url.toString());
        linked.setFontUnderline(true);
        span.mergeCharFormat(linked);
    }
    filled_ = Filled{text, std::move(pointed.text), std::move(pointed.added), format, links_};
    view_->set_break_points(filled_->added);
}

void Paragraph::lay_lines(double width) {
    const auto font = style_.font();
    const QString text = shown();
    double widest = 0;
    if (wraps_) {
        // Paragraphs laid out before in the same font and width keep their
        // lines: a growing answer wraps only its last paragraph again.
        const Laid::Key key{font->id(), style_.tracking, width};
        if (!(laid_.key == key)) {
            laid_ = {key, {}};
        }
        std::vector<Laid::Piece> pieces;
        lines_.clear();
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            const QString& paragraph = paragraphs[i];
            const auto at = static_cast<std::size_t>(i);
            if (at < laid_.pieces.size() && laid_.pieces[at].text == paragraph) {
                pieces.push_back(std::move(laid_.pieces[at]));
            } else {
                Wrapped wrapped = wrap_measured(paragraph, *font, style_.tracking, width);
                pieces.push_back({paragraph, std::move(wrapped.lines), wrapped.widest});
            }
            lines_.insert(lines_.end(), pieces.back().lines.begin(), pieces.back().lines.end());
            widest = std::max(widest, pieces.back().widest);
        }
        laid_.pieces = std::move(pieces);
    } else {
        const QString one = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines_ = {skin::cut_to(one, width,
                               [&](const QString& s) { return font->width(s, style_.tracking); })};
        widest = font->width(lines_.front(), style_.tracking);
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
        const QSizeF used = view_->lay_out(width);
        const double w = std::isnan(used.width()) ? width : std::min(width, used.width());
        // The view keeps the whole width for its layout, so the lines stay
        // as measured.
        view_->setGeometry({child_origin(), QSize(static_cast<int>(std::ceil(width)),
                                                  static_cast<int>(used.height()))});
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
