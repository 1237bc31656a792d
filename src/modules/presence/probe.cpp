#include "modules/presence/probe.hpp"

#include <cmath>
#include <memory>

#include "base/log.hpp"
#include "platform/idle.hpp"

namespace quenlo::modules::presence::probe {

Source system_source() {
    auto display = std::make_shared<std::optional<platform::idle::Display>>();
    return Source{
        [display]() -> std::expected<double, std::string> {
            if (!*display) {
                auto opened = platform::idle::Display::open();
                if (!opened)
                    return std::unexpected(opened.error());
                *display = std::move(*opened);
            }
            auto seconds = (*display)->idle_seconds();
            if (!seconds)
                display->reset();  // opened afresh at the next turn
            return seconds;
        },
        [] { return platform::idle::session_locked(); },
    };
}

std::optional<Idle> Step::operator()() {
    const auto idle = source_.idle();
    if (!idle) {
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
    if (source_.locked && source_.locked().value_or(false))
        seconds = std::max(seconds, LOCKED_IDLE);
    return Idle{seconds + 0.0};  // a negative zero reads as 0
}

}  // namespace quenlo::modules::presence::probe
