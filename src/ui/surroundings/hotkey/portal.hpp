#pragma once
// The app's global shortcut through the desktop portal, where a Wayland
// desktop offers it (the X display there hears keys only while an X11
// program has the focus): the portal asks the user to approve the binding
// and may bind other keys than those preferred. Main thread.

#include <QDBusConnection>
#include <functional>
#include <memory>
#include <string>

#include "ui/hotkey.hpp"

namespace quenlo::ui::hotkey::portal {

class PortalHotkeys final : public Hotkeys {
  public:
    // `description`: what the portal shows the user the shortcut does.
    PortalHotkeys(QDBusConnection bus, std::string description);
    // The portal refuses what the desktop keeps, in its own dialog.
    bool system_holds(const module::pocket::keys::Keys&) override { return false; }
    // A session asking the portal to bind the keys; the action runs on each
    // press once the user approved.
    std::unique_ptr<Hotkey> register_as(const module::pocket::keys::Keys& keys, int number,
                                        std::function<void()> action) override;

  private:
    QDBusConnection bus_;
    std::string description_;
    unsigned serial_ = 0;
};

}  // namespace quenlo::ui::hotkey::portal
