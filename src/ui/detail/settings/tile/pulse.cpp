/*
 * Reads whether a view is shown and keeps at most one pulse running in the caller's optional.
 */
#include "ui/detail/settings/tile/pulse.hpp"

#include <QWidget>

namespace quenlo::ui::settings_page::tile {

bool in_window(const QWidget* view) {
    return view != nullptr && view->isVisible();
}

void sync_pulse(std::optional<touches::Looping>& pulse, const std::shared_ptr<layer::Layer>& halo,
                bool wanted) {
    if (wanted) {
        if (!pulse) {
            pulse = touches::keep_pulsing(halo);
        }
        return;
    }
    if (pulse) {
        // Moved out and reset first, so the caller's optional is already empty while stop runs.
        const touches::Looping running = std::move(*pulse);
        pulse.reset();
        running.stop();
    }
}

}  // namespace quenlo::ui::settings_page::tile
