#pragma once
// Counts the events of one type the application hands to its widgets: a
// test that sent a click or a key through the display waits for the count
// to grow, and then knows this program has handled it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace quenlo::test_support {

class EventsSeen final : public QObject {
  public:
    explicit EventsSeen(QEvent::Type type) : type_(type) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventsSeen() override { QCoreApplication::instance()->removeEventFilter(this); }
    EventsSeen(const EventsSeen&) = delete;
    EventsSeen& operator=(const EventsSeen&) = delete;
    // How many so far: an event a widget passes on to its parent counts again.
    [[nodiscard]] int count() const { return count_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_ && watched->isWidgetType()) {
            ++count_;
        }
        return false;
    }

  private:
    QEvent::Type type_;
    int count_ = 0;
};

}  // namespace quenlo::test_support
