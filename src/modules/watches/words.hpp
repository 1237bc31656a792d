#pragma once
// Every sentence the watches module makes: a rule in words (for the list,
// the card, the summary and the brain's prompt), the sentence told when a
// watch fires, the "now" value of a rule, times of day and days, lists, and
// the split of a sentence into text and places for the editable sentence.
// Pure functions of their arguments, the local time zone and the texts.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/watch.hpp"
#include "modules/watches/engine.hpp"

namespace quenlo::modules::watches::words {

// "Claude Code", "Codex".
std::string_view tool_name(module::watch::Tool tool);

// "watches.percent" with {n}: a whole percent, or a ready text.
std::string percent(std::uint64_t n, const i18n::Tr& tr);
std::string percent(std::string_view n, const i18n::Tr& tr);
// "watches.gb" with {n}.
std::string gb(std::uint64_t n, const i18n::Tr& tr);
std::string gb(std::string_view n, const i18n::Tr& tr);
// "watches.minutes" with {n}.
std::string minutes(std::uint64_t n, const i18n::Tr& tr);

// The time of day of a minute of the day: 9:05 pm in English, 21 h 05 in
// French; noon is 12 pm and 12 h.
std::string time(std::uint16_t minute, const i18n::Tr& tr);

// Today, yesterday or some days ago, with the time of day of `unix_secs`.
std::string when(std::uint64_t unix_secs, std::uint64_t now, const i18n::Tr& tr);
// Today, yesterday or some days ago, without the time of day: for a line
// beside a sentence that already gives it.
std::string day(std::uint64_t unix_secs, std::uint64_t now, const i18n::Tr& tr);

// "a", "a and b", "a, b and c".
std::string list(std::span<const std::string> items, const i18n::Tr& tr);

// The rule in words ("battery at 15% or less").
std::string rule(const module::watch::Rule& rule, const i18n::Tr& tr);

// The firing sentence; the firing's value, when present, replaces the
// rule's number.
std::string fired(const module::watch::Rule& rule, const std::optional<std::string>& value,
                  const i18n::Tr& tr);

// A meeting firing told at `now`: starting in so many minutes, or begun.
std::string meeting(const std::optional<std::string>& title, std::uint64_t start, std::uint64_t now,
                    const i18n::Tr& tr);

// A clock firing told after the fact.
std::string clock_was(std::uint16_t minute, std::string_view text, const i18n::Tr& tr);

// What the watched value says now; none when there is nothing to say.
std::optional<std::string> reading(const module::watch::Rule& rule, const engine::Now& now,
                                   const i18n::Tr& tr);

// One piece of a text: plain text, or the name of a {place}.
struct Slot {
    bool place = false;
    std::string text;
    friend bool operator==(const Slot&, const Slot&) = default;
};
// "battery at {pct} or less" gives "battery at ", the place "pct" and
// " or less". From a "{" without its "}" the rest is one text piece.
std::vector<Slot> slots(std::string_view text);

// The text with its first character lower-cased or upper-cased by the full
// Unicode mapping.
std::string small(std::string_view text);
std::string capital(std::string_view text);

// The local minute of the day of a Unix time; 0 when it cannot be converted.
std::uint16_t minute_at(std::uint64_t unix_secs);

}  // namespace quenlo::modules::watches::words
