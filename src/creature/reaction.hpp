#pragma once
// Short reactions waiting to be played, one at a time by priority. A request
// that waits more than 4 s is dropped, each reaction has its own cool-down,
// and the controls (SetTempo to QuietOff) set standing switches (the music
// tempo and the two quiet switches) in the same stream.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quenlo::creature::reaction {

// The reactions by the look the animator gives them, and the controls. The
// numbers are the ones the module gestures' table and the stances hand over.
enum class Id : std::uint16_t {
    Think = 0,         // think_loop
    Proud = 1,         // bloom or proud_bubble
    Sad = 2,           // sad_droop, until ended
    Nudge = 3,         // nudge_knock
    Surprise = 4,      // surprised_pop
    Yawn = 5,          // sleepy_yawn and kin
    Wake = 6,          // no clip: a wake-up cue
    SetTempo = 7,      // control: the tempo becomes the argument
    BusyOn = 8,        // control
    QuietOn = 9,       // control
    Reset = 10,        // control: no tempo, both switches off, the Nudge streak cleared
    ForgetTempo = 11,  // control
    BusyOff = 12,      // control
    QuietOff = 13,     // control
    Delight = 14,      // delighted_bristle
    LookAround = 15,   // idle_lookaround
    Glance = 16,       // watch_glance or nudge_knock
    Remark = 17,       // remark_cool or remark_leaf
    Curious = 18,      // around a user's interaction, until ended
    Swat = 19,         // swat, lazy_high_five and kin
    Catch = 20,        // pounce_catch, perk_up and kin
    Groom = 21,        // groom_paw, shaka, leaf_wave and kin
    None = 0xFFFF,
};

inline constexpr Id none = Id::None;
inline constexpr std::uint16_t count = 22;  // ids 0..21

constexpr std::uint16_t number(Id id) {
    return static_cast<std::uint16_t>(id);
}

// Whether the id sets a switch rather than asking for a reaction.
constexpr bool is_control(Id id) {
    return id >= Id::SetTempo && id <= Id::QuietOff;
}

// The reaction of each module gesture, by the gesture's declaration order.
inline constexpr std::array<Id, 8> gesture_reactions{
    Id::LookAround, Id::Surprise, Id::Delight, Id::Yawn, Id::Wake, Id::Nudge, Id::Proud, Id::Think,
};

// The reaction of a gesture by its number; a number past the table gives the
// second gesture's (the one no module asks for).
constexpr Id of_gesture(std::uint8_t gesture) {
    return gesture < gesture_reactions.size() ? gesture_reactions[gesture] : gesture_reactions[1];
}

struct Reaction {
    Id id = Id::Think;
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

// The timing of a reaction, none for controls and unknown ids.
std::optional<Timing> timing(Id id);

struct ReactionQueue {
    std::vector<Reaction> queued;
    std::vector<std::pair<Id, double>> history;  // id, last start
    double started = 0.0;
    Id current = Id::None;
    std::uint16_t current_arg = 0;
    double clock = 0.0;
    std::uint32_t streak_count = 0;  // starts of Nudge within a minute
    double streak_start = 0.0;
    std::optional<std::uint16_t> tempo;  // beats per minute
    bool quiet = false;
    bool busy = false;

    // Asks for a reaction or applies a control; true when accepted. Ids
    // that are neither (22 and up) are refused.
    bool push(Id id, std::uint16_t arg);
    // Advances the clock, expires and starts reactions.
    void update(double dt);
    // Withdraws every queued request for `id` and ends it if it plays.
    void end(Id id);

    // Seconds since the current reaction started.
    double elapsed() const { return clock - started; }
};

}  // namespace quenlo::creature::reaction
