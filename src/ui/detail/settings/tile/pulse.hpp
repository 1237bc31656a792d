#pragma once
// The waiting pulse's on and off rule, shared by the state dot and the
// service tiles: a halo pulses exactly while its service waits for a
// permission and its view is shown in a window.

#include <memory>
#include <optional>

#include "module/ui/section.hpp"
#include "ui/detail/settings/touches.hpp"

class QWidget;

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::settings_page::tile {

// Whether the view and every widget up to its window are shown.
[[nodiscard]] bool in_window(const QWidget* view);

// Starts a pulse on the halo when one is wanted and none runs; stops and
// forgets a running one when none is wanted (the halo falls back to its
// resting opacity).
void sync_pulse(std::optional<touches::Looping>& pulse, const std::shared_ptr<layer::Layer>& halo,
                bool wanted);

[[nodiscard]] inline bool pulse_wanted(module::ui::Status status, const QWidget* view) {
    return status == module::ui::Status::Waiting && in_window(view);
}

}  // namespace quenlo::ui::settings_page::tile
