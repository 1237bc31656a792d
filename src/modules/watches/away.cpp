/*
 * Tells how long the user has been still and whether the screen is locked or blanked. The sampler
 * calls one `Looker`, which checks the idle time for an error to log, then lets `look` ask the
 * source again and put the three answers together. Without an idle time there is no look, whatever
 * the lock and the screen say.
 */
#include "modules/watches/away.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "base/log.hpp"
#include "platform/idle.hpp"

namespace quenlo::modules::watches::away {

Source system_source() {
    // Asked on the sampler thread; the X display is opened at the first look
    // and again after it went away.
    auto idle = std::make_shared<platform::idle::IdleTime>();
    // The idle time and the blanking share one `IdleTime`, kept alive by the functions that hold
    // it.
    return Source{
        [idle] { return idle->seconds(); },
        [] { return platform::idle::session_locked(); },
        [idle]() -> std::optional<bool> {
            platform::idle::Display* x = idle->display();
            if (x == nullptr)
                return std::nullopt;
            auto blanked = x->blanked();
            return blanked ? std::optional(*blanked) : std::nullopt;
        },
    };
}

std::optional<Look> look(const Source& source) {
    if (!source.idle)
        return std::nullopt;
    const auto idle = source.idle();
    if (!idle || !std::isfinite(*idle) || *idle < 0)
        return std::nullopt;
    Look out;
    out.idle = *idle;
    out.locked = source.locked && source.locked().value_or(false);
    out.asleep = source.asleep && source.asleep().value_or(false);
    return out;
}

std::optional<Look> Looker::operator()() {
    if (source_.idle) {
        if (const auto idle = source_.idle(); !idle) {
            if (!std::exchange(told_, true))
                log::warn("watches: the idle time cannot be read: {}", idle.error());
            return std::nullopt;
        }
    }
    const std::optional<Look> found = look(source_);
    if (found)
        told_ = false;
    return found;
}

Starter sampler_starter(Source source) {
    return [source = std::move(source)]() -> std::optional<Sampler> {
        using namespace std::chrono_literals;
        // What was last seen stands while nothing can be seen.
        auto looker = std::make_shared<Looker>(source);
        // Copies of this function share one looker; with one each, `told_` would not carry over
        // and the warning could repeat.
        return Sampler::every("watches", 0s, 3s, [looker] { return (*looker)(); });
    };
}

}  // namespace quenlo::modules::watches::away
