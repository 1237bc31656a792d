#pragma once
// The status item's rows exported on the session bus as a com.canonical.dbusmenu
// object, which the panels (KDE's, XFCE's, LXQt's, GNOME's AppIndicator
// extension) read and draw as their own menu: one flat level of labelled rows
// and separators under the root (id 0), row i having the id i + 1. A chosen
// row comes back as a "clicked" event and runs after the call is answered,
// outside the bus's dispatch. Main thread.

#include <QDBusConnection>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quenlo::ui::status_item {

// The object path the item names in its "Menu" property.
inline constexpr const char* menu_path = "/MenuBar";

class DbusMenu {
  public:
    // `chosen` hears the index of the row the panel's menu ran.
    DbusMenu(QDBusConnection bus, std::function<void(std::size_t)> chosen);
    ~DbusMenu();  // leaves the bus
    DbusMenu(const DbusMenu&) = delete;
    DbusMenu& operator=(const DbusMenu&) = delete;

    // The rows: a label, or none for a separator. The layout's revision rises
    // and the panels are told.
    void set_rows(std::vector<std::optional<QString>> rows);
    [[nodiscard]] bool on_bus() const;
    [[nodiscard]] unsigned revision() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace quenlo::ui::status_item
