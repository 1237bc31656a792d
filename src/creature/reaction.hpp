#pragma once
// Short numbered reactions waiting to be played, one at a time by priority.
// A request that waits more than 4 s is dropped, each reaction has its own
// cool-down, and ids 7 to 13 are controls that set standing switches (the
// music tempo and the two quiet switches) in the same stream.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quenlo::creature::reaction {

inline constexpr std::uint16_t none = 0xFFFF;
inline constexpr std::uint16_t count = 22;  // ids 0..21

// The reaction of each module gesture, by the gesture's declaration order.
inline constexpr std::array<std::uint16_t, 8> gesture_reactions{15, 4, 14, 5, 6, 3, 1, 0};

// Control ids: 7 sets the tempo to its argument, 8 and 9 turn the busy and
// quiet switches on, 10 resets, 11 forgets the tempo, 12 and 13 turn the
// switches off.
inline constexpr std::uint16_t tempo_control = 7;
inline constexpr std::uint16_t busy_on = 8;
inline constexpr std::uint16_t quiet_on = 9;
inline constexpr std::uint16_t reset_control = 10;
inline constexpr std::uint16_t tempo_off = 11;
inline constexpr std::uint16_t busy_off = 12;
inline constexpr std::uint16_t quiet_off = 13;

struct Reaction {
    std::uint16_t id = 0;
    std::uint16_t arg = 0;
    double at = 0.0;  // queue clock when asked or last refreshed
};

// The per-id timing; a duration of none plays until ended.
struct Timing {
    std::optional<double> duration;
    std::optional<double> refusal;  // none: always refused while current
    double cooldown = 0.0;
    std::uint8_t priority = 0;
    bool muted = false;  // by the quiet or busy switch
};

// The timing of a reaction id, none for controls and unknown ids.
std::optional<Timing> timing(std::uint16_t id);

struct ReactionQueue {
    std::vector<Reaction> queued;
    std::vector<std::pair<std::uint16_t, double>> history;  // id, last start
    double started = 0.0;
    std::uint16_t current = none;
    std::uint16_t current_arg = 0;
    double clock = 0.0;
    std::uint32_t streak_count = 0;  // starts of reaction 3 within a minute
    double streak_start = 0.0;
    std::optional<std::uint16_t> tempo;  // beats per minute
    bool quiet = false;
    bool busy = false;

    // Asks for a reaction or applies a control; true when accepted. Ids
    // that are neither (22 and up) are refused.
    bool push(std::uint16_t id, std::uint16_t arg);
    // Advances the clock, expires and starts reactions.
    void update(double dt);
    // Withdraws every queued request for `id` and ends it if it plays.
    void end(std::uint16_t id);

    // Seconds since the current reaction started.
    double elapsed() const { return clock - started; }
};

}  // namespace quenlo::creature::reaction
