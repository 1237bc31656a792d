#pragma once
// The module "timer": for now only its id and name.

#include <chrono>
#include <utility>

#include "modules/clocks.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::timer {

class Timer final : public standin::StandIn {
  public:
    // Built from the clock that counts sleep and the default length of a run.
    Timer(MomentOf moment_of, std::chrono::minutes length);

    const MomentOf& moment_of() const { return moment_of_; }
    // The length of a run until the user picks another.
    std::chrono::minutes length() const { return length_; }

  private:
    MomentOf moment_of_;
    std::chrono::minutes length_;
};

}  // namespace quenlo::modules::timer
