#pragma once
// The bridge from a menu entry to a callback: an object whose one action,
// `fire`, runs the callback it holds. A menu entry does not keep its target
// alive: its owner does (the status item for its rows, the main menu for
// its entries), or the entry itself when the target is its child.

#include <QObject>
#include <functional>

class QAction;

namespace quenlo::ui::target {

class ClosureTarget final : public QObject {
  public:
    explicit ClosureTarget(std::function<void()> callback, QObject* parent = nullptr);

    // Runs the callback through a copy, so it may drop its own target.
    void fire() const;
    // The entry's every trigger fires this target.
    void target(QAction& entry);

  private:
    std::function<void()> callback_;
};

}  // namespace quenlo::ui::target
