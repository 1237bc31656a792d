#pragma once
// The module "agenda": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::agenda {

class Agenda final : public standin::StandIn {
  public:
    Agenda();
};

}  // namespace quenlo::modules::agenda
