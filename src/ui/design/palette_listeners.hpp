#pragma once
// The views that restyle when the palette, the appearance or the contrast
// setting changes. Each registration holds its view weakly; a dead one is
// dropped at the next notification, or when the list is pruned on growth.
// Main thread only.

#include <QObject>
#include <cstddef>
#include <functional>

namespace quenlo::ui::design::palette {

struct Listener {
    // Restyles the view when it is alive; answers whether it is.
    std::function<bool()> restyle;
    // Only answers whether the view is alive (may be empty).
    std::function<bool()> alive;
};

// Appends a listener; first, when the list has reached the prune mark,
// drops every listener whose alive check says no and sets the mark to the
// larger of 256 and twice what is left.
void add(Listener listener);
// Calls every listener; keeps the living, then those added meanwhile.
void notify();
// Registers a view (held through a QPointer) and its restyle.
void watch(QObject* view, std::function<void()> restyle);

// Restyles every living view: on an appearance or habitat change.
void redraw();
// Forgets the cached contrast setting, then restyles every living view.
void contrast_changed();
// Whether the desktop asks for more contrast (cached until contrast_changed).
[[nodiscard]] bool increase_contrast();
// The palette's dark flag for the app: the desktop's appearance with the
// app's override.
[[nodiscard]] bool dark();

[[nodiscard]] std::size_t listener_count();
[[nodiscard]] std::size_t prune_mark();
// Empties the list and resets the mark (tests).
void reset();

}  // namespace quenlo::ui::design::palette
