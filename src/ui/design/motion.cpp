/*
 * Answers whether motion is reduced and passes changes on to registered listeners. The override
 * and the listener list are thread-local, so a listener is reached only by a notify on the thread
 * that added it. Nothing here watches the setting: someone has to call notify after a change.
 */
#include "ui/design/motion.hpp"

#include <vector>

#include "platform/appearance.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::design::motion {

namespace {
std::vector<std::function<bool(bool)>>& listeners() {
    thread_local std::vector<std::function<bool(bool)>> list;
    return list;
}
}  // namespace

std::optional<bool>& forced() {
    thread_local std::optional<bool> cell;
    return cell;
}

bool reduced() {
    if (forced()) {
        return *forced();
    }
    return platform::appearance::Desktop::instance().reduce_motion();
}

void crossfade(layer::Layer& layer, double duration) {
    layer::Transition fade;
    fade.duration = duration;
    layer.add_transition(std::move(fade), "habitat");
}

void notify() {
    const bool on = reduced();
    // The list is emptied before the calls, so a listener may add others without disturbing this
    // loop. With A, B and C registered, if A adds D and B returns false, the list ends as A, C, D,
    // and D is first called by the next notify.
    auto taken = std::move(listeners());
    listeners().clear();
    std::vector<std::function<bool(bool)>> kept;
    for (auto& listener : taken) {
        if (listener(on)) {
            kept.push_back(std::move(listener));
        }
    }
    auto added = std::move(listeners());
    listeners() = std::move(kept);
    for (auto& listener : added) {
        listeners().push_back(std::move(listener));
    }
}

void add(std::function<bool(bool)> listener) {
    listeners().push_back(std::move(listener));
}

void on_change(QObject* owner, std::function<void(bool)> reaction) {
    // QPointer turns null when the object is destroyed, so the reaction never runs for a dead
    // owner; the entry itself stays counted until the next notify.
    add([weak = QPointer<QObject>(owner), reaction = std::move(reaction)](bool on) {
        if (weak.isNull()) {
            return false;
        }
        reaction(on);
        return true;
    });
}

std::size_t listener_count() {
    return listeners().size();
}

void reset_listeners() {
    listeners().clear();
}

}  // namespace quenlo::ui::design::motion
