/*
 * Runs an editable text box in two parts: BoxText decides what keys, pastes and input methods put
 * into the text, and TextBox around it handles look, focus and saving. In a secret box the
 * document holds only bullets while `real` holds the text, so a change to one must be matched in
 * the other. A user's edit goes through on_change, which marks the box as typed, starts the timers
 * and tells the owner. Losing the focus, Return or a timer leads to done(), which saves only a
 * value that differs from the last saved one. Callbacks are copied or held before they are called,
 * so that one may replace itself while it runs.
 */
#include "ui/design/views/text_box.hpp"

#include <QInputMethodEvent>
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
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::text_box {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;

// One UTF-16 unit, so in a secret box a document position is also a character index into the real
// text. The casts between the two rely on this.
constexpr QChar BULLET(0x2022);
// Points.
constexpr double LINE = 21;
constexpr double INSET_X = 14;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The UTF-16 index of the character at a character index.
qsizetype unit_of(const QString& text, std::size_t character) {
    // A surrogate pair is one character but two units: after a letter and a pair, character 2 is
    // at unit 3. An index past the end gives the text's size, and a surrogate without its partner
    // counts as one character.
    qsizetype unit = 0;
    for (std::size_t c = 0; c < character && unit < text.size(); ++c) {
        unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() &&
                        text.at(unit + 1).isLowSurrogate()
                    ? 2
                    : 1;
    }
    return unit;
}

}  // namespace

// Counts a surrogate pair once, by skipping a low surrogate that follows a high one. This must
// agree with unit_of(), because limits and positions are counted here and turned into units there.
std::size_t characters(const QString& text) {
    std::size_t n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            ++n;
        }
    }
    return n;
}

// Drops control characters, line breaks and tabs among them. Surrogates lie above the tested
// ranges, so pairs come through whole.
QString printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && !(u >= 0x7F && u <= 0x9F)) {
            out.append(c);
        }
    }
    return out;
}

// The result can be shorter than `most`, even empty, because a grapheme is never split: with "e"
// and a combining accent and a limit of 1, the cut at 1 falls inside the grapheme and moves back
// to 0.
QString graphemes_within(const QString& text, std::size_t most) {
    const qsizetype end = unit_of(text, most);
    if (end >= text.size()) {
        return text;
    }
    // Whether a grapheme ends at `end` is told by the character after it:
    // one more character is looked at, not the rest of a huge paste.
    const QString seen = text.left(unit_of(text, most + 1));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, seen);
    graphemes.setPosition(end);
    const qsizetype cut = graphemes.isAtBoundary() ? end : graphemes.toPreviousBoundary();
    // toPreviousBoundary() gives -1 when it finds none, and left(-1) would return the whole text.
    return text.left(std::max<qsizetype>(cut, 0));
}

// Replaces characters of the real text and tells the caller what to show and where the caret goes.
// Typing "xyz" over 2 characters at location 1 of "abcd" makes "axyzd", with three bullets to
// insert and the caret at 4. A range past the end is cut to the text.
TypedOver type_over(QString& real, std::size_t location, std::size_t length,
                    const QString& replacement) {
    const QString kept = printable(replacement);
    const std::size_t count = characters(real);
    const std::size_t from = std::min(location, count);
    const std::size_t to = std::min(from + length, count);
    const qsizetype start = unit_of(real, from);
    real.replace(start, unit_of(real, to) - start, kept);
    const std::size_t added = characters(kept);
    return {QString(static_cast<qsizetype>(added), BULLET), from + added};
}

BoxText::BoxText(QWidget* parent) : FieldText(parent) {
    // Carries into the real text what changes the bullets without going through insert(), such as
    // a Backspace handled by QTextEdit. Changes made by insert() and show_secret() set rewriting_
    // and are skipped, since the real text already has them.
    connect(document(), &QTextDocument::contentsChange, this, [this](int at, int gone, int came) {
        if (!rewriting_ && secret) {
            if (came == 0) {
                // Deletions (a key, a cut): the bullets stand one for one
                // for the characters.
                if (gone > 0) {
                    removed(at, gone);
                }
            } else {
                // Typed in by a way the box does not know: keep what was
                // typed and show it as bullets at once.
                const QString typed = printable(toPlainText().mid(at, came)).remove(BULLET);
                (void)type_over(real, static_cast<std::size_t>(at), static_cast<std::size_t>(gone),
                                typed);
                show_secret(static_cast<std::size_t>(at) + characters(typed));
            }
        }
    });
}

