/*
 * Runs a growing text field with a send button, a placeholder and a line that says why a question
 * was refused or a paste was cut. Edits reach text_changed, which trims overlong text, counts
 * lines, asks for a new height when that changes and ends in layout_parts. Return and the button
 * both go through send, which either shows the refusal or empties the field and hands the trimmed
 * text to the owner. Widgets are placed with y down and layers with y up, so the layout works in
 * both directions.
 */
#include "ui/design/views/chat_field.hpp"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "base/outside_text.hpp"
#include "module/talk.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::chat_field {

namespace {

using palette::Token;

// Points.
constexpr double INSET = 14;
constexpr double BEFORE_BUTTON = 4;
constexpr double AFTER_BUTTON = 6;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Order outranks width: with room for 100 and candidates 120, 80 and 60 wide, the second is
// returned. With room for 50 none fits and the narrowest, 60, is returned for the caller to
// shorten. An empty list gives an empty string.
std::string first_fitting(const std::vector<std::string>& candidates, double width,
                          const std::function<double(const std::string&)>& measure) {
    const std::string* narrowest = nullptr;
    double least = 0;
    for (const std::string& c : candidates) {
        const double w = measure(c);
        if (w <= width) {
            return c;
        }
        if (narrowest == nullptr || w < least) {
            narrowest = &c;
            least = w;
        }
    }
    return narrowest != nullptr ? *narrowest : std::string();
}

// HEIGHT already holds one line, so further lines add one line height each: three lines of 20 give
// HEIGHT + 40. Zero lines count as one, and lines past MOST_LINES add nothing, which leaves the
// text to scroll.
double height_for(std::size_t lines, double line_height) {
    const auto m = static_cast<double>(std::clamp<std::size_t>(lines, 1, MOST_LINES));
    return std::round(line_height * (m - 1) + HEIGHT);
}

QString cut_to_room(const QString& text, qsizetype room) {
    if (text.size() <= room) {
        return text;
    }
    if (room <= 0) {
        return {};
    }
    // Cutting at a plain index could split a surrogate pair or a combined character. For "ab"
    // followed by a two-unit emoji and a room of 3, index 3 falls inside the emoji and the cut
    // moves back to 2.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(room);
    const qsizetype cut = graphemes.isAtBoundary() ? room : graphemes.toPreviousBoundary();
    return text.left(std::max<qsizetype>(cut, 0));
}

ChatText::ChatText(QWidget* parent) : FieldText(parent) {
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ChatText::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        // Shift or Alt makes a line break; Return with any other modifier, or none, sends.
        if ((event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)) != 0) {
            textCursor().insertText(QStringLiteral("\n"));
            ensureCursorVisible();
        } else if (on_send) {
            // The callback runs from a copy, so it may replace on_send while it is running.
            const auto copy = on_send;
            copy();
        }
        return;
    }
    if (key == Qt::Key_Escape) {
        clearFocus();
        // In an empty field Escape goes on to the window (a panel closes).
        if (toPlainText().isEmpty()) {
            event->ignore();
        } else {
            event->accept();
        }
        return;
    }
    // Shortcuts and unprintable keys such as Backspace must still work in a full field, so they
    // skip the room check.
    const bool commands = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (!commands && !event->text().isEmpty() && event->text().front().isPrint() &&
        room() < event->text().size()) {
        event->accept();  // full: what is typed goes nowhere
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Counts UTF-16 units still free. characterCount includes the document's closing paragraph mark,
// hence the 1 taken off. A selection counts as free because typing or pasting replaces it: a full
// field with 3 units selected has room for 3.
qsizetype ChatText::room() const {
    const QTextCursor cursor = textCursor();
    const qsizetype held = document()->characterCount() - 1;
    return MOST_TYPED - held + (cursor.selectionEnd() - cursor.selectionStart());
}

void ChatText::insertFromMimeData(const QMimeData* source) {
    // Data that carries no text, such as a bare image, is dropped.
    if (source->hasText()) {
        const QString whole = source->text();
        const QString text = cut_to_room(whole, room());
        // Set before the text goes in, so that it is laid out once.
        if (paragraph::has_long_run(text)) {
            break_anywhere(true);
        }
        textCursor().insertText(text);
        ensureCursorVisible();
        // Reported after the insertion, because the change handler set in ChatField::make clears
        // the foot line and would wipe the notice if it came first.
        if (text.size() < whole.size() && on_cut) {
            const auto copy = on_cut;
            copy();
        }
    }
}

void ChatText::break_anywhere(bool anywhere) {
    const QTextOption::WrapMode mode =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // Setting the mode lays the document out again, so an unchanged mode is left alone;
    // text_changed calls this on each edit.
    if (wordWrapMode() != mode) {
        setWordWrapMode(mode);
    }
}

ChatField::ChatField(QWidget* parent)
    : View(parent),
      body_(layer::ShapeLayer::make()),
      rim_(layer::ShapeLayer::make()),
      style_(styles::body()) {
    // Without tracking, Qt sends moves only while a button is held, and the hover rim could not
    // follow the pointer.
    setMouseTracking(true);
    skin::quietly([&] {
        rim_->set_fill_rule(layer::FillRule::even_odd);
        content().add(body_);
        content().add(rim_);
    });
}

ChatField* ChatField::make(QWidget* parent, std::string placeholder, std::string send_words,
                           double width) {
    auto* f = new ChatField(parent);
    f->placeholder_ = std::move(placeholder);
    f->placeholder_line_ = std::make_unique<skin::Line>(f->style_);
    f->refusal_line_ = std::make_unique<skin::Line>(styles::caption());
    skin::quietly([&] {
        f->content().add(f->placeholder_line_->layer());
        f->content().add(f->refusal_line_->layer());
        f->refusal_line_->layer()->set_hidden(true);
    });
    // The frame is set before text_ exists; layout_parts returns early while it is null, and the
    // restyle at the end does the first full layout.
    f->set_frame({0, 0, width, HEIGHT});
    f->text_ = new ChatText(f);
    f->text_->setAccessibleName(qt(f->placeholder_));
    f->text_->setAccessibleDescription(qt(f->placeholder_));
    f->send_button_ = button::PebbleButton::icon_only(f, icons::Icon::Send, send_words);
    f->send_button_->set_kind(button::ButtonKind::SmallAccent);
    // The callbacks hold a weak pointer, so one that runs after the field is gone does nothing.
    const QPointer<ChatField> weak(f);
    f->text_->on_change = [weak] {
        if (weak) {
            // What was turned down or cut is no longer what stands.
            weak->show_foot(Foot::None);
            weak->text_changed();
        }
    };
    f->text_->on_focus = [weak](bool focused) {
        if (weak) {
            weak->focused_ = focused;
            weak->paint();
        }
    };
    f->text_->on_send = [weak] {
        if (weak) {
            weak->send();
        }
    };
    f->text_->on_cut = [weak] {
        if (weak) {
            weak->show_foot(Foot::Cut);
        }
    };
    f->send_button_->set_action([weak] {
        if (weak) {
            weak->send();
        }
    });
    palette::watch(f, [f] { f->restyle(); });
    f->restyle();
    return f;
}

void ChatField::set_placeholder(std::string text) {
    if (text == placeholder_) {
        return;
    }
    placeholder_ = std::move(text);
    text_->setAccessibleName(qt(placeholder_));
    text_->setAccessibleDescription(qt(placeholder_));
    restyle();
}

void ChatField::set_placeholder_shorter(std::vector<std::string> texts) {
    if (texts == shorter_) {
        return;
    }
    shorter_ = std::move(texts);
    restyle();
}

void ChatField::set_send_words(std::string text) {
    send_button_->setToolTip(qt(text));
    send_button_->set_spoken(std::move(text));
}

void ChatField::set_style(typography::TextStyle style) {
    if (style == style_) {
        return;
    }
    style_ = std::move(style);
    placeholder_line_->set_style(style_);
    shown_.clear();
    restyle();
    text_changed();
}

void ChatField::set_submit(std::function<void(const std::string&)> submit) {
    // The function is held through a shared pointer so that send can keep it alive while it runs,
    // even if it calls set_submit. An empty function becomes null, which leaves a single test at
    // the call. set_grown works the same way.
    submit_ =
        submit ? std::make_shared<const std::function<void(const std::string&)>>(std::move(submit))
               : nullptr;
}

void ChatField::set_grown(std::function<void(double)> grown) {
    grown_ =
        grown ? std::make_shared<const std::function<void(double)>>(std::move(grown)) : nullptr;
}

std::string ChatField::text() const {
    return text_ != nullptr ? text_->toPlainText().toStdString() : std::string();
}

void ChatField::focus() {
    if (text_ != nullptr && window() != nullptr) {
        text_->setFocus(Qt::OtherFocusReason);
    }
}

void ChatField::set_too_long_line(std::string line) {
    if (line == too_long_line_) {
        return;
    }
    too_long_line_ = std::move(line);
    // The words are redrawn at once only while this foot is showing; otherwise show_foot picks
    // them up when it is next needed.
    if (foot_ == Foot::TooLong) {
        refusal_line_->set_rgb(too_long_line_, palette::for_view(this).rgb(Token::InkSoft));
        layout_parts();
    }
}

void ChatField::set_cut_line(std::string line) {
    if (line == cut_line_) {
        return;
    }
    cut_line_ = std::move(line);
    if (foot_ == Foot::Cut) {
        refusal_line_->set_rgb(cut_line_, palette::for_view(this).rgb(Token::InkSoft));
        layout_parts();
    }
}

const std::string& ChatField::foot_words() const {
    return foot_ == Foot::Cut ? cut_line_ : too_long_line_;
}

void ChatField::send() {
    const QString trimmed = text_->toPlainText().trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    // Measured as the creature measures what it is asked: it would turn the
    // question down, and the user would lose what they typed.
    if (!too_long_line_.empty() &&
        module::talk::question_too_long(base::without_controls(trimmed.toStdString()))) {
        show_foot(Foot::TooLong);
        return;
    }
    // The field is emptied before the owner is called, so text the owner puts in during the call
    // is not wiped afterwards. "  hi " is submitted as "hi", and nothing of the field is used once
    // the call returns.
    text_->clear();
    text_changed();
    if (const auto keep = submit_) {
        (*keep)(trimmed.toStdString());
    }
}

// The full placeholder comes first, then the shorter ones in the owner's order. Colour does not
// affect width, so black serves for measuring.
std::string ChatField::placeholder_for(double width) const {
    std::vector<std::string> candidates{placeholder_};
    candidates.insert(candidates.end(), shorter_.begin(), shorter_.end());
    const auto attributes = style_.dictionary(Qt::black);
    return first_fitting(candidates, width, [&](const std::string& c) {
        return std::ceil(
            typography::TextStyle::string(style_.capitals, c, attributes).size().width());
    });
}

void ChatField::layout_parts() {
    // Reached with no text widget while make is still building the field.
    if (text_ == nullptr) {
        return;
    }
    const QRectF b = bounds();
    const double w = b.width();
    const double h = b.height();
    const auto radii = pebble::fitted(habitat::current().forms.pebbles[1][2], w, h);
    skin::quietly([&] {
        body_->set_frame(b);
        body_->set_path(pebble::path(b, radii));
        rim_->set_frame(b);
        rim_->set_path(pebble::ring(b, radii, -1, 1));
    });
    const double line = style_.line_height;
    const auto n = static_cast<double>(std::clamp<std::size_t>(lines_, 1, MOST_LINES));
    const double button_width = send_button_ != nullptr ? send_button_->size().width() : 0;
    // For a height that came from height_for this is about (HEIGHT - line) / 2 whatever the line
    // count, so the first line does not shift as the field grows.
    const double inset = std::max(0.0, (h - line * n) / 2);
    const double text_width =
        std::max(0.0, w - INSET - BEFORE_BUTTON - button_width - AFTER_BUTTON);
    // A refused question or a cut paste gives its last line (when it has
    // more than one) to the line that says why; the text scrolls above it.
    const bool said = foot_ != Foot::None;
    const double refusal_room = said && n > 1 ? line : 0;
    const double text_height = std::max(0.0, h - 2 * inset - refusal_room);
    text_->setGeometry(
        QRectF(QPointF(child_origin()) + QPointF(INSET, inset), QSizeF(text_width, text_height))
            .toAlignedRect());
    if (send_button_ != nullptr) {
        const double bh = send_button_->size().height();
        // Measured from the bottom edge, the button is centred in a one-line field and stays
        // beside the last line as the field grows. The inner minimum of h - bh keeps its top
        // inside a field lower than HEIGHT.
        const double from_bottom = std::round(std::min(h - bh, std::max(0.0, (HEIGHT - bh) / 2)));
        send_button_->set_frame(
            {QPointF(child_origin()) +
                 QPointF(std::round(w - AFTER_BUTTON - button_width), h - from_bottom - bh),
             QSizeF(button_width, bh)});
    }
    const std::string candidate = placeholder_for(text_width);
    // The words are set again only when another candidate fits; a change of colour alone is
    // handled by restyle.
    if (candidate != shown_) {
        shown_ = candidate;
        placeholder_line_->set_rgb(shown_, palette::for_view(this).rgb(Token::InkFaint));
    }
    placeholder_line_->limit(text_width);
    // Layers count y up, so this is the middle of the first text line.
    placeholder_line_->place(INSET, h - inset - line / 2);
    if (said) {
        // On the well's last line, below the text (layers count y up).
        refusal_line_->limit(text_width);
        refusal_line_->place(INSET, inset + line / 2);
    }
}

void ChatField::paint() {
    const palette::Palette p = palette::for_view(this);
    double rim_alpha = 0;
    Token rim = Token::InkSoft;
    // Focus outranks hover, and hover outranks the resting rim. When none applies the alpha stays
    // 0 and the rim is invisible.
    if (focused_) {
        rim = Token::Accent;
        rim_alpha = 1;
    } else if (hovered_) {
        rim_alpha = p.dark() ? 0.34 : 0.30;
    } else if (rim_at_rest) {
        rim_alpha = p.dark() ? 0.2 : 0.16;
    }
    skin::quietly([&] {
        body_->set_fill(p.color(on_surface ? Token::Paper : Token::Surface));
        rim_->set_fill(p.color(rim, rim_alpha));
    });
    if (send_button_ != nullptr) {
        // The button stands on the field's own fill, which is the opposite of the field's ground:
        // a field on Surface fills with Paper, so its button is not on Surface.
        send_button_->on_surface = !on_surface;
        send_button_->restyle();
    }
}

void ChatField::restyle() {
    const palette::Palette p = palette::for_view(this);
    text_->apply_style(style_, p, Token::Ink);
    page_scroll::style_scroller(*text_->verticalScrollBar(), p);
    // The same text width as in layout_parts; keep the two sums in step. The line is set here even
    // when the words stay the same, since the palette may have changed its colour.
    shown_ = placeholder_for(std::max(
        0.0, size().width() - INSET - BEFORE_BUTTON - send_button_->size().width() - AFTER_BUTTON));
    placeholder_line_->set_rgb(shown_, p.rgb(Token::InkFaint));
    refusal_line_->set_style(styles::caption());
    if (foot_ != Foot::None) {
        refusal_line_->set_rgb(foot_words(), p.rgb(Token::InkSoft));
    }
    paint();
    // Comes last, as it restores the fixed line height in the newly styled text, recounts the
    // lines and lays the parts out.
    text_changed();
}

void ChatField::text_changed() {
    QTextDocument& doc = *text_->document();
    // What an input method committed past the room comes off the end.
    if (const qsizetype over = doc.characterCount() - 1 - MOST_TYPED; over > 0) {
        QTextCursor end(&doc);
        end.movePosition(QTextCursor::End);
        end.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                         static_cast<int>(over));
        end.removeSelectedText();
        return;  // told again by the removal
    }
    const QString text = text_->toPlainText();
    // A run without a break point much longer than a line (a pasted blob)
    // has the field break anywhere: Qt's search for a break point would
    // otherwise cost the run's length on every line, on every key.
    text_->break_anywhere(paragraph::has_long_run(text));
    skin::quietly([&] { placeholder_line_->layer()->set_hidden(!text.isEmpty()); });
    // Text of nothing but whitespace leaves the button disabled, matching send, which ignores it.
    send_button_->set_enabled(!text.trimmed().isEmpty());
    // New blocks keep the fixed line height. Only blocks without it are
    // given it, and the width is set only when it changed: either lays
    // the whole text out again, on every key.
    const bool was = doc.blockSignals(true);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.lineHeightType() != QTextBlockFormat::FixedHeight ||
            format.lineHeight() != style_.line_height) {
            QTextBlockFormat lines;
            lines.setLineHeight(style_.line_height, QTextBlockFormat::FixedHeight);
            QTextCursor(block).mergeBlockFormat(lines);
        }
    }
    // Signals were held back because merging a block format counts as a change to the document and
    // could lead back into this method. The earlier state is restored rather than simply switched
    // on.
    doc.blockSignals(was);
    const double width = std::max(1.0, static_cast<double>(text_->viewport()->width()));
    if (doc.textWidth() != width) {
        doc.setTextWidth(width);
    }
    const double used = doc.size().height();
    const std::size_t previous = lines_;
    // Rounding absorbs small differences in the measured height: 61 points at a line height of 20
    // make 3 lines. The count is stored before the owner hears of the growth, so a layout caused
    // by the resize already uses it.
    lines_ =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(used / style_.line_height)));
    const double before = height_for(previous, style_.line_height);
    const double after = height_for(lines_, style_.line_height);
    // Heights are compared rather than line counts, so going from MOST_LINES to one line more
    // reports nothing. An owner with a grown callback is left to resize the field; without one the
    // field resizes itself.
    if (after != before) {
        if (const auto keep = grown_) {
            (*keep)(after);
        } else {
            set_size({size().width(), after});
        }
    }
    layout_parts();
    // Follows the layout because the text widget's new size can leave the cursor outside the
    // visible part.
    text_->ensureCursorVisible();
}

