#pragma once
// The module "presence": for now only its id and name.

#include <cstdint>

#include "modules/standin.hpp"

namespace quenlo::modules::presence {

class Presence final : public standin::StandIn {
  public:
    // Built from the away threshold.
    explicit Presence(std::uint64_t away_secs);

    // Seconds of stillness after which the user counts as away; 0 never.
    std::uint64_t away_secs() const { return away_secs_; }

  private:
    std::uint64_t away_secs_;
};

}  // namespace quenlo::modules::presence
