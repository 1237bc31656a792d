// No window hands a screen reader a control without a name: the click
// catchers behind and over what speaks for itself (a card's panel's
// backdrop, the key help, a switch row, the welcome's illustration and card
// rows) are no controls at all, and a catcher given a label is a button.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "ui/pocket/shell/shell.hpp"
// clang-format on

#include <gtest/gtest.h>

#include <QAccessible>

#include "base/i18n/core.hpp"
#include "test_support/accessible.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/click.hpp"
#include "ui/detail/welcome/page_fixture.hpp"
#include "ui/layer/clock.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui {
namespace {

namespace block = module::ui::block;
using design::views::card_switch::CardSwitch;
using design::views::card_switch::Role;
using design::views::click::ClickView;

// A type of its own gives the tests below their suite name; the window() and settle() they call
// come from the base.
class NamelessControls : public test_support::ControlsTest {};

// Each interface is queried once and asked again after the view changes, so role, state and name
// have to follow the view as it is now, not as it was when the interface was first made.
TEST_F(NamelessControls, ACatcherIsAButtonOnlyOnceLabelled) {
    auto* click = ClickView::make(window(), {0, 0, 100, 40});
    // An action with no label: the view has something to do on a click, yet a screen reader is
    // told it is invisible and offers nothing to press.
    click->set_action([] {}, std::nullopt);
    click->show();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(click);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->role(), QAccessible::Button);
    EXPECT_TRUE(a->state().invisible);
    // The action interface must exist even while it lists no actions, as the next line calls
    // through it.
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(a->actionInterface()->actionNames().isEmpty());
    click->set_action([] {}, std::string("Open"));
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_FALSE(a->state().invisible);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Open"));
    click->set_action([] {}, std::nullopt);
    EXPECT_EQ(a->role(), QAccessible::Button) << "a labelled view keeps its accessibility";

    int pressed = 0;
    // The button role given here is not enough: until it has spoken text or a name, the surface is
    // hidden from screen readers just as the unlabelled click view is.
    auto* surface = CardSwitch::make(window(), Role::button);
    surface->set_handlers({}, [&] { ++pressed; });
    surface->show();
    QAccessibleInterface* s = QAccessible::queryAccessibleInterface(surface);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->role(), QAccessible::Button);
    EXPECT_TRUE(s->state().invisible);
    EXPECT_TRUE(s->actionInterface()->actionNames().isEmpty());
    surface->set_spoken("Weather, 12°", false);
    EXPECT_EQ(s->role(), QAccessible::Button);
    EXPECT_EQ(s->text(QAccessible::Name), QStringLiteral("Weather, 12°"));
    // Pressed through accessibility, not the mouse: the count going from 0 to 1 shows that the
    // press reaches the second handler, and only once.
    s->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 1);
    auto* named = CardSwitch::make(window(), Role::button);
    named->setAccessibleName(QStringLiteral("Keep awake"));
    named->show();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->role(), QAccessible::Button)
        << "a name its owner gave is a label too";
}

TEST_F(NamelessControls, NoneInThePocketWithItsPanelAndItsKeys) {
    module::ui::Card timer;
    timer.title = "Timer";
    timer.value = "5:00";
    // The same key is handed to open_panel below, together with the "timer" id that the card and
    // its panel share.
    timer.key = {"card", 0};
    pocket::Shown shown;
    shown.cards = {{"timer", timer}};
    module::ui::Panel panel;
    panel.title = "Timer";
    panel.blocks = {block::Figure{"5:00", "", "", {}},
                    block::Toggle{"Ring at the end", "A soft chime", {"ring", 0}, true}};
    shown.panels = {{"timer", panel}};
    pocket::Shell shell(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS}), {});
    shell.render(shown, [](std::string_view, module::Input) {});
    shell.show(960, 300);
    settle();
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // entries that were found.
    EXPECT_EQ(test_support::nameless_controls(&shell.panel()), std::vector<std::string>{});
    shell.open_panel("timer", {"card", 0}, false);
    settle();
    // Without this check a panel that failed to open would let the next scan pass on the cards
    // alone.
    ASSERT_NE(shell.opened(), nullptr);
    EXPECT_EQ(test_support::nameless_controls(&shell.panel()), std::vector<std::string>{})
        << "panel open";
    shell.close_panel();
    settle();
    shell.show_help(true);
    settle();
    ASSERT_NE(shell.help(), nullptr);
    EXPECT_EQ(test_support::nameless_controls(&shell.panel()), std::vector<std::string>{})
        << "keys shown";
}

TEST_F(NamelessControls, NoneOnAnyWelcomeStep) {
    welcome::testing::PageFixture page;
    page.host->show();
    // One page is rendered again for every step, and the trace names the step in which a scan
    // fails.
    for (const auto& screen : welcome::testing::every_step()) {
        SCOPED_TRACE(screen.step);
        page.render(screen);
        EXPECT_EQ(test_support::nameless_controls(page.host.get()), std::vector<std::string>{});
    }
    // Toggled after the loop, so the keys are scanned over the last step's screen.
    page.inner().toggle_help();
    settle();
    EXPECT_EQ(test_support::nameless_controls(page.host.get()), std::vector<std::string>{})
        << "keys shown";
}

}  // namespace
}  // namespace quenlo::ui