void BoxText::removed(int position, int count) {
    (void)type_over(real, static_cast<std::size_t>(position), static_cast<std::size_t>(count),
                    QString());
}

// Rebuilds the document as bullets from the real text. Without rewriting_ the hook on
// contentsChange would take the new bullets for typing, strip them and delete the real text they
// stand for.
void BoxText::show_secret(std::size_t caret) {
    rewriting_ = true;
    // Read before the selection is replaced, so that the bullets keep the current character
    // format.
    const QTextCharFormat format = currentCharFormat();
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString(static_cast<qsizetype>(characters(real)), BULLET), format);
    cursor.setPosition(static_cast<int>(std::min(caret, characters(real))));
    setTextCursor(cursor);
    rewriting_ = false;
}

// Returns whether the owner took the key. The function is copied because a handler that sets
// `keys` anew would otherwise destroy itself while running.
bool BoxText::offer(Key key) {
    if (!keys) {
        return false;
    }
    const auto copy = keys;
    return copy(key);
}

// The common path for pastes and for typing that has to be counted or hidden. It returns true even
// when the limit lets nothing in: the input is then still dealt with.
bool BoxText::insert(const QString& text, From from) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (secret) {
        const QString kept = printable(text);
        const std::size_t selected = static_cast<std::size_t>(end - start);
        // A secret is refused whole instead of being cut. With a limit of 8, 6 characters present,
        // 2 of them selected and 5 coming in, 6 - 2 + 5 = 9 is too many and nothing changes.
        if (limit > 0 && characters(real) - selected + characters(kept) > limit) {
            return true;
        }
        // The real text changes before the bullets, so what runs on the document's change signals
        // already reads the new value.
        const TypedOver typed = type_over(real, static_cast<std::size_t>(start), selected, kept);
        rewriting_ = true;
        cursor.insertText(typed.shown);
        rewriting_ = false;
        cursor.setPosition(static_cast<int>(typed.caret));
        setTextCursor(cursor);
        return true;
    }
    QString typed = text;
    // Typing that met the limit is told after what fitted went in, so that
    // the owner's "edited" does not take the word back at once.
    bool full = false;
    if (limit > 0) {
        const std::size_t now = characters(toPlainText());
        const std::size_t selected = characters(cursor.selectedText());
        // Room is what the limit leaves once the selection is gone: limit 10, 9 present and 2
        // selected leave 3. The inner min() keeps the unsigned subtraction from wrapping when the
        // text is already over the limit; the room is then 0.
        const std::size_t room = limit - std::min(limit, now - selected);
        if (characters(typed) > room) {
            full = from == From::Typing;
            // Refused applies to typing only; a paste is still cut to what fits. A cleared text
            // skips the insert below, so the selection it would have replaced stays.
            if (overflow == Overflow::Refused && from == From::Typing) {
                typed.clear();
            } else {
                typed = graphemes_within(typed, room);
            }
            // on_cut runs after the part that fitted is in, and also when nothing fitted.
            if (from == From::Paste && on_cut) {
                const auto copy = on_cut;
                if (!typed.isEmpty()) {
                    cursor.insertText(typed);
                    setTextCursor(cursor);
                }
                copy();
                return true;
            }
        }
    }
    if (!typed.isEmpty()) {
        cursor.insertText(typed);
        setTextCursor(cursor);
    }
    if (full && on_full) {
        const auto copy = on_full;
        copy();
    }
    return true;
}

