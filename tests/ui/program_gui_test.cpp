// The program on a real X display with a compositor: after its entrance the
// creature stands on the floor of the screen and the rest of the screen
// shows the desktop behind it; the pocket's shortcut opens the pocket over
// the creature and Escape puts it away; a click on another program beside
// the creature's menu closes the menu and reaches that program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;

// Starts the program for a user who has been through the welcome and waits
// as long as its entrance takes at full speed.
bool start(QProcess& program, const quenlo::test_support::TempFolder& support) {
    {
        std::ofstream seed(support.path() / "settings.json");
        seed << R"({"creature": {"pocket": {}}, "welcome": {"done": true}})" << '\n';
    }
    if (!ks::start_program(program, support.path())) {
        return false;
    }
    QTest::qWait(8000);
    return true;
}

using ks::PATIENCE_MS;

TEST(Program, CreatureStandsOnTheFloorOverTheDesktop) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    ks::BlueDesktop desktop;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
    quenlo::test_support::TempFolder support;
    QProcess program;
    ASSERT_TRUE(start(program, support));
    int floor = 0;
    int sky = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const auto not_desktop = [&](int y0, int y1) {
                int count = 0;
                for (int y = y0; y < y1; y += 2) {
                    for (int x = 0; x < shot.width(); x += 2) {
                        count += shot.pixelColor(x, y) != ks::DESKTOP_BLUE ? 1 : 0;
                    }
                }
                return count;
            };
            floor = not_desktop(shot.height() - 320, shot.height());
            sky = not_desktop(0, shot.height() / 2);
            return floor > 200 && sky == 0;
        },
        PATIENCE_MS);
    program.terminate();
    program.waitForFinished(5000);

    EXPECT_GT(floor, 200) << "no creature on the floor";
    EXPECT_EQ(sky, 0) << "the upper half should show the desktop";
}

TEST(Program, TheShortcutOpensThePocketAndEscapePutsItAway) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    quenlo::test_support::OtherClient keyboard;
    ASSERT_TRUE(keyboard.ready());
    ks::BlueDesktop desktop;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
    quenlo::test_support::TempFolder support;
    QProcess program;
    ASSERT_TRUE(start(program, support));
    // What is drawn over the desktop above the creature, who stands in
    // the bottom 200 pixels and moves there between the shots.
    const auto sky = [] {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        int count = 0;
        for (int y = 0; y < shot.height() - 200; y += 4) {
            for (int x = 0; x < shot.width(); x += 4) {
                count += shot.pixelColor(x, y) != ks::DESKTOP_BLUE ? 1 : 0;
            }
        }
        return count;
    };
    const int before = sky();
    // The shortcut is ignored until the entrance has ended, and pressed
    // again it keeps the pocket open: it is pressed until the pocket stands.
    int open = 0;
    (void)QTest::qWaitFor(
        [&] {
            keyboard.type({quenlo::test_support::XK_CONTROL_L, quenlo::test_support::XK_ALT_L,
                           quenlo::test_support::XK_SPACE});
            return QTest::qWaitFor(
                [&] {
                    open = sky();
                    return open > before + 1000;
                },
                1500);
        },
        PATIENCE_MS);
    keyboard.type({quenlo::test_support::XK_ESCAPE});
    int after = open;
    (void)QTest::qWaitFor(
        [&] {
            after = sky();
            return after == 0;
        },
        PATIENCE_MS);
    program.terminate();
    program.waitForFinished(5000);

    EXPECT_GT(open, before + 1000) << "the pocket should stand over the creature";
    EXPECT_EQ(after, 0) << "Escape should put the pocket away";
}

// The box of what is drawn over the desktop above the creature (who stands in
// the bottom 200 pixels), empty when nothing is.
QRect drawn_above() {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QRect box;
    for (int y = 0; y < shot.height() - 200; y += 3) {
        for (int x = 0; x < shot.width(); x += 3) {
            if (shot.pixelColor(x, y) != ks::DESKTOP_BLUE) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(Program, ThePocketGrowsOutOfTheCreature) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    quenlo::test_support::OtherClient keyboard;
    ASSERT_TRUE(keyboard.ready());
    ks::BlueDesktop desktop;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
    quenlo::test_support::TempFolder support;
    QProcess program;
    ASSERT_TRUE(start(program, support));
    // The shortcut is pressed until the first piece shows; from then on the
    // screen is shot as fast as it comes while the pieces grow.
    std::vector<QRect> boxes;
    (void)QTest::qWaitFor(
        [&] {
            keyboard.type({quenlo::test_support::XK_CONTROL_L, quenlo::test_support::XK_ALT_L,
                           quenlo::test_support::XK_SPACE});
            return QTest::qWaitFor(
                [&] {
                    const QRect box = drawn_above();
                    if (!box.isEmpty()) {
                        boxes.push_back(box);
                    }
                    return !boxes.empty();
                },
                1500);
        },
        PATIENCE_MS);
    QElapsedTimer watched;
    watched.start();
    while (!boxes.empty() && watched.elapsed() < 2500) {
        boxes.push_back(drawn_above());
    }
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/pocket_open.png");
    }
    program.terminate();
    program.waitForFinished(5000);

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

TEST(Program, AClickOnAnotherProgramBesideTheCreaturesMenuClosesItAndReachesThatProgram) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    quenlo::test_support::OtherClient other;
    ASSERT_TRUE(other.ready());
    ks::BlueDesktop desktop;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));
    quenlo::test_support::TempFolder support;
    QProcess program;
    ASSERT_TRUE(start(program, support));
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
            other.click(body.center(), 3);
            return QTest::qWaitFor(
                [&] {
                    menu = menu_band();
                    return menu.height() > 100;
                },
                1500);
        },
        PATIENCE_MS);
    ASSERT_GT(menu.height(), 100) << "a right click on the creature should open its menu";
    const int x = body.center().x() < screen.width() / 2 ? menu.right() + 40 : menu.left() - 240;
    const QRect beside(x, 40, 200, 200);
    other.open_window(beside);
    const int desktop_presses = desktop.presses;
    other.click(beside.center(), 1);
    const bool reached = QTest::qWaitFor([&] { return other.presses_seen() == 1; }, PATIENCE_MS);
    const bool closed = QTest::qWaitFor([&] { return menu_band().height() < 100; }, PATIENCE_MS);
    ks::stop_program(program);

    EXPECT_TRUE(reached) << "the click is the other program's, not swallowed by the menu";
    EXPECT_TRUE(closed) << "the click outside should close the menu";
    EXPECT_EQ(desktop.presses, desktop_presses) << "the click went to the window under it";
}

}  // namespace
