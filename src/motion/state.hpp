#pragma once
// The records the frame update keeps from one update to the next, and the
// per-update situation every phase reads. Plain values; the animator owns
// one of each.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "creature/pose.hpp"
#include "creature/scene.hpp"
#include "motion/body.hpp"
#include "motion/clip_ids.hpp"
#include "motion/director.hpp"
#include "motion/meta.hpp"
#include "motion/spring.hpp"

namespace quenlo::motion {

inline constexpr float infinity = std::numeric_limits<float>::infinity();

// Built at the start of every update and read by every later phase.
struct Situation {
    bool landed = false;
    float fall_speed = 0;  // units per second, from before this update
    bool pointer_known = false;
    glm::vec2 pointer{0};  // units, x mirrored by the facing
    float look_weight = 0.45f;
    glm::vec2 pointer_at{0};  // units, absolute
    float unit = 150;         // points per unit
    float facing = 1;
    glm::vec2 position{0};  // units
    glm::vec2 velocity{0};  // measured, units per second
    glm::vec2 scene_velocity{0};
    float pointer_speed = 0;
    float facing_value = 1;
    bool airborne = false;
    bool grounded = true;
    bool jumped = true;
    float yaw = 0;  // the scene's extra turn, 0 when not finite
    float dt = 0;
    director::Inputs director;
};

// What the last update knew of the pointer.
enum class LastPointer : std::uint8_t { Unknown = 0, Known = 1, NoUpdateYet = 2 };

// What the set-up remembers between updates.
struct Going {
    LastPointer pointer_tag = LastPointer::NoUpdateYet;
    glm::vec2 last_pointer{0};
    glm::vec2 last_position{0};
    float last_facing = 1;
    float last_facing_value = 1;
    bool was_airborne = false;
    bool turn_active = false;
    float turn_time = 0;
    float turn_sign = 1;
    glm::vec2 pointer_velocity{0};
    float fall_speed = 0;
    creature::scene::State last_state = creature::scene::State::Stand,
                           previous_state = creature::scene::State::Stand;
    float last_speed = 0;  // the last horizontal speed above 0.03 units/s
    float last_scene_vx = 0;
    float airborne_blend = 0;
    bool flying = false;  // a jump clip's flight
    float jump_speed = 1;
    std::uint32_t calm_loops = 0;  // the calm idle track's loop count last seen
    bool stiff = false;            // the focus loop held the springs last update
};

struct Reaction {
    creature::reaction::Id id = creature::reaction::Id::None;
    std::uint16_t argument = 0;
    float started = 0;
    // The mask of the base when the last reaction track started; none before one.
    std::optional<director::ReactionMask> mask;
    float weight = 0;  // this update's largest eased reaction weight
};

struct Timed {
    bool on = false;
    float age = 0;
    void start() {
        on = true;
        age = 0;
    }
    // A pulse with ramps of r seconds at both ends of [0, length).
    float pulse(float length, float ramp) const;
};

struct Effects {
    Timed hop, come_out, blink_out, startle, five, remark, squeeze, perk_up, shake;
    float blink_value = 0;
    float tickle = 0;       // seconds until the tickle may come again
    float mouth_timer = 0;  // seconds
    float mouth_floor = 0;  // 0..1
    float drowsy_hold = 0;
    float drowsiness = 0;
    float twitch_wait = 5;  // seconds to the next ear twitch
    bool twitch_on = false;
    float twitch_time = 0;
};

struct DanceRecord {
    bool valid = false;
    body::DanceWindow window;
    float bar = 0;
    float beat = 0;
    float facing = 1;
};

struct Dance {
    float previous_beats = 0;
    std::optional<float> decided_bar;  // the bar whose spin was decided
    bool spinning_bar = false;
    bool spun = false;  // this dance has spun
    float spin_clock = 0;
    std::optional<float> last_spin;
    bool fade_hold = false;
    float fade_bar = 0;
    float fade_base = 0;
    float angle = 0;  // radians, this update's
    DanceRecord record;
};

struct Hips {
    float yaw = 0;
    float lean = 0;   // radians
    float swing = 0;  // radians
    std::optional<float> dare_reach;
    float hang_weight = 0;  // min(1, the hang clip's eased weight)
};

struct BodyState {
    float breath_phase = 0;
    float agitation = 0;
    float calm_weight = 0;
    std::array<glm::vec3, 5> held_targets{};
    bool followers_primed = false;
    std::array<float, 2> grip{0, 0};
    float flourish_side = 1;
};

struct Swish {
    bool on = false;
    float start = 0;
    float age = 0;
};

struct TailState {
    std::optional<float> last_speed;
    std::optional<float> facing_seen;
    spring::Spring<float> sway{0, 0, 2.6f, 0.32f};
    spring::Spring<float> swing{0, 0, 1.9f, 0.72f};
    Swish swish;
    float wave_phase = 0;
};

struct HopPlan {
    float key = 0;
    float start_support = 0;
    float end_support = 0;
    float hop = 0;
};

struct Spin {
    float angle = 0;
    float rate = 0;
    float thrown = 0;
    bool tumbling = false;
    bool righting = false;
    float whole = 0;
    std::optional<float> landing;
    float support_lift = 0;
    std::optional<HopPlan> hop;
};

struct AntennaState {
    glm::vec3 previous_anchor{0};
    std::array<glm::vec3, 4> previous_targets{};
    std::array<float, 4> floors{-infinity, -infinity, -infinity, -infinity};
    bool started = false;
};

struct FaceState {
    std::uint64_t talk_tick = 0;
    bool foam_seen = false;
    std::uint8_t foam_bubbles = 0;
};

// The timers of the continuous effects.
struct EffectTimers {
    float last_note = -infinity;
    float hoop_distance = infinity;
    std::uint32_t pats = 0;
    float petting = 0.3f;
    float pointer_ripple = 0;
    float sleep_clock = -1;  // the cycle's clock at the last update asleep, -1 awake
    bool tickling = false;
    bool ting = false;  // a ting was handled this update
};

struct HeldToy {
    enum class State : std::uint8_t { None, Held, LetGo } state = State::None;
    glm::vec3 drawn{0};
    glm::vec3 start{0};
    glm::vec3 release{0};
    float release_time = 0;
    float roll = 0;
    float spin = 0;
    float last_clock = 0;
    float held_s = 0;
};

struct PlayRoll {
    glm::vec3 last{0};
    float roll = 0;
    float last_tau = 0;
};

struct ToyState {
    std::optional<glm::vec3> look_point;  // x, y and the weight
    std::optional<std::uint32_t> bite_flying;
    float berry_clip_time = 0;
    std::optional<std::array<bool, 3>> dish_slots;
    std::optional<PlayRoll> play_roll;
    HeldToy held;
    bool glasses_flip = false;
    float glasses_age = 0;
    bool antenna_focus = false;
};

// Poses and matrices reused by every update.
struct Scratch {
    std::vector<creature::pose::Transform> blend;
    std::vector<creature::pose::Transform> reaction;
    std::vector<creature::pose::Transform> twitch;
    std::vector<glm::mat4> first_world;
};

}  // namespace quenlo::motion
