// The transcript's rebuild: the past conversations while browsing, else the
// turns, the thinking dots and a question to confirm, or an empty state.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/empty_state.hpp"
#include "ui/design/views/list_row.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/thinking_dots.hpp"
#include "ui/detail/talk/bubbles.hpp"
#include "ui/detail/talk/inner.hpp"
#include "ui/detail/talk/layout.hpp"
#include "ui/detail/talk/place.hpp"
#include "ui/detail/talk/rise.hpp"

namespace quenlo::ui::talk_page {

namespace {

using design::icons::Icon;
using views::button::PebbleButton;
using views::list_row::ListRow;

// Points.
constexpr double FIRST_TURN = 12;
constexpr double AFTER_LAST = 8;
constexpr double ROW_HEIGHT = 40;
// Leaves 8 points between rows of 40.
constexpr double ROW_STEP = 48;
constexpr double LIST_MARGIN = 8;
constexpr double EMPTY_LEAST_TOP = 24;
// The thinking pebble's paddings and line.
constexpr double DOTS_ACROSS = 14;
constexpr double DOTS_DOWN = 10;
constexpr double DOTS_LINE = 21;
// Under the line that says the conversation is not saved.
constexpr double UNSAVED_AFTER = 12;

// A status counts as content, but the unsaved line alone does not: such a conversation gets the
// empty state.
bool has_content(const module::talk::Conversation& c) {
    return !c.turns.empty() || c.waiting_a != 0 || c.status || c.confirm;
}

}  // namespace

double Inner::content_width(bool with_bar) const {
    // The bar's hinted width is used because its real one may not be laid out yet. The caller says
    // whether to leave room, since that depends on a height not known before building.
    const double width = transcript_->width();
    return with_bar ? width - transcript_->scroller()->verticalScrollBar()->sizeHint().width()
                    : width;
}

// With keep_turns the turns' views stay in the document as candidates, and build_turns decides for
// each whether it can be used again.
void Inner::drop_built(bool keep_turns) {
    const auto retire = [](QWidget* view) {
        if (view != nullptr) {
            layer::LayerHost::retire(view);
        }
    };
    if (!keep_turns) {
        for (const TurnViews& t : turns_) {
            retire(t.label);
            retire(t.bubble);
        }
        turns_.clear();
        // Without stored words the next layout's comparison fails, so nothing is reused until
        // build_turns fills them in.
        turns_words_.reset();
    }
    // The forget button is its row's child and needs no retiring of its own.
    for (const PastViews& p : pasts_) {
        retire(p.row);
    }
    pasts_.clear();
    for (QWidget* view : std::initializer_list<QWidget*>{thinking_, thinking_label_, confirm_,
                                                         confirm_label_, empty_, unsaved_}) {
        retire(view);
    }
    // Cleared by hand, so the accessors stop giving out a retired view whether or not it is
    // destroyed yet.
    unsaved_ = nullptr;
    thinking_ = nullptr;
    thinking_label_ = nullptr;
    confirm_ = nullptr;
    confirm_label_ = nullptr;
    confirm_yes_ = nullptr;
    confirm_no_ = nullptr;
    empty_ = nullptr;
    // An old anchor would hold the scroll in place; with none, scroll_to_target goes to the end
    // unless build_turns sets a new one.
    anchor_.reset();
}

void Inner::layout_transcript() {
    if (!transcript_) {
        return;
    }
    ++layouts_;
    // Turns already drawn with the same texts are kept: a long conversation
    // whose newest answer grows costs one bubble, not all of them. Only the
    // turns' own rebuild reuses them; the past list and the empty state
    // take them out.
    const bool shows_turns = shown_ && !browsing_ && has_content(shown_->conversation);
    // The habitat is compared by address. Other words or another habitat means every bubble is
    // made again, as its text and faces may differ.
    const bool keep_turns = shows_turns && turns_words_ == shown_->words &&
                            turns_habitat_ == &design::habitat::current();
    drop_built(keep_turns);
    if (!shown_) {
        transcript_->clear();
        document_height_ = 0;
        transcript_->finish(0);
        return;
    }
    const double visible = transcript_->height();
    // Builds whichever content is due for one width. It can run twice in a layout, so
    // document_width_ ends up as the width of the last run.
    const auto build = [&](bool with_bar) {
        const double cw = content_width(with_bar);
        document_width_ = cw;
        if (browsing_) {
            return build_pasts(cw, visible);
        }
        if (!has_content(shown_->conversation)) {
            return build_empty(shown_->words.empty, cw, visible);
        }
        return build_turns(cw, visible);
    };
    // The scroller takes room beside a content taller than the transcript:
    // built for the width the last layout needed, again when that changed.
    double height = build(needed_bar_);
    // Up to half a point of excess does not call for a bar.
    const bool needs_bar = height > visible + 0.5;
    if (needs_bar != needed_bar_) {
        // The turns just built are kept as candidates for the second pass. From a content width of
        // 480 up the limit is 440 with or without the bar, so the bubbles are only moved; in a
        // narrower page they are made again.
        drop_built(true);
        height = build(needs_bar);
    }
    // The second height is not tested again, so the layout cannot swing between the two widths.
    needed_bar_ = needs_bar;
    document_height_ = height;
    transcript_->finish(height);
    // Stored after both passes, so a newest bubble made again in the second still counts as new
    // and rises.
    laid_out_turns_ = shown_->conversation.turns.size();
}

double Inner::build_empty(const std::string& text, double content_width, double visible) {
    const double row = layout::widths(content_width).row;
    empty_ = views::empty_state::EmptyState::make(transcript_->document(), Icon::Chat, text);
    const double height = empty_->fit(row);
    // Centred, but at least 24 from the top: 80 high in a visible 100 would stand at 10, so it
    // goes to 24, and the returned 128 lets it scroll.
    const double y = std::round(std::max((visible - height) / 2, EMPTY_LEAST_TOP));
    empty_->set_frame({layout::EDGE, y, empty_->size().width(), height});
    empty_->show();
    return height + y + EMPTY_LEAST_TOP;
}

double Inner::build_pasts(double content_width, double visible) {
    const auto& history = shown_->conversation.history;
    // The list can be open when a render brings no history; the transcript is then blank and has
    // no height.
    if (!history) {
        return 0;
    }
    if (history->pasts.empty()) {
        return build_empty(shown_->words.no_past, content_width, visible);
    }
    const double row_width = layout::widths(content_width).row;
    const std::weak_ptr<Inner> weak = weak_from_this();
    for (std::size_t i = 0; i < history->pasts.size(); ++i) {
        const module::talk::Past& past = history->pasts[i];
        // The when on the title's line: a 40-point row holds one line beside
        // its forget button.
        views::list_row::RowContent content;
        content.title = past.title;
        content.value = past.when;
        auto* row = ListRow::make(transcript_->document(), std::move(content), row_width);
        // Three shapes against two leans, so a look repeats after six rows.
        row->shape = static_cast<int>(i % 3);
        row->lean = i % 2 == 0 ? 1 : -1;
        row->set_frame(
            {layout::EDGE, LIST_MARGIN + ROW_STEP * static_cast<double>(i), row_width, ROW_HEIGHT});
        row->restyle();
        // The row keeps its index rather than the entry, which a later render replaces; open_past
        // looks the entry up when pressed.
        row->set_action([weak, i] {
            if (const auto inner = weak.lock()) {
                inner->open_past(i);
            }
        });
        auto* forget = PebbleButton::icon_only(row, Icon::Close, shown_->words.forget);
        forget->on_surface = true;
        forget->restyle();
        forget->set_action([weak, i] {
            if (const auto inner = weak.lock()) {
                inner->forget_past(i);
            }
        });
        row->swap(ListRow::Slot::trailing, forget);
        row->show();
        pasts_.push_back({row, forget});
    }
    // Three rows give 8 + 144 + 8 = 160. The last row ends at 144, so 16 points stay free below
    // it.
    return LIST_MARGIN + ROW_STEP * static_cast<double>(history->pasts.size()) + LIST_MARGIN;
}

// Walks the turns from the top, carrying y down. Each turn keeps its old views, keeps them with a
// new text, or gets new ones; old views not taken over are retired after the loop. The dots, the
// question and the unsaved line are made anew each time.
double Inner::build_turns(double content_width, double /*visible*/) {
    const module::talk::Conversation& c = shown_->conversation;
    const Words& words = shown_->words;
    const double limit = layout::widths(content_width).limit;
    QWidget* document = transcript_->document();
    // Keys typed into a turn's text go on in the chat field.
    const auto typed = [field = field_](QKeyEvent& event) {
        if (!field) {
            return;
        }
        field->focus();
        // The field's text gets its own copy of the event. It can live on the stack because
        // sendEvent delivers before it returns.
        QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(),
                       event.isAutoRepeat(), static_cast<quint16>(event.count()));
        QCoreApplication::sendEvent(field->text_view(), &copy);
    };
    double y = FIRST_TURN;
    std::size_t creature_before = 0;
    // Old views are matched by position, so a turn put in at the front makes those after it
    // compare with the wrong neighbour and mostly be rebuilt.
    std::vector<TurnViews> kept = std::move(turns_);
    turns_.clear();
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        const module::talk::Turn& turn = c.turns[i];
        const bool last = i + 1 == c.turns.size();
        const bool user = turn.who == 0;
        // Only the creature's turns advance the count. Speakers 0, 1, 0, 1 get shapes 0, 0, 1, 1.
        const std::size_t shape = creature_before % 3;
        if (turn.who != 0) {
            ++creature_before;
        }
        if (last && c.waiting_b != 0) {
            // Makes the transcript rest with the last turn near its top instead of at the end: a
            // turn at y 300 gives 292.
            anchor_ = std::max(y - 8, 0.0);
        }
        TurnViews* before = i < kept.size() ? &kept[i] : nullptr;
        // The views fit again only if turn, limit and shape are all equal. The pointers are tested
        // too, as a view may have been destroyed since.
        if (before != nullptr && before->bubble && before->label && before->turn == turn &&
            before->limit == limit && before->shape == shape) {
            y = place_labelled(before->label, before->bubble, user, before->bubble->size().height(),
                               y, content_width)
                    .next;
            // Must follow the placing, which has just set the position without the rise.
            rise_from_here(before->bubble);
            turns_.push_back(std::move(*before));
            // A moved-from QPointer may still point at its view, and the loop after the turns
            // would then retire a bubble in use.
            before->bubble = nullptr;
            before->label = nullptr;
            continue;
        }
        // The growing answer keeps its bubble and the laid-out head of its text.
        if (before != nullptr && before->bubble && before->label && before->text &&
            retextable(before->turn, turn) && before->limit == limit && before->shape == shape) {
            TurnBubble grown{before->bubble, before->text, before->sources, before->dot};
            // Comes before the placing, which reads the bubble's new height. The label can stay,
            // since retextable asks for the same speaker.
            retext(grown, turn, words, limit);
            y = place_labelled(before->label, before->bubble, user, before->bubble->size().height(),
                               y, content_width)
                    .next;
            rise_from_here(before->bubble);
            // Records the text now drawn; otherwise the next layout would compare with the older
            // one.
            before->turn = turn;
            turns_.push_back(std::move(*before));
            before->bubble = nullptr;
            before->label = nullptr;
            continue;
        }
        const TurnBubble made = turn_bubble(document, turn, words, limit, shape, typed);
        const PlacedTurn placed = place_turn(document, user ? words.you : words.name, made.bubble,
                                             user, made.bubble->size().height(), y, content_width);
        y = placed.next;
        turns_.push_back({placed.label, made.bubble, made.text, made.sources, made.dot, user, turn,
                          limit, shape});
        // Only the last turn rises, even when several arrive at once. It is placed by now, as rise
        // takes the current position for its resting place.
        if (last && c.turns.size() > laid_out_turns_) {
            rise(made.bubble);
        }
    }
    // What is left here are turns that changed too much or are no longer in the conversation.
    for (const TurnViews& t : kept) {
        for (QWidget* view : std::initializer_list<QWidget*>{t.label, t.bubble}) {
            if (view != nullptr) {
                layer::LayerHost::retire(view);
            }
        }
    }
    // Noted for the next layout, which keeps these views only while both still match.
    turns_words_ = words;
    turns_habitat_ = &design::habitat::current();
    if (c.waiting_a != 0 || c.status) {
        auto* dots = views::thinking_dots::dots_pebble(document, words.name + ": " + words.thinking,
                                                       1, DOTS_ACROSS, DOTS_DOWN, DOTS_LINE);
        // The status is added before placing, so the pebble's size already includes it.
        if (c.status) {
            views::thinking_dots::say_beside_dots(*dots, *c.status, views::styles::caption(),
                                                  DOTS_ACROSS, limit);
        }
        const PlacedTurn placed =
            place_turn(document, words.name, dots, false, dots->size().height(), y, content_width);
        y = placed.next;
        thinking_ = dots;
        thinking_label_ = placed.label;
    }
    if (c.confirm) {
        const ConfirmCard card = confirm_card(document, *c.confirm, limit, handlers_.press);
        const PlacedTurn placed = place_turn(document, words.name, card.card, false,
                                             card.card->size().height(), y, content_width);
        y = placed.next;
        confirm_ = card.card;
        confirm_label_ = placed.label;
        confirm_yes_ = card.yes;
        confirm_no_ = card.no;
    }
    // Has no speaker's label, so it is placed directly, on the creature's side, and moves y on
    // itself.
    if (c.unsaved) {
        auto* line = views::paragraph::Paragraph::make(
            document, *c.unsaved, views::styles::caption(), design::palette::Token::InkSoft, true);
        const double height = line->fit(limit);
        const double width = line->size().width();
        line->set_frame({layout::turn_x(false, content_width, width), y, width, height});
        line->show();
        unsaved_ = line;
        y += height + UNSAVED_AFTER;
    }
    return y + AFTER_LAST;
}

}  // namespace quenlo::ui::talk_page
