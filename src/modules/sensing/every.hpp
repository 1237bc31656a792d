#pragma once
// A look a module takes once a period from its poll: the first a period
// after the first poll, then one period after the last.

#include <optional>

#include "module/module.hpp"

namespace quenlo::modules::sensing {

class Every {
  public:
    explicit constexpr Every(module::Instant::duration period) : period_(period) {}

    // Whether a look is due now; a due look starts the next period.
    bool due(module::Instant now) {
        if (!next_) {
            next_ = now + period_;
            return false;
        }
        if (now < *next_)
            return false;
        next_ = now + period_;
        return true;
    }
    // The next poll starts the count afresh.
    void reset() { next_.reset(); }

  private:
    module::Instant::duration period_;
    std::optional<module::Instant> next_;
};

}  // namespace quenlo::modules::sensing
