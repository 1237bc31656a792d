#pragma once
// The scene record: everything the animator learns each frame about what the
// behaviour is doing. It is a flat copyable value; building it changes nothing.
// Positions and velocities are in points, x to the right and y up from the
// floor line; f32 unless noted.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "creature/reaction.hpp"

namespace quenlo::creature::play {
struct Beat;
struct Cue;
}  // namespace quenlo::creature::play

namespace quenlo::creature::scene {

// A toy's look, also the number used in playbooks and menu items.
enum class ToyLook : std::uint8_t {
    Bubbleberries = 0,
    Marble = 1,
    Suds = 2,
    Crystals = 3,
    Pebble = 4,
    Yarn = 5,
    Feather = 6,
    Juice = 7,
    BeachBall = 8,
    WateringCan = 9,
    Dandelion = 10,
};

// The look named in a playbook ("beach_ball"), exact and case-sensitive.
std::optional<ToyLook> named(std::string_view name);

// Whether the look is served as a dish (eaten) rather than played as a ball.
bool is_dish_look(std::uint8_t look);

// The screen edge a creature hides or peeks at.
enum class HideEdge : std::uint8_t { Bottom = 0, Left = 1, Right = 2, Top = 3 };

// Where a hiding creature is.
enum class PeekPhase : std::uint8_t { GoingIn = 0, Hidden = 1, ComingOut = 2 };

// The sign above the creature's head: none (a badge may show), the thinking
// dots, the waiting bubble, rising bubbles, one rising nap bubble.
enum class Sign : std::uint8_t { None = 0, Thinking = 1, Waiting = 2, Rising = 3, Nap = 4 };

// The side a hanging creature clings to.
enum class HangSide : std::uint8_t { Left = 0, Right = 1, Top = 2, None = 0xFF };

// A carried creature: just grabbed (for the kind's grab time), then held.
enum class Carry : std::uint8_t { Held = 0, Grabbed = 1, None = 2 };

// What the toy in play (or the foam) is.
enum class ToyKind : std::uint8_t { Dish = 0, Ball = 1, Foam = 2 };

// The short flourishes; 0 to 9 are picked as idle antics.
enum class Antic : std::uint8_t {
    Stretch = 0,
    Wave = 1,
    Sneeze = 2,
    Peek = 3,
    Hop = 4,
    Hum = 5,
    Trip = 6,
    Balance = 7,
    SlowBlink = 8,
    CheckTime = 9,
    Tada = 10,    // coming out of hiding
    Arrive = 11,  // the end of an entrance
};

// Whether the scene carries a peek record: a hidden creature's with the
// quiet or busy switch on (Quiet) or off (Plain), a backstage one's (Plain),
// or none (neither hidden nor backstage).
enum class PeekFlag : std::uint8_t { Plain = 0, Quiet = 1, Absent = 2 };

// The animation state: what the body shows of the activity.
enum class State : std::uint8_t {
    Walk = 0,
    Stand = 1,
    Nap = 2,
    Carried = 3,
    Air = 4,
    Hang = 5,
    Eat = 6,
    Chase = 7,  // running after a toy
    Hunt = 8,
    Hiccup = 9,
    Roll = 10,
    Leap = 11,
    Play = 12,
    OutOfView = 13,
};

inline constexpr reaction::Id no_reaction = reaction::Id::None;

// The toy in play (or the foam) as the animator sees it.
struct SceneToy {
    glm::vec2 place{0.0f};             // toy position minus the creature's scene position, points
    glm::vec2 velocity{0.0f};          // ball: (vx, vy) points/s; dish and foam: zero
    const play::Beat* beat = nullptr;  // own play: the beat being played
    const play::Cue* held = nullptr;   // the Hold cue holding the toy (or its bite)
    float held_s = 0.0f;               // with a beat: seconds held
    std::uint32_t serial = 0;          // own play: beat counter; a ball outside it: 1 unkicked
    float beat_s = 0.0f;               // with a beat: seconds into it, not below 0
    ToyKind kind = ToyKind::Dish;
    std::uint8_t detail = 0;  // dish: bites left; ball: its look; foam: bubbles left
    bool engaged = false;

    friend bool operator==(const SceneToy&, const SceneToy&) = default;
};

struct Scene {
    glm::vec2 carry_sway{0.0f};  // carried: sway angle (rad) and angular speed (rad/s)
    float carry_held = 0.0f;     // carried: seconds since the pick-up
    Carry carry = Carry::None;
    glm::vec2 position{0.0f};  // centre line x, height above the floor
    glm::vec2 velocity{0.0f};  // change over the last tick / its length
    std::uint64_t tick = 0;    // behaviour ticks so far
    std::optional<SceneToy> toy;
    reaction::Id reaction = no_reaction;
    std::uint16_t reaction_arg = 0;
    float reaction_time = 0.0f;  // seconds since the reaction started
    float state_time = 0.0f;     // seconds in the present `state`
    float lean = 1.0f;           // -1 facing left .. +1 facing right
    float yaw = 0.0f;            // pi backstage at the top edge, else 0
    float excitement = 0.0f;     // 0..1
    float size = 1.0f;           // the footprint's size factor
    float hang_slide = 0.0f;     // hanging: slide speed, points/s
    float hang_time = 0.0f;      // hanging: seconds since the cling
    HangSide hang_side = HangSide::None;
    float peek_clock = 0.0f;
    float peek_amount = 0.0f;  // 0..1
    HideEdge peek_edge = HideEdge::Bottom;
    PeekPhase peek_phase = PeekPhase::GoingIn;
    PeekFlag peek_flag = PeekFlag::Absent;
    std::uint32_t tempo_known = 0;
    float tempo = 0.0f;                  // beats per minute
    std::optional<std::uint64_t> spare;  // always absent
    std::uint8_t thinking = 0;
    std::uint8_t spare_flag = 0;
    std::uint8_t pondering = 0;
    std::uint8_t dragging = 0;
    std::uint8_t quiet = 0;
    std::uint8_t busy = 0;
    std::uint8_t night = 0;
    std::uint32_t pointer_known = 0;
    glm::vec2 pointer{0.0f};  // pointer minus `position`
    State state = State::Stand;
    std::optional<Antic> antic;
    std::uint8_t holding_pointer = 0;

    friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace quenlo::creature::scene
