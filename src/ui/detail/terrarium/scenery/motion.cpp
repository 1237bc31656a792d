/*
 * Works out cycles, resting places and looping animations from records, an index and a start time,
 * keeping no state and touching no layer. mote_cycle is the common source for a mote's still pose
 * and its animations, which keeps the two in step. Each animation gets a frame rate from its
 * fastest speed, through rate_for, so that slow motions ask for fewer repaints.
 */
#include "ui/detail/terrarium/scenery/motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo::ui::terrarium::scenery {

using layer::BasicAnimation;
using layer::KeyframeAnimation;
using layer::TimingFunction;

namespace {

constexpr double TAU = 2 * std::numbers::pi;

void loop(layer::Animation& a, double duration, double offset, double begin) {
    a.duration = duration;
    a.repeat_count = layer::FOREVER;
    a.time_offset = offset;
    a.begin_time = begin;
}

// The duration of 0 is filled in by loop afterwards. Values and times pair up one to one.
std::shared_ptr<KeyframeAnimation> keyframes(std::string key_path, std::vector<layer::Value> values,
                                             std::vector<double> times) {
    auto a = KeyframeAnimation::make(std::move(key_path), std::move(values), 0);
    a->key_times = std::move(times);
    return a;
}

std::vector<layer::Value> numbers(const std::vector<double>& v) {
    return {v.begin(), v.end()};
}

}  // namespace

// Speed over step is the number of frames wanted per second, held between 2 and the ambient rate
// and then rounded up to a halving of it: were that rate 32, a wanted 12 would give 16. A speed
// that isn't finite or a step of 0 or less gets the full rate.
double rate_for(double peak_speed, double step) {
    if (!std::isfinite(peak_speed) || step <= 0) {
        return AMBIENT_RATE;
    }
    const double wanted = std::clamp(std::abs(peak_speed) / step, 2.0, AMBIENT_RATE);
    // The ambient rate halved a whole number of times: every slower motion's
    // frames fall on the faster ones', so the window repaints no more often
    // than its fastest motion asks.
    return AMBIENT_RATE / std::exp2(std::floor(std::log2(AMBIENT_RATE / wanted)));
}

// Spreads the motes by index so they don't move as one. With a base period of 6 and a largest of
// 7, mote 5 gets a period of 6.5, an offset of 4.15 and a phase of about 0.64, and drifts the
// opposite way as its index is odd.
MoteCycle mote_cycle(const Motes& motes, int i) {
    MoteCycle c;
    c.period = std::min(motes.largest_period, motes.base_period + (i % 4) * 0.5);
    c.offset = i * 0.83;
    if (c.period > 0) {
        const double turns = c.offset / c.period;
        c.phase = turns - std::floor(turns);
    }
    c.drift = i % 2 == 0 ? motes.drift : -motes.drift;
    return c;
}

// Climbs from 0 to 0.9 at p = 0.1, sinks to 0.7 at 0.8 and ends at 0. These are the corners of the
// plain fade in mote_animations, so the two must change together.
double envelope(double p) {
    if (p < 0.1) {
        return 9 * p;
    }
    if (p < 0.8) {
        return 0.9 - (p - 0.1) * 0.2 / 0.7;
    }
    return 0.7 * (1 - (p - 0.8) / 0.2);
}

// The largest mote must still fit under the inset: with a cap of 120, a ground line at 100, an
// inset of 40 and a largest size of 8 the rise is 52. Too little room gives 0, not a fall.
double rise_of(const Motes& motes, double ground_line, double top_inset) {
    double largest = 0;
    for (const double s : motes.sizes) {
        largest = std::max(largest, s);
    }
    const double room = std::min(motes.rise_cap, ground_line - top_inset - largest);
    return std::round(std::max(room, 0.0));
}

QPointF mote_position(int i, int n, double size, double height, double ground_line, double s0,
                      double s1) {
    // Shifts each mote by a fifth of a slot left, not at all or right, in turn. With five motes
    // over 100 to 600, motes 2 and 3 stand at 370 and 430, where even spacing would give 350 and
    // 450.
    const double slot = (i + 0.5 + ((i % 3) - 1) * 0.2) / std::max(n, 1);
    return {std::round(s0 + slot * (s1 - s0)), size / 2 + height - ground_line};
}

std::optional<double> mote_size(const Motes& motes, int i) {
    if (motes.sizes.empty() || i < 0) {
        return std::nullopt;
    }
    return motes.sizes[static_cast<std::size_t>(i) % motes.sizes.size()];
}

double flap_start(int i) {
    return 0.05 + (i % 3) * 0.04;
}

Twinkle twinkle(int i) {
    // The shift is at most 0.1, which moves the last shifted time to 0.7, still before 0.78, so
    // the key times stay in order.
    const double j = (i % 3) * 0.05;
    return {{0, 0.95, 0.3, 0.95, 0.35, 0.85, 0}, {0, 0.1, 0.28 + j, 0.45 + j, 0.6 + j, 0.78, 1}};
}

