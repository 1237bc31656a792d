#pragma once
// The module "licences": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::licences {

class Licences final : public standin::StandIn {
  public:
    Licences();
};

}  // namespace quenlo::modules::licences
