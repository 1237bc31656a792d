#pragma once
// The toy in play: the one dish or ball the creature is busy with, how a ball
// rolls or floats between the creature's decisions, and what is drawn of a toy.
// Positions are points in the behaviour's frame (x across, heights above the
// floor line); velocities points per second.

#include <cstdint>
#include <variant>

#include "creature/frame.hpp"
#include "creature/scene.hpp"

namespace quenlo::creature::play {
struct Cue;
}

namespace quenlo::behavior::toys {

// A served dish: waiting, being eaten, then the leftovers fading.
enum class DishStage : std::uint8_t { Served = 0, Eaten = 1, LeftOver = 2 };

struct Dish {
    DishStage stage = DishStage::Served;
    double stage_s = 0.0;  // seconds in the stage
    double x = 0.0;
    const creature::play::Cue* bite = nullptr;  // own play: the Hold cue of the bite held
    double bite_s = 0.0;                        // seconds the bite has been held
    std::uint8_t bites = 3;                     // bites left

    friend bool operator==(const Dish&, const Dish&) = default;
};

// A thrown toy: rolling, played with, resting, then fading.
enum class BallState : std::uint8_t { Rolling = 0, Played = 1, Resting = 2, Fading = 3 };

struct Ball {
    BallState state = BallState::Rolling;
    double timer_s = 0.0;  // seconds in the state
    double x = 0.0;        // centre across
    double y = 0.0;        // height of its bottom above the floor
    double vx = 0.0;
    double vy = 0.0;
    double angle = 0.0;                         // accumulated roll, radians
    const creature::play::Cue* held = nullptr;  // own play: the Hold cue holding it
    double held_s = 0.0;
    bool kicked = false;    // kicked by the play in its current round
    std::uint8_t look = 1;  // creature::scene::ToyLook
    std::uint8_t kicks = 0;

    friend bool operator==(const Ball&, const Ball&) = default;
};

// None, a dish or a ball.
using ToyInPlay = std::variant<std::monostate, Dish, Ball>;

// The ball's radius for a footprint unit.
inline constexpr double radius_per_unit = 0.056;

// A look played like a dandelion puff: it floats.
inline constexpr std::uint8_t dandelion_look = 10;

// One step of a rolling ball: substeps of at most 1/240 s; gravity g and
// floor friction f in points per second squared; low and high bound the
// ball's centre. Landings faster than 80 points/s bounce at 45 %, walls
// return 60 % of the speed.
void roll(Ball& ball, double dt, double low, double high, double radius, double friction,
          double gravity);

// One step of a floating ball (a dandelion puff): weaker gravity, air drag,
// a fall no faster than `fall_limit`, no bounce, a slow spin.
void floating(Ball& ball, double dt, double low, double high, double radius, double friction,
              double gravity, double fall_limit);

// One prop to draw.
struct ToyView {
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
    double scale = 1.0;  // shrinking to 0 while the toy fades out
    double age = 0.0;    // foam: seconds since it appeared
    creature::scene::ToyKind kind = creature::scene::ToyKind::Dish;
    std::uint8_t detail = 0;  // bites left, the ball's look, or the foam's bubbles
    bool engaged = false;

    // The prop alone, centred, at its height; `points_per_metre` turns points
    // into model metres.
    creature::frame::ToyPose pose(double points_per_metre) const;

    friend bool operator==(const ToyView&, const ToyView&) = default;
};

}  // namespace quenlo::behavior::toys
