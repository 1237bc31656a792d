// The detail window in the real program at a display scale of 2: its
// scenery's cached pictures cover the whole case, the band's sky from end
// to end and the ground along the bottom, not only the case's top-left
// quarter (the pictures were once sized by the widget's points divided by
// the pixel ratio a second time).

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

constexpr std::uint32_t XK_COMMA = 0x2c;

QImage shot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Part of the case rather than the glow of its shadow over the blue desktop:
// the glow keeps the desktop's blue, every colour of the case is greyer or
// lighter.
bool in_case(QRgb pixel) {
    return qRed(pixel) > 128 || qBlue(pixel) < 220;
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

class ScaledDetailInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(ks::desktop_after_welcome(*desktop, support.path()));
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        ASSERT_TRUE(ks::start_program(program, support.path(), scaled));
        QTest::qWait(8000);
    }
    void TearDown() override { ks::stop_program(program); }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }
    // The settings, opened from the pocket with Ctrl+comma. Gives the box
    // drawn over the desktop.
    QRect open_settings() {
        QRect window;
        (void)QTest::qWaitFor(
            [&] {
                other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                QTest::qWait(1200);
                other.type({ks::XK_CONTROL_L, XK_COMMA});
                return QTest::qWaitFor(
                    [&] {
                        window = ks::drawn_over_desktop(0, screen_height());
                        return window.width() > 1000 && window.height() > 800;
                    },
                    3000);
            },
            PATIENCE_MS);
        QTest::qWait(1500);  // the frames end
        return ks::drawn_over_desktop(0, screen_height());
    }
    [[nodiscard]] static int screen_height() {
        return QGuiApplication::primaryScreen()->geometry().height();
    }

    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
    ks::TempFolder support;
    QProcess program;
};

TEST_F(ScaledDetailInProgram, TheSceneryCoversTheWholeCase) {
    const QRect drawn = open_settings();
    ASSERT_GT(drawn.width(), 1000) << "Ctrl+comma should open the settings\n" << log();
    const int middle = drawn.center().x();
    QImage image;
    int top = 0;
    int bottom = 0;
    // The case inside the glow, along its middle column. On a loaded
    // machine the opening's last frames may come late, so the shot is taken
    // again until the ground shows under the middle (or the time is up).
    (void)QTest::qWaitFor(
        [&] {
            image = shot();
            top = drawn.top();
            while (top < drawn.bottom() && !in_case(image.pixel(middle, top)))
                ++top;
            bottom = drawn.bottom();
            while (bottom > top && !in_case(image.pixel(middle, bottom)))
                --bottom;
            return bottom - top > 800 && qRed(image.pixel(middle, bottom - 12)) < 100;
        },
        10000);
    ASSERT_GT(bottom - top, 800);
    const int left = drawn.left() + drawn.width() * 15 / 100;
    const int right = drawn.left() + drawn.width() * 85 / 100;
    // The band's sky reads the same at both ends (the sky changes only from
    // top to bottom), right of the name and left of the close button.
    const int band = top + 20;
    EXPECT_LT(distance(image.pixel(left, band), image.pixel(right, band)), 30)
        << "the sky should reach the band's right end";
    // The ground runs along the whole bottom, dark under the plate.
    const int ground = bottom - 12;
    for (const int x : {left, middle, right}) {
        SCOPED_TRACE(x);
        EXPECT_LT(qRed(image.pixel(x, ground)), 100) << "the ground should reach the bottom";
        EXPECT_LT(distance(image.pixel(x, ground), image.pixel(left, ground)), 30);
    }
}

}  // namespace
