#include "modules/watches/away.hpp"

#include <cmath>
#include <memory>

#include "platform/idle.hpp"

namespace quenlo::modules::watches::away {

Source system_source() {
    // Asked on the sampler thread; the X display is opened at the first look
    // and again after it went away.
    auto idle = std::make_shared<platform::idle::IdleTime>();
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

Starter sampler_starter(Source source) {
    return [source = std::move(source)]() -> std::optional<Sampler> {
        using namespace std::chrono_literals;
        return Sampler::every("watches", 0s, 3s, [source] { return look(source); });
    };
}

}  // namespace quenlo::modules::watches::away
