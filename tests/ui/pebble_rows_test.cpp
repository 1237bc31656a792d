// Which radii each window's pebbles take from the habitat's table: the row
// (how round: 0 the tightest, 2 the roundest) and, within it, the variant
// that neighbours take in turn. A pebble made with the two numbers the other
// way round draws a card as round as a chip, or a chip as round as a card.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "ui/pocket/card/card_view.hpp"
// clang-format on

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/thinking_dots.hpp"
#include "ui/detail/settings/sheet.hpp"
#include "ui/detail/talk/bubbles.hpp"
#include "ui/detail/talk/words.hpp"
#include "ui/detail/welcome/inner.hpp"
#include "ui/pocket/chat/bubble.hpp"
#include "ui/pocket/chat/words.hpp"

namespace quenlo::ui {
namespace {

using design::views::pebble_view::Pebble;

// Keeps alive what the cases build. Several hand back a bare pointer to a pebble inside a view
// held by a shared pointer, which would dangle before its two numbers are read if nothing else
// held the view.
class PebbleRows : public test_support::ControlsTest {
  protected:
    // Before the window their views stand in.
    void TearDown() override {
        // Left to the member's own destructor, this would happen only after the fixture's
        // TearDown.
        kept_.clear();
        ControlsTest::TearDown();
    }
    // Views made by a case live until the test ends.
    std::vector<std::shared_ptr<void>> kept_;
    template <class T>
    T& keep(std::shared_ptr<T> held) {
        // A shared pointer to void still deletes through the type it was made with, so views of
        // unrelated types fit one list. When the list grows it moves the pointers, not the views,
        // so references given out stay valid.
        kept_.push_back(held);
        return *held;
    }
};

// The same turn serves both pages, so the bubbles of one page differ only by the position passed
// in.
module::talk::Turn creature_turn() {
    module::talk::Turn turn;
    turn.text = "A little rain after four.";
    turn.who = 1;
    return turn;
}

TEST_F(PebbleRows, EachPebbleTakesItsRowAndVariant) {
    const i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    const talk_page::Words talk = talk_page::words_of(tr);
    const module::talk::Confirm confirm{"Start a timer?", "Yes", "No"};
    const pocket::chat::Words chat;
    struct Case {
        const char* what;
        // Called from the loop with the window as parent; nothing is built while the table is
        // being filled.
        std::function<Pebble*(QWidget*)> make;
        int row;
        int variant;
    };
    const auto talk_bubble = [&](std::size_t before) {
        // The position is captured by value because the outer lambda's parameter is gone once it
        // returns. The words live as long as the table, so a reference is enough for them.
        return [&, before](QWidget* parent) {
            return talk_page::turn_bubble(parent, creature_turn(), talk, 400, before, {}).bubble;
        };
    };
    const auto chip = [&](std::size_t i) {
        return [&, i](QWidget* parent) {
            // Four key lines, one more than there are variants, so that the last chip shows the
            // sequence starting over.
            auto& help = keep(std::make_shared<design::views::key_help::HelpView>(
                parent, "Keys",
                std::vector<design::views::key_help::KeyLine>{
                    {"Return", "Open"}, {"Tab", "Go on"}, {"Esc", "Close"}, {"?", "Help"}},
                [] {}));
            return help.rows()[i].chip;
        };
    };
    const auto card = [&](std::size_t index) {
        return [&, index](QWidget* parent) {
            module::ui::Card c;
            c.title = "Weather";
            // Title, look and poster are the same for both cards, which leaves the index as the
            // only source of a different variant.
            return keep(std::make_shared<pocket::card::CardView>(parent, "system", c,
                                                                 pocket::CardLook{}, false, index,
                                                                 pocket::InputPoster{}))
                .pebble();
        };
    };
    const auto chat_bubble = [&](std::size_t position) {
        return [&, position](QWidget* parent) {
            // Position 0 is the newest bubble here, while the talk page counts from the
            // conversation's first.
            return pocket::chat::turn_pebble(parent, {"Olive", "Hello", false, position},
                                             creature_turn(), chat, 300, false, {})
                .pebble;
        };
    };
    // In a series the variant is the position modulo three, so position 3 gives 0 again. A case
    // with two equal numbers, such as 0 and 0, reads the same when they are swapped; its
    // neighbours catch the mix-up, as 0 and 1 would arrive as 1 and 0.
    const Case cases[] = {
        {"the conversation's first bubble", talk_bubble(0), 2, 0},
        {"... its second", talk_bubble(1), 2, 1},
        {"... its third", talk_bubble(2), 2, 2},
        {"... its fourth, the first again", talk_bubble(3), 2, 0},
        {"the conversation's confirm card",
         [&](QWidget* parent) { return talk_page::confirm_card(parent, confirm, 400, {}).card; }, 2,
         1},
        {"the thinking dots",
         [](QWidget* parent) {
             return design::views::thinking_dots::dots_pebble(parent, "Olive: Thinking…", 1, 14, 10,
                                                              21);
         },
         2, 1},
        {"a settings sheet's card",
         [&](QWidget* parent) {
             auto& sheet = keep(std::make_shared<settings_page::sheet::Sheet>(
                 parent, "Size", std::vector<design::views::option_list::Opt>{{.title = "Tiny"}},
                 std::nullopt, [](std::size_t) {}, [] {}));
             // Searches at any depth below the body and gives null if there is no pebble, which
             // the loop reports.
             return sheet.body()->findChild<Pebble*>();
         },
         2, 1},
        {"the key help's first chip", chip(0), 0, 0},
        {"... its second", chip(1), 0, 1},
        {"... its third", chip(2), 0, 2},
        {"... its fourth, the first again", chip(3), 0, 0},
        {"the pocket's first card", card(0), 2, 0},
        {"... its second", card(1), 2, 1},
        {"the chat card's newest bubble", chat_bubble(0), 2, 0},
        {"... the one before", chat_bubble(1), 2, 1},
        {"the chat card's confirmation",
         [&](QWidget* parent) {
             return pocket::chat::confirm_pebble(parent, confirm, 300, false, {});
         },
         2, 0},
        {"the welcome's name tag",
         [&](QWidget* parent) {
             return keep(welcome::Inner::make(parent, {0, 0, 860, 600})).tag;
         },
         0, 1},
        {"the welcome's permission row",
         [&](QWidget* parent) {
             return keep(welcome::Inner::make(parent, {0, 0, 860, 600})).state_row;
         },
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pebble* p = c.make(window());
        // A missing pebble ends the whole test, as the next lines would read through null. A wrong
        // number only marks its case and the loop goes on.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->size_index, c.row);
        EXPECT_EQ(p->shape_index, c.variant);
    }
}

}  // namespace
}  // namespace quenlo::ui
