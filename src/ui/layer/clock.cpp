/*
 * Keeps one replaceable time source behind now(), a steady clock created on first use, so stepping
 * a substitute moves all its readers together.
 */
#include "ui/layer/clock.hpp"

#include <chrono>

namespace quenlo::ui::layer {

namespace {
class SteadyClock final : public Clock {
  public:
    [[nodiscard]] double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

std::shared_ptr<Clock>& current() {
    static std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    return clock;
}
}  // namespace

// The reference points into the installed clock; set_clock may destroy it.
const Clock& clock() {
    return *current();
}
double now() {
    return current()->now();
}

void set_clock(std::shared_ptr<Clock> clock) {
    current() = clock ? std::move(clock) : std::make_shared<SteadyClock>();
}

}  // namespace quenlo::ui::layer