// The duration is half the period because the animation runs back again. An amplitude of 6 over a
// period of 8 covers 12 points in 4 seconds, at most about 4.8 a second.
AnimationPtr sliding(double amplitude, double period, double begin, double step) {
    auto a = BasicAnimation::make("transform.translation.x", -amplitude, amplitude, period / 2,
                                  TimingFunction::ease_in_ease_out());
    a->autoreverses = true;
    a->repeat_count = layer::FOREVER;
    a->begin_time = begin;
    // Peak speed of an eased half-swing: about pi / 2 times the mean.
    a->frame_rate = rate_for(period > 0 ? 2 * amplitude / (period / 2) * 1.6 : 0, step);
    return a;
}

AnimationPtr swaying(const Swing& s, double begin, double reach) {
    // The record's degrees become radians with the sign turned. A swing from -2 to 2 degrees with
    // a period of 4 and a reach of 100 moves its tip at up to about 5.6 points a second.
    const double from = -(s.from * std::numbers::pi / 180);
    const double to = -(s.to * std::numbers::pi / 180);
    auto a = BasicAnimation::make("transform.rotation.z", from, to, s.period / 2,
                                  TimingFunction::ease_in_ease_out());
    a->autoreverses = true;
    a->repeat_count = layer::FOREVER;
    a->time_offset = s.offset;
    a->begin_time = begin;
    // The tip of a shape reach points from its pivot moves fastest.
    a->frame_rate =
        rate_for(s.period > 0 ? std::abs(to - from) * reach / (s.period / 2) * 1.6 : 0, SWAY_STEP);
    return a;
}

AnimationPtr glinting(const Glint& g, double begin) {
    auto a = keyframes("opacity", {1.0, 1.0, g.lowest, 1.0}, {0, 0.35, 0.65, 1});
    a->timing = TimingFunction::ease_in_ease_out();
    loop(*a, g.period, g.offset, begin);
    // The dip and the rise each take 0.3 of the period, eased: at their
    // fastest about 1.6 times their mean pace.
    const double depth = std::abs(1 - g.lowest);
    a->frame_rate = rate_for(g.period > 0 ? depth / (0.3 * g.period) * 1.6 : 0, GLINT_STEP);
    return a;
}

// All of a mote's animations share one period and offset. The jump from the top back to the ground
// goes unseen, because both kinds of fade are at 0 at either end of the cycle.
std::vector<Keyed> mote_animations(const Motes& motes, int i, double size, double rise,
                                   double begin) {
    const MoteCycle c = mote_cycle(motes, i);
    std::vector<Keyed> out;
    // A point a frame (the rise's pace or the drift's fastest sway), at most
    // the motes' rate.
    const double speed = c.period > 0 ? std::max(rise, TAU * std::abs(c.drift)) / c.period : 0;
    const double rate = std::min(rate_for(speed, 1), MOTE_RATE);
    const auto add = [&](std::string key, std::shared_ptr<KeyframeAnimation> a) {
        loop(*a, c.period, c.offset, begin);
        a->frame_rate = rate;
        out.push_back({std::move(key), std::move(a)});
    };
    add("rise", keyframes("transform.translation.y", {0.0, rise}, {0, 1}));
    if (motes.style == MoteStyle::Spark) {
        const Twinkle t = twinkle(i);
        add("fade", keyframes("opacity", numbers(t.values), t.key_times));
    } else {
        add("fade", keyframes("opacity", {0.0, 0.9, 0.7, 0.0}, {0, 0.1, 0.8, 1}));
    }
    if (motes.style == MoteStyle::Gull) {
        // The wings stay level until k, beat twice within 0.18 of the cycle and are level again to
        // its end. The latest start, 0.13, ends at 0.31, so the times keep rising.
        const double k = flap_start(i);
        const Wings order[] = {Wings::Level, Wings::Up,    Wings::Down, Wings::Up,
                               Wings::Down,  Wings::Level, Wings::Level};
        std::vector<layer::Value> shapes;
        for (const Wings w : order) {
            shapes.emplace_back(gull(w, size));
        }
        add("flap", keyframes("path", std::move(shapes),
                              {0, k, k + 0.045, k + 0.09, k + 0.135, k + 0.18, 1}));
    }
    if (c.drift != 0) {
        std::vector<layer::Value> values;
        std::vector<double> times;
        // Samples one full sine turn in 17 points, beginning and ending at 0 so the loop closes; j
        // = 4 reaches the whole drift.
        for (int j = 0; j <= 16; ++j) {
            values.emplace_back(std::sin(TAU * j / 16) * c.drift);
            times.push_back(j / 16.0);
        }
        add("drift", keyframes("transform.translation.x", std::move(values), std::move(times)));
    }
    return out;
}

}  // namespace quenlo::ui::terrarium::scenery
