#pragma once
// Foot holds: while the creature walks, gallops or stops, each foot is pinned
// to the spot of the floor where it landed so it does not slide under the
// moving body; when the correction grows too large the foot lets go and
// swings back to the clip's place along a small arc.

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>

namespace quenlo::motion::body {

// Step flags.
inline constexpr std::uint32_t PLANT = 1u << 0;     // the foot may be held
inline constexpr std::uint32_t STOPPING = 1u << 8;  // a walk stop plays
inline constexpr std::uint32_t GALLOP = 1u << 16;   // galloping

struct Anchor {
    float x = 0;  // floor x: position x + facing × model x
    float z = 0;
    float facing = 1;
};

struct Moving {
    glm::vec3 start{0};
    float time = 0;
};

struct FloorMark {
    float x = 0;
    float facing = 1;
};

struct FootHold {
    std::optional<Anchor> planted;
    std::optional<Moving> step;
    std::optional<Anchor> pin;
    std::optional<FloorMark> last;
    std::optional<Moving> settle;
    glm::vec3 offset{0};
    glm::vec3 slide_velocity{0};
    float lift = 0;
    bool sliding = false;
    bool replant = false;

    // One frame of one foot: the offset to add to the foot's clip position.
    // `foot` is the foot bone's model position from the clips, `ground` its
    // rest height (where it touches the floor).
    glm::vec3 advance(glm::vec3 foot, std::uint32_t flags, float ground, float facing,
                      float position_x, float dt);

    // Starts a release from v.
    void start_step(glm::vec3 v);

    // Every option cleared and every amount zeroed.
    void reset();
};

// The body's shift along the floor over the span of its held feet.
struct Lag {
    float offset = 0;
    float velocity = 0;
    float facing = 1;

    // a and b are the two feet's x offsets; returns the new offset.
    float follow(float a, float b, float facing_now, bool grounded, bool jumped, float target,
                 float dt);
};

}  // namespace quenlo::motion::body
