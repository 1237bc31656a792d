#include "ui/surroundings/status_item/tray.hpp"

#include <QCursor>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <cstdlib>

#include "platform/appearance.hpp"
#include "ui/design/icons.hpp"
#include "ui/surroundings/status_item/notifier.hpp"
#include "ui/surroundings/target/closure_target.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::status_item {

namespace {

// The sizes the icon is drawn at: the panels' usual and twice that.
constexpr int icon_sizes[] = {22, 44};

bool desktop_is_dark() {
    return platform::appearance::Desktop::instance().dark();
}

std::string_view current_desktops() {
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

bool tray_available() {
    return watcher_present() || x11::system_tray_owned();
}

bool panel_dark(bool desktop_dark, std::string_view desktops) {
    while (!desktops.empty()) {
        const std::size_t colon = desktops.find(':');
        const std::string_view name = desktops.substr(0, colon);
        if (name == "GNOME" || name == "Unity") {
            return true;
        }
        desktops =
            colon == std::string_view::npos ? std::string_view() : desktops.substr(colon + 1);
    }
    return desktop_dark;
}

design::Rgb ink_on(bool dark_panel) {
    return dark_panel ? design::Rgb{0xF4, 0xF4, 0xF4} : design::Rgb{0x1C, 0x1C, 0x1C};
}

Tray::Tray()
    : context_(std::make_unique<QObject>()),
      notifier_(std::make_unique<Notifier>([this](QPoint at) { popup(at); },
                                           [this](std::size_t row) { choose(row); })) {
    notifier_->on_shown_changed([this](bool) { settle_fallback(); });
    // A new scheme may turn the panel dark or light.
    QObject::connect(&platform::appearance::Desktop::instance(),
                     &platform::appearance::Desktop::appearance_changed, context_.get(),
                     [this] { draw(); });
}

Tray::~Tray() {
    if (fallback_) {
        fallback_->hide();
        fallback_->setContextMenu(nullptr);
    }
}

void Tray::popup(QPoint at) {
    if (menu_) {
        menu_->popup(at);
    }
}

void Tray::choose(std::size_t row) {
    if (menu_ && row < static_cast<std::size_t>(menu_->actions().size())) {
        menu_->actions()[static_cast<qsizetype>(row)]->trigger();
    }
}

void Tray::set_icon(std::uint8_t icon) {
    icon_ = icon;
    draw();
}

void Tray::draw() {
    if (!icon_) {
        return;
    }
    const design::Rgb ink = ink_on(panel_dark(desktop_is_dark(), current_desktops()));
    drawn_ = design::icons::image(static_cast<design::icons::Icon>(*icon_), ink, icon_sizes[0]);
    std::vector<QImage> images;
    for (const int size : icon_sizes) {
        images.push_back(drawn_.pixmap(QSize(size, size)).toImage());
    }
    image_ = images.front();
    notifier_->set_images(images);
    if (fallback_) {
        fallback_->setIcon(drawn_);
    }
    // Shown once it has its picture.
    settle_fallback();
}

void Tray::settle_fallback() {
    if (!icon_) {
        return;
    }
    if (notifier_->shown()) {
        if (fallback_) {
            fallback_->hide();
        }
        return;
    }
    if (!fallback_) {
        // Made only while no watcher stands: Qt's own icon would otherwise
        // become a second notifier item.
        if (watcher_present()) {
            return;
        }
        fallback_ = std::make_unique<QSystemTrayIcon>();
        // A click opens the rows as a right click does, as in a menu bar.
        QObject::connect(fallback_.get(), &QSystemTrayIcon::activated, fallback_.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (reason == QSystemTrayIcon::Trigger) {
                                 popup(QCursor::pos());
                             }
                         });
        fallback_->setContextMenu(menu_.get());
        fallback_->setToolTip(label_);
        fallback_->setIcon(drawn_);
    }
    fallback_->show();
}

void Tray::set_label(const std::string& label) {
    label_ = QString::fromStdString(label);
    notifier_->set_tool_tip(label_);
    if (fallback_) {
        fallback_->setToolTip(label_);
    }
}

void Tray::set_rows(std::vector<Row> rows) {
    // The menu keeps its rows' targets: they go with it.
    auto menu = std::make_unique<QMenu>();
    std::size_t targets = 0;
    std::vector<std::optional<QString>> exported;
    for (Row& row : rows) {
        exported.push_back(row.text ? std::optional(QString::fromStdString(*row.text))
                                    : std::nullopt);
        if (!row.text) {
            menu->addSeparator();
            continue;
        }
        QAction* entry = menu->addAction(QString::fromStdString(*row.text));
        (new target::ClosureTarget(std::move(row.action), menu.get()))->target(*entry);
        ++targets;
    }
    if (fallback_) {
        fallback_->setContextMenu(menu.get());
    }
    notifier_->set_rows(std::move(exported));
    // The old menu goes only now that the new one is in place, and later:
    // it may be the one whose row runs now.
    std::swap(menu_, menu);
    targets_ = targets;
    if (menu) {
        menu.release()->deleteLater();
    }
}

}  // namespace quenlo::ui::status_item
