/*
 * Turns watch rules, firings and present values into translated text. Numbers and times first pass
 * through small formatters for percent, gigabytes, minutes and time of day, and the finished
 * fragment is then set into a sentence template looked up by key. The sentence functions pick that
 * key from the type of the rule's condition, from the kind of value at hand, or from whether a
 * title or text is empty. No state is kept: the present time comes in as an argument, and local
 * days and minutes come from the engine. A moment the engine cannot convert still gives text,
 * falling back to midnight and to today.
 */
#include "modules/watches/words.hpp"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "base/dates.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::watches::words {

namespace {

namespace watch = module::watch;
namespace condition = watch::condition;
using watch::Kind;

std::string num(std::uint64_t n) {
    return std::to_string(n);
}

// The first character of `text` mapped by `change`, the rest kept.
template <class F>
std::string first_changed(std::string_view text, F&& change) {
    // With no first character to look up, empty text returns before `at` is asked for position 0.
    if (text.empty())
        return {};
    const auto first = module::talk::chars::at(text, 0);
    // `first.end` is used as a byte count, so a letter of several bytes is converted whole and not
    // cut in the middle.
    icu::UnicodeString head = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(first.end)));
    change(head);
    // Built as a new string because changing case can change the length: "ß" in upper case is
    // "SS", two letters for one.
    std::string out;
    head.toUTF8String(out);
    out.append(text.substr(first.end));
    return out;
}

std::string_view quota_key(watch::Window window, bool reset) {
    switch (window) {
        case watch::Window::FiveHours:
            return reset ? "watches.rule.quota_reset_five" : "watches.rule.quota_five";
        case watch::Window::Week:
            return reset ? "watches.rule.quota_reset_week" : "watches.rule.quota_week";
        // `Any` leaves the switch and takes the key without a window, as would a window value not
        // listed above.
        case watch::Window::Any:
            break;
    }
    return reset ? "watches.rule.quota_reset" : "watches.rule.quota";
}

// "watches.fired." or "watches.rule." and the kind's word.
std::string key_of(std::string_view prefix, Kind kind) {
    // The kind's word is part of the key, so renaming a word or adding a kind needs matching
    // entries in the string tables under both prefixes.
    return std::string(prefix) + std::string(watch::word(kind));
}

}  // namespace

std::string_view tool_name(watch::Tool tool) {
    // Every tool but the one tested gets the second name, so a further tool needs its own case
    // here. Both names are literals: the view never dangles, and they are not translated.
    return tool == watch::Tool::Codex ? "Codex" : "Claude Code";
}

std::string percent(std::uint64_t n, const i18n::Tr& tr) {
    return percent(num(n), tr);
}

// Takes the number as text already and inserts it unparsed, which suits the measured values that
// `fired` receives as strings. The numeric overload ends here too, so both share one template.
std::string percent(std::string_view n, const i18n::Tr& tr) {
    return tr.with("watches.percent", {{"n", n}});
}

std::string gb(std::uint64_t n, const i18n::Tr& tr) {
    return gb(num(n), tr);
}

std::string gb(std::string_view n, const i18n::Tr& tr) {
    return tr.with("watches.gb", {{"n", n}});
}

std::string minutes(std::uint64_t n, const i18n::Tr& tr) {
    return tr.with("watches.minutes", {{"n", num(n)}});
}

std::string time(std::uint16_t minute, const i18n::Tr& tr) {
    // The hour wraps at 24, so minute 1440 is shown as 0:00 and 1505 as 1:05; 545 is 9:05.
    return dates::time_of_day((minute / 60) % 24, minute % 60, tr.locale);
}

