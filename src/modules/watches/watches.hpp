#pragma once
// The module "watches": for now only its id and name.

#include <cstdint>
#include <utility>

#include "modules/clocks.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::watches {

class Watches final : public standin::StandIn {
  public:
    // Built from the away threshold, the start time and the clock it reads.
    Watches(std::uint64_t away_secs, std::uint64_t started_at, UnixClock now_secs);

    // Seconds of stillness after which the user counts as away; 0 never.
    std::uint64_t away_secs() const { return away_secs_; }
    // When the app started, seconds since 1970 (0 for a clock before 1970).
    std::uint64_t started_at() const { return started_at_; }
    const UnixClock& now_secs() const { return now_secs_; }

  private:
    std::uint64_t away_secs_;
    std::uint64_t started_at_;
    UnixClock now_secs_;
};

}  // namespace quenlo::modules::watches
