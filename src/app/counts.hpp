#pragma once
// Counting aloud for the measurements (QUENLO_FRAME_COUNTS set): the core's
// ticks, the paint events the program's widgets take and the steps of the
// layers' animation clock. Once a second the running counts go to the log,
// so `make cpu` can take the counts of its own window alone: they do not
// depend on how loaded the machine is. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>

#include "base/env.hpp"

namespace quenlo::app::counts {

class Counts {
  public:
    // None unless the environment asks for the counts.
    [[nodiscard]] static std::unique_ptr<Counts> when_asked(const env::Environment& environment);
    Counts(const Counts&) = delete;
    Counts& operator=(const Counts&) = delete;
    ~Counts();

    // One tick of the core; logs the counts when a second has passed.
    void ticked(std::chrono::steady_clock::time_point now);

    [[nodiscard]] std::uint64_t ticks() const { return ticks_; }
    [[nodiscard]] std::uint64_t paints() const;

  private:
    Counts();
    struct Painted;
    std::unique_ptr<Painted> painted_;
    std::uint64_t ticks_ = 0;
    std::chrono::steady_clock::time_point first_{};
    std::chrono::steady_clock::time_point told_{};
};

}  // namespace quenlo::app::counts
