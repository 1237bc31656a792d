#pragma once
// A module's save that failed (a full disk, a read-only folder), tried again
// every so often until one holds, so that what the user changed reaches the
// file once there is room without waiting for another change or the quit.

#include <chrono>
#include <optional>

#include "module/module.hpp"

namespace quenlo::module {

class SaveRetry {
  public:
    explicit constexpr SaveRetry(std::chrono::seconds every) : every_(every) {}

    // How the module's last save went: a failure owes a try, a success pays it.
    void failed() { owed_ = true; }
    void held() {
        owed_ = false;
        at_.reset();
    }
    [[nodiscard]] bool owed() const { return owed_; }

    // Asked at every poll: whether to save again now. The first poll after a
    // failure starts the wait; each try starts the next one.
    [[nodiscard]] bool due(Instant now) {
        if (!owed_)
            return false;
        if (!at_ || now >= *at_) {
            const bool waited = at_.has_value();
            at_ = now + every_;
            return waited;
        }
        return false;
    }

  private:
    std::chrono::seconds every_;
    bool owed_ = false;
    std::optional<Instant> at_;
};

}  // namespace quenlo::module
