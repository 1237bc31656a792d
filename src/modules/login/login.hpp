#pragma once
// The module "login": for now only its id and name.

#include "base/install.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::login {

class Login final : public standin::StandIn {
  public:
    // Built from where the app runs from and whether the login item is left
    // alone on this run.
    Login(install::Running running, bool quiet);

    const install::Running& running() const { return running_; }
    // The login item is left alone on this run.
    bool quiet() const { return quiet_; }

  private:
    install::Running running_;
    bool quiet_;
};

}  // namespace quenlo::modules::login
