/*
 * Reads the idle time and lock state from the platform and turns each call into a reading, an
 * empty reading for a first failure, or nothing.
 */
#include "modules/presence/probe.hpp"

#include <cmath>
#include <memory>

#include "base/log.hpp"
#include "platform/idle.hpp"

namespace quenlo::modules::presence::probe {

Source system_source() {
    auto idle = std::make_shared<platform::idle::IdleTime>();
    return Source{
        [idle] { return idle->seconds(); },
        [] { return platform::idle::session_locked(); },
    };
}

std::optional<Idle> Step::operator()() {
    const auto idle = source_.idle();
    if (!idle) {
        // Later failures in a row yield nothing, so the log gets one warning until a read
        // succeeds.
        if (told_missing_)
            return std::nullopt;
        told_missing_ = true;
        log::warn("presence: the idle time cannot be read: {}", idle.error());
        return Idle{};
    }
    told_missing_ = false;
    double seconds = *idle;
    if (!std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    // A locked session counts as at least LOCKED_IDLE; an unreadable lock state counts as
    // unlocked.
    if (source_.locked && source_.locked().value_or(false))
        seconds = std::max(seconds, LOCKED_IDLE);
    return Idle{seconds + 0.0};  // a negative zero reads as 0
}

}  // namespace quenlo::modules::presence::probe
