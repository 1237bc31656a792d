/*
 * Rewrites an existing view record in place for a lone toy: the toy list is rescued, the frame
 * reset around it, and the scene, window size and contact fields overwritten.
 */
#include "ui/creature/panels/prop_shown.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace quenlo::ui::creature_window {

void prop_shown(creature_view::Shown& shown, const behavior::toys::ToyView& view, double size,
                const creature::footprint::Footprint& footprint) {
    std::vector<creature::frame::ToyPose> toys;
    if (shown.frame) {
        // Taken out first because assigning the fresh frame would drop the vector's allocation;
        // clear() below then empties it but keeps its capacity for the single push_back.
        toys = std::move(shown.frame->toys);
    }
    toys.clear();
    if (!shown.frame) {
        shown.frame.emplace();
    }
    // Only the toy list ever holds anything here: the other lists are empty
    // and assigning a fresh frame frees nothing.
    *shown.frame = creature::frame::CreatureFrame{};
    const auto unit = static_cast<float>(footprint.unit);
    shown.frame->model =
        glm::translate(glm::mat4(1.0f),
                       glm::vec3(static_cast<float>(footprint.panel.width / 2.0), 0.0f, 0.0f)) *
        glm::scale(glm::mat4(1.0f), glm::vec3(unit));
    toys.push_back(view.pose(footprint.unit));
    shown.frame->toys = std::move(toys);

    shown.scene = creature::scene::Scene{};
    shown.scene.lean = 1.0f;
    // A NaN, infinite, zero or negative size becomes 1, so the scene's size starts from a positive
    // finite number.
    shown.scene.size = std::isfinite(size) && size > 0.0 ? static_cast<float>(size) : 1.0f;
    shown.window_size =
        std::make_pair(footprint.panel.width, footprint.panel.height + footprint.margin);
    shown.grip.reset();
    shown.reach = {};
    shown.badge.reset();
    shown.overhead = {};
}

}  // namespace quenlo::ui::creature_window
