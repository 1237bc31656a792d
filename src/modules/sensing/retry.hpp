#pragma once
// When a module's poll tries again to reach something that was not there (a
// bus without a session, a service not running): at once the first time,
// then after a wait that doubles with each failure up to a longest one, and
// from the start again once it worked. A poll that is not due costs nothing,
// where a try on every tick would allocate on every tick.

#include <algorithm>
#include <chrono>
#include <optional>

#include "module/module.hpp"

namespace quenlo::modules::sensing {

class Retry {
  public:
    using Duration = module::Instant::duration;

    constexpr Retry(Duration first, Duration longest)
        : first_(first), longest_(longest), wait_(first) {}

    // Whether a try is due now.
    [[nodiscard]] bool due(module::Instant now) const { return !next_ || now >= *next_; }
    // A try failed now: the next waits longer than the last.
    void failed(module::Instant now) {
        next_ = now + wait_;
        wait_ = std::min(wait_ * 2, longest_);
    }
    // A try worked (or the thing tried was let go): the next is due at once.
    void reset() {
        next_.reset();
        wait_ = first_;
    }

  private:
    Duration first_;
    Duration longest_;
    Duration wait_;
    std::optional<module::Instant> next_;
};

}  // namespace quenlo::modules::sensing
