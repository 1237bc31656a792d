#pragma once
// The module "login": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::login {

class Login final : public standin::StandIn {
  public:
    // Built from whether the login item is left alone on this run.
    explicit Login(bool quiet);

    // The login item is left alone on this run.
    bool quiet() const { return quiet_; }

  private:
    bool quiet_;
};

}  // namespace quenlo::modules::login
