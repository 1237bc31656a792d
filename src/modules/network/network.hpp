#pragma once
// The module "network": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::network {

class Network final : public standin::StandIn {
  public:
    Network();
};

}  // namespace quenlo::modules::network
