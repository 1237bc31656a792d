/*
 * Wires a menu entry's trigger to a held callback; the target is the connection's context object,
 * so destroying it also ends the connection.
 */
#include "ui/surroundings/target/closure_target.hpp"

#include <QAction>

namespace quenlo::ui::target {

ClosureTarget::ClosureTarget(std::function<void()> callback, QObject* parent)
    : QObject(parent), callback_(std::move(callback)) {}

void ClosureTarget::fire() const {
    if (callback_) {
        const auto callback = callback_;
        callback();
    }
}

void ClosureTarget::target(QAction& entry) {
    QObject::connect(&entry, &QAction::triggered, this, [this] { fire(); });
}

}  // namespace quenlo::ui::target
