/*
 * Moves a prop panel to a toy's pose and tells the caller only about the change from hidden to
 * visible, so repeated calls while it is up return false.
 */
#include "app/toy_panel.hpp"

namespace quenlo::app::tick {

bool show_toy(ui::creature_window::CreatureWindow& panel,
              const std::optional<behavior::toys::ToyView>& pose, double ground, double size) {
    if (!pose) {
        panel.order_out();
        return false;
    }
    const ui::creature_window::PropGeometry g = panel.prop_geometry();
    const ui::displays::Rect rect{pose->x - g.left, ground - g.bottom, g.width,
                                  g.height + g.bottom};
    // The drawing origin is the panel's left side on the floor line.
    panel.place(rect, false, rect.x, ground);
    panel.show_prop(*pose, size);
    // Place and prop are already updated here, so a visible panel still follows the pose.
    if (panel.visible()) {
        return false;
    }
    panel.mark_first_draw();
    panel.order_front();
    return true;
}

}  // namespace quenlo::app::tick
