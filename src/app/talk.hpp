#pragma once
// Where the answers of a talk go: the bubble over the creature, the pocket's
// chat card or the conversation page, and when the page opens by itself for
// a long reply.

#include <cstdint>
#include <string_view>

#include "ui/creature/bubble/bubble.hpp"

namespace quenlo::app::talk {

// Where the user asked the question being answered.
enum class Origin : std::uint8_t { Bubble = 0, PocketChat = 1, ConversationPage = 2, Unset = 255 };

// Where an answer goes now: the pocket's chat while the pocket shows it and
// a conversation exists; else the stored origin, a pocket chat or none
// falling back to the bubble.
Origin answer_origin(Origin stored, bool chat_shown);

// Whether a text is too long for where it goes: the bubble's own measure,
// else a long reply's (`module::talk::is_long`).
bool long_at(Origin origin, std::string_view text, const ui::speech::SpeechBubble& bubble);

// What the detail window shows, as the routing asks it.
enum class Page : std::uint8_t { None, Other, Conversation };

// What to do with one answer.
struct Route {
    bool mark_waiting = false;     // the side navigation's "Talk" entry waits
    bool owe = false;              // the reply is owed to the bubble
    bool announce_page = false;    // announced from the conversation page
    bool announce_pocket = false;  // announced from the pocket
    bool open_page = false;        // the conversation page opens after the answers
    friend bool operator==(const Route&, const Route&) = default;
};

// `keep`: the conversation keeps long answers in the bubble.
Route route(Origin origin, Page page, bool is_long, bool keep);

}  // namespace quenlo::app::talk
