#include "ui/window/floating.hpp"

#include <QEvent>
#include <QWidget>

#include "ui/window/x11.hpp"

namespace quenlo::ui::floating {
namespace {

// Applies the desktop hints each time the native window is (re)made and
// before it is mapped, since the window manager reads them at mapping.
class Hints final : public QObject {
  public:
    explicit Hints(QWidget* window) : QObject(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->windowHandle()) {
                x11::dress(*widget->windowHandle());
            }
        }
        return false;
    }
};

}  // namespace

void dress(QWidget& window, Kind kind) {
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
    if (kind != Kind::Other) {
        flags |= Qt::WindowDoesNotAcceptFocus;
    }
    window.setWindowFlags(flags);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAttribute(Qt::WA_NoSystemBackground);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_X11DoNotAcceptFocus, kind != Kind::Other);
    window.setAttribute(Qt::WA_QuitOnClose, false);
    window.setMouseTracking(kind != Kind::Other);
    // The desktop's window lists and switchers name every window; one with
    // no title of its own goes by the program's name.
    if (window.windowTitle().isEmpty()) {
        window.setWindowTitle(QStringLiteral("Quenlo"));
    }
    window.installEventFilter(new Hints(&window));
    if (window.windowHandle() != nullptr) {
        x11::dress(*window.windowHandle());
    }
}

}  // namespace quenlo::ui::floating
