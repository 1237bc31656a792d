/*
 * Builds the talk page's turn bubbles and confirmation card as Qt widgets and sizes each to its
 * measured text. A new turn goes through turn_bubble, which makes the pebble, its paragraphs and
 * any trouble dot, then lets arrange fit and place them. When a turn's text changes, a caller can
 * test retextable and then call retext, which keeps the widgets and runs the same arrange again.
 * The text on show may be reflowed or shortened, while the copied text and the spoken label are
 * taken from the turn itself.
 */
#include "ui/detail/talk/bubbles.hpp"

#include <QMenu>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/sources_line.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/window/pasteboard.hpp"

namespace quenlo::ui::talk_page {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::ButtonKind;
using views::button::PebbleButton;
using views::paragraph::Paragraph;
using views::pebble_view::Pebble;

// Points.
constexpr double DOT = 8;
constexpr double DOT_FROM_TOP = 16.5;
constexpr double BUTTON_HEIGHT = 36;
constexpr double BUTTON_GAP = 8;
// From the card's bottom to the question's.
constexpr double QUESTION_BOTTOM = 54;

Paragraph* selectable(QWidget* parent, const std::string& text, const typography::TextStyle& style,
                      Token token, const Words& words, const std::string& copied,
                      const std::function<void(QKeyEvent&)>& typed) {
    auto* p = Paragraph::selectable(parent, text, style, token, std::pair{words.copy, copied});
    p->silent = true;  // the bubble speaks for the turn
    p->set_typed(typed);
    return p;
}

}  // namespace

// Shows a link's address as the text view's tooltip while the link is highlighted. A paragraph
// without a selectable text view is left as it is.
void show_addresses(Paragraph& paragraph) {
    views::paragraph::SelectableText* view = paragraph.selectable_text();
    if (view == nullptr) {
        return;
    }
    QObject::connect(view, &QTextBrowser::highlighted, view, [view](const QUrl& url) {
        // Qt sends an empty URL when the highlight leaves a link, which clears the tooltip and
        // hides the one on screen.
        const QString address = url.isEmpty() ? QString() : url.toString();
        if (address == view->toolTip()) {
            return;
        }
        view->setToolTip(address);
        if (address.isEmpty()) {
            QToolTip::hideText();
        } else if (view->underMouse()) {
            QToolTip::showText(QCursor::pos(), address, view);
        }
    });
}

namespace {

// A turn's text as its bubble shows it: a failure as it was written, a
// reply reflowed to read well, its start and its end when a text view
// cannot show it whole (an answer cut short says so at its end).
std::string shown_text(const module::talk::Turn& turn) {
    // Who 0 is the one speaker whose text is never reflowed or shortened; any other value counts
    // as the creature.
    const bool creature = turn.who != 0;
    if (!creature || turn.trouble != 0) {
        return turn.text;
    }
    return views::paragraph::start_and_end(module::talk::aired(turn.text),
                                           views::paragraph::MOST_SELECTABLE);
}

// Sizes the bubble for its text and sources and places them.
void arrange(TurnBubble& made, const module::talk::Turn& turn, double limit) {
    const double indent = turn.trouble != 0 ? TROUBLE_INDENT : 0;
    // The limit covers the whole bubble, so padding and the trouble indent come off before the
    // text is fitted. A limit narrower than those gives 0 rather than a negative width.
    const double room = std::max(limit - 2 * BUBBLE_SIDE - indent, 0.0);
    const double text_height = made.text->fit(room);
    double widest = made.text->size().width();
    double block = 0;
    if (made.sources != nullptr) {
        // The 4 is the gap between text and sources, counted in the height only when there are
        // sources.
        block = made.sources->fit(room) + 4;
        widest = std::max(widest, made.sources->size().width());
    }
    // The bubble hugs its widest paragraph instead of filling the limit. Rounding up keeps
    // fractional text sizes from being cropped.
    const double width = std::ceil(indent + widest + 2 * BUBBLE_SIDE);
    const double height = std::ceil(text_height + block + 2 * BUBBLE_TOP);
    made.bubble->set_size({width, height});
    views::place(made.text, {indent + BUBBLE_SIDE, BUBBLE_TOP}, made.text->size());
    if (made.sources != nullptr) {
        // Placed from the bottom, so what the height gained by rounding up widens the gap above
        // the sources, not the padding below.
        views::place(made.sources,
                     {indent + BUBBLE_SIDE, height - BUBBLE_TOP - made.sources->size().height()},
                     made.sources->size());
    }
    if (made.dot != nullptr) {
        views::place(made.dot, {BUBBLE_SIDE, DOT_FROM_TOP}, {DOT, DOT});
    }
    // The label takes the turn's full text, even where the bubble shows only its start and end.
    made.bubble->set_label(QString::fromStdString(turn.text));
}

}  // namespace

