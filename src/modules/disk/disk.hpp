#pragma once
// The module "disk": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::disk {

class Disk final : public standin::StandIn {
  public:
    Disk();
};

}  // namespace quenlo::modules::disk
