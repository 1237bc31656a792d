#pragma once
// Reduced motion: the app's override when set, else the desktop's setting
// (read at every call), and the listeners told when it changes. Main thread.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::design::motion {

// The app's own override for this thread; absent means the desktop decides.
[[nodiscard]] std::optional<bool>& forced();

[[nodiscard]] bool reduced();

// Fades the whole content of a layer into its next state (key "habitat").
void crossfade(layer::Layer& layer, double duration);

// Tells every listener the current flag; listeners whose owner is gone are
// dropped, and listeners registered meanwhile are kept after the others.
void notify();

// A raw listener: returns whether to stay registered.
void add(std::function<bool(bool reduced)> listener);

// A listener that lives as long as its owner.
template <typename T>
void on_change(const std::shared_ptr<T>& owner, std::function<void(T&, bool)> reaction) {
    add([weak = std::weak_ptr<T>(owner), reaction = std::move(reaction)](bool on) {
        auto strong = weak.lock();
        if (!strong) {
            return false;
        }
        reaction(*strong, on);
        return true;
    });
}
void on_change(QObject* owner, std::function<void(bool)> reaction);

[[nodiscard]] std::size_t listener_count();
// Drops every listener (tests).
void reset_listeners();

}  // namespace quenlo::ui::design::motion
