#include "modules/watches/away.hpp"

#include <cmath>
#include <memory>

#include "platform/idle.hpp"

namespace quenlo::modules::watches::away {

Source system_source() {
    // Opened at the first look on the sampler thread, and again after the
    // display went away.
    auto display = std::make_shared<std::optional<platform::idle::Display>>();
    auto opened = [display]() -> platform::idle::Display* {
        if (!*display) {
            auto made = platform::idle::Display::open();
            if (!made)
                return nullptr;
            *display = std::move(*made);
        }
        return &**display;
    };
    return Source{
        [display, opened]() -> std::expected<double, std::string> {
            platform::idle::Display* x = opened();
            if (x == nullptr)
                return std::unexpected(std::string("no X display"));
            auto seconds = x->idle_seconds();
            if (!seconds)
                display->reset();
            return seconds;
        },
        [] { return platform::idle::session_locked(); },
        [opened]() -> std::optional<bool> {
            platform::idle::Display* x = opened();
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
