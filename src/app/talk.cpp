/*
 * Decides where an answer goes from plain values and changes nothing itself. The origin is settled
 * first, it then picks the measure of length, and both feed `route`, whose flags the caller
 * carries out.
 */
#include "app/talk.hpp"

#include <string>

#include "module/talk.hpp"

namespace quenlo::app::talk {

Origin answer_origin(Origin stored, bool chat_shown) {
    if (chat_shown) {
        return Origin::PocketChat;
    }
    return stored == Origin::ConversationPage ? stored : Origin::Bubble;
}

bool long_at(Origin origin, std::string_view text, const ui::speech::SpeechBubble& bubble) {
    if (origin == Origin::Bubble) {
        return bubble.too_long(std::string(text));
    }
    return module::talk::is_long(text);
}

Route route(Origin origin, Page page, bool is_long, bool keep) {
    Route r;
    // Behind another page neither length nor `keep` counts: a long bubble answer is owed too, and
    // no page opens.
    if (page == Page::Other) {
        r.mark_waiting = true;
        r.owe = origin == Origin::Bubble;
        return r;
    }
    r.announce_page = page == Page::Conversation;
    r.announce_pocket = !r.announce_page && origin == Origin::PocketChat;
    if (origin == Origin::ConversationPage || page == Page::Conversation) {
        return r;
    }
    // A short reply from the pocket's chat leaves only `announce_pocket` set.
    if (!is_long || keep) {
        r.owe = origin != Origin::PocketChat;
    } else {
        r.open_page = true;
    }
    return r;
}

}  // namespace quenlo::app::talk
