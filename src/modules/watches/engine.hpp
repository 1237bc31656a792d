#pragma once
// The watch engine: decides at each look whether a watch fires. It owns no
// thread and no window; the module hands it every module's readings as a
// `Seen` and the time in whole Unix seconds, and it answers with the firings
// and updates each watch's small memory (`Memo`).
//
// Some kinds are levels that must hold for a while, with a short gap
// allowed, and are armed again only once the opposite level has held for a
// while; others are edges (something ended, came back, started afresh) the
// engine finds from its memo; clock watches need no reading and fire when
// their local minute of the day comes. Local times follow the process's time
// zone (TZ), read afresh at every conversion.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/json.hpp"
#include "module/talk.hpp"
#include "module/watch.hpp"

namespace quenlo::modules::watches::engine {

namespace watch = module::watch;

// The connection and call states the network and calls modules publish:
// 0 no, 1 yes; any other code cannot tell, and such a reading is passed over.
inline constexpr std::uint8_t STATE_NO = 0;
inline constexpr std::uint8_t STATE_YES = 1;

// Everything the modules showed at one look.
struct Seen;
// The tool whose quota the readings hold: Claude Code first, then Codex;
// none when neither gives one.
[[nodiscard]] std::optional<watch::Tool> quota_tool(const Seen& seen);

struct Seen {
    // Every reading of every surveyed module, module after module.
    std::vector<watch::Reading> readings;
    // The surveyed modules that showed a card or gave a reading, in survey
    // order: as a module switched off shows neither, the modules that are on.
    std::vector<std::string> ids;

    static Seen of(const module::talk::Survey& survey);

    bool has(std::string_view id) const;

    // The quota windows of `tool` that `window` picks, as ("{account}/5h" or
    // "{account}/week", used percent), in reading order.
    std::vector<std::pair<std::string, float>> windows(watch::Tool tool,
                                                       watch::Window window) const;

    friend bool operator==(const Seen&, const Seen&) = default;
};

// A meeting about to start, as (id, title, start).
struct Coming {
    std::string id;
    std::string title;
    std::uint64_t start = 0;
    friend bool operator==(const Coming&, const Coming&) = default;
};

// The meetings with now < start ≤ now + minutes × 60, by start, then id,
// then title.
std::vector<Coming> starting(const Seen& seen, std::uint64_t minutes, std::uint64_t now);

namespace memo {
struct None {
    friend bool operator==(const None&, const None&) = default;
};
// The condition has held since `since`.
struct Since {
    std::uint64_t since = 0;
    friend bool operator==(const Since&, const Since&) = default;
};
// It held since `since`, was found false at `gap`, and the gap allowance
// still runs.
struct Held {
    std::uint64_t since = 0;
    std::uint64_t gap = 0;
    friend bool operator==(const Held&, const Held&) = default;
};
// An edge kind's half-way mark, read per kind.
struct Half {
    std::uint64_t at = 0;
    bool ready = false;
    friend bool operator==(const Half&, const Half&) = default;
};
// Quota windows told or seen high, or the meetings already told.
struct Names {
    std::vector<std::string> names;
    friend bool operator==(const Names&, const Names&) = default;
};
// A clock watch's next firing time.
struct Due {
    std::uint64_t due = 0;
    friend bool operator==(const Due&, const Due&) = default;
};
}  // namespace memo

// What a watch remembers between looks.
using Memo = std::variant<memo::None, memo::Since, memo::Held, memo::Half, memo::Names, memo::Due>;

// The memo's JSON: "none", or an object with one key naming the variant.
json::Value memo_to_value(const Memo& memo);
// None for anything else than one of those shapes.
std::optional<Memo> memo_from_value(const json::Value& value);

// What survives a restart for a kind: the names of a quota or meeting
// watch, the due time of a clock watch; anything else becomes `None`.
Memo kept_over_restart(watch::Kind kind, const Memo& memo);

// One firing.
struct Fire {
    std::optional<std::uint64_t> due;  // a clock's due time, a meeting's start
    std::optional<std::string> value;  // the reading to tell
    bool missed = false;               // late: the program was closed at the time
    friend bool operator==(const Fire&, const Fire&) = default;
};

namespace seen_as {
// The rule's module is not among the seen ones or gave no usable reading:
// the watch is not judged.
struct Off {};
// A level kind: the value to tell, how long the condition must hold (s), the
// interruption allowed while holding (s), how long the clear condition must
// hold before arming again (s), and the two conditions now.
struct Level {
    std::optional<std::string> value;
    std::uint64_t hold_for = 0;
    std::uint64_t gap = 0;
    std::uint64_t rearm_for = 0;
    bool met = false;
    bool clear = false;
};
// The kind decided itself.
struct Decided {
    std::optional<Fire> fire;
};
}  // namespace seen_as
using Sight = std::variant<seen_as::Off, seen_as::Level, seen_as::Decided>;

// Whether the condition has held for `needed` seconds, with interruptions
// shorter than `gap` forgiven; keeps its progress in `memo`.
bool hold(Memo& memo, bool condition, std::uint64_t now, std::uint64_t needed, std::uint64_t gap);

// One look at a rule; may change the memo. `fresh`: the watch was loaded
// from the settings and has not yet been looked at with its module seen.
Sight sight(const watch::Rule& rule, Memo& memo, bool fresh, const Seen& seen, std::uint64_t now);

// The local minute of the day (hour × 60 + minute) of a Unix time; none when
// the local-time conversion refuses it.
std::optional<std::uint16_t> minute_of_day(std::uint64_t unix_secs);

// Noon of the local date of a Unix time (daylight saving left to the
// system); none when it cannot be worked out.
std::optional<std::uint64_t> noon_of(std::uint64_t unix_secs);

// The next local time strictly after `now` at `minute` of the day, right
// across daylight-saving changes; now + 86400 when the conversion fails.
std::uint64_t next_due(std::uint16_t minute, std::uint64_t now);

// The value a rule watches now, for the watch rows.
namespace now_is {
struct Nothing {};  // its module not seen, or no reading
struct NoneYet {};
struct Percent {
    std::uint8_t percent = 0;
};
struct Gb {
    std::uint64_t gb = 0;
};
struct State {
    bool yes = false;
};
struct Meeting {
    std::string title;
    std::uint64_t start = 0;
};
struct Quiet {
    std::uint64_t secs = 0;
};
}  // namespace now_is
using Now = std::variant<now_is::Nothing, now_is::NoneYet, now_is::Percent, now_is::Gb,
                         now_is::State, now_is::Meeting, now_is::Quiet>;

Now now_of(const watch::Rule& rule, const Seen& seen, std::uint64_t now);

// One user watch.
struct Watch {
    std::uint32_t id = 0;  // unique within the module
    watch::Rule rule;
    std::uint64_t set_at = 0;  // Unix seconds
    bool armed = true;         // a level kind may fire
    Memo memo;
    bool fresh = false;  // not stored: loaded from the settings and not yet seen

    // One look: the firing, if any.
    std::optional<Fire> step(const Seen& seen, std::uint64_t now);

    // A new watch, and whether its condition holds already (it then tells
    // only the next time).
    static std::pair<Watch, bool> set(std::uint32_t id, watch::Rule rule, const Seen& seen,
                                      std::uint64_t now);

    // {"armed", "id", "memo", "rule", "set_at"}, the memo restricted to what
    // survives a restart.
    json::Value to_value() const;
    // None when "id" or "rule" cannot be read; every other field is lenient.
    static std::optional<Watch> from_value(const json::Value& value);

    friend bool operator==(const Watch&, const Watch&) = default;
};

}  // namespace quenlo::modules::watches::engine
