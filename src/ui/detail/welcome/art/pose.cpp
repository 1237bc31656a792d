/*
 * Works out the whole hatching from the time alone, with no stored state, so moments can be asked
 * for in any order. pose clamps the time, then fills the egg, crack and blink; before SPLIT the
 * other pieces stay invisible, and from then on shards, lid, cup and figure move by the time since
 * the split.
 */
#include "ui/detail/welcome/art/pose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo::ui::welcome::hatch {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double SPLIT = 1.7;

// An underdamped spring from 0 toward 1: 1 - e^(-decay t)(cos(w t) + k sin(w t)).
double spring(double t, double decay, double w, double k) {
    // k has to equal decay / w, as it does in the calls here; the spring then starts at rest.
    return 1 - std::exp(-decay * t) * (std::cos(w * t) + k * std::sin(w * t));
}

// A sine burst fading linearly to nothing over its window.
double burst(double t, double start, double length, double amplitude, double frequency) {
    if (t < start || t > start + length) {
        return 0;
    }
    const double f = t - start;
    return amplitude * (1 - f / length) * std::sin(frequency * PI * f);
}

PieceState egg_at(double t) {
    // Response 0.38 s, damping ratio 0.6.
    const double rise =
        t == 0 ? 0 : spring(t, 9.92081890607303, 13.22775854143071, 0.7499999999999999);
    const double squash = (t >= 1.28 && t < 1.42) ? 0.05 * std::sin(PI * (t - 1.28) / 0.14) : 0;
    // The three windows do not overlap, and the last ends at 1.66, before the split.
    const double wobble = burst(t, 0.45, 0.4, 0.07, 10) + burst(t, 0.95, 0.35, 0.12, 12) +
                          burst(t, 1.42, 0.24, 0.09, 16);
    const double grow = 0.92 + 0.08 * rise;
    return {
        0, -14 * (1 - rise), wobble, grow * (1 + squash), grow * (1 - squash), clamp01(t / 0.18)};
}

Shard shard_at(int i, double f) {
    // Speeds run 150, 202, 254, 176, 228 and repeat, so the two shards of a pair differ.
    const double v = 150 + 26 * ((2 * i) % 5);
    const int pair = i / 2;  // the two shards of a pair fly at one angle
    const double a = 0.4 + 0.256 * pair;
    const double vx = (i % 2 == 0 ? 1 : -1) * v * std::sin(a);
    const double vy = v * std::cos(a);
    return {vx * f, vy * f - 260 * f * f, 1 - clamp01((f - 0.35) / 0.35)};
}

PieceState figure_at(double t, double f) {
    // Response 0.5 s, damping 0.62 across; 0.42 s, 0.45 upright.
    const double sx =
        0.3 + 0.7 * spring(f, 7.791149780902687, 9.859597127112737, 0.7902097499986017);
    const double sy =
        0.3 + 0.7 * spring(f, 6.731984257692414, 13.359675941686062, 0.5039032598602688);
    // One hop, peaking at f = 0.21; min holds it at the ground after 0.42.
    const double y =
        30 * std::sin(PI * std::min(f / 0.42, 1.0)) - 12 * (1 - clamp01((t - SPLIT) / 0.1));
    return {0, y, 0, sx, sy, clamp01((t - SPLIT) / 0.06)};
}

}  // namespace

double clamp01(double v) {
    return std::min(std::max(v, 0.0), 1.0);
}

Pose pose(double t) {
    // std::clamp would pass a NaN through, so it is caught first.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0, DURATION);
    Pose p;
    p.egg = egg_at(t);
    p.crack = clamp01((t - 1.28) / 0.14);
    // Closes by 2.46, holds until 2.5 and is open again at 2.6.
    p.blink = clamp01(clamp01((t - 2.38) / 0.08) - clamp01((t - 2.5) / 0.1));
    if (t < SPLIT) {
        p.shell = 1;
        p.lid = {0, 0, 0, 1, 1, 0};
        p.cup = {0, 0, 0, 1, 1, 0};
        p.figure = {0, 0, 0, 1, 1, 0};
        return p;
    }
    const double f = t - SPLIT;
    p.shell = 0;
    for (int i = 0; i < 8; ++i) {
        p.shards[static_cast<std::size_t>(i)] = shard_at(i, f);
    }
    // At f = 0 lid and cup are unmoved and opaque, so they replace the shell without a jump.
    p.lid = {46 * f, 230 * f - 300 * f * f, -1.9 * f, 1, 1, 1 - clamp01((t - 1.95) / 0.35)};
    p.cup = {0, -10 * clamp01((t - 1.72) / 0.23), 0, 1 + 0.04 * clamp01((t - SPLIT) / 0.1),
             1, 1 - clamp01((t - 1.85) / 0.15)};
    p.figure = figure_at(t, f);
    return p;
}

}  // namespace quenlo::ui::welcome::hatch
