#pragma once
// The module "system": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::system {

class System final : public standin::StandIn {
  public:
    System();
};

}  // namespace quenlo::modules::system
