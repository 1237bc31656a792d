#pragma once
// The keyframe values of a card's reading rolling to a new one after one of
// its buttons was pressed: the new reading springs in from 7 points to one
// side while it fades in; the old one slides 7 points further the other way
// and fades out within 0.06 s. Plain arithmetic, sampled 60 times a second.

#include <cstdint>
#include <vector>

namespace quenlo::ui::pocket::card {

// Which way a reading rolls: a button that lessens rolls it down, any other
// up; none when no press asked for a roll.
enum class Roll : std::uint8_t { none, up, down };

// A press this recent makes the next change of the reading roll.
inline constexpr double ROLL_WINDOW = 0.4;
// How far the readings travel, points.
inline constexpr double ROLL_TRAVEL = 7;
// The old reading is gone within this.
inline constexpr double LEAVING_SECONDS = 0.06;

struct RollFrames {
    double duration = 0;
    std::vector<double> translation;
    std::vector<double> opacity;
};

// The roll spring's settling time: from 7 points at rest until within 0.1
// point and slower than 1 point a second (at most 1 s), at least 0.09 s.
[[nodiscard]] double roll_settle_time();
// The incoming reading's translation and opacity over the settling time.
[[nodiscard]] RollFrames incoming(Roll roll);
// The leaving copy's, from what the reading showed when it changed.
[[nodiscard]] RollFrames leaving(Roll roll, double shown_translation, double shown_opacity);

}  // namespace quenlo::ui::pocket::card
