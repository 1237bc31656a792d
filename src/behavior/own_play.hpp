#pragma once
// The creature playing with a toy by its kind's playbook: it notices the toy,
// goes to it, settles, plays acts chosen by weight (each maybe repeated) and
// finishes, or gives up when it cannot reach the toy. The cues of the beat
// being played take hold of the toy, throw it or eat from it. The toy itself
// is the behaviour's toy in play.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "creature/play.hpp"

namespace quenlo::behavior {
class Creature;
}

namespace quenlo::behavior::own_play {

// The stages: five beat stages, then waiting and walking to the toy.
enum class Stage : std::uint8_t {
    Notice = 0,
    Settle = 1,
    Act = 2,
    Finish = 3,
    GiveUp = 4,
    Wait = 5,
    Approach = 6,
};

// The longest walk to the toy before the creature gives up, seconds.
inline constexpr double approach_limit = 25.0;

// A whole number between low and high, both included, from a draw in [0, 1).
std::uint8_t between(const creature::play::Range8& range, double draw);

struct OwnPlay {
    Stage stage = Stage::Wait;
    std::size_t act_index = 0;  // in the act stage: the act in the book
    double approach_s = 0.0;    // in the approach stage: seconds walked
    // Seconds into the beat; -infinity for a beat not yet stepped.
    double beat_s = -std::numeric_limits<double>::infinity();
    std::uint8_t plays_left = 0;  // further plays of the act after this one
    const creature::play::PlayBook* book = nullptr;
    double total_s = 0.0;                                   // seconds since the play began
    double low = -std::numeric_limits<double>::infinity();  // the toy range, each step
    double high = std::numeric_limits<double>::infinity();
    std::uint32_t serial = 0;  // +1 at every beat start, so a repeated beat restarts its clip
    bool settled = false;
    bool running = false;  // handed to the walk to a ball
    std::uint8_t rounds_left = 0;

    // A new play with `book` for the toy just offered: noticing when the book
    // has a notice beat (the creature then faces the toy), else waiting.
    static OwnPlay begin(Creature& creature, const creature::play::PlayBook& book);

    // One step, after the toy's own update; names the next activity through
    // `Creature::become` when the play ends.
    void step(Creature& creature, double dt);

    // Starts the act at `index` with `plays` further plays.
    void start(Creature& creature, std::size_t index, std::uint8_t plays);
    // The first act after arriving; finishes when no act fits.
    void first_act(Creature& creature);
    // The finish beat, or the end of the play.
    void finish(Creature& creature);

    // The beat of the current stage, or null outside the beat stages.
    const creature::play::Beat* beat() const;
    // Whether the book is for a dish.
    bool for_dish() const;

    friend bool operator==(const OwnPlay&, const OwnPlay&) = default;

  private:
    void begin_beat(Creature& creature, Stage next_stage);
    void walk_again();
};

}  // namespace quenlo::behavior::own_play