namespace {

// How many local days lie between `unix_secs` and `now`; 0 when either
// cannot be converted.
std::uint64_t days_before(std::uint64_t unix_secs, std::uint64_t now) {
    // Comparing the noons of the two days, not the moments themselves, counts calendar days:
    // something told at 23:50 and read at 00:10 is one day old, though only 20 minutes have
    // passed.
    const auto then_noon = engine::noon_of(unix_secs);
    const auto now_noon = engine::noon_of(now);
    if (!then_noon || !now_noon)
        return 0;
    // The values are unsigned, so a `now` on an earlier day would wrap to a huge count; it is
    // taken as 0 days apart instead.
    const std::uint64_t apart = *now_noon > *then_noon ? *now_noon - *then_noon : 0;
    // Half a day is added before dividing so that the result rounds to the nearest day. Across a
    // clock change two noons lie 82,800 or 90,000 seconds apart; adding 43,200 and dividing by
    // 86,400 gives 1 for both, where plain division would make the first 0.
    return (apart + 43'200) / 86'400;
}

}  // namespace

std::string when(std::uint64_t unix_secs, std::uint64_t now, const i18n::Tr& tr) {
    const std::string at = time(minute_at(unix_secs), tr);
    const std::uint64_t days = days_before(unix_secs, now);
    if (days == 0)
        return tr.with("watches.today", {{"time", at}});
    if (days == 1)
        return tr.with("watches.yesterday", {{"time", at}});
    return tr.with("watches.days_ago", {{"n", num(days)}, {"time", at}});
}

// Counts days the same way as `when`, so both put a moment on the same day.
std::string day(std::uint64_t unix_secs, std::uint64_t now, const i18n::Tr& tr) {
    const std::uint64_t days = days_before(unix_secs, now);
    if (days == 0)
        return std::string(tr.get("watches.day.today"));
    if (days == 1)
        return std::string(tr.get("watches.day.yesterday"));
    return tr.with("watches.day.ago", {{"n", num(days)}});
}

std::string list(std::span<const std::string> items, const i18n::Tr& tr) {
    if (items.empty())
        return {};
    if (items.size() == 1)
        return items.front();
    std::string head = items.front();
    // Stops before the last item, which the "and" template joins. Of a, b and c the head becomes
    // "a, b" and the last is c; with two items the loop does not run.
    for (std::size_t i = 1; i + 1 < items.size(); ++i)
        head += ", " + items[i];
    return tr.with("watches.and", {{"list", head}, {"last", items.back()}});
}

// Each condition type has its own branch because the fields differ. Types without a branch reach
// the final else, which passes no values, so a new condition with a number to show needs a branch
// here and in `fired`.
std::string rule(const watch::Rule& rule, const i18n::Tr& tr) {
    return std::visit(
        [&](const auto& c) -> std::string {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, condition::Quota>) {
                return tr.with(quota_key(c.window, false),
                               {{"tool", tool_name(c.tool)}, {"pct", percent(c.percent, tr)}});
            } else if constexpr (std::is_same_v<C, condition::QuotaReset>) {
                return tr.with(quota_key(c.window, true), {{"tool", tool_name(c.tool)}});
            } else if constexpr (std::is_same_v<C, condition::AgentQuiet>) {
                return tr.with("watches.rule.agent_quiet",
                               {{"tool", tool_name(c.tool)}, {"n", minutes(c.minutes, tr)}});
            } else if constexpr (std::is_same_v<C, condition::BatteryLow> ||
                                 std::is_same_v<C, condition::BatteryCharged>) {
                // Low and charged batteries share this branch since both hold only a percentage;
                // the key made from the kind tells them apart.
                return tr.with(key_of("watches.rule.", watch::kind_of(rule.condition)),
                               {{"pct", percent(c.percent, tr)}});
            } else if constexpr (std::is_same_v<C, condition::DiskFree>) {
                return tr.with("watches.rule.disk_free", {{"gb", gb(c.gb, tr)}});
            } else if constexpr (std::is_same_v<C, condition::CpuBusy>) {
                return tr.with("watches.rule.cpu_busy",
                               {{"pct", percent(c.percent, tr)}, {"n", minutes(c.minutes, tr)}});
            } else if constexpr (std::is_same_v<C, condition::MeetingIn>) {
                return tr.with("watches.rule.meeting_in", {{"n", minutes(c.minutes, tr)}});
            } else if constexpr (std::is_same_v<C, condition::Clock>) {
                return tr.with(c.text.empty() ? "watches.rule.clock" : "watches.rule.clock_text",
                               {{"time", time(c.minute, tr)}, {"text", c.text}});
            } else {
                return tr.with(key_of("watches.rule.", watch::kind_of(rule.condition)));
            }
        },
        rule.condition);
}

