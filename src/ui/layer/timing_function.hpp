#pragma once
// Cubic Bézier timing functions through (0, 0) and (1, 1), as the standard
// named curves define them.

namespace quenlo::ui::layer {

class TimingFunction {
  public:
    constexpr TimingFunction() = default;
    constexpr TimingFunction(double x1, double y1, double x2, double y2)
        : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

    static constexpr TimingFunction linear() { return {0, 0, 1, 1}; }
    static constexpr TimingFunction ease_in() { return {0.42, 0, 1, 1}; }
    static constexpr TimingFunction ease_out() { return {0, 0, 0.58, 1}; }
    static constexpr TimingFunction ease_in_ease_out() { return {0.42, 0, 0.58, 1}; }
    // The curve implicit animations use by default.
    static constexpr TimingFunction standard() { return {0.25, 0.1, 0.25, 1}; }

    // Progress in [0, 1] for a time fraction in [0, 1] (clamped).
    [[nodiscard]] double operator()(double fraction) const;

    constexpr bool operator==(const TimingFunction&) const = default;

  private:
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
};

}  // namespace quenlo::ui::layer
