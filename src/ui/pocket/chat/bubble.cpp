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

}  // namespace

Bubble turn_pebble(QWidget* parent, const TurnShown& shown, const module::talk::Turn& turn,
                   const Words& words, double widest, bool compact,
                   const std::function<void()>& open_talk_page) {
    auto* pebble = Pebble::make(parent, {0, 0, 10, 10}, 2, static_cast<int>(shown.position % 3),
                                Token::Surface, 0);
    pebble->hide();
    const double o = turn.trouble != 0 ? TROUBLE_INDENT : 0;
    const double room = std::max(widest - 2 * INSET - o, 0.0);
    const auto style = turn_style(compact);

    Paragraph* sources = nullptr;
    double sources_height = 0;
    if (!shown.preview && !turn.sources.empty()) {
        sources =
            label(pebble, design::views::sources_line::sources_line(words.sources, turn.sources),
                  small_style(), Token::InkSoft, false);
        sources_height = sources->fit(room) + 2;
    }
    PebbleButton* read_all = nullptr;
    double b = 0;
    if (shown.preview) {
        read_all = PebbleButton::small(pebble, words.read_all, std::nullopt, words.read_all);
        read_all->on_surface = true;
        read_all->trailing_icon = design::icons::Icon::More;
        read_all->rebuild();
        b = read_all->fitting_width();
        read_all->set_action([open = open_talk_page] {
            if (open) {
                open();
            }
        });
    }
    Paragraph* text = label(pebble, shown.text, style, Token::Ink, true);
    const double f = text->fit(room);
    const double t = std::max(text->size().width(), sources ? sources->size().width() : 0.0);
    const double below = sources_height + (shown.preview ? READ_ALL_ROW : 0);
    const double width = std::ceil(o + t + (shown.preview ? std::max(b - t - o, 0.0) : 0) + 24);
    const double height = std::ceil(f + below + 16);
    pebble->set_size({width, height});
    // Placed from the top: the text above the sources line or the button.
    views::place(text, {o + INSET, height - (below + 8) - f}, text->size());
    if (sources) {
        views::place(sources, {o + INSET, height - 8 - sources->size().height()}, sources->size());
    }
    if (read_all) {
        views::place(read_all, {INSET, height - 8 - 28}, {b, 28});
    }
    if (turn.trouble != 0) {
        auto* dot = Pebble::make(pebble, {0, 0, 7, 7}, 0, 0, Token::Accent, 0);
        views::place(dot, {INSET, 8 + style.line_height / 2 - 3.5}, {7, 7});
    }
    pebble->set_label(QString::fromStdString(shown.speaker + ": " + shown.text));
    return {pebble, {below + 8, style.line_height}};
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
