#pragma once
// The presence module's judge of idle readings: away after a stretch of
// stillness, back at the first input, and late at night a short doze
// followed by a wake once the user has gone on working for a little while.

#include <cstdint>
#include <functional>
#include <optional>

#include "module/gesture.hpp"

namespace quenlo::modules::presence::watch {

// The local hour (0 to 23) of a Unix time; none when it cannot be told.
using HourOf = std::function<std::optional<int>(std::uint64_t unix_secs)>;
[[nodiscard]] std::optional<int> local_hour(std::uint64_t unix_secs);

struct Watch {
    std::optional<std::uint64_t> last_late;     // the last late-night doze
    std::optional<std::uint64_t> wake_pending;  // a doze whose wake is still to come
    std::uint64_t away_after = 300;             // seconds of stillness; 0 never
    bool away = false;

    // One idle reading (seconds since the last input) taken at `now`: the
    // gesture it calls for, if any. `late` is the user's late-night setting.
    [[nodiscard]] std::optional<module::Gesture> read(double idle, std::uint64_t now, bool late,
                                                      const HourOf& hour_of = local_hour);
};

}  // namespace quenlo::modules::presence::watch
