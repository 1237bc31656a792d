#pragma once
// The module "report": for now only its id and name.

#include "modules/standin.hpp"

namespace quenlo::modules::report {

class Report final : public standin::StandIn {
  public:
    // Built from whether the previous run left a crash record.
    explicit Report(bool fresh_crash);

    // Whether this start took a crash record left by the previous run.
    bool fresh_crash() const { return fresh_crash_; }

  private:
    bool fresh_crash_;
};

}  // namespace quenlo::modules::report
