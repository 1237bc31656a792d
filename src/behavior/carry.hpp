#pragma once
// Being carried by the user: the app core moves x and height.

#include <optional>

#include "creature/scene.hpp"

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::carry {

struct Carried {
    std::optional<creature::scene::HideEdge> edge;  // held near; kept by the app core
    double near_edge = 0.0;                         // s held near that edge
    double held = 0.0;                              // s since the pick-up
    double sway_angle = 0.0;                        // rad
    double sway_speed = 0.0;                        // rad/s
    double drag_vx = 0.0;                           // points/s, smoothed
    double drag_vy = 0.0;

    void step(Creature& creature, double dt);
};

}  // namespace quenlo::behavior::carry
