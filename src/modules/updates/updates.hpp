#pragma once
// The module "updates": for now only its id and name.

#include "base/install.hpp"
#include "modules/standin.hpp"

namespace quenlo::modules::updates {

class Updates final : public standin::StandIn {
  public:
    // Built from where the app runs from. Updates come from the package
    // manager here, so there is no updater to find.
    explicit Updates(install::Running running);

    const install::Running& running() const { return running_; }

  private:
    install::Running running_;
};

}  // namespace quenlo::modules::updates
