/*
 * Keeps one list of restyle callbacks per thread and runs it whenever colours may have changed.
 * Entries whose restyle answers false are dropped by the run itself, and growth prunes the rest.
 * The contrast setting is cached beside the list, while the dark flag is asked for afresh each
 * time.
 */
#include "ui/design/palette_listeners.hpp"

#include <QPointer>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/appearance.hpp"

namespace quenlo::ui::design::palette {

namespace {
constexpr std::size_t FIRST_MARK = 256;

struct Registry {
    std::vector<Listener> listeners;
    std::size_t mark = FIRST_MARK;
    std::optional<bool> contrast;
};

Registry& registry() {
    thread_local Registry r;
    return r;
}
}  // namespace

void add(Listener listener) {
    auto& r = registry();
    if (r.listeners.size() >= r.mark) {
        std::erase_if(r.listeners, [](const Listener& l) { return l.alive && !l.alive(); });
        // With 200 left the next prune waits for 400 entries, so a long list of living views is
        // not scanned at each add.
        r.mark = std::max(FIRST_MARK, 2 * r.listeners.size());
    }
    r.listeners.push_back(std::move(listener));
}

void notify() {
    auto& r = registry();
    // Moved out because a restyle may call add(), which would otherwise change the vector during
    // the loop.
    auto taken = std::move(r.listeners);
    r.listeners.clear();
    std::vector<Listener> kept;
    kept.reserve(taken.size());
    for (auto& listener : taken) {
        if (listener.restyle && listener.restyle()) {
            kept.push_back(std::move(listener));
        }
    }
    auto added = std::move(r.listeners);
    r.listeners = std::move(kept);
    for (auto& listener : added) {
        r.listeners.push_back(std::move(listener));
    }
}

void watch(QObject* view, std::function<void()> restyle) {
    // QPointer becomes null when the object is destroyed, so neither callback touches a dead view.
    QPointer<QObject> weak(view);
    add({[weak, restyle = std::move(restyle)] {
             if (weak.isNull()) {
                 return false;
             }
             restyle();
             return true;
         },
         [weak] { return !weak.isNull(); }});
}

void redraw() {
    notify();
}

void contrast_changed() {
    // Must precede notify(), or the restyles would read the old setting.
    registry().contrast.reset();
    notify();
}

bool increase_contrast() {
    auto& r = registry();
    if (!r.contrast) {
        r.contrast = platform::appearance::Desktop::instance().increase_contrast();
    }
    return *r.contrast;
}

bool dark() {
    return platform::appearance::Desktop::instance().dark();
}

std::size_t listener_count() {
    return registry().listeners.size();
}
std::size_t prune_mark() {
    return registry().mark;
}

// The cached contrast setting stays.
void reset() {
    registry().listeners.clear();
    registry().mark = FIRST_MARK;
}

}  // namespace quenlo::ui::design::palette
