#pragma once
// The clocks the registry hands to modules, as function objects so that a
// module never reads a clock itself and tests can give it another one.

#include <cstdint>
#include <functional>

#include "base/daytime.hpp"

namespace quenlo::modules {

// Whole seconds since 1970 (`daytime::now_secs`).
using UnixClock = std::function<std::uint64_t()>;

// The point on the clock that counts sleep of a plain monotonic instant
// (`daytime::Moment::of`).
using MomentOf = std::function<daytime::Moment(daytime::Instant)>;

}  // namespace quenlo::modules
