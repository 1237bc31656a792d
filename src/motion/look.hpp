#pragma once
// The eyes, head and body following what catches the creature's attention,
// with idle glances, small jitters of the eyes and blinks.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "motion/spring.hpp"

namespace quenlo::motion::look {

// Points are (side, height, forward) in metres from the creature's origin.
struct LookInput {
    bool has_target = false;
    glm::vec3 target{0};
    bool override_point = false;
    glm::vec3 point{0};
    float liveliness = 0;            // the target's liveliness now
    float reference_liveliness = 0;  // and a reference to compare with
    bool slow_head = false;
    bool sleepy = false;
    bool lids_held = false;  // lids held open: no blink starts
    // The slot of the resting cycle when the animator steps through it: the
    // glances and blinks are then the cycle's round instead of drawn.
    std::optional<int> rest_slot;
};

struct Gaze {
    glm::vec2 eyes{0};  // each -0.6..0.6
    glm::vec2 head{0};  // radians: yaw within ±12°, pitch within ±8°
    float body = 0;     // radians, within ±10°
    float lean = 0;
    float lids = 0;  // closure: 0 open, 1 shut
};

struct Look {
    // Spring tunings of the eyes and the lean are ours; the head and body
    // frequencies are set by each update.
    spring::Spring<float> body{0, 0, 1.2f, 1.0f};
    spring::Spring<float> lean{0, 0, 2.0f, 1.0f};
    spring::Spring<glm::vec2> eyes{{0, 0}, {0, 0}, 9.0f, 1.0f};
    spring::Spring<glm::vec2> head{{0, 0}, {0, 0}, 3.0f, 1.0f};
    float yaw = 0, pitch = 0;  // radians
    glm::vec2 jitter{0};
    float glance_timer = 0, jitter_timer = 0;
    float interest = 0;  // seconds of interest left
    float blink_timer = 2;
    float blink_age = 0, blink_length = 0;
    std::uint8_t blink_state = 2;  // 0 closing once, 1 closing twice, 2 open
    bool looking_now = false;      // at a target or a point, the last update

    Gaze update(const LookInput& input, std::uint64_t& random, float dt);

  private:
    Gaze gaze_now(float lids) const;
};

}  // namespace quenlo::motion::look
