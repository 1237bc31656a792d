#pragma once
// The module "brain": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::brain {

class Brain final : public standin::StandIn {
  public:
    Brain();
};

}  // namespace quenlo::modules::brain
