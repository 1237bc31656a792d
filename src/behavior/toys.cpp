/*
 * Moves a ball between the creature's decisions and turns a toy into the pose that is drawn. Both
 * motion functions split the tick into short equal substeps, advance height and vertical speed
 * first, then move the ball across between the walls and turn the distance covered into spin. They
 * change only the Ball passed in and keep nothing between calls, while the pose function only
 * reads its view.
 */
#include "behavior/toys.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "base/clamp.hpp"

namespace quenlo::behavior::toys {

namespace {

// Substeps of at most 1/240 s.
struct Steps {
    int count = 1;
    double each = 0.0;
};
Steps steps_of(double dt) {
    // The 1e-9 keeps rounding from adding a substep when dt is a whole number of 1/240 s: 1/60 s
    // gives 4, while 0.01 s gives 2.4 and so 3 substeps of 0.0033 s.
    const double n = std::max(1.0, std::ceil(dt * 240.0 - 1e-9));
    return {static_cast<int>(n), dt / n};
}

// |v| less `by`, not past 0.
double slowed(double v, double by) {
    return v > 0.0 ? std::max(v - by, 0.0) : std::min(v + by, 0.0);
}

// Moves the ball across by one substep, off the walls of [low, high];
// gives the distance moved.
double across(Ball& ball, double h, double low, double high) {
    double next = ball.x + h * ball.vx;
    if (next < low) {
        next = low;
        ball.vx = -0.6 * ball.vx;
    } else if (next > high) {
        next = high;
        ball.vx = -0.6 * ball.vx;
    }
    // Measured after the clamp, so a ball stopped at a wall turns only as far as it really
    // travelled.
    const double moved = next - ball.x;
    ball.x = next;
    return moved;
}

}  // namespace

void roll(Ball& ball, double dt, double low, double high, double radius, double friction,
          double gravity) {
    // Written as a negated test so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0) || !std::isfinite(dt))
        return;
    radius = std::max(radius, 0.001);
    const Steps steps = steps_of(dt);
    const double h = steps.each;
    for (int i = 0; i < steps.count; ++i) {
        if (ball.y > 0.0 || ball.vy > 0.0) {
            ball.vy -= gravity * h;
            ball.y += h * ball.vy;
            if (ball.y <= 0.0) {
                ball.y = 0.0;
                // Landing at -100 gives 45 upward; at -80 or slower the ball stays down, which
                // ends the bouncing and lets the floor friction take over.
                ball.vy = ball.vy < -80.0 ? -0.45 * ball.vy : 0.0;
            }
        } else {
            ball.vx = slowed(ball.vx, friction * h);
        }
        ball.angle -= across(ball, h, low, high) / radius;
    }
}

void floating(Ball& ball, double dt, double low, double high, double radius, double friction,
              double gravity, double fall_limit) {
    if (!(dt > 0.0) || !std::isfinite(dt))
        return;
    radius = std::max(radius, 0.001);
    const Steps steps = steps_of(dt);
    const double h = steps.each;
    const double drag = std::exp(-h / 0.6);
    for (int i = 0; i < steps.count; ++i) {
        if (ball.y > 0.0 || ball.vy > 0.0) {
            // The limit applies before the move, so no substep falls further than fall_limit * h.
            ball.vy = std::max(ball.vy - 0.27 * gravity * h, -fall_limit);
            ball.y += h * ball.vy;
            ball.vx *= drag;
            if (ball.y <= 0.0) {
                ball.y = 0.0;
                ball.vy = 0.0;
            }
        } else {
            ball.vx = slowed(ball.vx, 4.0 * friction * h);
        }
        ball.angle += -0.3 * across(ball, h, low, high) / radius;
    }
}

creature::frame::ToyPose ToyView::pose(double points_per_metre) const {
    using glm::angleAxis;
    creature::frame::ToyPose pose;
    const double height = points_per_metre > 0.0 ? y / points_per_metre : 0.0;
    pose.position = {0.0f, static_cast<float>(height), 0.0f};
    const auto c = static_cast<float>(base::clamp(scale, 0.0, 1.0));
    switch (kind) {
        case creature::scene::ToyKind::Dish: {
            pose.scale = glm::vec3(c);
            pose.shadow = c;
            // With b bites left the last b slots of the order 2, 0, 1 show.
            creature::frame::DishToy dish;
            dish.slots[1] = detail >= 1;
            dish.slots[0] = detail >= 2;
            dish.slots[2] = detail >= 3;
            pose.toy = dish;
            break;
        }
        case creature::scene::ToyKind::Ball: {
            const auto a = static_cast<float>(angle);
            if (detail == 6) {  // a feather sways
                pose.rotation = angleAxis(0.22f * std::sin(0.8f * a), glm::vec3(0, 0, 1)) *
                                angleAxis(0.3f * std::sin(0.5f * a), glm::vec3(0, 1, 0));
            } else {
                pose.rotation =
                    angleAxis(a, glm::vec3(0, 0, 1)) * angleAxis(0.6f * a, glm::vec3(1, 0, 0));
            }
            pose.scale = glm::vec3(c);
            // The shadow fades with height: full on the floor, half at 0.15 m, gone from 0.3 m up.
            pose.shadow = c * static_cast<float>(base::clamp(1.0 - height / 0.3, 0.0, 1.0));
            pose.toy = creature::frame::BallToy{detail};
            break;
        }
        default: {
            const double g = age;
            // The width is 1/sqrt(w), so narrow * narrow * w stays 1 and the foam keeps its volume
            // while it wobbles; the wobble starts from w = 1 and dies away as age grows.
            const double w = 1.0 + 0.14 * std::sin(17.0 * g) * std::exp(-4.0 * g);
            const auto narrow = static_cast<float>(1.0 / std::sqrt(w));
            pose.scale = {narrow, static_cast<float>(w), narrow};
            pose.shadow = static_cast<float>(std::sqrt(detail / 11.0));
            pose.toy = creature::frame::FoamToy{detail};
            break;
        }
    }
    return pose;
}

}  // namespace quenlo::behavior::toys
