/*
 * Reads watch rules from JSON into typed conditions and writes them back. A text is parsed, its
 * "when" word picks the kind, and the kind decides which members are read and what ranges they
 * must meet; one bad member among them rejects the whole rule. Writing visits the condition and
 * emits the fields it has. `Kind`, the `kinds` table and the `Condition` variant are tied together
 * by position, so they must keep the same order. Nothing here reads the clock: the current minute
 * is passed in.
 */
#include "module/watch.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/json.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::module::watch {

namespace {

struct KindRow {
    Kind kind;
    std::string_view word;
    std::string_view needs;
};

// `word` and `needs` index this table by the enum's value, so row order matters. A forgotten row
// still compiles: the last one would be filled in with an empty word.
constexpr std::array<KindRow, kind_count> kinds = {{
    {Kind::Quota, "quota", "agents"},
    {Kind::QuotaReset, "quota_reset", "agents"},
    {Kind::AgentQuiet, "agent_quiet", "agents"},
    {Kind::BatteryLow, "battery_low", "battery"},
    {Kind::BatteryCharged, "battery_charged", "battery"},
    {Kind::DiskFree, "disk_free", "disk"},
    {Kind::CpuBusy, "cpu_busy", "system"},
    {Kind::ComputerHot, "mac_hot", "system"},
    {Kind::NetworkLost, "network_lost", "network"},
    {Kind::NetworkBack, "network_back", "network"},
    {Kind::MeetingIn, "meeting_in", "agenda"},
    {Kind::FocusEnds, "focus_ends", "focus"},
    {Kind::CallEnds, "call_ends", "calls"},
    {Kind::Clock, "clock", ""},
}};

// Used in both directions, by `tool_of` to read and by `word` to write, so a written word is one
// that can be read back.
constexpr std::array<json::Word<Tool>, 2> tools = {
    {{"claude", Tool::Claude}, {"codex", Tool::Codex}}};
constexpr std::array<json::Word<Window>, 3> windows = {
    {{"any", Window::Any}, {"5h", Window::FiveHours}, {"week", Window::Week}}};

constexpr std::size_t max_text = 80;

// A member of an object, or null when it is absent.
const json::Value* member(const json::Value& object, std::string_view key) {
    // The pointer leads into `object` and is good only while that object lives unchanged.
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

bool absent(const json::Value* value) {
    return value == nullptr || value->is_null();
}

// A JSON number rounded half away from zero; a number that is not finite
// reads as -1 so that it fails every range. None for anything else.
std::optional<double> number(const json::Value* value) {
    if (value == nullptr || !value->is_number())
        return std::nullopt;
    const double x = value->get<double>();
    // Works because every lower bound used in this code is above -1.
    if (!std::isfinite(x))
        return -1.0;
    return std::round(x);
}

// A required number within [low, high].
template <class T>
std::optional<T> in_range(const json::Value* value, double low, double high) {
    // The bounds apply to the rounded number: for 50 to 100, 49.5 passes as 50 and 100.4 as 100,
    // but 100.5 becomes 101 and fails. Checking before the cast keeps the value within `T`,
    // provided the bounds themselves fit it.
    const auto x = number(value);
    if (!x || *x < low || *x > high)
        return std::nullopt;
    return static_cast<T>(*x);
}

template <class E, std::size_t N>
std::optional<E> exact_word(const json::Value* value, const std::array<json::Word<E>, N>& words) {
    if (value == nullptr || !value->is_string())
        return std::nullopt;
    return json::exact_word_of(value->get_ref<const std::string&>(), words);
}

std::optional<Tool> tool_of(const json::Value& rule) {
    return exact_word(member(rule, "tool"), tools);
}

// Absent or null gives `Any`.
std::optional<Window> window_of(const json::Value& rule) {
    const auto* value = member(rule, "window");
    if (absent(value))
        return Window::Any;
    // A word that is present but unknown fails the rule instead of widening it to `Any`.
    return exact_word(value, windows);
}

// "minutes" with a default when absent; any other type than a number fails.
template <class F>
std::optional<std::uint8_t> minutes_or(const json::Value& rule, std::uint8_t fallback, F&& check) {
    // Only a missing key takes the fallback. An explicit null is not a number and fails, unlike in
    // `window_of`.
    const auto* value = member(rule, "minutes");
    if (value == nullptr)
        return fallback;
    if (!value->is_number())
        return std::nullopt;
    return check(value);
}

// When both are given, "at" wins and "in" is not even looked at. A malformed "at" fails without
// falling back to "in".
std::optional<condition::Clock> clock_of(const json::Value& rule, std::uint16_t minute_now) {
    condition::Clock clock;
    const auto* at = member(rule, "at");
    if (!absent(at)) {
        if (!at->is_string())
            return std::nullopt;
        const auto minute = minute_of(at->get_ref<const std::string&>());
        if (!minute)
            return std::nullopt;
        clock.minute = *minute;
    } else {
        const auto in = in_range<std::uint16_t>(member(rule, "in"), 1, 1440);
        if (!in)
            return std::nullopt;
        // Wraps past midnight: 20 minutes from 1430 (23:50) is 1450, which becomes 10 (00:10). The
        // longest wait, 1440, lands on the current minute.
        clock.minute = static_cast<std::uint16_t>((*in + minute_now % 1440) % 1440);
    }
    const auto* text = member(rule, "text");
    if (!absent(text)) {
        if (!text->is_string())
            return std::nullopt;
        clock.text = tidy_text(text->get_ref<const std::string&>());
    }
    return clock;
}

std::optional<Condition> condition_of(Kind kind, const json::Value& rule,
                                      std::uint16_t minute_now) {
    // May be null here. `in_range` rejects that, so the kinds that use a percent require it,
    // whatever default their struct has.
    const auto* percent = member(rule, "percent");
    // Each case reads only the members its kind uses; others in the JSON are ignored.
    switch (kind) {
        case Kind::Quota: {
            const auto tool = tool_of(rule);
            const auto window = window_of(rule);
            const auto share = in_range<std::uint8_t>(percent, 50, 100);
            if (!tool || !window || !share)
                return std::nullopt;
            return condition::Quota{*tool, *window, *share};
        }
        case Kind::QuotaReset: {
            const auto tool = tool_of(rule);
            const auto window = window_of(rule);
            if (!tool || !window)
                return std::nullopt;
            return condition::QuotaReset{*tool, *window};
        }
        case Kind::AgentQuiet: {
            const auto tool = tool_of(rule);
            // Passes the unrounded number, since `quiet_minutes` settles ties by the fraction. A
            // proposed 4 becomes 5, and 8 becomes 10.
            const auto minutes = minutes_or(rule, 2, [](const json::Value* value) {
                return quiet_minutes(value->get<double>());
            });
            if (!tool || !minutes)
                return std::nullopt;
            return condition::AgentQuiet{*tool, *minutes};
        }
        case Kind::BatteryLow: {
            const auto share = in_range<std::uint8_t>(percent, 5, 95);
            if (!share)
                return std::nullopt;
            return condition::BatteryLow{*share};
        }
        case Kind::BatteryCharged: {
            const auto share = in_range<std::uint8_t>(percent, 50, 100);
            if (!share)
                return std::nullopt;
            return condition::BatteryCharged{*share};
        }
        case Kind::DiskFree: {
            const auto gb = in_range<std::uint16_t>(member(rule, "gb"), 1, 500);
            if (!gb)
                return std::nullopt;
            return condition::DiskFree{*gb};
        }
        case Kind::CpuBusy: {
            const auto share = in_range<std::uint8_t>(percent, 50, 95);
            // Unlike the quiet time above, these minutes are kept as given once rounded, not moved
            // to a preset.
            const auto minutes = minutes_or(rule, 5, [](const json::Value* value) {
                return in_range<std::uint8_t>(value, 1, 30);
            });
            if (!share || !minutes)
                return std::nullopt;
            return condition::CpuBusy{*share, *minutes};
        }
        case Kind::ComputerHot:
            return condition::ComputerHot{};
        case Kind::NetworkLost:
            return condition::NetworkLost{};
        case Kind::NetworkBack:
            return condition::NetworkBack{};
        case Kind::MeetingIn: {
            const auto minutes = in_range<std::uint8_t>(member(rule, "minutes"), 1, 60);
            if (!minutes)
                return std::nullopt;
            return condition::MeetingIn{*minutes};
        }
        case Kind::FocusEnds:
            return condition::FocusEnds{};
        case Kind::CallEnds:
            return condition::CallEnds{};
        case Kind::Clock: {
            auto clock = clock_of(rule, minute_now);
            if (!clock)
                return std::nullopt;
            return std::move(*clock);
        }
    }
    // Reached only by a value outside the enum.
    return std::nullopt;
}

// Minute 65 gives "01:05", a form `minute_of` reads back.
std::string clock_text(std::uint16_t minute) {
    return fmt::format("{:02}:{:02}", minute / 60, minute % 60);
}

}  // namespace

std::string_view word(Kind kind) {
    return kinds[static_cast<std::size_t>(kind)].word;
}

std::string_view needs(Kind kind) {
    return kinds[static_cast<std::size_t>(kind)].needs;
}

std::optional<Kind> kind_of_word(std::string_view text) {
    for (const auto& row : kinds)
        if (row.word == text)
            return row.kind;
    return std::nullopt;
}

std::string_view word(Tool tool) {
    return json::code_of(tool, tools);
}

std::string_view word(Window window) {
    return json::code_of(window, windows);
}

// The variant's index is the kind, so reordering the alternatives without the enum would give
// rules the wrong "when" word.
Kind kind_of(const Condition& condition) {
    return static_cast<Kind>(condition.index());
}

std::optional<Rule> Rule::from_json(const json::Value& value, std::uint16_t minute_now) {
    if (!value.is_object())
        return std::nullopt;
    const auto* when = member(value, "when");
    if (when == nullptr || !when->is_string())
        return std::nullopt;
    const auto kind = kind_of_word(when->get_ref<const std::string&>());
    if (!kind)
        return std::nullopt;
    auto condition = condition_of(*kind, value, minute_now);
    if (!condition)
        return std::nullopt;
    // A missing or null "repeat" leaves the rule firing once. Anything else that is not a boolean,
    // such as 1 or "true", rejects it.
    Rule rule{std::move(*condition), false};
    const auto* repeat = member(value, "repeat");
    if (!absent(repeat)) {
        if (!repeat->is_boolean())
            return std::nullopt;
        rule.repeat = repeat->get<bool>();
    }
    return rule;
}

std::optional<Rule> Rule::from_text(std::string_view text, std::uint16_t minute_now) {
    auto value = json::parse(text);
    if (!value)
        return std::nullopt;
    return from_json(*value, minute_now);
}

json::Value Rule::to_value() const {
    json::Value out = json::Value::object();
    out["when"] = word(kind_of(condition));
    out["repeat"] = repeat;
    // Fields are found by name, so a new condition that reuses these names is written with no
    // change here, while a field with a new name needs its own branch or is silently left out.
    std::visit(
        [&out](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (requires { c.tool; })
                out["tool"] = word(c.tool);
            if constexpr (requires { c.window; })
                out["window"] = word(c.window);
            if constexpr (requires { c.percent; })
                out["percent"] = c.percent;
            if constexpr (requires { c.minutes; })
                out["minutes"] = c.minutes;
            if constexpr (requires { c.gb; })
                out["gb"] = c.gb;
            if constexpr (std::is_same_v<C, condition::Clock>) {
                // Writes the settled time, never "in", so reading the rule back does not depend on
                // when that happens: "in" 20 read at 23:50 is written as "at" 00:10.
                out["at"] = clock_text(c.minute);
                out["text"] = c.text;
            }
        },
        condition);
    return out;
}

std::string Rule::to_json() const {
    // Object keys of nlohmann::json are kept sorted, so the dump is already in
    // alphabetical order. Texts are tidied UTF-8; replace anything else
    // rather than throw.
    return to_value().dump(-1, ' ', false, json::Value::error_handler_t::replace);
}

// Follows the precedence of `clock_of`: a given "at" means there is no delay. Text and "repeat"
// are not checked, so a value can have a delay and still be no valid rule.
std::optional<std::uint16_t> Rule::delay(const json::Value& value) {
    if (!value.is_object())
        return std::nullopt;
    const auto* when = member(value, "when");
    if (when == nullptr || !when->is_string() || when->get_ref<const std::string&>() != "clock")
        return std::nullopt;
    if (!absent(member(value, "at")))
        return std::nullopt;
    return in_range<std::uint16_t>(member(value, "in"), 1, 1440);
}

std::vector<Kind> available(std::span<const std::string_view> on) {
    std::vector<Kind> out;
    for (const auto& row : kinds) {
        // With only "battery" on, this gives `BatteryLow`, `BatteryCharged` and `Clock`, whose
        // need is empty.
        if (row.needs.empty() || std::find(on.begin(), on.end(), row.needs) != on.end())
            out.push_back(row.kind);
    }
    return out;
}

std::optional<std::uint8_t> quiet_minutes(double x) {
    if (!std::isfinite(x))
        return std::nullopt;
    // The rounded value serves only the range test: 0.5 and 10.4 pass, 10.5 does not.
    const double rounded = std::round(x);
    if (rounded < 1 || rounded > 10)
        return std::nullopt;
    // The limits are the midpoints between neighbouring presets and are compared with `x` itself.
    // Using the rounded value would turn 3.5 into 4 and so give 5 instead of 2.
    if (x <= 1.5)
        return x < 1.5 ? 1 : 2;  // a tie between 1 and 2 gives 2
    if (x <= 3.5)
        return 2;  // ties keep the smaller value
    if (x <= 7.5)
        return 5;
    return 10;
}

std::optional<std::uint16_t> minute_of(std::string_view text) {
    text = talk::chars::trim(text);
    const auto colon = text.find(':');
    // Allows one or two characters for the hour. A second colon ends up in the minutes part and
    // fails the checks below.
    if (colon == std::string_view::npos || colon == 0 || colon > 2)
        return std::nullopt;
    const auto hours = text.substr(0, colon);
    const auto minutes = text.substr(colon + 1);
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (minutes.size() != 2 || !digits(hours) || !digits(minutes))
        return std::nullopt;
    // Both parts are known to be short runs of digits by now, so this cannot overflow. "9:05"
    // gives 9 * 60 + 5 = 545.
    int h = 0;
    for (char c : hours)
        h = h * 10 + (c - '0');
    const int m = (minutes[0] - '0') * 10 + (minutes[1] - '0');
    // "24:00" is refused; the last minute accepted is 23:59, or 1439.
    if (h >= 24 || m >= 60)
        return std::nullopt;
    return static_cast<std::uint16_t>(h * 60 + m);
}

std::string tidy_text(std::string_view text) {
    return talk::chars::tidy(text, max_text);
}

float reading::Quota::clamp_used(float percent) {
    // Comparisons with NaN are false, so the negated test catches it. Written as `percent <= 0`,
    // NaN would slip past both tests and be returned.
    if (!(percent > 0))
        return 0;  // also NaN
    return percent > 100 ? 100 : percent;
}

}  // namespace quenlo::module::watch