std::string fired(const watch::Rule& rule, const std::optional<std::string>& value,
                  const i18n::Tr& tr) {
    return std::visit(
        [&](const auto& c) -> std::string {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, condition::Quota>) {
                // The measured value is preferred; without one the rule's own level stands in, so
                // a rule set at 20 that fired at 18 says 18, or 20 when no value was kept.
                const std::string pct = value ? percent(*value, tr) : percent(c.percent, tr);
                return tr.with("watches.fired.quota", {{"tool", tool_name(c.tool)}, {"pct", pct}});
            } else if constexpr (std::is_same_v<C, condition::QuotaReset>) {
                return tr.with("watches.fired.quota_reset", {{"tool", tool_name(c.tool)}});
            } else if constexpr (std::is_same_v<C, condition::AgentQuiet>) {
                return tr.with("watches.fired.agent_quiet",
                               {{"tool", tool_name(c.tool)}, {"n", minutes(c.minutes, tr)}});
            } else if constexpr (std::is_same_v<C, condition::BatteryLow> ||
                                 std::is_same_v<C, condition::BatteryCharged>) {
                const std::string pct = value ? percent(*value, tr) : percent(c.percent, tr);
                return tr.with(key_of("watches.fired.", watch::kind_of(rule.condition)),
                               {{"pct", pct}});
            } else if constexpr (std::is_same_v<C, condition::DiskFree>) {
                const std::string free = value ? gb(*value, tr) : gb(c.gb, tr);
                return tr.with("watches.fired.disk_free", {{"gb", free}});
            } else if constexpr (std::is_same_v<C, condition::CpuBusy>) {
                // The level set, not the reading: the sentence says "above".
                return tr.with("watches.fired.cpu_busy",
                               {{"pct", percent(c.percent, tr)}, {"n", minutes(c.minutes, tr)}});
            } else if constexpr (std::is_same_v<C, condition::MeetingIn>) {
                // An empty title counts as none, which selects the untitled sentence and avoids a
                // gap where the name would be.
                const bool titled = value && !value->empty();
                return tr.with(
                    titled ? "watches.fired.meeting_in" : "watches.fired.meeting_untitled",
                    {{"title", titled ? std::string_view(*value) : std::string_view()},
                     {"n", minutes(c.minutes, tr)}});
            } else if constexpr (std::is_same_v<C, condition::Clock>) {
                return tr.with(c.text.empty() ? "watches.fired.clock" : "watches.fired.clock_text",
                               {{"time", time(c.minute, tr)}, {"text", c.text}});
            } else {
                return tr.with(key_of("watches.fired.", watch::kind_of(rule.condition)));
            }
        },
        rule.condition);
}

// Unlike `fired`, which repeats the minutes set in the rule, this counts from `now`, so the
// sentence still fits when it is read later. From the start second on it gives the starting time
// instead.
std::string meeting(const std::optional<std::string>& title, std::uint64_t start, std::uint64_t now,
                    const i18n::Tr& tr) {
    const bool titled = title && !title->empty();
    const std::string_view named = titled ? std::string_view(*title) : std::string_view();
    if (now < start) {
        // Rounds up, so the last seconds before the start read as 1 minute and never 0: 1 second
        // left gives 1, 61 give 2, 300 give 5. The check above keeps the unsigned subtraction from
        // wrapping.
        const std::string n = minutes((start - now + 59) / 60, tr);
        return tr.with(titled ? "watches.fired.meeting_in" : "watches.fired.meeting_untitled",
                       {{"title", named}, {"n", n}});
    }
    const std::string at = time(minute_at(start), tr);
    return tr.with(titled ? "watches.fired.meeting_began" : "watches.fired.meeting_began_untitled",
                   {{"title", named}, {"time", at}});
}

