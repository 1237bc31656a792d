/*
 * Gives each test a shown, active window on a hand-stepped clock, and turns points of a view's
 * frame into Qt mouse and key events. Apart from the routed click and the tab key, events are sent
 * straight to the given widget and handled before the helper returns. Settling and advancing both
 * follow a clock step with a ticker tick, so animations move when a test says so.
 */
#include "controls_fixture.hpp"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/watch.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::test_support {

namespace design = ui::design;

namespace {

QPoint widget_point(QPointF at) {
    // The frame begins at `child_origin` inside the widget, so the point is shifted by that much
    // and then rounded to whole pixels.
    return (at + QPointF(ui::design::views::View::child_origin())).toPoint();
}

void send_mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                Qt::MouseButtons buttons) {
    // The window and global positions are both derived from the local one, so the three agree
    // wherever the window stands.
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    QMouseEvent event(type, QPointF(pos), widget->window()->mapFromGlobal(global), global, button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

void ControlsTest::SetUp() {
    ui::layer::set_clock(clock_);
    ui::layer::ticker::tick();
    design::palette::reset();
    design::habitat::set_current(design::habitat::of("jelly"));
    design::watch::start();
    window_ = std::make_unique<QWidget>();
    window_->setGeometry(100, 100, 640, 480);
    // The pointer starts away from every control.
    QCursor::setPos(20, 20);
    window_->show();
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    settle();
}

void ControlsTest::TearDown() {
    // The window goes first, so the controls in it are destroyed while the test's clock and
    // palette are still in place.
    window_.reset();
    design::motion::forced().reset();
    design::palette::reset();
    ui::layer::ticker::tick();
    // Comes after the last tick, which still has to run on the manual clock.
    ui::layer::set_clock(nullptr);
}

void ControlsTest::settle() {
    // Events run before each tick, so animations they start are stepped as well. Three rounds move
    // the clock 15 seconds on, and the last call handles whatever the final tick queued.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        clock_->advance(5);
        ui::layer::ticker::tick();
    }
    QApplication::processEvents();
}

void ControlsTest::advance(double seconds) {
    clock_->advance(seconds);
    ui::layer::ticker::tick();
}

void ControlsTest::press(ui::design::views::View* view, QPointF at) {
    send_mouse(view, QEvent::MouseButtonPress, widget_point(at), Qt::LeftButton, Qt::LeftButton);
}

void ControlsTest::drag(ui::design::views::View* view, QPointF at) {
    // A move is caused by no button, so the held left button appears only in the set of pressed
    // ones.
    send_mouse(view, QEvent::MouseMove, widget_point(at), Qt::NoButton, Qt::LeftButton);
}

void ControlsTest::release(ui::design::views::View* view, QPointF at) {
    send_mouse(view, QEvent::MouseButtonRelease, widget_point(at), Qt::LeftButton, Qt::NoButton);
}

void ControlsTest::hover(ui::design::views::View* view, QPointF at) {
    const QPoint p = widget_point(at);
    const QPointF global = view->mapToGlobal(QPointF(p));
    // Qt's own enter tracking is bypassed by sending directly, so the enter event is built by hand
    // and precedes the move.
    QEnterEvent enter(QPointF(p), view->window()->mapFromGlobal(global), global);
    QApplication::sendEvent(view, &enter);
    send_mouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
}

void ControlsTest::click_routed(ui::design::views::View* view, QPointF at) {
    // The native handle exists only once the window has been shown. Qt then picks the widget under
    // the point itself.
    QWindow* handle = view->window()->windowHandle();
    const QPoint in_window = view->mapTo(view->window(), widget_point(at));
    QTest::mousePress(handle, Qt::LeftButton, {}, in_window);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, in_window);
}

void ControlsTest::key_down(QWidget* widget, int key, Qt::KeyboardModifiers modifiers,
                            bool repeat) {
    const QString text = key == Qt::Key_Space    ? QStringLiteral(" ")
                         : key == Qt::Key_Return ? QStringLiteral("\r")
                                                 : QString();
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, repeat);
    QApplication::sendEvent(widget, &event);
}

void ControlsTest::key_up(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, bool repeat) {
    QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), repeat);
    QApplication::sendEvent(widget, &event);
}

void ControlsTest::tab() {
    QTest::keyClick(window_.get(), Qt::Key_Tab);
    QApplication::processEvents();
}

}  // namespace quenlo::test_support
