// The program on a real X display with a compositor: after its entrance the
// creature stands on the floor of the screen and the rest of the screen
// shows the desktop behind it; the pocket's shortcut opens the pocket over
// the creature and Escape puts it away, pressed as soon as the program has
// a window or the window shows too; a click on another program beside the
// creature's menu closes the menu and reaches that program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
using ks::PATIENCE_MS;

// The program just started, for a user who has been through the welcome, on
// a blue desktop, with a second client to type and click as the user.
class ProgramStarting : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(user.ready());
        ASSERT_TRUE(ks::desktop_after_welcome(desktop, support.path()));
        ASSERT_TRUE(ks::start_program(program, support.path()));
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            ks::stop_program(program);
        }
    }

    // Presses the pocket's shortcut until `shown` holds: the shortcut is
    // ignored until the entrance has ended, and pressed again it keeps the
    // pocket open.
    void open_pocket(const std::function<bool()>& shown) {
        (void)QTest::qWaitFor(
            [&] {
                user.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                return QTest::qWaitFor(shown, 1500);
            },
            PATIENCE_MS);
    }

    void pressed_once_opens_the_pocket(const std::function<bool()>& moment);

    ks::OtherClient user;
    ks::BlueDesktop desktop;
    quenlo::test_support::TempFolder support;
    QProcess program;
};

// The same once the creature stands on the floor.
class ProgramOnDesktop : public ProgramStarting {
  protected:
    void SetUp() override {
        ProgramStarting::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            ASSERT_TRUE(ks::wait_for_start(support.path()));
        }
    }
};

// Of the screen above the creature (who stands in the bottom 200 pixels and
// moves there between the shots), how many pixels of every fourth row and
// column are not the desktop.
int count_above_floor() {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int count = 0;
    for (int y = 0; y < shot.height() - 200; y += 4) {
        for (int x = 0; x < shot.width(); x += 4) {
            count += shot.pixelColor(x, y) != ks::DESKTOP_BLUE ? 1 : 0;
        }
    }
    return count;
}

// The box of what is drawn over the desktop above the creature.
QRect box_above_floor() {
    return ks::drawn_over_desktop(0, QGuiApplication::primaryScreen()->geometry().height() - 200);
}

TEST_F(ProgramOnDesktop, CreatureStandsOnTheFloorOverTheDesktop) {
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    QRect floor;
    QRect sky;
    (void)QTest::qWaitFor(
        [&] {
            floor = ks::creature_on_floor();
            sky = ks::drawn_over_desktop(0, height / 2);
            return floor.width() > 20 && floor.height() > 20 && sky.isEmpty();
        },
        PATIENCE_MS);

    EXPECT_GT(floor.width(), 20) << "no creature on the floor";
    EXPECT_TRUE(sky.isEmpty()) << "the upper half should show the desktop";
}

TEST_F(ProgramOnDesktop, TheShortcutOpensThePocketAndEscapePutsItAway) {
    const int before = count_above_floor();
    int open = 0;
    open_pocket([&] {
        open = count_above_floor();
        return open > before + 1000;
    });
    user.type({ks::XK_ESCAPE});
    int after = open;
    (void)QTest::qWaitFor(
        [&] {
            after = count_above_floor();
            return after == 0;
        },
        PATIENCE_MS);

    EXPECT_GT(open, before + 1000) << "the pocket should stand over the creature";
    EXPECT_EQ(after, 0) << "Escape should put the pocket away";
}

// The shortcut pressed once at a moment of the start, while the creature
// has still to come in: the pocket opens (once the creature is in) without
// another press.
void ProgramStarting::pressed_once_opens_the_pocket(const std::function<bool()>& moment) {
    ASSERT_TRUE(QTest::qWaitFor(moment, PATIENCE_MS)) << "the moment to press never came";
    user.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
    const int before = count_above_floor();
    int open = before;
    (void)QTest::qWaitFor(
        [&] {
            open = count_above_floor();
            return open > before + 1000;
        },
        PATIENCE_MS);
    EXPECT_GT(open, before + 1000) << "the press was lost: no pocket over the creature";
}

