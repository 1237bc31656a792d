#include "ui/design/views/click.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace quenlo::ui::design::views::click {

namespace {

// A click view as assistive technologies see it: a button whose press fires
// the action (a view without an action answers the press and does nothing).
class Accessible final : public QAccessibleWidget {
  public:
    explicit Accessible(ClickView* view) : QAccessibleWidget(view, QAccessible::Button) {}
    [[nodiscard]] QStringList actionNames() const override {
        return {QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction()) {
            static_cast<ClickView*>(widget())->fire();
        }
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<ClickView*>(object)) {
        return new Accessible(view);
    }
    return nullptr;
}

}  // namespace

ClickView::ClickView(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_NoSystemBackground);
}

ClickView* ClickView::make(QWidget* parent, const QRectF& frame) {
    auto* view = new ClickView(parent);
    view->setGeometry(frame.toAlignedRect());
    return view;
}

void ClickView::set_action(std::function<void()> action, std::optional<std::string> label) {
    action_ = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
    armed_ = label.has_value();
    if (label) {
        setAccessibleName(QString::fromStdString(*label));
    }
    setCursor(armed_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ClickView::fire() {
    const auto held = action_;  // the action may replace itself
    if (held && *held) {
        (*held)();
    }
}

void ClickView::mousePressEvent(QMouseEvent* event) {
    // Taken here: a press never moves the window or reaches what lies behind.
    event->accept();
}

void ClickView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        fire();
    }
}

}  // namespace quenlo::ui::design::views::click
