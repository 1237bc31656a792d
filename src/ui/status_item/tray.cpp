#include "ui/status_item/tray.hpp"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "ui/design/icons.hpp"
#include "ui/target/closure_target.hpp"

namespace quenlo::ui::status_item {

bool tray_available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

Tray::Tray() : icon_(std::make_unique<QSystemTrayIcon>()) {
    // A click opens the rows as a right click does, as in a menu bar.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger && menu_) {
                             menu_->popup(QCursor::pos());
                         }
                     });
}

Tray::~Tray() {
    icon_->hide();
    icon_->setContextMenu(nullptr);
}

void Tray::set_icon(std::uint8_t icon) {
    // Drawn in black as a mask: panels that tint their icons recolour it.
    QIcon image = design::icons::image(static_cast<design::icons::Icon>(icon), design::Rgb{}, 18);
    image.setIsMask(true);
    icon_->setIcon(image);
    // Shown once it has its picture.
    icon_->show();
}

void Tray::set_label(const std::string& label) {
    icon_->setToolTip(QString::fromStdString(label));
}

void Tray::set_rows(std::vector<Row> rows) {
    // The menu keeps its rows' targets: they go with it.
    auto menu = std::make_unique<QMenu>();
    std::size_t targets = 0;
    for (Row& row : rows) {
        if (!row.text) {
            menu->addSeparator();
            continue;
        }
        QAction* entry = menu->addAction(QString::fromStdString(*row.text));
        (new target::ClosureTarget(std::move(row.action), menu.get()))->target(*entry);
        ++targets;
    }
    icon_->setContextMenu(menu.get());
    // The old menu goes only now that the new one is in place, and later:
    // it may be the one whose row runs now.
    std::swap(menu_, menu);
    targets_ = targets;
    if (menu) {
        menu.release()->deleteLater();
    }
}

}  // namespace quenlo::ui::status_item
