/*
 * Builds the page's toolbar, transcript and chat field, wires their callbacks, and turns each new
 * conversation into a layout. A render stores the conversation, dresses the toolbar and then lays
 * out, because the buttons' widths depend on their titles; each layout ends by rebuilding the
 * transcript. User actions leave through handlers_, and the page changes its content only when a
 * later render brings the result. Whether the list of past conversations is open is kept here in
 * browsing_, with leave_browsing_ holding a wish to close it until the next render.
 */
#include "ui/detail/talk/inner.hpp"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/talk/layout.hpp"

namespace quenlo::ui::talk_page {

namespace {

using design::icons::Icon;
using views::button::PebbleButton;
using views::chat_field::ChatField;
using views::page_scroll::PageScroll;

// Points the transcript's edges fade over.
constexpr double EDGE_FADE = 24;

std::size_t pasts_of(const module::talk::Conversation& c) {
    return c.history ? c.history->pasts.size() : 0;
}

// Something to leave: said, awaited or asked.
bool active(const module::talk::Conversation& c) {
    return !c.turns.empty() || c.waiting_a != 0 || c.confirm.has_value();
}

void set_button(PebbleButton& button, const std::string& title, Icon icon) {
    button.set_content({title, std::nullopt, icon});
    button.set_spoken(title);
}

}  // namespace

Inner::Inner(QWidget* parent, TalkHandlers handlers)
    : root_(design::views::top_down::TopDownView::make(parent,
                                                       parent ? QRectF(parent->rect()) : QRectF())),
      handlers_(std::move(handlers)) {
    transcript_ = PageScroll::make(root_, {0, layout::TRANSCRIPT_TOP, 0, 0});
    transcript_->set_edge_fade(EDGE_FADE);
    field_ = ChatField::make(root_, "", "", 200);
    past_button_ = PebbleButton::small(root_, "", Icon::Chat, "");
    new_button_ = PebbleButton::small(root_, "", Icon::Add, "");
    new_button_->shape = 1;
    new_button_->tilt = -1;
    new_button_->restyle();
    // Dressed by the first conversation shown.
    past_button_->hide();
    new_button_->hide();
}

// Apart from the constructor because weak_from_this gives an empty pointer until a shared_ptr owns
// the object. The callbacks live in the views, so a strong pointer in them would keep this state
// alive after the page let go of it.
void Inner::wire() {
    const std::weak_ptr<Inner> weak = weak_from_this();
    field_->set_submit([weak](const std::string& text) {
        if (const auto inner = weak.lock()) {
            inner->send(text);
        }
    });
    field_->set_grown([weak](double /*height*/) {
        if (const auto inner = weak.lock()) {
            // The frame is the same, but a taller field takes its room from the transcript.
            inner->lay_out(inner->frame_);
        }
    });
    past_button_->set_action([weak] {
        if (const auto inner = weak.lock()) {
            inner->flip_browsing();
        }
    });
    new_button_->set_action([weak] {
        if (const auto inner = weak.lock()) {
            inner->start_afresh();
        }
    });
    transcript_->set_changed([weak] {
        const auto inner = weak.lock();
        // Inside a layout of the page the transcript is rebuilt anyway.
        if (inner && !inner->laying_out_) {
            inner->layout_transcript();
        }
    });
    lay_out(QRectF(root_->geometry()));
}

void Inner::render_unchanged() {
    // The exchange stands first so the wish is used up even when the list is already closed; left
    // set, it would close a list opened later.
    if (std::exchange(leave_browsing_, false) && browsing_) {
        browsing_ = false;
        show_browsing();
    }
}

void Inner::render(const module::talk::Conversation& conversation, Words words) {
    if (shown_ && shown_->conversation == conversation && shown_->words == words) {
        render_unchanged();
        return;
    }
    const bool leave = std::exchange(leave_browsing_, false);
    field_->set_placeholder(conversation.title);
    field_->set_send_words(words.send);
    field_->set_too_long_line(words.too_long);
    field_->set_cut_line(words.cut);
    // The list closes when the current conversation just moved into it.
    if (leave || (shown_ && pasts_of(conversation) > pasts_of(shown_->conversation))) {
        // Going from 3 past conversations to 4 closes the list, while forgetting one, 3 to 2,
        // leaves it open.
        browsing_ = false;
    }
    // Stored only after the comparison above, which needs the conversation shown until now.
    shown_ = Shown{conversation, std::move(words)};
    dress_toolbar();
    lay_out(frame_);
    // An open list keeps its scroll position through a render.
    if (!browsing_) {
        scroll_to_target();
    }
}

bool Inner::start_afresh() {
    if (!shown_ || !shown_->conversation.fresh || !active(shown_->conversation)) {
        return false;
    }
    if (browsing_) {
        browsing_ = false;
        show_browsing();
    }
    // Copied first: a handler that renders at once would replace shown_ while its key is in use.
    const module::ControlKey key = *shown_->conversation.fresh;
    if (handlers_.press) {
        handlers_.press(key);
    }
    if (field_) {
        field_->focus();
    }
    return true;
}

// A question sent from the open list closes it first, so the user sees the turns the answer will
// join.
void Inner::send(const std::string& text) {
    if (browsing_) {
        browsing_ = false;
        show_browsing();
    }
    if (handlers_.ask) {
        handlers_.ask(text);
    }
}

void Inner::flip_browsing() {
    browsing_ = !browsing_;
    show_browsing();
}

// The index was fixed when the row was built, so it is checked against the list shown now.
void Inner::open_past(std::size_t index) {
    if (!shown_ || !shown_->conversation.history ||
        index >= shown_->conversation.history->pasts.size()) {
        return;
    }
    const module::talk::History& history = *shown_->conversation.history;
    // Set before the press, so a render made inside the handler already finds it. The list stays
    // open until that render.
    leave_browsing_ = true;
    if (handlers_.press) {
        handlers_.press({history.reopen.id, history.pasts[index].id});
    }
}

// Unlike open_past this leaves the list open; the row goes when a render brings the shorter
// history.
void Inner::forget_past(std::size_t index) {
    if (!shown_ || !shown_->conversation.history ||
        index >= shown_->conversation.history->pasts.size()) {
        return;
    }
    const module::talk::History& history = *shown_->conversation.history;
    if (handlers_.press) {
        handlers_.press({history.forget.id, history.pasts[index].id});
    }
}

void Inner::set_frame(const QRectF& frame) {
    // The field's height is compared too, since its count of lines can change while the frame
    // stays the same.
    const double field_h =
        field_ ? layout::field_height(field_->style().line_height, field_->lines()) : 0;
    if (frame == frame_ && field_h == field_height_) {
        return;
    }
    lay_out(frame);
}

void Inner::dress_toolbar() {
    if (!shown_) {
        return;
    }
    const module::talk::Conversation& c = shown_->conversation;
    const Words& w = shown_->words;
    if (browsing_) {
        set_button(*past_button_, w.back, Icon::Back);
    } else {
        set_button(*past_button_, w.past, Icon::Chat);
    }
    set_button(*new_button_, w.fresh, Icon::Add);
    past_button_->setVisible(c.history.has_value());
    new_button_->setVisible(c.fresh.has_value());
    // The same test start_afresh makes, so the button is enabled just when a press would do
    // something.
    new_button_->set_enabled(active(c));
}

// Switches between list and turns. Setting laid_out_turns_ to the largest value makes the new-turn
// test in build_turns fail for this one layout, which then stores the real count.
void Inner::show_browsing() {
    dress_toolbar();
    // Nothing springs in when the list closes.
    laid_out_turns_ = std::numeric_limits<std::size_t>::max();
    lay_out(frame_);  // rebuilds the transcript
    if (browsing_) {
        transcript_->scroller()->verticalScrollBar()->setValue(0);
    } else {
        scroll_to_target();
    }
}

void Inner::lay_out(const QRectF& frame) {
    if (!root_ || !field_ || !transcript_) {
        return;
    }
    // Resizing the transcript can call its changed callback; the flag keeps that from rebuilding
    // it before the other pieces stand.
    laying_out_ = true;
    frame_ = frame;
    root_->setGeometry(frame.toAlignedRect());
    field_height_ = layout::field_height(field_->style().line_height, field_->lines());
    const layout::Page page = layout::page(frame.size(), past_button_->fitting_width(),
                                           new_button_->fitting_width(), field_height_);
    past_button_->set_frame(page.past);
    new_button_->set_frame(page.fresh);
    const double before = transcript_->height();
    transcript_->setGeometry(page.transcript.toAlignedRect());
    field_->set_frame(page.field);
    laying_out_ = false;
    // Runs after the flag is cleared and the final size is set, so the content is built once for
    // the right width.
    layout_transcript();
    // A transcript of another height moves the end of the scroll, so the target is worked out
    // again. The open list keeps its place.
    if (std::abs(transcript_->height() - before) > 0.5 && !browsing_) {
        scroll_to_target();
    }
}

void Inner::scroll_to_target() {
    if (!transcript_) {
        return;
    }
    const double visible = transcript_->height();
    const double y = layout::scroll_target(anchor_, document_height_, visible);
    QScrollBar* bar = transcript_->scroller()->verticalScrollBar();
    // The scroll area sets its range when it next lays out, which a hidden
    // page puts off: the range the document will have is set now.
    const int most = static_cast<int>(std::ceil(std::max(document_height_ - visible, 0.0)));
    // Only ever widened here. A document of 900.6 over a visible 400 gives 501, and the value
    // below rounds to 501 too; rounding the range down would cut the last point off.
    if (bar->maximum() < most) {
        bar->setRange(0, most);
    }
    bar->setValue(static_cast<int>(std::lround(y)));
}

}  // namespace quenlo::ui::talk_page