// Return and Escape are settled first, then the arrows are offered to the owner, then text goes to
// insert() where it must be counted or hidden. What remains, such as deletions and caret moves, is
// left to QTextEdit.
void BoxText::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const auto mods = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        // The key is used up even without on_commit, so it never adds a line break to a note.
        if (note_keys && (mods & Qt::ControlModifier) != 0) {
            if (on_commit) {
                const auto copy = on_commit;
                copy();
            }
            return;
        }
        // The owner is asked before the line break and the commit, so it can take Return for
        // itself, with Shift or Alt held too.
        if (offer(Key::Return)) {
            return;
        }
        // The break goes through insert() so that it counts towards the limit.
        if (note_keys || (!single_line && (mods & (Qt::ShiftModifier | Qt::AltModifier)) != 0)) {
            insert(QStringLiteral("\n"));
            return;
        }
        // Return ends the edit, which commits it.
        if (on_end) {
            const auto copy = on_end;
            copy();
        } else {
            clearFocus();
        }
        return;
    }
    if (key == Qt::Key_Escape) {
        if (!note_keys) {
            // The order matters: on_cancel puts the saved text back, and only then does the focus
            // leave, which runs done(). The other way round, the abandoned text would be saved.
            if (on_cancel) {
                const auto copy = on_cancel;
                copy();
            }
            clearFocus();
            event->accept();
            return;
        }
        // A note commits and lets the window close.
        clearFocus();
        event->ignore();
        return;
    }
    // Qt on macOS sets KeypadModifier on arrow keys, so it must not count as a modifier held by
    // the user. An arrow the owner declines goes on to move the caret.
    const bool plain = (mods & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain) {
        const std::pair<int, Key> arrows[] = {{Qt::Key_Up, Key::Up},
                                              {Qt::Key_Down, Key::Down},
                                              {Qt::Key_Left, Key::Left},
                                              {Qt::Key_Right, Key::Right}};
        for (const auto& [k, offered] : arrows) {
            if (key == k && offer(offered)) {
                event->accept();
                return;
            }
        }
    }
    const QString text = event->text();
    const bool commands = (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    // Shortcuts stay with QTextEdit, and so does Backspace, whose event text is a control
    // character that printable() drops. A box with neither a secret nor a limit leaves its typing
    // to QTextEdit too.
    if ((secret || limit > 0) && !commands && !text.isEmpty() && !printable(text).isEmpty()) {
        insert(text);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// QTextEdit gets the event without its commit string, and insert() adds that string afterwards.
// Passed on whole, the committed text would enter the document without being held to the limit.
void BoxText::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() || (!secret && limit == 0)) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends (or goes on) as the input method says; what it
    // commits is typed as the box types it.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&rest);
    insert(commit);
    event->accept();
}

// Anything that carries text is accepted, but only its plain text is read, so formatting is lost.
bool BoxText::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void BoxText::insertFromMimeData(const QMimeData* source) {
    QString text = source->text();
    if (secret) {
        // A pasted key loses the spaces and line breaks around it.
        text = text.trimmed();
    } else if (single_line) {
        // One line: breaks and tabs become spaces, and the other controls
        // (a NUL, a terminal's escape whole) go, as they would from a name.
        text = qt(base::without_controls(text.toStdString(), base::Breaks::ToSpace));
    }
    // Marked as a paste, so that an overflow is cut to fit and told through on_cut, not on_full.
    insert(text, From::Paste);
}

// A line count of 0 becomes 1. The text and the hint are created later, in make(), which is why
// some methods test for them.
TextBox::TextBox(QWidget* parent, unsigned lines)
    : View(parent), skin_(content()), lines_(std::max(lines, 1u)) {}

