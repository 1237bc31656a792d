// The key help: "?" lays the card of the pocket's keys over the cards, and
// "?" again, Escape or a click on it takes it away. Tab is listed only where
// there is an ask field, the new conversation only with the chat card. The
// card fades in while what it covers fades out; when it goes, it goes at once
// and what it covered fades back.

#include "ui/design/views/key_help.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/shell/shell.hpp"

namespace quenlo::ui::pocket {

void Shell::show_help(bool show) {
    if ((help_ != nullptr) == show) {
        return;
    }
    help_.reset();
    if (show) {
        settle_opening();  // the key help fades in over the live views
        std::vector<design::views::key_help::KeyLine> lines;
        for (std::size_t i = 0; i < words_.key_lines.size(); ++i) {
            if ((i == TAB_LINE && !asking()) || (i == NEW_LINE && !chat_shows())) {
                continue;
            }
            lines.push_back(words_.key_lines[i]);
        }
        help_ = std::make_unique<design::views::key_help::HelpView>(
            card_layer_, words_.keys_title, lines, [this, alive = std::weak_ptr<bool>(alive_)] {
                if (alive.lock()) {
                    show_help(false);
                }
            });
        help_->card()->show();
    }
    layout();
    if (help_) {
        fades_->set(help_->card(), 0);
        fades_->start(help_->card(), 1);
    }
    const double covered_to = show ? 0 : 1;
    std::vector<QWidget*> views = covered();
    if (!show) {
        // What left the covered ones while the help showed comes back whole too.
        views.push_back(empty_);
        views.push_back(chat_->card());
    }
    views.push_back(ask_bar_);
    for (QWidget* view : views) {
        fades_->start(view, covered_to);
    }
}

}  // namespace quenlo::ui::pocket