// The first pixels the program draws: any seen before it has a window are
// not its own.
TEST_F(ProgramStarting, TheShortcutPressedAsTheWindowShowsOpensThePocket) {
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    pressed_once_opens_the_pocket([&] {
        return user.has_window_of(program.processId()) &&
               !ks::drawn_over_desktop(0, height).isEmpty();
    });
}

// The moment the program has a window at all, before it is even mapped: the
// shortcut is already heard.
TEST_F(ProgramStarting, TheShortcutPressedAsTheFirstWindowIsMadeOpensThePocket) {
    pressed_once_opens_the_pocket([&] { return user.has_window_of(program.processId()); });
}

TEST_F(ProgramOnDesktop, ThePocketGrowsOutOfTheCreature) {
    // The shortcut is pressed until the first piece shows; from then on the
    // screen is shot as fast as it comes while the pieces grow.
    std::vector<QRect> boxes;
    open_pocket([&] {
        const QRect box = box_above_floor();
        if (!box.isEmpty()) {
            boxes.push_back(box);
        }
        return !boxes.empty();
    });
    // Until the pieces have grown: the pocket stands open and holds still.
    QElapsedTimer still;
    still.start();
    QElapsedTimer watched;
    watched.start();
    while (!boxes.empty() && (still.elapsed() < ks::STILL_MS || boxes.back().width() <= 300) &&
           watched.elapsed() < PATIENCE_MS) {
        boxes.push_back(box_above_floor());
        if (boxes.back() != boxes[boxes.size() - 2]) {
            still.restart();
        }
    }
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/pocket_open.png");
    }
    ks::stop_program(program);

    ASSERT_GE(boxes.size(), 3u) << "the pocket should show over the creature";
    const QRect open = boxes.back();
    EXPECT_GT(open.width(), 300) << "the pocket should stand open";
    const auto narrowest =
        std::min_element(boxes.begin(), boxes.end(),
                         [](const QRect& a, const QRect& b) { return a.width() < b.width(); });
    EXPECT_LT(narrowest->width(), open.width() * 2 / 3)
        << "its pieces should grow out of the creature, not appear whole";
    EXPECT_LT(std::abs(narrowest->center().x() - open.center().x()), open.width() / 3)
        << "they grow out of the point over the creature";
}

TEST_F(ProgramOnDesktop,
       AClickOnAnotherProgramBesideTheCreaturesMenuClosesItAndReachesThatProgram) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The menu stands beside the creature and reaches well above its body;
    // the other program's window stands higher still, beside the menu.
    QRect body;
    const auto menu_band = [&] { return ks::drawn_over_desktop(260, body.top() - 12); };
    QRect menu;
    (void)QTest::qWaitFor(
        [&] {
            body = ks::creature_on_floor();
            if (body.width() < 20 || !menu_band().isEmpty()) {
                return false;
            }
            user.click(body.center(), 3);
            return QTest::qWaitFor(
                [&] {
                    menu = menu_band();
                    return menu.height() > 100;
                },
                ks::MISSED_MS);
        },
        PATIENCE_MS);
    ASSERT_GT(menu.height(), 100) << "a right click on the creature should open its menu";
    const int x = body.center().x() < screen.width() / 2 ? menu.right() + 40 : menu.left() - 240;
    const QRect beside(x, 40, 200, 200);
    user.open_window(beside);
    const int desktop_presses = desktop.presses;
    user.click(beside.center(), 1);
    const bool reached = QTest::qWaitFor([&] { return user.presses_seen() == 1; }, PATIENCE_MS);
    const bool closed = QTest::qWaitFor([&] { return menu_band().height() < 100; }, PATIENCE_MS);
    ks::stop_program(program);

    EXPECT_TRUE(reached) << "the click is the other program's, not swallowed by the menu";
    EXPECT_TRUE(closed) << "the click outside should close the menu";
    EXPECT_EQ(desktop.presses, desktop_presses) << "the click went to the window under it";
}

}  // namespace
