#pragma once
// The module "brain": for now its id, its name and the texts of the engines'
// failures. The engines it will ask live beside it in this folder (engine,
// process, cli/, openai/, messages, ollama, secrets, accounts, trouble).

#include "modules/standin.hpp"

namespace quenlo::modules::brain {

class Brain final : public standin::StandIn {
  public:
    Brain();
};

}  // namespace quenlo::modules::brain
