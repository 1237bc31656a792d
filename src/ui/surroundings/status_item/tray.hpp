#pragma once
// The status item as a tray icon: a StatusNotifierItem where the desktop
// hosts them (KDE, XFCE, LXQt, GNOME with its extension), registered
// whenever the panel's watcher appears; the old system tray (XEmbed) while
// no watcher stands. Stock GNOME hosts neither; the icon is then simply not
// seen, and the global shortcut and the creature's menu stay the way back.
//
// The icon is drawn in one ink: light on a dark panel, dark on a light one.

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/design/color.hpp"
#include "ui/status_item.hpp"

class QMenu;
class QObject;
class QSystemTrayIcon;

namespace quenlo::ui::status_item {

class Notifier;

// Whether the desktop shows tray icons now: a watcher of notifier items
// stands on the session bus, or a system tray owns its X selection.
[[nodiscard]] bool tray_available();

// Whether the panel the icon sits on is dark: GNOME's and Unity's top bars
// are dark in either scheme; other panels follow the desktop's scheme.
// `desktops` is XDG_CURRENT_DESKTOP, names parted by colons.
[[nodiscard]] bool panel_dark(bool desktop_dark, std::string_view desktops);
// The icon's ink on such a panel.
[[nodiscard]] design::Rgb ink_on(bool dark_panel);

class Tray final : public StatusItem {
  public:
    Tray();
    ~Tray() override;  // takes the icon off the desktop

    void set_icon(std::uint8_t icon) override;
    void set_label(const std::string& label) override;
    // A new menu of the rows; the old menu and its targets go once it is in place.
    void set_rows(std::vector<Row> rows) override;

    [[nodiscard]] QMenu* menu() const { return menu_.get(); }
    [[nodiscard]] std::size_t targets() const { return targets_; }
    [[nodiscard]] const Notifier& notifier() const { return *notifier_; }
    // The old system tray's icon, made only while no watcher stands; none yet.
    [[nodiscard]] QSystemTrayIcon* fallback() const { return fallback_.get(); }
    // The icon as last drawn, and the label.
    [[nodiscard]] const QImage& image() const { return image_; }
    [[nodiscard]] const QString& label() const { return label_; }

  private:
    void draw();
    // Shows the old tray's icon while the notifier item is not shown.
    void settle_fallback();
    void popup(QPoint at);
    // Runs the row the panel's drawing of the exported menu chose.
    void choose(std::size_t row);

    std::unique_ptr<QObject> context_;  // holds the connections
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<QSystemTrayIcon> fallback_;
    std::unique_ptr<QMenu> menu_;
    std::size_t targets_ = 0;  // the current menu's, which it owns
    std::optional<std::uint8_t> icon_;
    QIcon drawn_;
    QImage image_;
    QString label_;
};

}  // namespace quenlo::ui::status_item
