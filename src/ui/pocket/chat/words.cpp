/*
 * Picks the chat card's text styles from the shared design styles, two of them by density, and
 * tells whether a conversation has anything to show.
 */
#include "ui/pocket/chat/words.hpp"

#include "ui/design/habitat.hpp"
#include "ui/design/views/styles.hpp"

namespace quenlo::ui::pocket::chat {

namespace styles = design::views::styles;

typography::TextStyle turn_style(bool compact) {
    return compact ? styles::caption() : styles::body();
}

typography::TextStyle small_style() {
    return styles::caption();
}

typography::TextStyle question_style(bool compact) {
    if (compact) {
        // Works on a local copy, so the heavier weight stays with questions and other captions
        // keep theirs.
        typography::TextStyle s = styles::caption();
        s.weight = 600;
        return s;
    }
    return styles::title();
}

typography::TextStyle title_style() {
    typography::TextStyle s = styles::text(10.5, 14, 5);
    s.face = 2;
    s.tracking = 0.4;
    return s;
}

bool active(const module::talk::Conversation& talk) {
    return !talk.turns.empty() || talk.waiting_a != 0 || talk.confirm.has_value();
}

}  // namespace quenlo::ui::pocket::chat
