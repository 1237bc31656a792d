// The panel's shared action buttons: rows they flow into, their dressing
// from a card action, and what a press sends.

#include "ui/pocket/panel/actions.hpp"

#include <gtest/gtest.h>

#include "ui/controls_fixture.hpp"
#include "ui/layer/clock.hpp"

namespace quenlo::ui::pocket::panel {
namespace {

using design::views::button::ButtonKind;
using Rows = std::vector<std::vector<std::size_t>>;

TEST(Flow, ItemsJoinARowWhileTheyFit) {
    EXPECT_EQ(flow({60, 60, 60}, 130), (Rows{{0, 1}, {2}}));
    // Two items of 60 fit in 126 but not in 125, which agrees with a gap of 6 between them: 60 + 6
    // + 60 = 126. A row filled exactly still counts as fitting.
    EXPECT_EQ(flow({60, 60, 60}, 126), (Rows{{0, 1}, {2}}));
    EXPECT_EQ(flow({60, 60, 60}, 125), (Rows{{0}, {1}, {2}}));
    // An item wider than the room still gets a row of its own, so nothing is dropped and no empty
    // row comes before it.
    EXPECT_EQ(flow({500}, 100), (Rows{{0}}));
    EXPECT_TRUE(flow({}, 100).empty());
}

class Actions : public test_support::ControlsTest {
  protected:
    std::vector<module::Input> sent;
    Context context() {
        Context c;
        c.module = "timer";
        // The callback holds this fixture's pointer, so a context must not be used to send once
        // the fixture is gone.
        c.send = std::make_shared<const std::function<void(std::string_view, module::Input)>>(
            [this](std::string_view module, module::Input input) {
                EXPECT_EQ(module, "timer");
                sent.push_back(std::move(input));
            });
        return c;
    }
};

TEST_F(Actions, AnIconActionShowsItsIconAndSpeaksItsLabel) {
    const module::ui::CardAction less{"Less", module::ui::menu::Press{}, {"less", 0}, true, 24};
    auto* icon = button(window(), ButtonKind::Small, less);
    EXPECT_TRUE(icon->button_content().title.empty());
    EXPECT_EQ(icon->button_content().icon, design::icons::Icon::Less);
    // With the title left empty, the label reaches the user through the spoken label and the
    // tooltip instead.
    EXPECT_EQ(icon->spoken().label, QStringLiteral("Less"));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Less"));
    const module::ui::CardAction text{"Start", module::ui::menu::Press{}, {"start", 0}, true, {}};
    auto* plain = button(window(), ButtonKind::Primary, text);
    EXPECT_EQ(plain->button_content().title, "Start");
    EXPECT_TRUE(plain->toolTip().isEmpty());
    EXPECT_EQ(plain->size().width(), plain->fitting_width());
}

TEST_F(Actions, APressSendsTheKeyAndLeavesTheRollCueUnlessDisabled) {
    Context c = context();
    module::ui::CardAction less{"Less", module::ui::menu::Press{}, {"less", 3}, true, 24};
    auto* b = button(window(), ButtonKind::Small, less);
    wire(*b, less, c);
    b->fire();
    // An ASSERT, since sent[0] is read next.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].key, (module::ControlKey{"less", 3}));
    EXPECT_TRUE(std::holds_alternative<module::Press>(sent[0].value));
    ASSERT_TRUE(c.roll->has_value());
    EXPECT_TRUE((*c.roll)->down);
    // Exact equality: the clock must read the same here as it did during the press.
    EXPECT_EQ((*c.roll)->at, layer::now());

    *c.roll = std::nullopt;
    less.enabled = false;
    // The button does not follow later changes to the action, so it is dressed and wired again
    // after the edit. The cue was emptied beforehand; otherwise the one from the first press would
    // still be there.
    dress(*b, less);
    wire(*b, less, c);
    b->press_for_assistive();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(c.roll->has_value());
    EXPECT_FALSE(b->isEnabled());
}

}  // namespace
}  // namespace quenlo::ui::pocket::panel
