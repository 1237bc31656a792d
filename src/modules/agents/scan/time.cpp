/*
 * Turns an ISO 8601 text into Unix seconds in one pass from left to right. The cursor `at` is
 * shared by reference between `unix_of` and its helpers, which move it on only when they match, so
 * each step starts where the last one ended. Fields are read first, then checked for range, then
 * the zone is read, and the calendar date becomes a day count at the end.
 */
#include "modules/agents/scan/time.hpp"

namespace quenlo::modules::agents::scan {

namespace {

// Reads exactly `n` digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t n) {
    if (at + n > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += n;
    return value;
}

bool expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year and needs no case
    // of its own. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::optional<std::uint64_t> unix_of(std::string_view text) {
    std::size_t at = 0;
    const auto year = digits(text, at, 4);
    if (!year || !expect(text, at, '-'))
        return std::nullopt;
    const auto month = digits(text, at, 2);
    if (!month || !expect(text, at, '-'))
        return std::nullopt;
    const auto day = digits(text, at, 2);
    if (!day || at >= text.size() || (text[at] != 'T' && text[at] != ' '))
        return std::nullopt;
    ++at;
    const auto hour = digits(text, at, 2);
    if (!hour || !expect(text, at, ':'))
        return std::nullopt;
    const auto minute = digits(text, at, 2);
    if (!minute || !expect(text, at, ':'))
        return std::nullopt;
    const auto second = digits(text, at, 2);
    if (!second)
        return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 60) {
        return std::nullopt;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        if (at == from)
            return std::nullopt;
    }
    std::int64_t offset = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        const auto oh = digits(text, at, 2);
        if (!oh)
            return std::nullopt;
        // The result is ignored because the colon is optional: "+02:00" and "+0200" read alike.
        expect(text, at, ':');
        const auto om = digits(text, at, 2);
        if (!om || *oh > 23 || *om > 59)
            return std::nullopt;
        offset = sign * (*oh * 3600 + *om * 60);
    } else {
        return std::nullopt;  // a time without its zone is no moment
    }
    if (at != text.size())
        return std::nullopt;
    const std::int64_t secs =
        days_from_civil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) * 86400 +
        *hour * 3600 + *minute * 60 + *second - offset;
    // Checked after the offset is taken off, since 1970-01-01T00:30:00+01:00 comes to -1800, which
    // the unsigned result would turn into a huge number.
    if (secs < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(secs);
}

}  // namespace quenlo::modules::agents::scan
