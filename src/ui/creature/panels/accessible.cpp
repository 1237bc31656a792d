#include "ui/creature/panels/accessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/creature/panels/creature_panel.hpp"

namespace quenlo::ui::creature_window {

namespace {

class CreatureButton final : public QAccessibleWidget {
  public:
    CreatureButton(QWidget* widget, CreaturePanel& panel)
        : QAccessibleWidget(widget, QAccessible::Button), panel_(panel) {}
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            panel_.accessible_press();
        } else if (name == showMenuAction()) {
            panel_.accessible_menu();
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!panel_.interactive()) {
            s.invisible = true;  // off stage the creature is no element to reach
        }
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::fromStdString(panel_.accessible_value());
        }
        return QAccessibleWidget::text(t);
    }

  private:
    CreaturePanel& panel_;
};

QAccessibleInterface* creature_button(const QString& key, QObject* object) {
    // The panel's widget has no meta-object of its own: it is asked for as a QWidget.
    // Only a creature panel has the creature's role; it may be still in the
    // making, so its role alone is asked here.
    auto* host = key == QLatin1String("QWidget") ? dynamic_cast<PanelHost*>(object) : nullptr;
    if (host == nullptr || host->panel().role() != Role::Creature) {
        return nullptr;
    }
    return new CreatureButton(host, static_cast<CreaturePanel&>(host->panel()));
}

}  // namespace

void offer_creature_button() {
    static const bool installed = [] {
        QAccessible::installFactory(creature_button);
        return true;
    }();
    (void)installed;
}

}  // namespace quenlo::ui::creature_window
