// The program on a real X display with a compositor: after its entrance the
// creature stands on the floor of the screen and the rest of the screen
// shows the desktop behind it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "test_support/temp_folder.hpp"

namespace {

TEST(Program, CreatureStandsOnTheFloorOverTheDesktop) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    // The desktop: one blue window over the whole screen.
    QWidget desktop;
    desktop.setWindowFlags(Qt::FramelessWindowHint);
    desktop.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    desktop.setPalette(palette);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    desktop.setGeometry(screen);
    desktop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop));

    quenlo::test_support::TempFolder support;
    QProcess program;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUENLO_SUPPORT_DIR"),
                       QString::fromStdString(support.path().string()));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUENLO_BINARY_DIR "/src/app/quenlo"), {});
    ASSERT_TRUE(program.waitForStarted());
    // Long enough for the entrance to end.
    QTest::qWait(8000);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    program.terminate();
    program.waitForFinished(5000);

    const auto not_desktop = [&](int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = 0; x < shot.width(); x += 2) {
                count += shot.pixelColor(x, y) != QColor(0, 0, 255) ? 1 : 0;
            }
        }
        return count;
    };
    const int floor = not_desktop(shot.height() - 320, shot.height());
    const int sky = not_desktop(0, shot.height() / 2);
    EXPECT_GT(floor, 200) << "no creature on the floor";
    EXPECT_EQ(sky, 0) << "the upper half should show the desktop";
}

}  // namespace