TurnBubble turn_bubble(QWidget* document, const module::talk::Turn& turn, const Words& words,
                       double limit, std::size_t creature_turns_before,
                       const std::function<void(QKeyEvent&)>& typed) {
    const std::string copied = turn.copied();
    TurnBubble made;
    // The 10 by 10 size is provisional until arrange has measured the text. The variant cycles
    // with the creature turns before this one: 0, 1, 2, 3 give 0, 1, 2, 0.
    made.bubble = Pebble::make(document, {0, 0, 10, 10}, 2,
                               static_cast<int>(creature_turns_before % 3), Token::Surface, 1);
    made.text = selectable(made.bubble, shown_text(turn), views::styles::body(), Token::Ink, words,
                           copied, typed);
    if (!turn.sources.empty()) {
        views::sources_line::LinkedLine line =
            views::sources_line::linked_sources_line(words.sources, turn.sources);
        made.sources = selectable(made.bubble, line.text, views::styles::caption(), Token::InkSoft,
                                  words, copied, typed);
        made.sources->set_links(std::move(line.links));
        show_addresses(*made.sources);
    }
    if (turn.trouble != 0) {
        made.dot = Pebble::make(made.bubble, {0, 0, DOT, DOT}, 0, 0, Token::Accent, 0);
    }
    arrange(made, turn, limit);
    pasteboard::give_copy_menu(*made.bubble, words.copy, copied);
    return made;
}

// True when only the text may differ. The dot and the sources paragraph are made once in
// turn_bubble and retext neither adds nor removes them, so a change of speaker, trouble or sources
// needs a new bubble.
bool retextable(const module::talk::Turn& was, const module::talk::Turn& now) {
    return was.who == now.who && was.trouble == now.trouble && was.sources == now.sources;
}

// Expects a turn for which retextable held against the one the bubble was made from.
void retext(TurnBubble& made, const module::talk::Turn& turn, const Words& words, double limit) {
    const std::string copied = turn.copied();
    made.text->set_text(shown_text(turn));
    // Both paragraphs carry the whole turn's copy text, so the sources need the new one too
    // although their own text stays; they are null for a turn without sources.
    for (Paragraph* p : {made.text, made.sources}) {
        if (p != nullptr && p->selectable_text() != nullptr) {
            p->selectable_text()->copy = std::pair{QString::fromStdString(words.copy), copied};
        }
    }
    arrange(made, turn, limit);
    // Drops every handler of the bubble's menu signal, whoever connected it, so none from the
    // earlier text stays beside the new menu.
    QObject::disconnect(made.bubble, &QWidget::customContextMenuRequested, nullptr, nullptr);
    pasteboard::give_copy_menu(*made.bubble, words.copy, copied);
}

// Unlike a bubble, the card keeps the width it is given, and only its height follows the question.
ConfirmCard confirm_card(QWidget* document, const module::talk::Confirm& confirm, double width,
                         const std::function<void(module::ControlKey)>& press) {
    ConfirmCard made;
    made.card = Pebble::make(document, {0, 0, width, 10}, 2, 1, Token::Surface, 1);
    const auto button = [&](ButtonKind kind, const std::string& title, int shape, double tilt,
                            const module::ControlKey& key) {
        auto* b = PebbleButton::make(made.card, kind, {title, std::nullopt, std::nullopt});
        b->on_surface = true;
        b->shape = shape;
        b->tilt = tilt;
        b->restyle();
        // Captures copies of the callback and the key, since the references passed in may be gone
        // by the time the button is pressed.
        b->set_action([press, key] {
            if (press) {
                press(key);
            }
        });
        return b;
    };
    made.yes = button(ButtonKind::Primary, confirm.yes, 0, 1, confirm.yes_key);
    made.no = button(ButtonKind::Secondary, confirm.no, 1, -1, confirm.no_key);
    made.question =
        Paragraph::make(made.card, confirm.question, views::styles::title(), Token::Ink, true);
    made.question->silent = true;  // the card speaks for it
    const double q = made.question->fit(std::max(width - 2 * BUBBLE_SIDE, 0.0));
    // The 54 points under the question hold the 36 point buttons and the bottom padding, leaving
    // 18 less BUBBLE_TOP between question and buttons. Raising BUTTON_HEIGHT or BUBBLE_TOP alone
    // eats into that gap.
    const double height = std::ceil(q + QUESTION_BOTTOM + BUBBLE_TOP);
    made.card->set_size({width, height});
    const double top = height - BUBBLE_TOP - BUTTON_HEIGHT;
    // The first button's fitted width sets where the second starts, so a longer title pushes it
    // right; neither is held to the card's width.
    const double yes_width = made.yes->fitting_width();
    views::place(made.yes, {BUBBLE_SIDE, top}, {yes_width, BUTTON_HEIGHT});
    views::place(made.no, {BUBBLE_SIDE + yes_width + BUTTON_GAP, top},
                 {made.no->fitting_width(), BUTTON_HEIGHT});
    views::place(made.question, {BUBBLE_SIDE, height - QUESTION_BOTTOM - q}, made.question->size());
    made.card->set_label(QString::fromStdString(confirm.question));
    return made;
}

}  // namespace quenlo::ui::talk_page
