// The conversation page: nothing said yet, a long conversation in several
// scripts with sources and a failure, the thinking dots with words beside
// them, a question to confirm, the list of past conversations, an answer
// too long to show whole (its start and its end), and a conversation not
// saved yet.

#include "ui/detail/talk/talk_page.hpp"

#include <QWidget>
#include <memory>

#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/talk.hpp"
#include "ui/detail/talk/inner.hpp"

namespace quenlo::gallery {
namespace {

using module::talk::Conversation;
using module::talk::Turn;
using ui::talk_page::TalkPage;

// Keeps the page alive as long as the stage.
class PageHolder : public QWidget {
  public:
    using QWidget::QWidget;
    // Destroyed before QWidget's destructor deletes the holder's remaining children.
    std::unique_ptr<TalkPage> page;
};

// Fills in only the text and the speaker. On this page 0 goes with the questions and 1 with the
// answers; a turn with trouble or sources has these added by the caller.
Turn says(std::uint8_t who, std::string text) {
    Turn t;
    t.text = std::move(text);
    t.who = who;
    return t;
}

// The common start of the conversations below, with no turns yet. The history is present but
// empty, which past() relies on when it reaches into it.
Conversation base() {
    Conversation c;
    c.title = "Ask Olive anything";
    c.fresh = module::ControlKey{"fresh_talk", 0};
    c.history = module::talk::History{};
    return c;
}

// Renders one conversation with default handlers. The page is owned by a holder that is a child of
// the stage, so the reference returned must not be kept past the stage.
TalkPage& draw(QWidget* stage, const Conversation& talk) {
    auto* holder = new PageHolder(stage);
    holder->setGeometry(stage->rect());
    holder->page = std::make_unique<TalkPage>(holder, ui::talk_page::TalkHandlers{});
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    // Must be set before render, which is given the translator.
    tr.name = "Olive";
    holder->page->set_frame(QRectF(stage->rect()));
    holder->page->render(talk, tr);
    holder->show();
    return *holder->page;
}

// Mixes Cyrillic, Japanese, Latin and emoji, so that fonts and line breaks of several scripts meet
// in one picture.
Conversation long_talk() {
    Conversation c = base();
    c.turns = {
        says(0, "Какая завтра погода в Москве?"),
        says(1,
             "Завтра в Москве облачно, около +3 °C, к вечеру возможен мокрый снег. "
             "Возьмите зонт и тёплый шарф."),
        says(0, "明日の東京の天気は？ 🌸"),
        says(1,
             "明日の東京は晴れのち曇り、最高気温は18度の予報です。洗濯日和ですよ "
             "☀️"),
        says(0, "And can you check my calendar for conflicts?"),
    };
    // Built apart from the list above because says() has no argument for the failure mark.
    Turn failed = says(1, "I could not reach the calendar just now: the connection timed out.");
    failed.trouble = 1;
    c.turns.push_back(failed);
    c.turns.push_back(says(0, "Where did the weather come from?"));
    Turn sourced = says(1, "From two forecasts, one Russian and one Japanese. 🙂");
    // Titles and hosts come in three scripts, so a source's label is tried beyond plain ASCII too.
    sourced.sources = {{"Погода", "https://пример.рф/погода"},
                       {"天気", "https://例え.jp/tenki"},
                       {"Forecast", "https://www.example.org/forecast"}};
    c.turns.push_back(sourced);
    return c;
}

// The last turn is a question without an answer; the waiting mark and the status stand in for it.
Conversation thinking() {
    Conversation c = base();
    c.turns = {says(0, "What is on my calendar today?")};
    c.waiting_a = 1;
    c.status = "Looking through your calendars…";
    return c;
}

Conversation confirming() {
    Conversation c = base();
    c.turns = {says(0, "Remember that I take my tea without sugar"),
               says(1, "Gladly. I’ll keep that in mind.")};
    // The question to confirm is held beside the turns, not among them. Its two labels, to accept
    // and to refuse, each come with their own control key.
    c.confirm = module::talk::Confirm{"Shall I remember that you take your tea without sugar?",
                                      "Remember",
                                      "Don’t",
                                      {"mem_keep", 0},
                                      {"mem_drop", 0}};
    return c;
}

Conversation past() {
    Conversation c = long_talk();
    // Safe to reach into only because base() has set the history; long_talk() keeps it.
    c.history->pasts = {{"Weather in Moscow and Tokyo", "Today, 09:12", 4},
                        {"Planning the weekend 🏕", "Yesterday", 3},
                        {"Как испечь хлеб", "Monday", 2},
                        {"新しいノートパソコン", "12 March", 1}};
    return c;
}

// An answer cut at the program's cap, scrolled to its end, where it says so.
Conversation cut() {
    Conversation c = base();
    std::string text;
    // size() counts bytes, and whole sentences are added until the limit is met or passed. The
    // sentence has 64 bytes with its final space, so 1032 rounds give 66,048.
    while (text.size() < 66'000) {
        text += "The sea looks blue because water takes the red out of sunlight. ";
    }
    // Added after the loop, so it is the very end of the answer whatever the length before it.
    text += "(…too long to keep whole: the rest of the answer was left out.)";
    c.turns = {says(0, "Why is the sea blue?"), says(1, text)};
    return c;
}

// Takes over the turns of the confirming conversation and drops its question, so the notice about
// saving stands without it.
Conversation unsaved() {
    Conversation c = confirming();
    c.confirm.reset();
    c.unsaved =
        "This conversation is not saved yet (no space left on device). Trying again in a few "
        "seconds.";
    return c;
}

// The lambdas make their conversation when a picture is drawn, so no state shares data with
// another.
const Registration registration{"talk_page",
                                {{"empty", {560, 480}, [](QWidget* s) { draw(s, base()); }},
                                 {"long", {560, 620}, [](QWidget* s) { draw(s, long_talk()); }},
                                 {"thinking", {560, 480}, [](QWidget* s) { draw(s, thinking()); }},
                                 {"confirm", {560, 480}, [](QWidget* s) { draw(s, confirming()); }},
                                 {"past",
                                  {560, 480},
                                  [](QWidget* s) {
                                      // The list of past conversations is opened on the page
                                      // itself, after it is rendered: the conversation carries the
                                      // entries but not whether they are being browsed. This is
                                      // the one state that uses the reference draw() returns.
                                      TalkPage& page = draw(s, past());
                                      page.inner()->flip_browsing();
                                  }},
                                 {"cut", {560, 480}, [](QWidget* s) { draw(s, cut()); }},
                                 {"unsaved", {560, 480}, [](QWidget* s) { draw(s, unsaved()); }}}};

}  // namespace
}  // namespace quenlo::gallery