void ChatField::show_foot(Foot foot) {
    // A field given no words for it says nothing.
    if (foot != Foot::None && (foot == Foot::Cut ? cut_line_ : too_long_line_).empty()) {
        foot = Foot::None;
    }
    if (foot == foot_) {
        return;
    }
    foot_ = foot;
    const bool said = foot_ != Foot::None;
    if (said) {
        // Also covers a direct change between the two notices, where the line stays visible but
        // needs other words.
        refusal_line_->set_rgb(foot_words(), palette::for_view(this).rgb(Token::InkSoft));
    }
    skin::quietly([&] { refusal_line_->layer()->set_hidden(!said); });
    // Read out too, where the reader is.
    text_->setAccessibleDescription(qt(said ? foot_words() : placeholder_));
    // The notice may take the last line from the text, so showing or hiding it moves the text's
    // lower edge.
    layout_parts();
}

void ChatField::set_hovered(bool hovered) {
    hovered_ = hovered;
    paint();
}

void ChatField::mousePressEvent(QMouseEvent* event) {
    // A press that lands beside the text, on the field's padding, still puts the cursor to work.
    focus();
    event->accept();
}

void ChatField::mouseMoveEvent(QMouseEvent* event) {
    // The pointer can be inside the widget yet off the frame, so hover is tested on each move and
    // not just on entry.
    set_hovered(on_frame(event->position()));
    View::mouseMoveEvent(event);
}

void ChatField::enterEvent(QEnterEvent* event) {
    set_hovered(on_frame(event->position()));
}

void ChatField::leaveEvent(QEvent*) {
    set_hovered(false);
}

}  // namespace quenlo::ui::design::views::chat_field
