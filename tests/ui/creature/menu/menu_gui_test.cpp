// The creature menu on a real X display: a right click on the creature
// opens it beside the body, it takes the keyboard (Escape closes it, Down
// and Return choose), and a click elsewhere closes it and tells the core.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "test_support/wait_until.hpp"
#include "ui/creature/creature_panel_fixture.hpp"
#include "ui/creature/footprint_fixture.hpp"
#include "ui/creature/menu/menu.hpp"
#include "ui/creature/panels/creature_panel.hpp"
#include "ui/window/x11.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::creature_menu {
namespace {

using test_support::OtherClient;
namespace ks = test_support;

// Runs the panel and the menu as real windows. `other` clicks and types through the display, the
// panel passes a right click to its menu handler, and that handler opens the menu. `ran` records
// the items chosen, and `focus_moved` counts the menu's reports that it closed because the user
// went elsewhere.
class CreatureMenuOnScreen : public testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test's body from running, so the bodies can rely on the
        // menu and the panel being there.
        if (!x11::available() || !other.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        menu = std::make_shared<Menu>([this] { ++focus_moved; });
        std::vector<model::Item> items;
        items.push_back({"Play", model::kind::Action{[this] { ran.push_back("play"); }}, {}});
        items.push_back({"Quit", model::kind::Action{[this] { ran.push_back("quit"); }}, {}});
        menu->set_items(std::move(items), "two");

        creature_window::Handlers handlers;
        // The handler lives in the panel, so it holds the menu weakly: the panel must not keep the
        // menu alive, and a click after the menu has gone does nothing.
        std::weak_ptr<Menu> weak = menu;
        handlers.menu = [weak](const displays::Rect& body, double x, double y) {
            if (auto held = weak.lock()) {
                held->open(body, x, y);
            }
        };
        panel = std::make_unique<creature_window::CreaturePanel>(
            creature_window::Role::Creature, test_support::jelly_footprint(), handlers);
        ASSERT_TRUE(ks::stand_green_creature(*panel));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Qt counts y down from the top of the screen, so this point is 230 from the left and 245
        // above the lower edge.
        on_creature = QPoint(100 + 90 + 40, screen.height() - 200 - 45);
    }
    // Button 3 is the right button. A wait that fails ends this helper only, and the calling test
    // goes on to its own checks.
    void open_by_right_click() {
        other.click(on_creature, 3);
        // Shown, it has the keys: a pop-up takes its grab as it shows.
        ASSERT_TRUE(ks::wait_until([&] { return menu->window().isVisible(); }, "the menu to open"));
    }

    OtherClient other;
    std::shared_ptr<Menu> menu;
    std::unique_ptr<creature_window::CreaturePanel> panel;
    QPoint on_creature;
    std::vector<std::string> ran;
    int focus_moved = 0;
};

TEST_F(CreatureMenuOnScreen, ARightClickOpensItBesideTheBodyAndEscapeClosesIt) {
    open_by_right_click();
    EXPECT_TRUE(menu->is_open());
    // Right of the creature's body, which stands about the panel's middle.
    EXPECT_GT(menu->window().geometry().left(), on_creature.x() - 40);
    other.type({ks::XK_ESCAPE});
    // The wait runs the event loop, without which the key press would never reach the menu.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->window().isVisible(); }, ks::PATIENCE_MS));
    EXPECT_FALSE(menu->is_open());
    EXPECT_TRUE(ran.empty());
    // Escape is the user's own way of closing the menu, so it is not reported as focus going
    // elsewhere.
    EXPECT_EQ(focus_moved, 0);
}

TEST_F(CreatureMenuOnScreen, KeysChooseAnItem) {
    open_by_right_click();
    // Nothing is lit when the menu opens: the first Down lights "Play", the second "Quit".
    other.type({ks::XK_DOWN});
    other.type({ks::XK_DOWN});
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ran.empty(); }, ks::PATIENCE_MS));
    EXPECT_EQ(ran, std::vector<std::string>{"quit"});
    EXPECT_FALSE(menu->is_open());
}

TEST_F(CreatureMenuOnScreen, AClickElsewhereClosesItAndTellsTheCore) {
    open_by_right_click();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Near the top right corner, far from the creature and its menu, with the left button.
    other.click(QPoint(screen.width() - 20, 20), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->is_open(); }, ks::PATIENCE_MS));
    EXPECT_EQ(focus_moved, 1);
    EXPECT_TRUE(ran.empty());
}

TEST_F(CreatureMenuOnScreen, AClickOnAnotherProgramClosesItAndReachesThatProgram) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect beside(screen.width() - 220, 40, 200, 200);
    // Opened before the menu, so that the click's target is already there and its appearance
    // cannot disturb the open menu.
    other.open_window(beside);
    open_by_right_click();
    other.click(beside.center(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->is_open(); }, ks::PATIENCE_MS));
    EXPECT_EQ(focus_moved, 1);
    // One press does both jobs: it closes the menu and arrives at the other window, exactly once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.presses_seen() == 1; }, ks::PATIENCE_MS))
        << "the click is the other program's, not swallowed by the menu";
}

}  // namespace
}  // namespace quenlo::ui::creature_menu
