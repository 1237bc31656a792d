#pragma once
// The presence sampler's probe: seconds since the last keyboard or pointer
// event (`platform::idle`: the X screen saver extension), with a session
// logind calls locked counting as a full day of stillness, so that locking
// the screen is stepping away.

#include <expected>
#include <functional>
#include <optional>
#include <string>

namespace quenlo::modules::presence::probe {

// What a turn sends: seconds of stillness, or none once when this desktop
// cannot tell.
using Idle = std::optional<double>;

// A locked session's stillness: the longest away threshold.
inline constexpr double LOCKED_IDLE = 86'400;

struct Source {
    std::function<std::expected<double, std::string>()> idle;
    std::function<std::optional<bool>()> locked;  // none: logind cannot tell
};

// The X display (a connection of the sampler thread's own, opened at its
// first turn) and logind over the system bus.
[[nodiscard]] Source system_source();

class Step {
  public:
    explicit Step(Source source) : source_(std::move(source)) {}

    // The reading to send, if any: a good reading each turn; "cannot tell"
    // once, until the desktop tells again. Readings that are not a finite
    // number of at least 0 are not sent.
    [[nodiscard]] std::optional<Idle> operator()();

  private:
    Source source_;
    bool told_missing_ = false;
};

}  // namespace quenlo::modules::presence::probe
