#pragma once
// The module "note": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::note {

class Note final : public standin::StandIn {
  public:
    Note();
};

}  // namespace quenlo::modules::note
