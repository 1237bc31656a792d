#pragma once
// The status item as a tray icon: a StatusNotifierItem where the desktop
// hosts them (KDE, XFCE, GNOME with its extension), the old system tray
// elsewhere. Stock GNOME hosts neither; the icon is then simply not seen,
// and the global shortcut and the creature's menu stay the way back.

#include <cstddef>
#include <memory>
#include <vector>

#include "ui/status_item.hpp"

class QMenu;
class QSystemTrayIcon;

namespace quenlo::ui::status_item {

// Whether the desktop shows tray icons at all.
[[nodiscard]] bool tray_available();

class Tray final : public StatusItem {
  public:
    Tray();
    ~Tray() override;  // takes the icon off the desktop

    void set_icon(std::uint8_t icon) override;
    void set_label(const std::string& label) override;
    // A new menu of the rows; the old menu and its targets go once it is in place.
    void set_rows(std::vector<Row> rows) override;

    [[nodiscard]] QSystemTrayIcon& icon() const { return *icon_; }
    [[nodiscard]] QMenu* menu() const { return menu_.get(); }
    [[nodiscard]] std::size_t targets() const { return targets_; }

  private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QMenu> menu_;
    std::size_t targets_ = 0;  // the current menu's, which it owns
};

}  // namespace quenlo::ui::status_item
