#pragma once
// Watch rules (what the user asks the creature to watch for) and the readings
// modules publish for them.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quenlo::module::watch {

// What a rule watches.
enum class Kind : std::uint8_t {
    Quota,
    QuotaReset,
    AgentQuiet,
    BatteryLow,
    BatteryCharged,
    DiskFree,
    CpuBusy,
    ComputerHot,
    NetworkLost,
    NetworkBack,
    MeetingIn,
    FocusEnds,
    CallEnds,
    Clock,
};
inline constexpr std::size_t kind_count = 14;

// The JSON word of a kind ("quota", "battery_low", "clock").
std::string_view word(Kind kind);
// The kind of an exact (case-sensitive) JSON word.
std::optional<Kind> kind_of_word(std::string_view word);
// The id of the module whose readings the kind needs; empty for `Clock`.
std::string_view needs(Kind kind);

// The coding agents a quota rule is about.
enum class Tool : std::uint8_t { Claude, Codex };
// "claude", "codex".
std::string_view word(Tool tool);

// Which quota window a rule is about.
enum class Window : std::uint8_t { Any, FiveHours, Week };
// "any", "5h", "week".
std::string_view word(Window window);

namespace condition {
struct Quota {
    Tool tool = Tool::Claude;
    Window window = Window::Any;
    std::uint8_t percent = 80;  // 50 to 100
    friend bool operator==(const Quota&, const Quota&) = default;
};
struct QuotaReset {
    Tool tool = Tool::Claude;
    Window window = Window::Any;
    friend bool operator==(const QuotaReset&, const QuotaReset&) = default;
};
struct AgentQuiet {
    Tool tool = Tool::Claude;
    std::uint8_t minutes = 2;  // 1, 2, 5 or 10
    friend bool operator==(const AgentQuiet&, const AgentQuiet&) = default;
};
struct BatteryLow {
    std::uint8_t percent = 20;  // 5 to 95
    friend bool operator==(const BatteryLow&, const BatteryLow&) = default;
};
struct BatteryCharged {
    std::uint8_t percent = 100;  // 50 to 100
    friend bool operator==(const BatteryCharged&, const BatteryCharged&) = default;
};
struct DiskFree {
    std::uint16_t gb = 10;  // 1 to 500
    friend bool operator==(const DiskFree&, const DiskFree&) = default;
};
struct CpuBusy {
    std::uint8_t percent = 80;  // 50 to 95
    std::uint8_t minutes = 5;   // 1 to 30
    friend bool operator==(const CpuBusy&, const CpuBusy&) = default;
};
struct ComputerHot {
    friend bool operator==(const ComputerHot&, const ComputerHot&) = default;
};
struct NetworkLost {
    friend bool operator==(const NetworkLost&, const NetworkLost&) = default;
};
struct NetworkBack {
    friend bool operator==(const NetworkBack&, const NetworkBack&) = default;
};
struct MeetingIn {
    std::uint8_t minutes = 5;  // 1 to 60
    friend bool operator==(const MeetingIn&, const MeetingIn&) = default;
};
struct FocusEnds {
    friend bool operator==(const FocusEnds&, const FocusEnds&) = default;
};
struct CallEnds {
    friend bool operator==(const CallEnds&, const CallEnds&) = default;
};
struct Clock {
    std::string text;          // what to say, tidied; may be empty
    std::uint16_t minute = 0;  // minute of the day, 0 to 1439
    friend bool operator==(const Clock&, const Clock&) = default;
};
}  // namespace condition

// One alternative per kind, in the order of `Kind`.
using Condition = std::variant<condition::Quota, condition::QuotaReset, condition::AgentQuiet,
                               condition::BatteryLow, condition::BatteryCharged,
                               condition::DiskFree, condition::CpuBusy, condition::ComputerHot,
                               condition::NetworkLost, condition::NetworkBack, condition::MeetingIn,
                               condition::FocusEnds, condition::CallEnds, condition::Clock>;

// The kind of a condition.
Kind kind_of(const Condition& condition);

// One watch.
struct Rule {
    Condition condition;
    bool repeat = false;  // stays armed after it fires

