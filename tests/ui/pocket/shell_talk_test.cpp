// The chat card and the ask bar inside the pocket: which shows for the ask
// mode and the grid's chat spot, where they stand beside the cards and See
// all, the chat words reaching the card, and the keys that go to them.

#include <gtest/gtest.h>

#include "base/i18n/core.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"

namespace quenlo::ui::pocket {
namespace {

using testing::talk;

i18n::Tr english() {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    return tr;
}

// Both cards sit side by side in row 0 of a two-column grid: a span reads column, row, width,
// height, so {1, 0, 1, 1} is the right-hand cell. The chat spot goes in as given, and nullopt
// leaves the grid without one.
Shown two(std::optional<module::pocket::place::Span> chat) {
    Shown shown;
    shown.cards = {{"battery", testing::card("Battery", "82 %")},
                   {"disk", testing::card("Disk", "120 GB free")}};
    shown.spots = std::vector<module::pocket::place::Span>{{0, 0, 1, 1}, {1, 0, 1, 1}};
    shown.grid.chat = chat;
    shown.grid.columns = 2;
    return shown;
}

// The cases below fix the numbers: mode 0 asks nowhere, 1 wants the ask bar, 2 the chat card. With
// the bar, `at` 0 puts it under the cards and 1 over them.
Look asking(std::uint8_t mode, std::uint8_t at = 0) {
    Look look;
    look.talk = mode;
    look.ask_at = at;
    return look;
}

QRectF frame_of(const design::views::View& v) {
    return v.frame();
}

TEST(PocketTalk, TheAskModeAndTheChatSpotDecideWhatShows) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        bool spot;
        bool conversation;
        bool chat;
        bool bar;
    };
    const Case cases[] = {
        {"no asking", 0, true, true, false, false},
        {"the ask bar", 1, true, true, false, true},
        {"the chat card on its spot", 2, true, true, true, false},
        {"the chat card without a spot: the bar stands in", 2, false, true, false, true},
        {"nothing without a conversation", 2, true, false, false, false},
    };
    for (const Case& c : cases) {
        // A new shell for each case, so a card or bar left showing by one row can't satisfy the
        // next.
        Shell shell(english(), {});
        shell.set_look(asking(c.mode));
        shell.render(
            two(c.spot ? std::optional(module::pocket::place::Span{0, 1, 2, 2}) : std::nullopt),
            {});
        if (c.conversation) {
            shell.set_conversation(talk());
        }
        EXPECT_EQ(!shell.chat().card()->isHidden(), c.chat) << c.name;
        EXPECT_EQ(!shell.ask_bar().isHidden(), c.bar) << c.name;
        // The field goes with either form of asking: with mode 2 and no spot it is expected too,
        // as the bar stands in. A missing conversation takes it away even in mode 2.
        EXPECT_EQ(shell.ask_field() != nullptr, c.conversation && c.mode != 0) << c.name;
    }
}

TEST(PocketTalk, TheChatCardTakesItsSpotAndTheWordsOfTheCreature) {
    Shell shell(english(), {});
    shell.set_look(asking(2));
    shell.render(two(module::pocket::place::Span{0, 1, 2, 2}), {});
    shell.set_conversation(talk());
    // Frames are set before the window is shown, so size and place can be read here. The chat's
    // span {0, 1, 2, 2} starts in row 1 and covers both columns: 196 + 10 + 196 = 402 points wide.
    const QRectF chat = frame_of(*shell.chat().card());
    // Two columns wide, 290 points tall, under the two cards.
    EXPECT_EQ(chat.width(), 196 * 2 + 10);
    EXPECT_EQ(chat.height(), 290);
    const QRectF battery = frame_of(*shell.cards()[0]->pebble());
    EXPECT_GT(chat.y(), battery.bottom());
    EXPECT_EQ(shell.chat().title()->text(), "Conversation");
    // Its turns area is drawn once the pocket comes out.
    EXPECT_EQ(shell.chat().empty_text(), nullptr);
    shell.show(960, 300);
    ASSERT_NE(shell.chat().empty_text(), nullptr);
    EXPECT_EQ(shell.chat().empty_text()->text(), "Ask me anything!");
}

