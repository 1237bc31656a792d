/*
 * Computes what an animation shows at a given time. sample() maps the clock to a cycle number and
 * a fraction of that cycle, the concrete class turns the fraction into a value through value_at(),
 * and value() then adds finished cycles and the value underneath. The sampling methods change
 * nothing, so times may be asked for in any order. Springs follow a closed-form curve, and their
 * make() derives the duration from the moment that curve settles.
 */
#include "ui/layer/animation.hpp"

#include <algorithm>

namespace quenlo::ui::layer {

// Returns nothing when the animation has no effect at `now`: before the start without a backwards
// fill, or from the end on without a forwards fill. Before the start, a backwards fill gives the
// default Sample.
std::optional<Animation::Sample> Animation::sample(double now) const {
    const double d = effective_duration();
    const double local = (now - begin_time) * speed + time_offset;
    // With autoreverse one cycle is the way there and back, so a repeat count of 1 lasts twice the
    // duration.
    const double cycle_length = autoreverses ? 2 * d : d;
    double total = 0;
    // A positive repeat duration wins over the count and may stop mid-cycle: 2.5 s of a 1 s
    // animation ends in cycle 2 at fraction 0.5.
    if (repeat_duration > 0) {
        total = repeat_duration;
    } else {
        total = (repeat_count > 0 ? repeat_count : 1) * cycle_length;
    }
    const bool backwards = fill_mode == FillMode::backwards || fill_mode == FillMode::both;
    const bool forwards = fill_mode == FillMode::forwards || fill_mode == FillMode::both;
    if (local < 0) {
        if (!backwards) {
            return std::nullopt;
        }
        return Sample{};
    }
    double at = local;
    if (local >= total) {
        if (!forwards) {
            return std::nullopt;
        }
        at = total;
    }
    double cycle = std::floor(at / cycle_length);
    double within = at - cycle * cycle_length;
    // Two cycles of 1 s end at 2, where the floor gives cycle 2 with nothing elapsed; this turns
    // it into cycle 1, fully elapsed. A repeat that stops mid-cycle is left alone. With
    // autoreverse the full cycle folds back below to fraction 0.
    if (at >= total && cycle > 0 && within <= 1e-12) {
        // Exactly at the end: the last cycle's end, not the next cycle's start.
        cycle -= 1;
        within = cycle_length;
    }
    double fraction = within / d;
    if (autoreverses && fraction > 1) {
        fraction = 2 - fraction;
    }
    return Sample{std::clamp(fraction, 0.0, 1.0), cycle};
}

bool Animation::finished(double now) const {
    if (repeat_duration <= 0 && std::isinf(repeat_count)) {
        return false;
    }
    const double d = effective_duration();
    const double total = repeat_duration > 0
                             ? repeat_duration
                             : (repeat_count > 0 ? repeat_count : 1) * (autoreverses ? 2 * d : d);
    return (now - begin_time) * speed + time_offset >= total;
}

Value Animation::value(const Sample& sample, const Value& underlying) const {
    Value v = value_at(sample.fraction, underlying);
    // Each finished cycle adds the whole span from start to end. Going from 0 to 10, fraction 0.25
    // of cycle 1 gives 2.5 + 10 = 12.5 with linear timing; if additive over 100, the result is
    // 112.5.
    if (cumulative && sample.cycle > 0) {
        const Value span = difference(value_at(0, underlying), value_at(1, underlying));
        v = add(v, times(span, sample.cycle));
    }
    if (additive) {
        v = add(underlying, v);
    }
    return v;
}

std::shared_ptr<BasicAnimation> BasicAnimation::make(std::string key_path, Value from, Value to,
                                                     double duration, TimingFunction timing) {
    auto a = std::make_shared<BasicAnimation>();
    a->key_path = std::move(key_path);
    a->from = std::move(from);
    a->to = std::move(to);
    a->duration = duration;
    a->timing = timing;
    return a;
}

Value BasicAnimation::value_at(double fraction, const Value& underlying) const {
    // The start and end follow the usual from / to / by combinations; what is
    // missing comes from the value shown underneath.
    const Value base = additive ? Value{} : underlying;
    Value start;
    Value end;
    if (from && to) {
        start = *from;
        end = *to;
    } else if (from && by) {
        start = *from;
        end = add(*from, *by);
    } else if (by && to) {
        // The start is `to` less `by`: by 3 and to 10 run from 7 to 10.
        start = difference(*by, *to);
        end = *to;
    } else if (from) {
        start = *from;
        end = base;
    } else if (to) {
        start = base;
        end = *to;
    } else if (by) {
        start = base;
        end = add(base, *by);
    } else {
        return underlying;
    }
    return interpolate(start, end, progress(fraction));
}

// Response is the period of the undamped swing in seconds, and ratio is the damping ratio, where 1
// is critical. With mass 1, a response of 0.5 gives stiffness of about 157.9, and ratio 1 gives
// damping of about 25.1.
std::shared_ptr<SpringAnimation> SpringAnimation::make(std::string key_path, Value from, Value to,
                                                       double response, double ratio) {
    auto a = std::make_shared<SpringAnimation>();
    a->key_path = std::move(key_path);
    a->from = std::move(from);
    a->to = std::move(to);
    const double r = response > 0 ? response : 0.0001;
    a->mass = 1;
    a->stiffness = std::pow(2 * M_PI / r, 2);
    a->damping = ratio * 4 * M_PI / r;
    a->initial_velocity = 0;
    // Must come after the fields above, because settling_duration() reads them.
    a->duration = a->settling_duration();
    return a;
}

namespace {
// The ratio the closed forms use: a spring cannot gain energy (negative
// damping is none), and one that is not a number is critical.
double damping_ratio(double damping, double stiffness, double mass) {
    // The floor under the stiffness keeps the divisor above zero for a positive mass.
    const double zeta = damping / (2 * std::sqrt(std::max(stiffness, 1e-12) * mass));
    return std::isnan(zeta) ? 1 : std::max(zeta, 0.0);
}
}  // namespace

// Progress of the spring `t` seconds after release: 0 at the start, 1 at rest, and beyond 1 while
// it overshoots.
double SpringAnimation::position(double t) const {
    if (t <= 0) {
        return 0;
    }
    const double m = mass > 0 ? mass : 1;
    const double w0 = std::sqrt(std::max(stiffness, 0.0) / m);
    // Without stiffness nothing pulls towards the target, so the motion just coasts at its initial
    // velocity.
    if (w0 <= 0) {
        return initial_velocity * t;
    }
    const double zeta = damping_ratio(damping, stiffness, m);
    const double v0 = initial_velocity;
    // Displacement from the rest point: y(0) = -1, y'(0) = v0.
    double y = 0;
    // The narrow band around 1 goes to the critical formula, because `wd` here and `root` in the
    // overdamped case shrink to 0 there and both end up in a divisor.
    if (zeta < 1 - 1e-9) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        const double b = (v0 - zeta * w0) / wd;
        y = std::exp(-zeta * w0 * t) * (-std::cos(wd * t) + b * std::sin(wd * t));
    } else if (zeta <= 1 + 1e-9) {
        y = std::exp(-w0 * t) * (-1 + (v0 - w0) * t);
    } else {
        const double root = std::sqrt(zeta * zeta - 1);
        const double r1 = -w0 * (zeta - root);
        const double r2 = -w0 * (zeta + root);
        // c1 + c2 = -1 and r1 c1 + r2 c2 = v0.
        const double c2 = (v0 + r1) / (r2 - r1);
        const double c1 = -1 - c2;
        y = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    }
    return 1 + y;
}

