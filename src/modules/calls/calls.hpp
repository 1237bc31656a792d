#pragma once
// The module "calls": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::calls {

class Calls final : public standin::StandIn {
  public:
    Calls();
};

}  // namespace quenlo::modules::calls
