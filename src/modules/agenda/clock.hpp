#pragma once
// Two small text functions beside the calendar bridge, for every module that
// puts times of day or titles someone wrote on cards, panels and remarks: a
// moment as a local clock time in the user's locale, and a title fitted
// into a card. Pure functions of their arguments and the local time zone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/i18n.hpp"

namespace quenlo::modules::agenda::kit {

// The local clock time of a moment (signed Unix seconds) in the texts'
// locale (`tr.locale`, base/dates.hpp): "9:05 AM", "9 AM", "09:05". Empty
// before 1970 or when the local time cannot be had.
std::string clock(std::int64_t moment, const i18n::Tr& tr);

// Runs of white space become one space and the ends are trimmed; a text
// still longer than `n` characters keeps its first n − 1, without the white
// space at their end, and "…". So the answer never has more than n
// characters when n is at least 1.
std::string shorten(std::string_view text, std::size_t n);

}  // namespace quenlo::modules::agenda::kit