TextBox* TextBox::make(QWidget* parent, std::string label, std::string placeholder,
                       std::string value, unsigned lines, double width) {
    auto* box = new TextBox(parent, lines);
    box->saved_ = value;
    box->placeholder_ = std::move(placeholder);
    box->set_frame({0, 0, width, box->height_for_lines()});
    box->hint_ = std::make_unique<skin::Line>(box->style());
    skin::quietly([&] { box->skin_.body().add(box->hint_->layer()); });
    auto* text = new BoxText(box);
    box->text_ = text;
    text->single_line = box->lines_ == 1;
    text->setLineWrapMode(text->single_line ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(text->single_line ? Qt::ScrollBarAlwaysOff
                                                       : Qt::ScrollBarAsNeeded);
    // Shown before on_change is set, so the first value does not count as typed.
    box->show_plain(qt(value));
    text->setAccessibleName(qt(label));
    text->setAccessibleDescription(qt(box->placeholder_));
    const QPointer<TextBox> weak(box);
    text->on_change = [weak] {
        if (weak) {
            weak->show_placeholder();
            // showing_ is set while set_text() works, so only changes from the user mark the box
            // as typed, start the timers and reach the owner.
            if (!weak->showing_) {
                weak->typed_ = true;
                if (weak->pause_ != nullptr) {
                    weak->pause_->start();
                }
                // The pause timer starts over with each edit, this one only when it is not
                // running. Typing without a stop is therefore still saved: with a pause of 1 s and
                // a steady time of 5 s, after 5 s.
                if (weak->steady_ != nullptr && !weak->steady_->isActive()) {
                    weak->steady_->start();
                }
                if (const auto keep = weak->edited_) {
                    (*keep)();
                }
            }
        }
    };
    text->on_focus = [weak](bool focused) {
        if (weak) {
            weak->focus_changed(focused);
        }
    };
    // Qt scrolls to the caret whenever it lays the text out again (a new
    // width, a new style): at rest the start stays in view.
    if (text->single_line) {
        const auto at_rest = [weak] {
            if (weak && !weak->focused_ && !weak->typed_) {
                weak->show_start();
            }
        };
        // show_start() moves the bar and so comes back here through valueChanged; at the minimum
        // the value no longer changes, which ends the round.
        QObject::connect(text->horizontalScrollBar(), &QScrollBar::valueChanged, box, at_rest);
        QObject::connect(text->horizontalScrollBar(), &QScrollBar::rangeChanged, box, at_rest);
    }
    text->on_cancel = [weak] {
        if (!weak) {
            return;
        }
        // Compared before set_text() replaces the text. As set_text() does not tell the owner,
        // edited_ is called by hand.
        const bool changed = weak->text() != weak->saved_;
        weak->set_text(weak->saved_);
        // The text changed under the user's key: what follows it follows back.
        if (const auto keep = weak->edited_; keep && changed) {
            (*keep)();
        }
    };
    text->on_end = [weak] {
        if (weak) {
            weak->end_edit();
        }
    };
    design::palette::watch(box, [box] { box->restyle(); });
    box->restyle();
    return box;
}

// Three lines, for example, give 3 * 21 + 20 = 83.
double TextBox::height_for_lines() const {
    return lines_ == 1 ? 36 : lines_ * LINE + 20;
}

typography::TextStyle TextBox::style() const {
    if (bare_) {
        return bare_->style;
    }
    return own_ ? own_->style : design::views::styles::body();
}

// Takes the owner's value as saved as well as shown, so that done() has no change to report.
// During an edit the value is dropped, not kept for later.
void TextBox::set_value(std::string text) {
    // What the user typed is never wiped: it stays until it is committed.
    if (editing()) {
        return;
    }
    saved_ = text;
    // Equal text is not set again, which leaves the caret where it is.
    if (this->text() != text) {
        set_text(std::move(text));
    }
}

// Shows text without treating it as the user's edit. saved_ is not touched: a caller whose text
// counts as saved sets it too.
void TextBox::set_text(std::string text) {
    showing_ = true;
    if (text_->secret) {
        text_->real = printable(qt(text).trimmed());
        text_->show_secret(characters(text_->real));
    } else {
        show_plain(qt(text));
    }
    showing_ = false;
    typed_ = false;
    restyle();
}

void TextBox::show_plain(const QString& text) {
    text_->setPlainText(text);
    // Typing goes on after what is there, not in front of it.
    text_->moveCursor(QTextCursor::End);
}

void TextBox::show_start() {
    // A one-line box at rest shows where its text begins, as a label does;
    // the caret's end comes into view again once the box is typed in.
    if (text_->single_line) {
        text_->horizontalScrollBar()->setValue(text_->horizontalScrollBar()->minimum());
    }
}

std::string TextBox::text() const {
    if (text_ == nullptr) {
        return {};
    }
    // A secret box gives its real text, so comparing and saving work the same for both kinds of
    // box.
    return (text_->secret ? text_->real : text_->toPlainText()).toStdString();
}

// Saves the text if it changed. It can be reached several times for one edit, by a timer and then
// by the focus leaving; the later call finds the text equal to saved_ and does nothing more.
void TextBox::done() {
    if (pause_ != nullptr) {
        pause_->stop();
    }
    if (steady_ != nullptr) {
        steady_->stop();
    }
    if (text_->secret && text_->real != text_->real.trimmed()) {
        // Only the white space around a key goes; spaces inside it stay.
        text_->real = text_->real.trimmed();
        text_->show_secret(characters(text_->real));
    }
    typed_ = false;
    const std::string now = text();
    if (now != saved_) {
        // Set before the callback runs, so that a commit started from inside it finds nothing new
        // to save.
        saved_ = now;
        if (const auto keep = save_) {
            (*keep)(now);
        }
    }
}

void TextBox::end_edit() {
    // With the focus, clearFocus() leads to focus_changed(), which runs done() and left_. Going on
    // from here would tell the owner twice.
    if (focused_) {
        text_->clearFocus();  // the focus leaving commits
        return;
    }
    // Typed without the focus: no focus-out will come to commit it.
    text_->clearFocus();
    done();
    if (const auto keep = left_) {
        (*keep)();
    }
}

void TextBox::focus() {
    if (text_ != nullptr && window() != nullptr) {
        text_->setFocus(Qt::OtherFocusReason);
    }
}

void TextBox::set_placeholder(std::string text) {
    if (text == placeholder_) {
        return;
    }
    placeholder_ = std::move(text);
    text_->setAccessibleDescription(qt(placeholder_));
    text_->setAccessibleName(qt(placeholder_));
    restyle();
}

void TextBox::show_placeholder() {
    if (hint_) {
        skin::quietly([&] { hint_->layer()->set_hidden(!text().empty()); });
    }
}

void TextBox::set_secret() {
    // Read before the flag changes, because text() then looks at `real`, which does not hold the
    // text yet.
    const std::string shown = text();
    text_->secret = true;
    // Undo would bring back earlier document content, including characters from before the box was
    // secret.
    text_->setUndoRedoEnabled(false);
    text_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase);
    set_text(shown);
}

