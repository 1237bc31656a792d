// The creature window on a real X display with a compositor: the creature
// shows over the desktop, clicks on it become touches, clicks beside it
// reach the window below.
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "footprint_fixture.hpp"
#include "ui/creature_window/creature_panel.hpp"

namespace quenlo::ui::creature_window {
namespace {

// Synthetic pointer events through the XTest extension, looked up at run
// time like the program's own X11 calls.
class Pointer {
  public:
    Pointer() {
        auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = native != nullptr ? native->connection() : nullptr;
        void* library = dlopen("libxcb-xtest.so.0", RTLD_NOW | RTLD_LOCAL);
        void* core = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr && core != nullptr) {
            fake_ = reinterpret_cast<decltype(fake_)>(dlsym(library, "xcb_test_fake_input"));
            flush_ = reinterpret_cast<decltype(flush_)>(dlsym(core, "xcb_flush"));
        }
    }
    bool ready() const { return connection_ != nullptr && fake_ != nullptr && flush_ != nullptr; }

    // A click at a point of Qt's global coordinates.
    void click(QPoint at) {
        send(XCB_MOTION_NOTIFY, 0, at);
        QTest::qWait(60);
        send(XCB_BUTTON_PRESS, 1, at);
        QTest::qWait(30);
        send(XCB_BUTTON_RELEASE, 1, at);
        QTest::qWait(150);
    }

  private:
    void send(std::uint8_t type, std::uint8_t button, QPoint at) {
        fake_(connection_, type, button, XCB_CURRENT_TIME, XCB_NONE,
              static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
        flush_(connection_);
    }
    xcb_connection_t* connection_ = nullptr;
    decltype(&xcb_test_fake_input) fake_ = nullptr;
    decltype(&xcb_flush) flush_ = nullptr;
};

// An opaque window standing for the desktop's other programs.
class Below final : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override {}
};

class CreatureWindowOnScreen : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display";
        }
        below.setWindowFlags(Qt::FramelessWindowHint);
        below.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 0, 255));
        below.setPalette(palette);
        // Behind the whole creature window, whatever the screen's size.
        const int screen_height = QGuiApplication::primaryScreen()->geometry().height();
        below.setGeometry(50, screen_height - 500, 400, 450);
        below.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    }

    // The creature's own panel with its drawing origin 100 points right of and 200 points
    // above the primary screen's bottom left corner.
    std::unique_ptr<CreaturePanel> creature() {
        Handlers handlers;
        handlers.touch = [this](touch::Touch t) { touches.push_back(t); };
        auto panel = std::make_unique<CreaturePanel>(Role::Creature,
                                                     test_support::jelly_footprint(), handlers);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        origin_top = screen.height() - 200;
        const double height = panel->frame().height;
        panel->place({100, 200 - 27, 180, height}, true, 100, 200);
        creature_view::Shown shown;
        shown.palette.body = {0, 200, 0};
        panel->show_creature(shown);
        panel->set_opacity(1.0);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel->widget()));
        QTest::qWait(300);
        return panel;
    }

    Below below;
    std::vector<touch::Touch> touches;
    int origin_top = 0;  // the drawing origin's y in Qt's coordinates
};

TEST_F(CreatureWindowOnScreen, CreatureShowsOverTheDesktop) {
    const auto panel = creature();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // The body, a third of a unit above the base, beside the belly window.
    const QColor body = screen.pixelColor(100 + 90 + 40, origin_top - 45);
    EXPECT_GT(body.green(), 150);
    EXPECT_LT(body.blue(), 80);
    // The panel's empty top corner shows the window below.
    const QColor beside = screen.pixelColor(100 + 5, origin_top - 220);
    EXPECT_EQ(beside, QColor(0, 0, 255));
}

TEST_F(CreatureWindowOnScreen, ClicksOnTheCreatureTouchItAndBesideItPassThrough) {
    const auto panel = creature();
    Pointer pointer;
    if (!pointer.ready()) {
        GTEST_SKIP() << "no XTest";
    }
    pointer.click(QPoint(100 + 90 + 40, origin_top - 45));
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<touch::Tap>(touches[0]));
    EXPECT_EQ(below.presses, 0);
    pointer.click(QPoint(100 + 5, origin_top - 220));
    EXPECT_EQ(touches.size(), 1u);
    EXPECT_EQ(below.presses, 1);
}

}  // namespace
}  // namespace quenlo::ui::creature_window
