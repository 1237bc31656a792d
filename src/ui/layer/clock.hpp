#pragma once
// The one clock every animation reads. The program uses the monotonic clock;
// tests install a ManualClock and step it by hand.

#include <memory>

namespace quenlo::ui::layer {

class Clock {
  public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;
    // Seconds on a monotonic scale with an arbitrary origin.
    [[nodiscard]] virtual double now() const = 0;
};

class ManualClock final : public Clock {
  public:
    explicit ManualClock(double start = 1000) : now_(start) {}
    [[nodiscard]] double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

  private:
    double now_;
};

// The clock in use (the monotonic one unless another was installed).
[[nodiscard]] const Clock& clock();
[[nodiscard]] double now();
// Installs a clock; null goes back to the monotonic one. Main thread only.
void set_clock(std::shared_ptr<Clock> clock);

}  // namespace quenlo::ui::layer
