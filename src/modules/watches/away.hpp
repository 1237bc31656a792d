#pragma once
// Whether the user is away, as the watches see it: a look every 3 s at how
// long the user has been still, whether the session is locked and whether
// the screen is blanked, all three from `platform::idle`. The module holds
// its alert back while the user is away, and withdraws one already out when
// the screen locks or blanks.

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::watches::away {

struct Look {
    double idle = 0;      // seconds since the last keyboard or pointer event
    bool locked = false;  // the session's screen is locked
    bool asleep = false;  // the display sleeps (the X server blanked it)
};

// Where a look comes from; the tests give their own.
struct Source {
    std::function<std::expected<double, std::string>()> idle;
    std::function<std::optional<bool>()> locked;  // none: cannot tell
    std::function<std::optional<bool>()> asleep;  // none: cannot tell
};

// The X display (a connection of the sampler thread's own, opened at its
// first look) and logind over the system bus.
[[nodiscard]] Source system_source();

// None unless the idle time is a finite number of at least 0; a lock or a
// blank that cannot be told counts as none.
[[nodiscard]] std::optional<Look> look(const Source& source);

// Looks one after the other, saying once in the log that the idle time
// cannot be read (again once it could be read in between).
class Looker {
  public:
    explicit Looker(Source source) : source_(std::move(source)) {}
    [[nodiscard]] std::optional<Look> operator()();

  private:
    Source source_;
    bool told_ = false;
};

using Sampler = sensing::Sampler<Look>;
using Starter = std::function<std::optional<Sampler>()>;

// The sampler "watches": a look at once, then every 3 s; none in safe boot.
[[nodiscard]] Starter sampler_starter(Source source = system_source());

}  // namespace quenlo::modules::watches::away
