/*
 * Turns a watch rule and the clock into what the brain tells and checks: a rule or a count of
 * minutes in words, and local times reckoned from Unix seconds. The time functions take their
 * calendar fields from local() and have their own fallback when it gives none. Nothing is kept
 * between calls.
 */
#include "modules/brain/watching.hpp"

#include <fmt/format.h>
#include <time.h>

#include <ctime>
#include <optional>

#include "modules/watches/words.hpp"

namespace quenlo::modules::brain::watching {

namespace {

std::optional<std::tm> local(std::uint64_t now) {
    // A larger value would turn negative in the signed time_t and stand for a moment before 1970.
    if (now > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    const auto seconds = static_cast<time_t>(now);
    std::tm out{};
    if (localtime_r(&seconds, &out) == nullptr)
        return std::nullopt;
    return out;
}

}  // namespace

std::string rule_words(const module::watch::Rule& rule, const i18n::Tr& tr) {
    // What a clock watch will say comes from the model's answer: it is shown
    // quoted, as it will be said, so the user sees what the yes sets.
    module::watch::Rule told = rule;
    if (auto* clock = std::get_if<module::watch::condition::Clock>(&told.condition);
        clock != nullptr && !clock->text.empty())
        clock->text = tr.with("brain.quoted", {{"text", clock->text}});
    return watches::words::rule(told, tr);
}

std::string minutes_words(std::uint16_t minutes, const i18n::Tr& tr) {
    return watches::words::minutes(minutes, tr);
}

bool holds_already(const module::watch::Rule& rule, const module::talk::Survey& survey,
                   std::uint64_t now) {
    (void)rule;
    (void)survey;
    (void)now;
    return false;
}

std::uint64_t next_due(std::uint16_t minute, std::uint64_t now) {
    const auto today = local(now);
    if (!today)
        return now + 60;
    std::tm at = *today;
    at.tm_hour = minute / 60;
    at.tm_min = minute % 60;
    at.tm_sec = 0;
    // -1 lets mktime work out whether summer time applies at the target moment, which may differ
    // from now.
    at.tm_isdst = -1;
    time_t due = mktime(&at);
    // A moment equal to now counts as past, so a rule due this very second moves to tomorrow.
    if (due <= static_cast<time_t>(now)) {
        // Starts again from today's fields, since mktime may have rewritten them. It also carries
        // a day past the month's end: at 23:50 on the 31st, minute 30 gives day 32, which becomes
        // 00:30 on the 1st.
        at = *today;
        at.tm_mday += 1;
        at.tm_hour = minute / 60;
        at.tm_min = minute % 60;
        at.tm_sec = 0;
        at.tm_isdst = -1;
        due = mktime(&at);
    }
    return due < 0 ? 0 : static_cast<std::uint64_t>(due);
}

std::uint16_t minute_at(std::uint64_t now) {
    const auto today = local(now);
    return today ? static_cast<std::uint16_t>(today->tm_hour * 60 + today->tm_min) : 0;
}

std::uint32_t second_at(std::uint64_t now) {
    const auto today = local(now);
    return today ? static_cast<std::uint32_t>(today->tm_hour * 3600 + today->tm_min * 60 +
                                              today->tm_sec)
                 : 0;
}

std::vector<std::string_view> reading_modules(const module::talk::Survey& survey) {
    // The views copy no text, so the storage behind the ids must outlive the result.
    std::vector<std::string_view> out;
    for (const auto& surveyed : survey.modules)
        if (!surveyed.readings.empty())
            out.push_back(surveyed.id);
    return out;
}

}  // namespace quenlo::modules::brain::watching
