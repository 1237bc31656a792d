// The chat card and the ask bar inside the pocket: made with the shell, shown
// as the conversation, the look's ask mode and the grid's chat spot say, and
// given each new conversation and the chat words.

#include <algorithm>
#include <cmath>

#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/shell/shell.hpp"

namespace quenlo::ui::pocket {

namespace {

namespace views = design::views;
using design::palette::Token;

// The ask bar is never narrower.
constexpr double BAR_LEAST = 196;

}  // namespace

void Shell::make_talk() {
    ask_bar_ =
        views::pebble_view::Pebble::make(card_layer_, {0, 0, 402, 52}, 2, 1, Token::Paper, 4);
    bar_field_ = views::chat_field::ChatField::make(ask_bar_, "", "", 386);
    views::place(bar_field_, {8, 8}, bar_field_->size());
    bar_field_->set_submit([ask = handlers_.ask](const std::string& text) {
        if (ask) {
            ask(text);
        }
    });
    const auto relayout = [alive = std::weak_ptr<bool>(alive_), this](double) {
        if (!alive.expired()) {
            layout();
        }
    };
    bar_field_->set_grown(relayout);
    ask_bar_->hide();
    chat_ = std::make_unique<chat::ChatView>(card_layer_, handlers_.ask, handlers_.talk_press,
                                             handlers_.conversation);
    // Out of sight the card draws no turns: an answer streaming in while
    // the pocket is away costs nothing here.
    chat_->set_window_shown(false);
    chat_->field()->set_grown(relayout);
}

QWidget* Shell::ask_field() const {
    if (chat_shows()) {
        return chat_->field()->text_view();
    }
    return asking() ? bar_field_->text_view() : nullptr;
}

bool Shell::bar_shows() const {
    return asking() && !chat_shows() && !in_edit();
}

double Shell::bar_height() const {
    const std::size_t n = bar_field_->lines();
    const double g = n <= 1 ? 0 : static_cast<double>(std::min<std::size_t>(n, 4) - 1);
    return std::round(bar_field_->style().line_height * g + 36) + 16;
}

void Shell::show_talk() {
    chat_->card()->setVisible(chat_shows());
    ask_bar_->setVisible(bar_shows());
}

void Shell::set_conversation(const std::optional<module::talk::Conversation>& talk) {
    if (talk == conversation_) {
        return;
    }
    conversation_ = talk;
    reword_talk();
    show_talk();
    layout();
}

void Shell::reword_talk() {
    if (conversation_) {
        bar_field_->set_placeholder(conversation_->title);
        bar_field_->set_placeholder_shorter(words_.chat.asks);
    }
    bar_field_->set_send_words(words_.chat.send);
    bar_field_->set_too_long_line(words_.chat.too_long);
    bar_field_->set_cut_line(words_.chat.cut);
    chat_->set_conversation(conversation_, words_.chat);
}

void Shell::restyle_talk() {
    const bool compact = (look_.compact & 1) != 0;
    chat_->compact = compact;
    chat_->field()->set_style(chat::turn_style(compact));
    bar_field_->set_style(chat::turn_style(compact));
}

layout::Size Shell::place_bar(layout::Size content, std::optional<double> see_all_top,
                              double total) {
    if (!bar_shows()) {
        ask_bar_->hide();
        return content;
    }
    const Cells c = cells((look_.compact & 1) != 0);
    const double width = std::max(content.width, BAR_LEAST);
    const double h = bar_height();
    // From the content's bottom: over the grid, or above See all (or at the
    // bottom without it).
    const double y =
        look_.ask_at == 1 ? content.height + c.gap : (see_all_top ? *see_all_top + c.gap : 0);
    ask_bar_->set_frame({around_, around_ + total - y - h, width, h});
    views::place(bar_field_, {8, 8}, {width - 16, h - 16});
    ask_bar_->show();
    return {width, content.height + c.gap + h};
}

}  // namespace quenlo::ui::pocket
