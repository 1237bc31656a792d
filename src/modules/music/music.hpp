#pragma once
// The module "music": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::music {

class Music final : public standin::StandIn {
  public:
    Music();
};

}  // namespace quenlo::modules::music