    // Reads a rule in its JSON form; `minute_now` (the current minute of the
    // day) places a clock rule given as "in" minutes. None for anything that
    // is not a valid rule.
    static std::optional<Rule> from_json(const nlohmann::json& value, std::uint16_t minute_now);
    // `from_json` of a JSON text (as the brain proposes it); a text that does
    // not parse, or gives a key twice, is no rule.
    static std::optional<Rule> from_text(std::string_view text, std::uint16_t minute_now);
    // The JSON object of the rule.
    nlohmann::json to_value() const;
    // `to_value` as compact JSON, keys in alphabetical order.
    std::string to_json() const;
    // The minutes a JSON clock rule given with "in" (and no "at") waits.
    static std::optional<std::uint16_t> delay(const nlohmann::json& value);

    friend bool operator==(const Rule&, const Rule&) = default;
};

// The kinds whose needed module is among `on` (the ids of the modules that
// are on), in order; `Clock` always.
std::vector<Kind> available(std::span<const std::string_view> on);

// The nearest of 1, 2, 5 and 10 minutes to `x` (ties: 1|2 gives 2, the others
// the smaller), or none unless `x` is finite and rounds to 1 to 10.
std::optional<std::uint8_t> quiet_minutes(double x);

// "H:MM" or "HH:MM" (after trimming) as a minute of the day.
std::optional<std::uint16_t> minute_of(std::string_view text);

// Runs of white space become one space, ends trimmed, cut to 80 characters.
std::string tidy_text(std::string_view text);

namespace reading {
struct Battery {
    bool external = false;  // on external power
    bool charging = false;
    bool charged = false;
    std::uint8_t percent = 0;
    friend bool operator==(const Battery&, const Battery&) = default;
};
// Bytes.
struct Disk {
    std::uint64_t free = 0;
    std::uint64_t total = 0;
    friend bool operator==(const Disk&, const Disk&) = default;
};
struct Cpu {
    std::uint32_t percent = 0;
    friend bool operator==(const Cpu&, const Cpu&) = default;
};
// The computer runs hot (its thermal level is above 1).
struct Hot {
    bool hot = false;
    friend bool operator==(const Hot&, const Hot&) = default;
};
struct Network {
    std::uint8_t state = 0;  // the network module's connection state
    friend bool operator==(const Network&, const Network&) = default;
};
// One quota window of one account.
struct Quota {
    float used = 0;                          // percent, 0 to 100
    std::optional<std::uint64_t> resets_at;  // seconds since 1970
    Tool tool = Tool::Claude;
    Window window = Window::Any;
    std::uint8_t account = 0;  // at most 255

    // `used` clamped to 0 to 100 (NaN gives 0).
    static float clamp_used(float percent);

    friend bool operator==(const Quota&, const Quota&) = default;
};
// The last activity of one account.
struct Quiet {
    Tool tool = Tool::Claude;
    std::uint8_t account = 0;
    std::uint64_t last_active = 0;  // seconds since 1970
    friend bool operator==(const Quiet&, const Quiet&) = default;
};
// An upcoming event.
struct Meeting {
    std::string id;  // the event's occurrence, as the agenda names it
    std::string title;
    std::uint64_t starts_at = 0;  // seconds since 1970
    friend bool operator==(const Meeting&, const Meeting&) = default;
};
struct Focus {
    bool on = false;
    friend bool operator==(const Focus&, const Focus&) = default;
};
struct Call {
    std::uint8_t state = 0;  // the calls module's state
    friend bool operator==(const Call&, const Call&) = default;
};
// A watch that is set.
struct Watch {
    Rule rule;
    friend bool operator==(const Watch&, const Watch&) = default;
};
}  // namespace reading

// One value a module publishes (`Module::readings`).
using Reading = std::variant<reading::Battery, reading::Disk, reading::Cpu, reading::Hot,
                             reading::Network, reading::Quota, reading::Quiet, reading::Meeting,
                             reading::Focus, reading::Call, reading::Watch>;

}  // namespace quenlo::module::watch