void TextBox::set_note_keys() {
    text_->note_keys = true;
    const QPointer<TextBox> weak(this);
    text_->on_commit = [weak] {
        if (weak) {
            weak->done();
        }
    };
}

// Replaces the on_end set in make(): Return now saves but keeps the focus, and left_ is not
// called.
void TextBox::set_return_commits() {
    const QPointer<TextBox> weak(this);
    text_->on_end = [weak] {
        if (weak) {
            weak->done();
        }
    };
}

// A bare look wins over set_style(): fill and rim are hidden and the text takes the whole frame
// without an inset.
void TextBox::set_bare(BareLook look) {
    bare_ = std::move(look);
    skin::quietly([&] {
        hint_->layer()->remove_from_parent();
        hint_ = std::make_unique<skin::Line>(bare_->style);
        skin_.body().add(hint_->layer());
    });
    restyle();
}

void TextBox::set_style(typography::TextStyle style, double inset) {
    own_ = OwnStyle{std::move(style), inset};
    restyle();
}

void TextBox::set_edited(std::function<void()> edited) {
    // Callers take their own shared pointer before the call, so a callback that replaces itself
    // lives until it returns. An empty function is stored as null, which is what they test for.
    edited_ = edited ? std::make_shared<const std::function<void()>>(std::move(edited)) : nullptr;
}

void TextBox::set_keys(std::function<bool(Key)> keys) {
    text_->keys = std::move(keys);
}

void TextBox::set_left(std::function<void()> left) {
    left_ = left ? std::make_shared<const std::function<void()>>(std::move(left)) : nullptr;
}

void TextBox::set_cut(std::function<void()> cut) {
    text_->on_cut = std::move(cut);
}

void TextBox::set_full(std::function<void()> full) {
    text_->on_full = std::move(full);
}

void TextBox::set_save(std::function<void(const std::string&)> save) {
    save_ = save ? std::make_shared<const std::function<void(const std::string&)>>(std::move(save))
                 : nullptr;
}

void TextBox::commit_after_pause(std::chrono::milliseconds pause,
                                 std::optional<std::chrono::milliseconds> steady) {
    // Creates and connects a timer only the first time; later calls just change its interval.
    const auto commit_on = [this](QTimer*& timer) {
        if (timer == nullptr) {
            timer = new QTimer(this);
            timer->setSingleShot(true);
            const QPointer<TextBox> weak(this);
            QObject::connect(timer, &QTimer::timeout, this, [weak] {
                if (weak) {
                    weak->done();
                }
            });
        }
    };
    commit_on(pause_);
    pause_->setInterval(pause);
    if (steady) {
        commit_on(steady_);
        steady_->setInterval(*steady);
    } else if (steady_ != nullptr) {
        // Without a steady time, timed saving depends on the pause alone.
        delete steady_;
        steady_ = nullptr;
    }
}

