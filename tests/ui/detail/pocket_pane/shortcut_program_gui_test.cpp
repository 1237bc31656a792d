// The pocket's shortcut recorded in the real program, on a real X display
// with a compositor: the settings' Shortcut page records Control+Alt+K, the
// new keys open the pocket from anywhere, and Control+Alt+Space is free for
// another program again.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;

using ks::PATIENCE_MS;
constexpr std::uint16_t CONTROL_MASK = 4;
constexpr std::uint16_t MOD1_MASK = 8;  // Alt

void shot(const char* name) {
    if (std::getenv("QUENLO_SHOTS") != nullptr)
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromLatin1("/tmp/shortcut_%1.png").arg(QLatin1String(name)));
}

void type_word(ks::OtherClient& other, std::string_view word) {
    for (const char c : word)
        other.type({static_cast<std::uint32_t>(c)});
}

class ShortcutInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(ks::desktop_after_welcome(*desktop, support.path()));
        ASSERT_TRUE(ks::start_program(program, support.path()));
    }
    void TearDown() override { ks::stop_program(program); }
    // The creature stands in the bottom 320 pixels; windows open above it.
    [[nodiscard]] static QRect creature() { return ks::creature_on_floor(); }
    [[nodiscard]] static QRect above(const QRect& body) { return ks::drawn_above(body); }
    [[nodiscard]] std::string settings() const {
        return ks::read_text(support.path() / "settings.json");
    }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }

    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
    quenlo::test_support::TempFolder support;
    QProcess program;
};

TEST_F(ShortcutInProgram, RecordingControlAltKMovesTheShortcutAndFreesControlAltSpace) {
    QRect body = ks::wait_for_creature();
    ASSERT_GT(body.width(), 20) << "no creature on the floor";
    QTest::qWait(3000);  // the entrance ends
    EXPECT_FALSE(other.grab(ks::XK_SPACE, CONTROL_MASK | MOD1_MASK))
        << "the program should hold Control+Alt+Space";

    // The creature's menu, its settings item typed ahead.
    QRect window = ks::open_from_menu(other, body, [&] {
        shot("menu");
        type_word(other, "sett");
        other.type({ks::XK_RETURN});
    });
    ASSERT_GT(window.width(), 400) << "the settings should open\n" << log();
    QTest::qWait(1500);  // the opening frames end
    window = above(body);
    shot("settings");
    // The Pocket group's entry opens it; then its Shortcut page. The
    // window's drawn box (its glow included) is the same size wherever
    // it stands, so the entries keep their place in it.
    other.click(window.topLeft() + QPoint(88, 268), 1);
    QTest::qWait(800);
    other.click(window.topLeft() + QPoint(119, 236), 1);
    QTest::qWait(800);
    shot("shortcut");
    // The recorder's button at the end of the Keys row, then the new keys.
    other.click(window.topLeft() + QPoint(784, 226), 1);
    QTest::qWait(500);
    shot("listening");
    other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, 'k'});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return settings().find("control+option+k") != std::string::npos; }, PATIENCE_MS))
        << "the new keys should be saved\n"
        << settings() << log();
    QTest::qWait(500);
    shot("recorded");

    // The old keys are free for another program, the new ones held.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (!other.grab(ks::XK_SPACE, CONTROL_MASK | MOD1_MASK))
                return false;
            other.ungrab(ks::XK_SPACE, CONTROL_MASK | MOD1_MASK);
            return true;
        },
        PATIENCE_MS))
        << "Control+Alt+Space should be free again";
    EXPECT_FALSE(other.grab('k', CONTROL_MASK | MOD1_MASK))
        << "the program should hold Control+Alt+K";

    // Away with the settings; the new keys bring the pocket out.
    other.type({ks::XK_ESCAPE});
    // Only the window's own box is looked at: once it is away the creature
    // is free to speak, and its bubble may stand above its old box.
    const double standing = ks::wait_until_uncovered(window, "shortcut_escape_kept.png");
    ASSERT_LT(standing, 0.1) << "Escape should put the settings away: " << standing * 100
                             << " % of its box still covers the desktop (screen in "
                                "shortcut_escape_kept.png)\n"
                             << log();
    body = creature();
    QRect pocket;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, 'k'});
            return QTest::qWaitFor(
                [&] {
                    pocket = above(body);
                    return pocket.width() > 100 && pocket.height() > 60;
                },
                1500);
        },
        PATIENCE_MS))
        << "Control+Alt+K should open the pocket\n"
        << log();
    shot("pocket");
}

}  // namespace
