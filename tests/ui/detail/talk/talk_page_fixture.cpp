/*
 * Builds plain conversation data for the talk tests and opens a page that records what it sends
 * out. SetUp hands the page handlers that append to the fixture's vectors, so a test renders a
 * conversation, acts on the page and reads those vectors. The handlers hold the fixture's pointer,
 * and the page lives only between SetUp and TearDown.
 */
#include "ui/detail/talk/talk_page_fixture.hpp"

#include "ui/design/views/page_scroll.hpp"

namespace quenlo::test_support {

// Filled by position, so the order must follow the fields of Words.
ui::talk_page::Words talk_words() {
    return {"You",  "Olive", "Thinking…", "Ask me anything.", "Send",         "New conversation",
            "Past", "Back",  "Forget",    "No past yet.",     "Copy message", "Sources:"};
}

module::talk::Turn said(std::uint8_t who, std::string text) {
    module::talk::Turn t;
    t.text = std::move(text);
    t.who = who;
    return t;
}

module::talk::Conversation conversation(std::vector<module::talk::Turn> turns) {
    module::talk::Conversation c;
    c.title = "Ask Olive anything";
    c.turns = std::move(turns);
    c.fresh = module::ControlKey{"fresh_talk", 0};
    return c;
}

module::talk::History history(std::size_t count) {
    module::talk::History h;
    for (std::size_t i = 0; i < count; ++i) {
        // Ids run 100, 107, 114, so an index used as an id matches nothing.
        h.pasts.push_back(
            {"Talk " + std::to_string(i), "Yesterday", static_cast<std::uint32_t>(100 + 7 * i)});
    }
    return h;
}

std::string long_reply(int sentences) {
    std::string text;
    for (int i = 0; i < sentences; ++i) {
        text += "This is sentence number " + std::to_string(i) + " of a long reply. ";
    }
    return text;
}

void TalkPageTest::SetUp() {
    ControlsTest::SetUp();
    ui::talk_page::TalkHandlers handlers;
    handlers.ask = [this](std::string text) {
        asked_.push_back(std::move(text));
        // Read during the call, since the page may stop browsing afterwards; entries pair by index
        // with asked_.
        browsing_when_asked_.push_back(page_->inner()->browsing());
    };
    handlers.press = [this](module::ControlKey key) { pressed_.push_back(key); };
    page_ = std::make_unique<ui::talk_page::TalkPage>(window(), std::move(handlers));
    page_->set_frame({0, 0, 560, 460});
    page_->root()->show();
    settle();
}

void TalkPageTest::TearDown() {
    // The page was built in the base fixture's window, so it goes first.
    page_.reset();
    ControlsTest::TearDown();
}

double TalkPageTest::content_width() const {
    return inner().document_width();
}

}  // namespace quenlo::test_support
