#include "ui/window/announce.hpp"

#include <QAccessible>
#include <QWidget>

namespace quenlo::ui::assistive {

void announce(QWidget* view, const std::string& text) {
    if (view == nullptr || text.empty()) {
        return;
    }
    view->setAccessibleDescription(QString::fromStdString(text));
    if (QAccessible::isActive()) {
        QAccessibleEvent event(view, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace quenlo::ui::assistive
