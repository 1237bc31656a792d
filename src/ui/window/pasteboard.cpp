#include "ui/window/pasteboard.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

namespace quenlo::ui::pasteboard {

bool copy(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    const QString value = QString::fromStdString(text);
    clipboard->setText(value, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == value;
}

QAction* copy_item(const QString& title, const std::string& text, QObject* parent) {
    auto* action = new QAction(title, parent);
    QObject::connect(action, &QAction::triggered, action, [text] { copy(text); });
    return action;
}

QMenu* copy_menu(const QString& title, const std::string& text) {
    auto* menu = new QMenu();
    menu->addAction(copy_item(title, text, menu));
    return menu;
}

void give_copy_menu(QWidget& widget, const std::string& title, const std::string& text) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget,
                     [w = &widget, title = QString::fromStdString(title), text](QPoint at) {
                         QMenu* menu = copy_menu(title, text);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->popup(w->mapToGlobal(at));
                     });
}

}  // namespace quenlo::ui::pasteboard
