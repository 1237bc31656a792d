#pragma once
// The module "creature": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::creature {

class Look final : public standin::StandIn {
  public:
    Look();

    // Hands the core the global setup, at its defaults for now.
    void start(module::Host& host) override;
};

}  // namespace quenlo::modules::creature
