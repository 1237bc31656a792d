#pragma once
// The module "apps": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::apps {

class Apps final : public standin::StandIn {
  public:
    Apps();
};

}  // namespace quenlo::modules::apps
