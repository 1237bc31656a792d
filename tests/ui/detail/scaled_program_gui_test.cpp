// The detail window in the real program at a display scale of 2: its
// scenery's cached pictures cover the whole case, the band's sky from end
// to end and the ground along the bottom, not only the case's top-left
// quarter (the pictures were once sized by the widget's points divided by
// the pixel ratio a second time). At 1.5, between whole pixels, the
// scenery's repaints leave no see-through seams where they end.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
using ks::PATIENCE_MS;

constexpr std::uint32_t XK_COMMA = 0x2c;
// How many repaints of the scenery are looked at for seams: some five
// seconds of them.
constexpr int REPAINTS = 50;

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
    explicit ScaledDetailInProgram(QString scale = QStringLiteral("2"))
        : scale_(std::move(scale)) {}
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(ks::desktop_after_welcome(*desktop, support.path()));
        QProcessEnvironment scaled;
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), scale_);
        ASSERT_TRUE(ks::start_program(program, support.path(), scaled));
        ASSERT_TRUE(ks::wait_for_start(support.path()));
    }
    void TearDown() override { ks::stop_program(program); }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }
    // The settings, opened from the pocket with Ctrl+comma. Gives the box
    // drawn over the desktop.
    QRect open_settings() {
        const auto big = [](const QRect& window) {
            return window.width() > 1000 && window.height() > 800;
        };
        (void)QTest::qWaitFor(
            [&] {
                other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                // The pocket takes Ctrl+comma once it has opened.
                const QRect pocket =
                    ks::settled([] { return ks::drawn_over_desktop(0, screen_height() - 200); },
                                [](const QRect& p) { return p.width() > 200; }, ks::MISSED_MS);
                if (pocket.isEmpty())
                    return false;
                other.type({ks::XK_CONTROL_L, XK_COMMA});
                return QTest::qWaitFor(
                    [&] { return big(ks::drawn_over_desktop(0, screen_height())); }, ks::MISSED_MS);
            },
            PATIENCE_MS);
        // The frames end: the case's upper half holds still (the creature
        // walks below it).
        (void)ks::settled([] { return ks::drawn_over_desktop(0, screen_height() / 2); },
                          [](const QRect& top) { return top.width() > 1000; });
        return ks::drawn_over_desktop(0, screen_height());
    }
    [[nodiscard]] static int screen_height() {
        return QGuiApplication::primaryScreen()->geometry().height();
    }

    QString scale_;
    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
    ks::TempFolder support;
    QProcess program;
};

class BetweenWholePixelsInProgram : public ScaledDetailInProgram {
  protected:
    BetweenWholePixelsInProgram() : ScaledDetailInProgram(QStringLiteral("1.5")) {}
};

// Whether the blue desktop shows through the pixel at `at`: its colour lies
// part of the way from its two neighbours across it (`step`), which match
// and are not the page's white, to the desktop's.
bool see_through(const QImage& image, QPoint at, QPoint step) {
    const QRgb c = image.pixel(at);
    const QRgb a = image.pixel(at - step);
    if (distance(a, image.pixel(at + step)) > 6 || std::min({qRed(a), qGreen(a), qBlue(a)}) > 240) {
        return false;
    }
    const QRgb desktop = ks::DESKTOP_BLUE.rgb();
    const double d[] = {double(qRed(desktop) - qRed(a)), double(qGreen(desktop) - qGreen(a)),
                        double(qBlue(desktop) - qBlue(a))};
    const double e[] = {double(qRed(c) - qRed(a)), double(qGreen(c) - qGreen(a)),
                        double(qBlue(c) - qBlue(a))};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (length < 40 * 40) {
        return false;
    }
    const double t = (e[0] * d[0] + e[1] * d[1] + e[2] * d[2]) / length;
    if (t < 0.1 || t > 0.9) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (std::abs(e[i] - t * d[i]) > 8) {
            return false;
        }
    }
    return true;
}

// A seam's pixel: see-through along with its neighbours on either side
// along the seam (a thin line, not an antialiased glyph's pixel).
bool on_seam(const QImage& image, QPoint at) {
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
        const QPoint along(step.y(), step.x());
        if (see_through(image, at, step) && see_through(image, at - along, step) &&
            see_through(image, at + along, step)) {
            return true;
        }
    }
    return false;
}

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
        PATIENCE_MS);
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

TEST_F(BetweenWholePixelsInProgram, TheSceneryRepaintsLeaveNoSeams) {
    const QRect drawn = open_settings();
    ASSERT_GT(drawn.width(), 1000) << "Ctrl+comma should open the settings\n" << log();
    // The motes and the tufts repaint the case ten times a second: each
    // repaint's edge that cut a pixel left a thin line of it cleared. Looked
    // at once they have repainted it many times.
    int repaints = 0;
    QImage last = ks::shot_of(drawn);
    ASSERT_TRUE(ks::wait_until(
        [&] {
            QImage now = ks::shot_of(drawn);
            if (ks::pixels_changed(last, now) > 0) {
                ++repaints;
                last = std::move(now);
            }
            return repaints >= REPAINTS;
        },
        "the scenery's repaints"));
    const QImage image = shot();
    int seams = 0;
    for (int y = drawn.top() + 2; y < drawn.bottom() - 1; ++y) {
        for (int x = drawn.left() + 2; x < drawn.right() - 1; ++x) {
            seams += on_seam(image, {x, y}) ? 1 : 0;
        }
    }
    EXPECT_LT(seams, 8) << "pixels of thin lines the desktop shows through";
}

}  // namespace
