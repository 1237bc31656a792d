#pragma once
// Global shortcuts through the desktop portal (org.freedesktop.portal.
// GlobalShortcuts), where a Wayland desktop offers them: a session of the
// portal binds one shortcut, which the portal shows the user to approve
// and may give other keys than those preferred; each press comes as its
// Activated signal. Main thread.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "module/pocket/keys.hpp"

namespace quenlo::platform::global_shortcuts {

// Whether the session's portal offers global shortcuts. A blocking call with
// a short limit, at start.
[[nodiscard]] bool offered(const QDBusConnection& bus);

// The keys in the form of the portal's preferred trigger: "CTRL+ALT+space",
// "CTRL+SHIFT+LOGO+k".
[[nodiscard]] QString trigger_of(const module::pocket::keys::Keys& keys);

// What one binding asks for.
struct Wish {
    QString token;        // unique among this program's requests
    QString id;           // the shortcut's id
    QString description;  // shown by the portal
    QString trigger;      // the preferred keys: "CTRL+ALT+space"
};

// One shortcut bound in a session of its own; dropping it closes the session.
// An answer it cannot read binds nothing, and a portal that leaves takes the
// binding with it; each is said in the log once.
class Binding final : public QObject {
    Q_OBJECT
  public:
    Binding(QDBusConnection bus, Wish wish, std::function<void()> action);
    ~Binding() override;

    // Whether the portal bound it (the user approved).
    [[nodiscard]] bool bound() const { return bound_; }
    // Whether the portal answered without binding it (refused, or an answer
    // that cannot be read): it stays unbound.
    [[nodiscard]] bool refused() const { return refused_; }

  private Q_SLOTS:
    void answered(const QDBusMessage& response);
    void activated(const QDBusMessage& signal);
    void portal_left();

  private:
    void ask(const QString& method, const QList<QVariant>& arguments, const QString& token);
    void bind();

    QDBusConnection bus_;
    Wish wish_;
    std::function<void()> action_;
    QString waiting_;
    QString session_;
    bool bound_ = false;
    bool refused_ = false;
};

}  // namespace quenlo::platform::global_shortcuts
