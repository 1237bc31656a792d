#pragma once
// A window for the controls under test: a fixed desktop, a hand-stepped
// clock, the jelly habitat, and pointer and key events in the frame's own
// top-left points.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>
#include <memory>

#include "desktop_fixture.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/clock.hpp"

namespace quenlo::test_support {

class ControlsTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The window the controls stand in (shown and active).
    [[nodiscard]] QWidget* window() const { return window_.get(); }
    // Lets queued events run and steps the clock past every animation.
    void settle();
    void advance(double seconds);

    // Pointer events sent to the view at a point of its frame (top left
    // origin, points); `routed` ones go through the window as a real pointer
    // would, reaching whatever widget is on top there.
    void press(ui::design::views::View* view, QPointF at);
    void drag(ui::design::views::View* view, QPointF at);
    void release(ui::design::views::View* view, QPointF at);
    void hover(ui::design::views::View* view, QPointF at);
    void click_routed(ui::design::views::View* view, QPointF at);
    // A key down (and up) sent to the widget; `repeat` marks an auto-repeat.
    static void key_down(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {},
                         bool repeat = false);
    static void key_up(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = {},
                       bool repeat = false);
    // Tab through the window.
    void tab();

    FixedDesktop desktop_;
    std::shared_ptr<ui::layer::ManualClock> clock_ = std::make_shared<ui::layer::ManualClock>();
    std::unique_ptr<QWidget> window_;
};

}  // namespace quenlo::test_support
