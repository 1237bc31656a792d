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
// The settings' navigation and page in the window's drawn box, clear of the
// ground's tufts, which move on their own at its corners; and what changes
// on them while they keep still (a caret, a mote drifting by).
constexpr QRect NAVIGATION{70, 60, 180, 500};
constexpr QRect PAGE{250, 60, 590, 500};
constexpr int NOISE = 60;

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
    ASSERT_TRUE(ks::wait_for_start(support.path()));
    QRect body = ks::wait_for_creature();
    // The keys are taken as the settings are read, before anything is drawn.
    EXPECT_FALSE(other.grab(ks::XK_SPACE, CONTROL_MASK | MOD1_MASK))
        << "the program should hold Control+Alt+Space";

    // The creature's menu, its settings item typed ahead.
    QRect window = ks::open_from_menu(other, body, [&] {
        shot("menu");
        type_word(other, "sett");
        other.type({ks::XK_RETURN});
    });
    ASSERT_GT(window.width(), 400) << "the settings should open\n" << log();
    // The opening frames end.
    window = ks::settled([&] { return above(body); },
                         [](const QRect& w) { return w.width() > 400 && w.height() > 300; });
    shot("settings");
    // The Pocket group's entry opens it; then its Shortcut page. The
    // window's drawn box (its glow included) is the same size wherever
    // it stands, so the entries keep their place in it.
    EXPECT_TRUE(ks::click_and_wait(other, window.topLeft() + QPoint(88, 268),
                                   NAVIGATION.translated(window.topLeft()),
                                   "the Pocket group opening", NOISE));
    EXPECT_TRUE(ks::click_and_wait(other, window.topLeft() + QPoint(119, 236),
                                   PAGE.translated(window.topLeft()), "the Shortcut page", NOISE));
    shot("shortcut");
    // The recorder's button at the end of the Keys row, then the new keys.
    EXPECT_TRUE(ks::click_and_wait(other, window.topLeft() + QPoint(784, 226),
                                   PAGE.translated(window.topLeft()), "the recorder listening",
                                   NOISE));
    shot("listening");
    other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, 'k'});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return settings().find("control+option+k") != std::string::npos; }, PATIENCE_MS))
        << "the new keys should be saved\n"
        << settings() << log();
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
