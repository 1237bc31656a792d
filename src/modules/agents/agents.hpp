#pragma once
// The module "agents": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::agents {

class Agents final : public standin::StandIn {
  public:
    Agents();
};

}  // namespace quenlo::modules::agents
