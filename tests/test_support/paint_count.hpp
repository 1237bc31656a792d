#pragma once
// Counts the paint events of every widget of one window, for tests and
// benchmarks that check a still view paints nothing.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <map>

namespace quenlo::test_support {

class PaintCount final : public QObject {
  public:
    explicit PaintCount(const QWidget* window) : window_(window) {
        QApplication::instance()->installEventFilter(this);
    }
    ~PaintCount() override { QApplication::instance()->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;
    std::int64_t count = 0;
    // Paint events by widget.
    std::map<const QWidget*, std::int64_t> by_widget;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            if (widget != nullptr && widget->window() == window_) {
                ++count;
                ++by_widget[widget];
            }
        }
        return false;
    }

  private:
    const QWidget* window_;
};

}  // namespace quenlo::test_support
