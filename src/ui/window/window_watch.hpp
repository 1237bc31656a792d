#pragma once
// Tells a window's owner each time the window stops being the active one
// (loses the keyboard to another window); becoming active again tells
// nothing, and neither does a keyboard grab that passes while the X server
// keeps the keyboard on the window. The watch lives as long as the window
// it watches.

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace quenlo::ui::window_watch {

class WindowWatch final : public QObject {
  public:
    // Installs a watch on the window, owned by it.
    static WindowWatch* watch(QWidget& window, std::function<void()> lost_keys);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    WindowWatch(QWidget& window, std::function<void()> lost_keys);
    // Tells the owner unless the window has the keyboard again, or the
    // server still gives it the keyboard (then looks again a moment later).
    void check();

    QWidget& window_;
    // The callback runs through a second reference, so it may drop the watch.
    std::shared_ptr<const std::function<void()>> lost_keys_;
    bool rechecking_ = false;
};

}  // namespace quenlo::ui::window_watch
