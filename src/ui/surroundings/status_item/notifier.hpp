#pragma once
// The status item as a StatusNotifierItem on the session bus, the tray of
// KDE, XFCE's and LXQt's panels and GNOME's AppIndicator extension. The item
// stands on the bus from the start and registers with the panel's watcher
// (org.kde.StatusNotifierWatcher) whenever one appears, so an item made
// before the panel started, or one whose panel restarted, is shown once the
// panel is there. Its rows stand beside it as an exported menu (dbus_menu),
// which the panels draw as their own. Qt's own tray icon decides once per process whether the
// desktop has such a watcher, which is why the item is its own. Main thread.

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDBusConnection;

namespace quenlo::ui::status_item {

class DbusMenu;

// The bus name of the panel's watcher.
inline constexpr const char* watcher_service = "org.kde.StatusNotifierWatcher";

// Whether a watcher stands on the session bus now.
[[nodiscard]] bool watcher_present();

class Notifier {
  public:
    // `clicked` hears the clicks the panel passes on, at their screen point
    // (either button: the item is its menu); `chosen` the index of the row
    // the panel's own menu ran.
    Notifier(std::function<void(QPoint)> clicked, std::function<void(std::size_t)> chosen);
    ~Notifier();  // leaves the bus; the watcher forgets the item
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    // The icon, at one or more sizes.
    void set_images(const std::vector<QImage>& images);
    void set_tool_tip(const QString& text);
    // The exported menu's rows: a label, or none for a separator.
    void set_rows(std::vector<std::optional<QString>> rows);
    // The exported menu, none without a bus.
    [[nodiscard]] const DbusMenu* menu() const;

    // Whether it stands on the bus (false without a session bus).
    [[nodiscard]] bool on_bus() const;
    // The bus name it serves on.
    [[nodiscard]] QString service() const;
    // Whether a watcher took the item (it answered the registration), and
    // who hears when that changes.
    [[nodiscard]] bool shown() const;
    void on_shown_changed(std::function<void(bool)> listener);

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace quenlo::ui::status_item