TEST(PocketTalk, AnAnswerStreamingInWhileThePocketIsAwayIsDrawnWhenItComesOut) {
    Shell shell(english(), {});
    shell.set_look(asking(2));
    shell.render(two(module::pocket::place::Span{0, 1, 2, 2}), {});
    module::talk::Conversation c = talk();
    c.turns.push_back({});
    c.turns.back().text = "What is new?";
    c.turns.push_back({});
    c.turns.back().who = 1;
    // The answer grows inside the last turn, and each pass hands over the whole conversation so
    // far: five updates, all before the first show, which then draws once for the lot.
    for (int chunk = 0; chunk < 5; ++chunk) {
        c.turns.back().text += "A few more words. ";
        shell.set_conversation(c);
    }
    const chat::ChatView& chat = shell.chat();
    EXPECT_EQ(chat.draws(), 0) << "a hidden card lays nothing out";
    EXPECT_TRUE(chat.placed().empty());
    EXPECT_TRUE(chat.turns()->findChildren<QWidget*>().isEmpty());
    shell.show(960, 300);
    EXPECT_EQ(chat.draws(), 1);
    ASSERT_EQ(chat.placed().size(), 2u);
    // The newest turn comes first in placed(): index 0 holds the answer, though it was pushed
    // after the question.
    const auto* answer = chat.placed()[0].view;
    EXPECT_TRUE(answer->accessibleName().contains(QStringLiteral("A few more words.")));
    // Out, the growing answer keeps its bubble.
    c.turns.back().text += "And the end.";
    shell.set_conversation(c);
    // The same pointer as before means the bubble took the longer text without being made anew.
    EXPECT_EQ(chat.placed()[0].view, answer);
    EXPECT_TRUE(answer->accessibleName().contains(QStringLiteral("And the end.")));
}

TEST(PocketTalk, TheAskBarStandsBetweenSeeAllAndTheCardsOrOverThem) {
    for (const std::uint8_t at : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(at);
        Shell shell(english(), {});
        shell.set_look(asking(1, at));
        shell.render(two(std::nullopt), {});
        // Without a conversation the bar is hidden, so this is the height without it. The bar then
        // adds its 52 points and one gap of 10, 62 in all, without another render.
        const double before = shell.content_size().height;
        shell.set_conversation(talk());
        const QRectF bar = frame_of(shell.ask_bar());
        const QRectF card = frame_of(*shell.cards()[0]->pebble());
        const QRectF see = frame_of(shell.see_all());
        EXPECT_EQ(bar.height(), 52);
        EXPECT_EQ(shell.content_size().height, before + 10 + 52);
        EXPECT_EQ(bar.width(), shell.content_size().width);
        if (at == 0) {
            EXPECT_EQ(bar.y(), card.bottom() + 10);
            EXPECT_EQ(see.y(), bar.bottom() + 10);
        } else {
            EXPECT_EQ(bar.y(), shell.content_origin().y()) << "at the content's top";
            EXPECT_EQ(card.y(), bar.bottom() + 10);
        }
    }
}

TEST(PocketTalk, ANewConversationNeedsTheChatCardAndSomethingToStartAfreshFrom) {
    // Declared before the shell because the handler holds a reference to it: it is destroyed after
    // the shell that may call the handler.
    std::vector<module::ControlKey> pressed;
    Handlers handlers;
    handlers.talk_press = [&](module::ControlKey key) { pressed.push_back(key); };
    Shell shell(english(), handlers);
    shell.set_look(asking(2));
    shell.render(two(module::pocket::place::Span{0, 1, 2, 2}), {});
    module::talk::Conversation c = talk();
    shell.set_conversation(c);
    shell.start_afresh();
    EXPECT_TRUE(pressed.empty());  // nothing said yet
    c.turns.push_back({"Hello", {}, 0, 0});
    shell.set_conversation(c);
    shell.start_afresh();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], (module::ControlKey{"fresh_talk", 0}));
    // The ask bar alone starts nothing afresh.
    shell.set_look(asking(1));
    // The conversation still has its turn, so the mode alone holds the press back and the count
    // stays at the 1 from before.
    shell.start_afresh();
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
}  // namespace quenlo::ui::pocket
