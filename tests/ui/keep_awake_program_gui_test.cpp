// The real program's keep awake where nothing can keep the computer awake
// (no session bus, no system bus): asked to, its card says that it could
// not, where it said that the computer sleeps as usual; switched on from
// the creature's open menu, the switch shows off again and its row says why.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <functional>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
using ks::PATIENCE_MS;

// What stands over the desktop above the creature once it has stopped
// moving and `wanted` holds of it, looked for up to `deadline_ms`; empty
// when it never does.
QRect settled_box(int floor, const std::function<bool(const QRect&)>& wanted,
                  int deadline_ms = PATIENCE_MS) {
    return ks::settled([&] { return ks::drawn_over_desktop(0, floor); }, wanted, deadline_ms);
}

// How many pixels of two shots differ; every pixel when their sizes do.
int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

// The program started for a user past the welcome, with no bus at all, once
// its entrance has ended.
class KeepAwakeProgram : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(user.ready());
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning)
            ks::stop_program(program);
    }
    [[nodiscard]] ::testing::AssertionResult start(std::string_view seed = "{}") {
        if (auto seeded = ks::desktop_after_welcome(desktop, support.path(), seed); !seeded)
            return seeded;
        QProcessEnvironment no_buses;
        no_buses.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString());
        no_buses.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                        QStringLiteral("unix:path=/nonexistent/system_bus_socket"));
        if (!ks::start_program(program, support.path(), no_buses))
            return ::testing::AssertionFailure() << "the program did not start";
        return ks::wait_for_start(support.path());
    }

    ks::OtherClient user;
    ks::BlueDesktop desktop;
    quenlo::test_support::TempFolder support;
    QProcess program;
};

TEST_F(KeepAwakeProgram, ARefusedHoldIsSaidOnItsCard) {
    // The pocket holds the keep awake card alone.
    ASSERT_TRUE(start(ks::one_row_pocket({"keep_awake/keep_awake"})));

    const int floor = QGuiApplication::primaryScreen()->geometry().height() - 200;
    const auto open_pocket = [&] {
        QRect pocket;
        (void)QTest::qWaitFor(
            [&] {
                user.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                pocket = settled_box(
                    floor, [](const QRect& box) { return box.height() > 60; }, ks::MISSED_MS);
                return !pocket.isEmpty();
            },
            PATIENCE_MS);
        return pocket;
    };
    // The pointer stays away from the card while it is looked at.
    const QPoint away{QGuiApplication::primaryScreen()->geometry().width() - 10, 10};
    user.move(away);
    const QRect pocket = open_pocket();
    ASSERT_FALSE(pocket.isEmpty()) << "the pocket should open";
    const QImage asleep = ks::shot_of(pocket);
    // The card opens its panel, whose cup is the switch.
    user.click(pocket.center(), 1);
    const QRect panel =
        settled_box(floor, [&](const QRect& box) { return box.height() > pocket.height() + 40; });
    ASSERT_FALSE(panel.isEmpty()) << "the card should open its panel";
    user.click({panel.center().x(), panel.top() + panel.height() * 37 / 100}, 1);
    // The hold was refused, and the panel has said so.
    EXPECT_TRUE(ks::wait_for_log(support.path(), "could not keep the computer awake"));
    EXPECT_FALSE(settled_box(floor, [](const QRect& box) { return !box.isEmpty(); }).isEmpty());
    // Put away and opened again, the pocket shows the card.
    user.type({ks::XK_ESCAPE});
    user.move(away);
    (void)settled_box(floor, [&](const QRect& box) { return box.height() < panel.height() - 20; });
    const QRect again = open_pocket();
    const QImage refused = ks::shot_of(again);
    ks::stop_program(program);

    // Beyond the few edge pixels two shots of the same card differ by.
    EXPECT_GT(differing(asleep, refused), 3000) << "the card should not say it sleeps as usual";
    const std::string log = ks::read_text(support.path() / "Logs" / "quenlo.log");
    EXPECT_NE(log.find("warn   could not keep the computer awake: "), std::string::npos) << log;
}

// How many pixels of a shot are of the switches' strong blue: a switch shown
// on is filled with it (some 450 pixels more than a menu whose switches are
// all off, whose inks and outlines give some 300).
int switched_on(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c == ks::DESKTOP_BLUE)
                continue;  // the desktop between the menu and the creature
            const int hue = c.hsvHue();
            count += hue >= 200 && hue <= 260 && c.hsvSaturation() > 120 && c.value() > 100 ? 1 : 0;
        }
    }
    return count;
}

TEST_F(KeepAwakeProgram, ARefusalFromTheCreaturesMenuTurnsItsSwitchOffAndSaysSoThere) {
    ASSERT_TRUE(start());
    QRect body;
    // The keyboard finds the row by its name, as a user types it.
    const QRect asked = ks::open_from_menu(
        user, body,
        [&] {
            user.move({QGuiApplication::primaryScreen()->geometry().width() - 10, 10});
            for (const std::uint32_t letter : {U'k', U'e', U'e', U'p'})
                user.type({letter});
        },
        [](const QRect& menu) { return menu.height() > 100; });
    ASSERT_GT(asked.height(), 100) << "a right click on the creature should open its menu";
    EXPECT_LT(switched_on(ks::shot_of(asked)), 600) << "every switch is off at first";
    user.type({ks::XK_RETURN});
    const QRect answered =
        ks::settled([&] { return ks::drawn_above(body); },
                    [&](const QRect& now) { return now.width() > asked.width(); });
    const QImage after = ks::shot_of(answered);
    ks::stop_program(program);

    EXPECT_GT(answered.width(), asked.width())
        << "the row should say the refusal where it was switched";
    EXPECT_LT(switched_on(after), 600) << "the refused switch should show off";
    const std::string log = ks::read_text(support.path() / "Logs" / "quenlo.log");
    EXPECT_NE(log.find("warn   could not keep the computer awake: "), std::string::npos) << log;
}

}  // namespace
