// The pocket's chat card: a conversation with nothing said yet, a few turns
// with a source and a shortened long answer, a confirmation waiting for its
// answer, the thinking dots under a question, and a conversation not saved
// yet.

#include <QWidget>
#include <memory>

#include "gallery.hpp"
#include "module/talk.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"

namespace quenlo::gallery {
namespace {

using module::talk::Conversation;
using module::talk::Turn;
using ui::pocket::chat::ChatView;

// Keeps the chat card alive as long as the page.
class ChatHolder : public QWidget {
  public:
    using QWidget::QWidget;
    // Members are destroyed before the QWidget base deletes its child widgets, so the view goes
    // while the holder it was built on still has its children.
    std::unique_ptr<ChatView> chat;
};

// Filled by position, so the strings must stay in the order Words declares its fields; swapping
// two still compiles and shows the wrong word.
ui::pocket::chat::Words words() {
    return {"Conversation", "Big window",   "New conversation", "Read it all",
            "You",          "Jelly",        "Thinking…",        "Ask me anything!",
            "Send",         "Copy message", "Sources:",         {"Ask Jelly", "Ask"}};
}

// In these samples 0 is the one who asks and 1 the one who answers.
Turn says(std::uint8_t who, std::string text) {
    Turn t;
    t.text = std::move(text);
    t.who = who;
    return t;
}

// The common start of every sample. It has no turns, so on its own it is also the empty page.
Conversation base() {
    Conversation c;
    c.title = "Ask Jelly anything";
    c.fresh = module::ControlKey{"fresh_talk", 0};
    c.keep_in_bubble = 1;
    return c;
}

void draw(QWidget* stage, const Conversation& talk) {
    auto* holder = new ChatHolder(stage);
    holder->setGeometry(stage->rect());
    // The three callbacks do nothing, so using the card's controls has no effect outside the view.
    holder->chat = std::make_unique<ChatView>(
        holder, [](std::string) {}, [](module::ControlKey) {}, [] {});
    holder->chat->card()->set_frame({20, 20, 400, 290});
    // The card draws its turns only once it can be seen.
    holder->chat->card()->show();
    // A child widget is visible only when its parents are too, so both the card and the holder are
    // shown before the conversation is set.
    holder->show();
    holder->chat->set_conversation(talk, words());
}

Conversation turns() {
    Conversation c = base();
    c.turns = {says(0, "Is it going to rain this afternoon?"),
               says(1, "Light rain from about three, so take a coat if you go out."),
               says(0, "And tomorrow?")};
    // Sources are added before the turn is pushed, because push_back copies it and later changes
    // would not reach the list.
    Turn sourced = says(1, "Tomorrow looks dry and bright, about 14 degrees.");
    sourced.sources = {{"Forecast", "https://www.example.org/forecast"}};
    c.turns.push_back(sourced);
    return c;
}

Conversation shortened() {
    Conversation c = base();
    std::string text;
    // Thirty copies of a 71-character sentence make 2130 characters. The turn holds them all;
    // shortening is left to the view.
    for (int i = 0; i < 30; ++i) {
        text += "Here is a long explanation of how the backup works and why it matters. ";
    }
    c.turns = {says(0, "How does the backup work?"), says(1, text)};
    return c;
}

Conversation confirming() {
    Conversation c = base();
    c.turns = {says(0, "Keep the screen awake for the film"),
               says(1, "I can keep it awake until you stop me.")};
    // The question, the two labels, then their keys in the same order, so "Yes" goes with the yes
    // key and "No" with the no key.
    c.confirm = module::talk::Confirm{"Keep the screen awake?", "Yes", "No", {"yes", 1}, {"no", 1}};
    return c;
}

Conversation thinking() {
    Conversation c = base();
    c.turns = {says(0, "What is on my calendar today?")};
    // Set while the last turn is still a question, which is the state in which the dots stand in
    // for the answer.
    c.waiting_a = 1;
    return c;
}

Conversation unsaved() {
    // Starts from the full set of turns, so the notice has to share the card with a conversation
    // that already fills it.
    Conversation c = turns();
    c.unsaved =
        "This conversation is not saved yet (no space left on device). Trying again in a "
        "few seconds.";
    return c;
}

// Each conversation is built when its page is drawn, not at registration. The stage is the 400 by
// 290 card with 20 on every side.
const Registration registration{
    "pocket_chat",
    {{"empty", {440, 330}, [](QWidget* s) { draw(s, base()); }},
     {"turns", {440, 330}, [](QWidget* s) { draw(s, turns()); }},
     {"shortened", {440, 330}, [](QWidget* s) { draw(s, shortened()); }},
     {"confirm", {440, 330}, [](QWidget* s) { draw(s, confirming()); }},
     {"thinking", {440, 330}, [](QWidget* s) { draw(s, thinking()); }},
     {"unsaved", {440, 330}, [](QWidget* s) { draw(s, unsaved()); }}}};

}  // namespace
}  // namespace quenlo::gallery
