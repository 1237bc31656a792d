#pragma once
// The module "keep_awake": for now only its id and name.

#include <utility>

#include "modules/clocks.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::keep_awake {

class KeepAwake final : public standin::StandIn {
  public:
    // Built from the clock that counts sleep.
    explicit KeepAwake(MomentOf moment_of);

    const MomentOf& moment_of() const { return moment_of_; }

  private:
    MomentOf moment_of_;
};

}  // namespace quenlo::modules::keep_awake
