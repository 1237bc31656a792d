#pragma once
// Two small text functions beside the calendar bridge, for every module that
// puts times of day or titles someone wrote on cards, panels and remarks: a
// moment as a local clock time in a module's own words, and a title fitted
// into a card. Pure functions of their arguments, the local time zone and
// the language.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/i18n.hpp"

namespace quenlo::modules::agenda::kit {

// A module's four clock keys: hour only before noon, hour and minutes before
// noon, hour only after noon, hour and minutes after noon. Each text fills
// {h} and {m}.
struct ClockKeys {
    std::string_view am;
    std::string_view am_minutes;
    std::string_view pm;
    std::string_view pm_minutes;
};

// The local clock time of a moment (signed Unix seconds): in French the hour
// 0 to 23 with the after-noon keys, in English the hour 1 to 12 with "am"
// before noon; minutes in two digits. Empty before 1970 or when the local
// time cannot be had.
std::string clock(std::int64_t moment, const i18n::Tr& tr, const ClockKeys& keys);

// Runs of white space become one space and the ends are trimmed; a text
// still longer than `n` characters keeps its first n − 1, without the white
// space at their end, and "…". So the answer never has more than n
// characters when n is at least 1.
std::string shorten(std::string_view text, std::size_t n);

}  // namespace quenlo::modules::agenda::kit
