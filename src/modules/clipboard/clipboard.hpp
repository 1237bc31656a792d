#pragma once
// The module "clipboard": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::clipboard {

class Clipboard final : public standin::StandIn {
  public:
    Clipboard();
};

}  // namespace quenlo::modules::clipboard
