#pragma once
// The module "updates": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::updates {

class Updates final : public standin::StandIn {
  public:
    Updates();
};

}  // namespace quenlo::modules::updates
