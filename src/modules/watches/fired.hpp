#pragma once
// One firing kept in the module's "Already told" list, newest first, until
// the user has seen it (and after, up to twenty entries).

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/watch.hpp"

namespace quenlo::modules::watches {

struct Fired {
    std::optional<std::uint64_t> due;  // a meeting's start; none for a clock
    std::optional<std::string> value;  // the reading to tell: a percent, gigabytes, a title
    module::watch::Rule rule;          // the watch's rule when it fired
    std::uint64_t at = 0;              // when it fired; for a clock, its due time
    bool seen = false;
    bool missed = false;  // it fired while the program was closed and was found late

    // {"at", "due", "missed", "rule", "seen", "value"}.
    json::Value to_value() const;
    // None unless "at" is a whole number of at least 0 and "rule" is a rule;
    // "value" is kept when a text, "seen" is true unless false, "missed"
    // false unless true, "due" kept when a whole number of at least 0.
    static std::optional<Fired> from_value(const json::Value& value);

    friend bool operator==(const Fired&, const Fired&) = default;
};

}  // namespace quenlo::modules::watches
