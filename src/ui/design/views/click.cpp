#include "ui/design/views/click.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace quenlo::ui::design::views::click {

namespace {

// A click view as assistive technologies see it: once given a label, a
// button whose press fires the action (a view without an action answers the
// press and does nothing); before that, nothing at all, as a click catcher
// behind or over what speaks for itself.
class Accessible final : public QAccessibleWidget {
  public:
    explicit Accessible(ClickView* view) : QAccessibleWidget(view, QAccessible::Client) {}
    [[nodiscard]] ClickView* view() const { return static_cast<ClickView*>(widget()); }
    [[nodiscard]] QAccessible::Role role() const override {
        return view()->labelled() ? QAccessible::Button : QAccessible::Client;
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.invisible = st.invisible || !view()->labelled();
        return st;
    }
    [[nodiscard]] QStringList actionNames() const override {
        if (!view()->labelled()) {
            return {};
        }
        return {QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& name) override {
        if (view()->labelled() && name == QAccessibleActionInterface::pressAction()) {
            view()->fire();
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
        labelled_ = true;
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
