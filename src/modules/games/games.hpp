#pragma once
// The module "games": for now only its id and name.

#include <utility>

#include "modules/clocks.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::games {

class Games final : public standin::StandIn {
  public:
    // Built from the clock it reads the time by.
    explicit Games(UnixClock now_secs);

    const UnixClock& now_secs() const { return now_secs_; }

  private:
    UnixClock now_secs_;
};

}  // namespace quenlo::modules::games