void TextBox::focus_changed(bool focused) {
    if (focused != focused_) {
        focused_ = focused;
        apply(true);
    }
    if (!focused) {
        show_start();
        // Saving comes before left_, so an owner that reads the box there finds its value
        // committed.
        done();
        if (const auto keep = left_) {
            (*keep)();
        }
    }
}

// The layout is redone at the end because line height and inset come from the style. It finishes
// with apply(), which gives the rim its colour for the current focus.
void TextBox::restyle() {
    const design::palette::Palette p = design::palette::for_view(this);
    const Token fill = firm_rim || on_surface ? Token::Paper : Token::Surface;
    const skin::Rim rim{-1, 1, Token::InkSoft};
    skin_.paint(p, fill, {}, rim);
    const typography::TextStyle s = style();
    text_->apply_style(s, p, bare_ ? bare_->text : Token::Ink);
    if (!text_->single_line) {
        design::views::page_scroll::style_scroller(*text_->verticalScrollBar(), p);
    }
    hint_->set_style(s);
    hint_->set_rgb(placeholder_, p.rgb(bare_ ? bare_->hint : Token::InkFaint));
    show_placeholder();
    layout_parts();
}

void TextBox::layout_parts() {
    if (text_ == nullptr || !hint_) {
        return;
    }
    const QRectF b = bounds();
    const double w = b.width();
    const double h = b.height();
    const auto radii = design::pebble::fitted(design::habitat::current().forms.pebbles[1][2], w, h);
    const skin::Rim rim = bare_ ? skin::Rim{} : skin::Rim{-1, 1, Token::InkSoft};
    skin_.shape(b, b, radii, {}, rim);
    skin::quietly([&] {
        for (layer::Layer* l :
             {static_cast<layer::Layer*>(&skin_.fill()), static_cast<layer::Layer*>(&skin_.rim()),
              static_cast<layer::Layer*>(&skin_.cast())}) {
            // The cast is hidden in either look; fill and rim go only when the box is bare.
            l->set_hidden(bare_.has_value() || (l == &skin_.cast()));
        }
    });
    const double x = bare_ ? 0 : (own_ ? own_->inset : INSET_X);
    // A box framed lower than its lines' usual height (a name in its pill's
    // place) keeps its lines whole, centred.
    const double line = own_ ? own_->style.line_height : LINE;
    const double lines_height = static_cast<double>(lines_) * line;
    // A one-line box 36 high gets (36 - 21) / 2 = 7.5, and one 24 high gets 1.5. At 60 the upper
    // bound holds it at 7.5, so the extra height goes to the text area.
    const double y =
        bare_ ? 0
              : std::clamp((h - lines_height) / 2, 0.0, (height_for_lines() - lines_height) / 2);
    // A frame narrower than both insets gives a width of 0, not a negative one.
    const QRectF area(x, y, std::max(w - 2 * x, 0.0), std::max(h - 2 * y, 0.0));
    // Widgets stand on whole points: the text keeps its line's full height.
    text_->setGeometry(QRect(child_origin() + QPoint(static_cast<int>(std::lround(area.x())),
                                                     static_cast<int>(std::lround(area.y()))),
                             QSize(static_cast<int>(std::lround(area.width())),
                                   static_cast<int>(std::lround(area.height())))));
    hint_->limit(area.width());
    // This is the first line's centre measured up from the bottom edge: for three lines in a box
    // 83 high, 83 - 10 - 10.5 = 62.5.
    hint_->place(x, h - y - (bare_ ? bare_->style.line_height / 2 : line / 2));
    apply(false);
}

// At rest the rim is faint, stronger with firm_rim and slightly stronger on a dark palette; the
// focus turns it to full Accent.
void TextBox::apply(bool animated) {
    const design::palette::Palette p = design::palette::for_view(this);
    skin_.show({}, design::views::focusable::STILL, p.dark(), animated);
    double alpha = 1;
    Token token = Token::Accent;
    if (!focused_) {
        token = Token::InkSoft;
        alpha = firm_rim ? (p.dark() ? 0.55 : 0.5) : (p.dark() ? 0.2 : 0.16);
    }
    skin::quietly([&] { skin_.rim().set_fill(p.color(token, alpha)); });
}

// A press in the margin around the text also starts an edit, and accepting it keeps it from the
// parent.
void TextBox::mousePressEvent(QMouseEvent* event) {
    focus();
    event->accept();
}

}  // namespace quenlo::ui::design::views::text_box
