// Where a talk's answers go: the routing table (origin x page shown x long x
// keep), the origin an answer goes to, and the tick's follow-up in a core.

#include "app/talk.hpp"

#include <gtest/gtest.h>

#include "core_fixture.hpp"

namespace quenlo::app {
namespace {

using talk::Origin;
using talk::Page;
using talk::Route;
using testing::CoreFixture;
namespace sig = signals::signal;

Route routed(bool waiting, bool owe, bool page, bool pocket, bool open) {
    return Route{waiting, owe, page, pocket, open};
}

TEST(TalkRoute, EachOriginPageLengthAndKeep) {
    struct Case {
        Origin origin;
        Page page;
        bool is_long;
        bool keep;
        Route expected;
    };
    const Case cases[] = {
        // Another page of the detail window: its "Talk" entry waits; only
        // the bubble's answers are still owed.
        {Origin::Bubble, Page::Other, false, false, routed(true, true, false, false, false)},
        {Origin::Bubble, Page::Other, true, false, routed(true, true, false, false, false)},
        {Origin::PocketChat, Page::Other, false, false, routed(true, false, false, false, false)},
        {Origin::ConversationPage, Page::Other, true, true,
         routed(true, false, false, false, false)},
        // Nothing shown: short answers (and kept long ones) go to the bubble,
        // a long one opens the page.
        {Origin::Bubble, Page::None, false, false, routed(false, true, false, false, false)},
        {Origin::Bubble, Page::None, true, false, routed(false, false, false, false, true)},
        {Origin::Bubble, Page::None, true, true, routed(false, true, false, false, false)},
        // The pocket's chat shows its own answers and announces them.
        {Origin::PocketChat, Page::None, false, false, routed(false, false, false, true, false)},
        {Origin::PocketChat, Page::None, true, false, routed(false, false, false, true, true)},
        {Origin::PocketChat, Page::None, true, true, routed(false, false, false, true, false)},
        // An answer for the page, with the page not shown: nothing.
        {Origin::ConversationPage, Page::None, true, false,
         routed(false, false, false, false, false)},
        // The page shown announces whatever the origin.
        {Origin::Bubble, Page::Conversation, true, false, routed(false, false, true, false, false)},
        {Origin::PocketChat, Page::Conversation, false, false,
         routed(false, false, true, false, false)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(talk::route(c.origin, c.page, c.is_long, c.keep), c.expected)
            << static_cast<int>(c.origin) << " page " << static_cast<int>(c.page) << " long "
            << c.is_long << " keep " << c.keep;
    }
}

TEST(TalkRoute, TheChatWinsWhileShownAndAPocketOrUnsetOriginFallsBackToTheBubble) {
    struct Case {
        Origin stored;
        bool chat_shown;
        Origin expected;
    };
    const Case cases[] = {
        {Origin::Unset, true, Origin::PocketChat},
        {Origin::ConversationPage, true, Origin::PocketChat},
        {Origin::PocketChat, false, Origin::Bubble},
        {Origin::Unset, false, Origin::Bubble},
        {Origin::ConversationPage, false, Origin::ConversationPage},
        {Origin::Bubble, false, Origin::Bubble},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(talk::answer_origin(c.stored, c.chat_shown), c.expected)
            << static_cast<int>(c.stored) << " " << c.chat_shown;
    }
}

// A core whose module "b" converses and answers what a test queues.
struct Talk : ::testing::Test {
    CoreFixture f;
    module::talk::Conversation conversation;
    std::vector<std::string> answers;

    Talk() {
        f.module("b").on_poll = [this](module::Host& host) {
            f.module("b").talk = conversation;
            host.changed(module::Part::Talk);
            for (const std::string& text : std::exchange(answers, {})) {
                host.answer(text);
            }
        };
        f.enter();
    }
    const owed::Owed& owed() { return f.state().expression.owed; }
    void show_detail(ui::detail::Place place) {
        f.made->detail->shown = true;
        f.made->detail->shown_place = place;
    }
};

TEST_F(Talk, AnAnswerWhileTheSettingsShowMarksTheTalkEntryAndIsOwedToTheBubble) {
    show_detail(ui::detail::Place::Settings);
    f.state().talking.origin = Origin::Bubble;
    answers = {"Hello there"};
    f.tick();
    EXPECT_TRUE(f.logged("detail.waiting 0"));
    EXPECT_FALSE(f.journal->find("detail.announce Hello there").has_value());
    EXPECT_EQ(owed(), owed::Owed(expression::Said{"Hello there", false}));
}

TEST_F(Talk, ALongAnswerOpensTheConversationPageAndTheOriginFollows) {
    f.state().talking.origin = Origin::Bubble;
    answers = {std::string(300, 'x'), "and a short one"};
    f.tick();
    EXPECT_TRUE(f.logged("detail.show 22"));
    EXPECT_EQ(f.state().talking.origin, Origin::ConversationPage);
}

TEST_F(Talk, AKeptLongAnswerStaysInTheBubbleAsAPreview) {
    conversation.keep_in_bubble = 1;
    f.tick();
    f.state().talking.origin = Origin::Bubble;
    answers = {std::string(300, 'x')};
    f.tick();
    EXPECT_FALSE(f.journal->find("detail.show 22").has_value());
    const auto* said = std::get_if<expression::Said>(&owed());
    ASSERT_NE(said, nullptr);
    EXPECT_TRUE(said->read_all);
}

TEST_F(Talk, AnOwedReplyIsDroppedOnceTheConversationPageShows) {
    f.state().talking.origin = Origin::Bubble;
    f.state().expression.owe("Later", false, *f.state().texts.tr);
    f.tick();
    EXPECT_NE(owed(), owed::Owed(std::monostate{})) << "kept without the page";
    show_detail(ui::detail::Place::Conversation);
    f.tick();
    EXPECT_EQ(owed(), owed::Owed(std::monostate{}));
}

// New conversation asked for while an answer is awaited starts it wherever
// it is asked: the pocket's chat and the conversation page start it
// themselves; anywhere else the core presses the conversation's control.
// With no answer awaited, only those two do.
TEST_F(Talk, ANewConversationWhileAnAnswerIsAwaitedStartsWhereverItIsAsked) {
    conversation.fresh = module::ControlKey{"fresh_talk", 0};
    struct Case {
        const char* where;
        bool waiting;
        bool pocket;
        std::optional<ui::detail::Place> detail;
        const char* window_line;  // what the window shown is asked, or none
        bool pressed;             // the core presses the control itself
    };
    const Case cases[] = {
        {"nothing shown", true, false, std::nullopt, nullptr, true},
        {"the pocket without its chat card", true, true, std::nullopt, "pocket.start_afresh", true},
        {"another page", true, false, ui::detail::Place::Settings, nullptr, true},
        {"the conversation page", true, false, ui::detail::Place::Conversation,
         "detail.start_afresh", false},
        {"nothing awaited, nothing shown", false, false, std::nullopt, nullptr, false},
        {"nothing awaited, the pocket", false, true, std::nullopt, "pocket.start_afresh", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        conversation.waiting_a = c.waiting ? 1 : 0;
        f.made->pocket->shown = false;
        f.made->detail->shown = false;
        f.tick();
        f.made->pocket->shown = c.pocket;
        if (c.detail) {
            show_detail(*c.detail);
        }
        const std::size_t from = f.journal->lines.size();
        f.core().handle(sig::NewTalk{}, nullptr);
        EXPECT_EQ(f.journal->find("b.input fresh_talk", from).has_value(), c.pressed);
        if (c.window_line != nullptr) {
            EXPECT_TRUE(f.journal->find(c.window_line, from).has_value());
        }
    }
}

TEST_F(Talk, TheThinkingLineWhileWaitingUntilTheAnswerComes) {
    f.core().handle(sig::Ask{"hello"}, nullptr);
    conversation.waiting_a = 1;
    conversation.status = "searching";
    f.tick();
    const auto* typing = std::get_if<expression::Typing>(&owed());
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(typing->label.starts_with(f.state().texts.tr->name + ": "));
    EXPECT_EQ(typing->second, std::optional<std::string>("searching"));

    conversation.waiting_a = 0;
    answers = {"Hi"};
    f.tick();
    EXPECT_FALSE(f.state().talking.typing);
    EXPECT_EQ(owed(), owed::Owed(expression::Said{"Hi", false}));
}

}  // namespace
}  // namespace quenlo::app
