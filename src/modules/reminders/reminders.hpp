#pragma once
// The module "reminders": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::reminders {

class Reminders final : public standin::StandIn {
  public:
    Reminders();
};

}  // namespace quenlo::modules::reminders