std::string clock_was(std::uint16_t minute, std::string_view text, const i18n::Tr& tr) {
    return tr.with(text.empty() ? "watches.late.clock" : "watches.late.clock_text",
                   {{"time", time(minute, tr)}, {"text", text}});
}

std::optional<std::string> reading(const watch::Rule& rule, const engine::Now& now,
                                   const i18n::Tr& tr) {
    const Kind kind = watch::kind_of(rule.condition);
    namespace n = engine::now_is;
    if (const auto* p = std::get_if<n::Percent>(&now))
        return percent(p->percent, tr);
    if (const auto* g = std::get_if<n::Gb>(&now))
        return tr.with("watches.now.gb", {{"value", gb(g->gb, tr)}});
    // A yes or no says nothing by itself, so the rule's kind supplies the wording. Kinds not
    // listed read as online or offline; a new yes/no kind needs its own case.
    if (const auto* s = std::get_if<n::State>(&now)) {
        switch (kind) {
            case Kind::ComputerHot:
                return tr.with(s->yes ? "watches.now.hot" : "watches.now.cool");
            case Kind::FocusEnds:
                return tr.with(s->yes ? "watches.now.focus" : "watches.now.no_focus");
            case Kind::CallEnds:
                return tr.with(s->yes ? "watches.now.call" : "watches.now.no_call");
            default:
                return tr.with(s->yes ? "watches.now.online" : "watches.now.offline");
        }
    }
    if (const auto* m = std::get_if<n::Meeting>(&now)) {
        return tr.with("watches.now.meeting",
                       {{"title", m->title}, {"time", time(minute_at(m->start), tr)}});
    }
    if (const auto* q = std::get_if<n::Quiet>(&now)) {
        // Below a minute the division would give 0 minutes, hence separate wording. Above that it
        // rounds down: 119 seconds is 1 minute.
        if (q->secs < 60)
            return tr.with("watches.now.just");
        return tr.with("watches.now.ago", {{"time", minutes(q->secs / 60, tr)}});
    }
    // Only these two kinds have words for a missing value; for the others the result is none, and
    // the caller has nothing to show.
    if (std::holds_alternative<n::NoneYet>(now)) {
        if (kind == Kind::AgentQuiet)
            return tr.with("watches.now.never");
        if (kind == Kind::MeetingIn)
            return tr.with("watches.now.no_meeting");
    }
    return std::nullopt;
}

// Splits a template into pieces in their original order, true marking a placeholder's name without
// its braces. "At {pct} or less" gives the text "At ", the name "pct" and the text " or less".
std::vector<Slot> slots(std::string_view text) {
    std::vector<Slot> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t open = text.find('{', from);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = text.find('}', open + 1);
        // An opening brace that is never closed is ordinary text: `from` has not moved, so the
        // last step below adds it with everything around it.
        if (close == std::string_view::npos)
            break;
        // Skips the empty text that would otherwise appear before a leading placeholder or between
        // two adjacent ones.
        if (open > from)
            out.push_back(Slot{false, std::string(text.substr(from, open - from))});
        out.push_back(Slot{true, std::string(text.substr(open + 1, close - open - 1))});
        from = close + 1;
    }
    if (from < text.size())
        out.push_back(Slot{false, std::string(text.substr(from))});
    return out;
}

std::string small(std::string_view text) {
    // The root locale makes the result independent of the computer's language; under Turkish rules
    // "I" would become a dotless "ı".
    return first_changed(text, [](icu::UnicodeString& s) { s.toLower(icu::Locale::getRoot()); });
}

std::string capital(std::string_view text) {
    return first_changed(text, [](icu::UnicodeString& s) { s.toUpper(icu::Locale::getRoot()); });
}

std::uint16_t minute_at(std::uint64_t unix_secs) {
    // When the time cannot be converted, minute 0 is used, which `time` shows as midnight.
    return engine::minute_of_day(unix_secs).value_or(0);
}

}  // namespace quenlo::modules::watches::words
