/*
 * Builds the chat's bubbles and works out their sizes from their contents. turn_pebble makes the
 * pieces a turn needs and hands them to arrange, which fits the text, sizes the pebble and places
 * everything; retext swaps the text and runs arrange again on the same pieces. Bubbles are made
 * hidden, and showing and positioning them is left to the caller. confirm_pebble does its own
 * layout at a fixed width.
 */
#include "ui/pocket/chat/bubble.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/sources_line.hpp"

namespace quenlo::ui::pocket::chat {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::ButtonKind;
using views::button::PebbleButton;
using views::paragraph::Paragraph;
using views::pebble_view::Pebble;

// Points.
constexpr double INSET = 12;
constexpr double TROUBLE_INDENT = 15;
constexpr double READ_ALL_ROW = 36;

Paragraph* label(QWidget* parent, const std::string& text, const typography::TextStyle& style,
                 Token token, bool wraps) {
    auto* p = Paragraph::make(parent, text, style, token, wraps);
    p->fixed_lines = true;
    p->silent = true;  // the bubble speaks for it
    p->restyle();
    return p;
}

// Sizes the bubble for its pieces and places them, the text above the
// sources line or the button.
void arrange(Bubble& b, const TurnShown& shown, const module::talk::Turn& turn, double widest,
             bool compact) {
    const double o = turn.trouble != 0 ? TROUBLE_INDENT : 0;
    const double room = std::max(widest - 2 * INSET - o, 0.0);
    const auto style = turn_style(compact);
    const double sources_height = b.sources != nullptr ? b.sources->fit(room) + 2 : 0;
    const double button = b.read_all != nullptr ? b.read_all->fitting_width() : 0;
    const double f = b.text->fit(room);
    // Read after both fits, since the bubble shrinks to the wider of the fitted text and the
    // sources line.
    const double t =
        std::max(b.text->size().width(), b.sources != nullptr ? b.sources->size().width() : 0.0);
    const double below = sources_height + (shown.preview ? READ_ALL_ROW : 0);
    // The button only widens the bubble by what it lacks: text 40 wide with a button of 90 gives
    // 40 + 50 + 24 = 114. The 24 is the inset on both sides.
    const double width =
        std::ceil(o + t + (shown.preview ? std::max(button - t - o, 0.0) : 0) + 24);
    // The 16 is 8 above and 8 below. A preview with text 40 high is 40 + 36 + 16 = 92 high; its
    // text starts at 92 - 44 - 40 = 8 and its button at 56.
    const double height = std::ceil(f + below + 16);
    b.pebble->set_size({width, height});
    views::place(b.text, {o + INSET, height - (below + 8) - f}, b.text->size());
    if (b.sources != nullptr) {
        views::place(b.sources, {o + INSET, height - 8 - b.sources->size().height()},
                     b.sources->size());
    }
    if (b.read_all != nullptr) {
        views::place(b.read_all, {INSET, height - 8 - 28}, {button, 28});
    }
    if (b.dot != nullptr) {
        // Centres the 7-point dot on the first text line: with a line height of 20 it starts at
        // 14.5, its middle at 18.
        views::place(b.dot, {INSET, 8 + style.line_height / 2 - 3.5}, {7, 7});
    }
    b.pebble->set_label(QString::fromStdString(shown.speaker + ": " + shown.text));
    // Tells the caller how much lies under the last text line and how high a line is, so that a
    // bubble can be cut between lines.
    b.lines = {below + 8, style.line_height};
}

}  // namespace

Bubble turn_pebble(QWidget* parent, const TurnShown& shown, const module::talk::Turn& turn,
                   const Words& words, double widest, bool compact,
                   const std::function<void()>& open_talk_page) {
    Bubble b;
    b.pebble = Pebble::make(parent, {0, 0, 10, 10}, 2, static_cast<int>(shown.position % 3),
                            Token::Surface, 0);
    b.pebble->hide();
    if (!shown.preview && !turn.sources.empty()) {
        b.sources =
            label(b.pebble, design::views::sources_line::sources_line(words.sources, turn.sources),
                  small_style(), Token::InkSoft, false);
    }
    if (shown.preview) {
        b.read_all = PebbleButton::small(b.pebble, words.read_all, std::nullopt, words.read_all);
        b.read_all->on_surface = true;
        b.read_all->trailing_icon = design::icons::Icon::More;
        b.read_all->rebuild();
        b.read_all->set_action([open = open_talk_page] {
            if (open) {
                open();
            }
        });
    }
    b.text = label(b.pebble, shown.text, turn_style(compact), Token::Ink, true);
    if (turn.trouble != 0) {
        b.dot = Pebble::make(b.pebble, {0, 0, 7, 7}, 0, 0, Token::Accent, 0);
    }
    arrange(b, shown, turn, widest, compact);
    return b;
}

// Preview, trouble and sources decide which pieces a bubble has, and retext neither makes nor
// removes any, so they must match. Of what is shown, the text alone may differ.
bool retextable(const TurnShown& was, const module::talk::Turn& was_turn, const TurnShown& now,
                const module::talk::Turn& now_turn) {
    return was.speaker == now.speaker && was.preview == now.preview &&
           was.position == now.position && was_turn.who == now_turn.who &&
           was_turn.trouble == now_turn.trouble && was_turn.sources == now_turn.sources;
}

void retext(Bubble& bubble, const TurnShown& shown, const module::talk::Turn& turn, double widest,
            bool compact) {
    bubble.text->set_text(shown.text);
    arrange(bubble, shown, turn, widest, compact);
}

Pebble* confirm_pebble(QWidget* parent, const module::talk::Confirm& confirm, double widest,
                       bool compact, const std::function<void(module::ControlKey)>& talk_press) {
    auto* pebble = Pebble::make(parent, {0, 0, widest, 10}, 2, 0, Token::Surface, 0);
    pebble->hide();
    const auto make_button = [&](ButtonKind kind, const std::string& title, int shape, double tilt,
                                 module::ControlKey key) {
        auto* button = PebbleButton::make(pebble, kind, {title, std::nullopt, std::nullopt});
        button->on_surface = true;
        button->shape = shape;
        button->tilt = tilt;
        button->restyle();
        // The function and the key are copied into the action, since it runs long after this call
        // has returned.
        button->set_action([talk_press, key] {
            if (talk_press) {
                talk_press(key);
            }
        });
        return button;
    };
    PebbleButton* yes = make_button(ButtonKind::Primary, confirm.yes, 0, 1, confirm.yes_key);
    PebbleButton* no = make_button(ButtonKind::Secondary, confirm.no, 1, -1, confirm.no_key);
    Paragraph* question =
        label(pebble, confirm.question, question_style(compact), Token::Ink, true);
    const double q = question->fit(std::max(widest - 2 * INSET, 0.0));
    // The 60 is 8 above, 8 between, 36 for the buttons and 8 below: a question 20 high gives 80,
    // with the question at 8 and the buttons at 36.
    const double height = std::ceil(q + 60);
    pebble->set_size({widest, height});
    const double w1 = yes->fitting_width();
    views::place(yes, {INSET, height - 8 - 36}, {w1, 36});
    views::place(no, {INSET + w1 + 8, height - 8 - 36}, {no->fitting_width(), 36});
    views::place(question, {INSET, height - 52 - q}, question->size());
    pebble->set_label(QString::fromStdString(confirm.question));
    return pebble;
}

}  // namespace quenlo::ui::pocket::chat