// Finds the time by scanning position() in 1 ms steps up to a bound and keeping the last step
// outside the settled band. Stopping at the first step inside would be wrong, since an underdamped
// spring swings through the target and out again.
double SpringAnimation::settling_duration() const {
    const double m = mass > 0 ? mass : 1;
    const double w0 = std::sqrt(std::max(stiffness, 0.0) / m);
    if (w0 <= 0) {
        return 0;
    }
    const double zeta = damping_ratio(damping, stiffness, m);
    // An upper bound from the slowest decaying term; past it the spring cannot
    // leave the settled band again.
    double rate = zeta < 1 ? zeta * w0 : w0 * (zeta - std::sqrt(std::max(zeta * zeta - 1, 0.0)));
    // Without damping the rate is 0 and no bound follows from decay, so the scan is capped at 60
    // s.
    double bound = 60;
    if (rate > 0) {
        const double amplitude = 2 + std::abs(initial_velocity) / w0 + 1 / std::max(1 - zeta, 1e-3);
        bound = std::min(60.0, std::log(amplitude / SETTLED) / rate + 0.001);
    }
    double last = 0;
    constexpr double STEP = 0.001;
    for (double t = 0; t <= bound; t += STEP) {
        if (std::abs(position(t) - 1) > SETTLED) {
            last = t;
        }
    }
    return last + STEP;
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::make(std::string key_path,
                                                           std::vector<Value> values,
                                                           double duration) {
    auto a = std::make_shared<KeyframeAnimation>();
    a->key_path = std::move(key_path);
    a->values = std::move(values);
    a->duration = duration;
    return a;
}

namespace {
// Position along a path by arc length, fraction 0 to 1.
QPointF point_on(const QPainterPath& path, double fraction) {
    if (path.isEmpty()) {
        return {};
    }
    // Timing curves can overshoot, while Qt accepts only 0 to 1 here.
    return path.pointAtPercent(std::clamp(fraction, 0.0, 1.0));
}
}  // namespace

std::optional<double> KeyframeAnimation::angle_at(const Sample& sample) const {
    if (!path || rotation == RotationMode::none || path->isEmpty()) {
        return std::nullopt;
    }
    const double f = std::clamp(timing(sample.fraction), 0.0, 1.0);
    // Qt gives degrees, counter-clockwise with y down; the layers' plane has y
    // up, where the same direction reads as the negated angle of the y-down form.
    const double a = -path->angleAtPercent(f) * M_PI / 180;
    // Reverse turns the heading by half a turn, in radians.
    return rotation == RotationMode::automatic_reverse ? a + M_PI : a;
}

Value KeyframeAnimation::value_at(double fraction, const Value& underlying) const {
    const double f = timing(fraction);
    // A path takes precedence over the list of values.
    if (path) {
        const QPointF p = point_on(*path, f);
        // Path points are in the layers' own orientation; angleAtPercent assumes
        // y down, but positions need no change.
        return p;
    }
    if (values.empty()) {
        return underlying;
    }
    const std::size_t n = values.size();
    if (n == 1) {
        return values.front();
    }
    std::vector<double> times = key_times;
    // Given key times count only when there is one for each value; otherwise they are all
    // replaced.
    if (times.size() != n) {
        times.resize(n);
        if (calculation == CalculationMode::paced) {
            // Even speed: key times in proportion to the distance between values.
            std::vector<double> lengths(n, 0);
            for (std::size_t i = 1; i < n; ++i) {
                const auto a = number(values[i - 1]);
                const auto b = number(values[i]);
                // Pairs that are neither two numbers nor two points count as distance 1. The
                // numbers 0, 10 and 40 get lengths 0, 10 and 40, hence times 0, 0.25 and 1.
                double step = 1;
                if (a && b) {
                    step = std::abs(*b - *a);
                } else if (const auto* pa = std::get_if<QPointF>(&values[i - 1])) {
                    if (const auto* pb = std::get_if<QPointF>(&values[i])) {
                        step = std::hypot(pb->x() - pa->x(), pb->y() - pa->y());
                    }
                }
                lengths[i] = lengths[i - 1] + step;
            }
            for (std::size_t i = 0; i < n; ++i) {
                // When all values are equal the total length is 0, and even spacing avoids
                // dividing by it.
                times[i] = lengths.back() > 0 ? lengths[i] / lengths.back()
                                              : static_cast<double>(i) / (n - 1);
            }
        } else {
            // Discrete values each hold for a share of the time, so four start at 0, 0.25, 0.5 and
            // 0.75. Interpolated values sit at the ends of segments, so four fall at 0, 1/3, 2/3
            // and 1.
            const double segments = calculation == CalculationMode::discrete
                                        ? static_cast<double>(n)
                                        : static_cast<double>(n - 1);
            for (std::size_t i = 0; i < n; ++i) {
                times[i] = static_cast<double>(i) / segments;
            }
        }
    }
    if (calculation == CalculationMode::discrete) {
        std::size_t index = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (f >= times[i]) {
                index = i;
            }
        }
        return values[index];
    }
    if (f <= times.front()) {
        return values.front();
    }
    if (f >= times.back()) {
        return values.back();
    }
    std::size_t i = 0;
    // Stops at the last segment at the latest, so `i + 1` stays a valid index. Where two key times
    // are equal, the search moves past the empty segment to the later value.
    while (i + 2 < n && f >= times[i + 1]) {
        ++i;
    }
    const double span = times[i + 1] - times[i];
    double local = span > 0 ? (f - times[i]) / span : 1;
    if (!timing_functions.empty()) {
        // With fewer curves than segments, the last curve serves the remaining ones.
        const auto& curve = timing_functions[std::min(i, timing_functions.size() - 1)];
        local = curve(local);
    }
    return interpolate(values[i], values[i + 1], local);
}

}  // namespace quenlo::ui::layer
