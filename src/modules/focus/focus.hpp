#pragma once
// The module "focus": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::focus {

class Focus final : public standin::StandIn {
  public:
    Focus();
};

}  // namespace quenlo::modules::focus
