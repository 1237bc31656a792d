#pragma once
// The module "battery": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::battery {

class Battery final : public standin::StandIn {
  public:
    Battery();
};

}  // namespace quenlo::modules::battery
