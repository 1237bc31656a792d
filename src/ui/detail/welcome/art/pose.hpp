#pragma once
// The egg's hatching as a pure function of time: where every moving piece
// stands at one moment. Plain numbers, no layers; the art plays 60 of these a
// second as keyframes, so nothing is computed while the hatching runs.

#include <array>
#include <cstdint>

namespace quenlo::ui::welcome::hatch {

// How long the hatching lasts, in seconds.
inline constexpr double DURATION = 2.7;
// Samples the hatching is played from: 0 ... DURATION at 60 a second.
inline constexpr int SAMPLES = 163;

// One moving piece: offset from its resting place (canvas units), a turn
// (radians, counter-clockwise), a scale and an opacity.
struct PieceState {
    double x = 0;
    double y = 0;
    double angle = 0;
    double scale_x = 1;
    double scale_y = 1;
    double opacity = 1;

    friend constexpr bool operator==(const PieceState&, const PieceState&) = default;
};

// One shell bit, as an offset from the burst point.
struct Shard {
    double x = 0;
    double y = 0;
    double opacity = 0;

    friend constexpr bool operator==(const Shard&, const Shard&) = default;
};

struct Pose {
    std::array<Shard, 8> shards{};
    PieceState egg;
    PieceState lid;
    PieceState cup;
    PieceState figure;
    double crack = 0;  // how much of the crack line shows, 0 ... 1
    double shell = 1;  // opacity of the whole shell and the crack line
    double blink = 0;  // how closed the eyes are, 0 ... 1

    friend constexpr bool operator==(const Pose&, const Pose&) = default;
};

// The hatching t seconds after it starts; t is clamped to 0 ... DURATION.
[[nodiscard]] Pose pose(double t);

// min(max(v, 0), 1).
[[nodiscard]] double clamp01(double v);

}  // namespace quenlo::ui::welcome::hatch
