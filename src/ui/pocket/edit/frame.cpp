/*
 * Builds the bar with its text and Done button over the card layer, and shows at most one popover
 * beside it. New data or a notice goes through `refresh_bar`, which sets the text and then places
 * the bar's contents again. Done leads to `end`, which closes the popover, hides the bar, and
 * calls the `done` handler and then the `ended` hook. The frame must be owned by a shared_ptr,
 * because its button and popover actions call `shared_from_this`.
 */
#include "ui/pocket/edit/frame.hpp"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <array>

#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/clock.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;

constexpr double PAD = 12;
constexpr int PULSE_MS = 300;

}  // namespace

EditWords edit_words_of(const i18n::Tr& tr) {
    // Copies the text as it is, so a place such as "{pocket}" stays in it until `entered_text`
    // fills it.
    const auto get = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    EditWords w;
    w.name = tr.name;
    w.entered = get("core.pocket.edit.entered");
    w.saved = get("core.pocket.edit.saved");
    w.still = get("core.pocket.edit.still");
    w.done = get("core.pocket.edit.done");
    w.keys_title = get("core.pocket.edit.keys");
    w.texts = edit_texts_of(tr);
    // Only keys the editor answers: undo and the rest join as they are built.
    constexpr std::array<std::string_view, 2> lines{"escape", "help"};
    for (const std::string_view line : lines) {
        // Each line takes two texts, one under "key." for the key and one under "keys." for what
        // it does.
        w.key_lines.push_back({get(std::string("core.pocket.edit.key.") + std::string(line)),
                               get(std::string("core.pocket.edit.keys.") + std::string(line))});
    }
    return w;
}

std::string entered_text(const EditWords& words, const EditData& data) {
    // An index past the names gives an empty pocket name; it is not clamped to the last one as in
    // `current_of`.
    const std::string pocket = data.active < data.names.size() ? data.names[data.active] : "";
    const std::array places{i18n::Place{"pocket", pocket}};
    return i18n::fill_places(words.entered, words.name, places);
}

// Members are initialized in the order the header declares them: `words_` and `bar_` must stay
// ahead of `text_` and `done_`, which use them. The `words` parameter is already moved from by
// then, so the button reads the member.
EditFrame::EditFrame(QWidget* card_layer, EditData data, EditHandlers handlers,
                     std::shared_ptr<const EditWords> words, Hooks hooks)
    : card_layer_(card_layer),
      data_(std::move(data)),
      handlers_(std::move(handlers)),
      words_(std::move(words)),
      hooks_(std::move(hooks)),
      bar_(views::pebble_view::Pebble::make(card_layer, {0, 0, 300, BAR_HEIGHT}, 1, 2,
                                            Token::Surface, 0)),
      text_(views::paragraph::Paragraph::make(bar_, "", views::styles::caption(), Token::InkSoft,
                                              false)),
      done_(PebbleButton::small(bar_, words_->done, std::nullopt, words_->done)) {
    // The frame may go while it ends: it is kept alive through its own end.
    done_->set_action([this] { shared_from_this()->end(); });
    bar_->show();
    refresh_bar();
}

EditFrame::~EditFrame() {
    if (help_) {
        help_.reset();
    }
    // The Done button may be running this very end.
    bar_->hide();
    // The deletion waits for the event loop, so a button handler still running returns into a live
    // object.
    bar_->deleteLater();
}

void EditFrame::update(EditData data) {
    data_ = std::move(data);
    refresh_bar();
}

void EditFrame::place_bar(const QRectF& at) {
    bar_->set_frame(at);
    const double done_width = done_->fitting_width();
    const double h = done_->size().height();
    // With a width of 300 and a button of 60, the button starts at 234 and the text runs from 12
    // to at most 228, which leaves half a PAD between them.
    views::place(done_, {at.width() - PAD / 2 - done_width, (at.height() - h) / 2},
                 {done_width, h});
    // A bar narrower than the button and its padding gives the text a width of 0, never a negative
    // one.
    const double text_width = std::max(at.width() - done_width - 2 * PAD, 0.0);
    const double text_height = text_->fit(text_width);
    views::place(text_, {PAD, (at.height() - text_height) / 2}, text_->size());
    done_->raise();
}

bool EditFrame::key(QKeyEvent& /*event*/) {
    return false;
}

bool EditFrame::escape() {
    if (pop_) {
        set_pop(std::nullopt);
        return false;
    }
    return true;
}

void EditFrame::end() {
    if (ended_) {
        return;
    }
    // Set before anything is called, so a handler that calls `end` again returns at once and
    // nothing is told twice.
    ended_ = true;
    set_pop(std::nullopt);
    bar_->hide();
    if (handlers_.done) {
        // The copy keeps the function alive while it runs, even if the call replaces or clears the
        // stored one; the hooks are called the same way.
        const auto done = handlers_.done;
        done();
    }
    if (hooks_.ended) {
        const auto ended = hooks_.ended;
        ended();
    }
}

void EditFrame::focus_grid() {
    // The keyboard goes to the Done button, with the focus reason of a Tab press.
    done_->setFocus(Qt::TabFocusReason);
}

void EditFrame::set_pop(std::optional<std::uint8_t> pop) {
    // Setting the same value again neither rebuilds the help nor asks for a layout.
    if (pop == pop_) {
        return;
    }
    pop_ = pop;
    help_.reset();
    // Only this value builds a view; any other is just recorded and laid out for.
    if (pop_ == KEY_HELP) {
        help_ =
            std::make_unique<help::HelpView>(card_layer_, words_->keys_title, words_->key_lines,
                                             [this] { shared_from_this()->set_pop(std::nullopt); });
        help_->card()->show();
    }
    // Asked for last, so that the layout already sees the new popover or its absence.
    if (hooks_.relayout) {
        const auto relayout = hooks_.relayout;
        relayout();
    }
}

void EditFrame::refresh_bar() {
    const std::string& text = notice_time ? words_->still : entered_text(*words_, data_);
    text_->set_text(text);
    bar_->set_label(QString::fromStdString(text));
    // A new text may have another height, so it is fitted and centred again in the same frame. A
    // bar without a width is left for `place_bar`.
    if (bar_->frame().width() > 0) {
        place_bar(bar_->frame());
    }
}

void EditFrame::pulse_done() {
    ++pulses_;
    done_->show_as({1, 1, 0, 0});
    // The button is the timer's context, so the call is dropped if the button goes first. The
    // lambda holds the button and not the frame, which may be gone by then.
    QTimer::singleShot(PULSE_MS, done_, [button = done_] { button->show_as({}); });
}

std::optional<double> EditFrame::take_hand_off() {
    // Reading clears it: a second call gives nothing until `hand_off` is set again.
    return std::exchange(hand_off, std::nullopt);
}

QWidget* EditFrame::root() const {
    return bar_;
}

}  // namespace quenlo::ui::pocket::edit
