#pragma once
// What the brain needs of the watches when it proposes one and checks it
// after the user's yes: the rule in words, whether its condition holds
// already, when a clock rule is next due, and the local minute of the day.
// The wording and the test of a condition are the watches module's own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/talk.hpp"
#include "module/watch.hpp"

namespace quenlo::modules::brain::watching {

// The rule told in words.
[[nodiscard]] std::string rule_words(const module::watch::Rule& rule, const i18n::Tr& tr);
// A count of minutes told in words.
[[nodiscard]] std::string minutes_words(std::uint16_t minutes, const i18n::Tr& tr);
// Whether the rule's condition already holds in what the survey read.
[[nodiscard]] bool holds_already(const module::watch::Rule& rule,
                                 const module::talk::Survey& survey, std::uint64_t now);
// The next local moment at that minute of the day after `now`.
[[nodiscard]] std::uint64_t next_due(std::uint16_t minute, std::uint64_t now);
// The local minute of the day, 0 when it cannot be known.
[[nodiscard]] std::uint16_t minute_at(std::uint64_t now);
// The local second of the day, 0 when it cannot be known.
[[nodiscard]] std::uint32_t second_at(std::uint64_t now);
// The ids of the modules that gave readings.
[[nodiscard]] std::vector<std::string_view> reading_modules(const module::talk::Survey& survey);

}  // namespace quenlo::modules::brain::watching
