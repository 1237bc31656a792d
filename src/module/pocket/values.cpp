/*
 * Turns the pocket's small values into their stored text and back. Enums go through word lists
 * indexed by the enum's number, while places, sizes and grids are two numbers from 0 to 255 around
 * a comma or an "x". Reading is lenient about spaces, and about case in words and spans, and gives
 * none for text it cannot parse. Writing uses a single form.
 */
#include "module/pocket/values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "base/text.hpp"

namespace quenlo::module::pocket {

namespace {

// The index of the matching word becomes the enum value, so a list must follow the order of its
// enum.
template <class E, std::size_t N>
std::optional<E> find_code(const std::array<std::string_view, N>& words, std::string_view text) {
    const std::string_view t = base::trim(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (base::equals_ignoring_ascii_case(t, words[i]))
            return static_cast<E>(i);
    }
    return std::nullopt;
}

// The position of a word in these lists is its enum value, for reading and writing alike.
// Reordering a list would change what is written for a value.
constexpr std::array<std::string_view, 2> MODE_WORDS{"free", "fixed"};
constexpr std::array<std::string_view, 2> DENSITY_WORDS{"compact", "comfortable"};
constexpr std::array<std::string_view, 4> POSITION_WORDS{"above", "left", "right", "auto"};
constexpr std::array<std::string_view, 2> ASK_AT_WORDS{"bottom", "top"};
constexpr std::array<std::string_view, 2> LEAD_WORDS{"figure", "words"};
constexpr std::array<std::string_view, 5> TINT_WORDS{"plain", "accent", "loop", "moss", "soil"};

// A value beyond the list is written as the first word instead of reading past the end.
template <std::size_t N>
std::string_view word_of(const std::array<std::string_view, N>& words, std::uint8_t index) {
    return index < N ? words[index] : words[0];
}

}  // namespace

// Accepts digits with at most one leading plus: "+7" gives 7 and "007" gives 7, but "", "+" and
// "-1" give none.
std::optional<std::uint8_t> small_number(std::string_view text) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so `value` never passes 2559 and a long run of digits cannot
        // overflow it.
        if (value > 255)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

// Reads "4 × 3", "4X3" and "4x3" alike as 4 columns and 3 rows. Zeros pass here; Size and Grid
// each decide what to do with them.
std::optional<std::pair<std::uint8_t, std::uint8_t>> span_of(std::string_view text) {
    std::string t = base::ascii_lower(base::trim(text));
    // "×" is U+00D7, two bytes in UTF-8.
    for (std::size_t at = t.find("\xC3\x97"); at != std::string::npos;
         at = t.find("\xC3\x97", at)) {
        t.replace(at, 2, "x");
    }
    // Splits at the first "x", so "2x3x4" leaves "3x4" as the rows, which small_number refuses.
    const std::size_t x = t.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    const std::string_view all(t);
    const auto columns = small_number(base::trim(all.substr(0, x)));
    const auto rows = small_number(base::trim(all.substr(x + 1)));
    if (!columns || !rows)
        return std::nullopt;
    return std::pair{*columns, *rows};
}

// Column first, then row, counted from 0. No upper limit of the grid is applied here.
std::optional<At> At::from_code(std::string_view text) {
    const std::string_view t = base::trim(text);
    const std::size_t comma = t.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto column = small_number(base::trim(t.substr(0, comma)));
    const auto row = small_number(base::trim(t.substr(comma + 1)));
    if (!column || !row)
        return std::nullopt;
    return At{*column, *row};
}

std::string At::code() const {
    return fmt::format("{},{}", column, row);
}

// A zero side makes the size unreadable, while a side that is too large is cut to the maximum.
std::optional<Size> Size::from_code(std::string_view text) {
    const auto span = span_of(text);
    if (!span || span->first == 0 || span->second == 0)
        return std::nullopt;
    return Size{std::min(span->first, MAX_COLUMNS), std::min(span->second, MAX_ROWS)};
}

std::string Size::code() const {
    return fmt::format("{}x{}", columns, rows);
}

std::optional<Grid> Grid::from_code(std::string_view text) {
    const auto span = span_of(text);
    if (!span)
        return std::nullopt;
    // Unlike a size, a grid with a zero side is kept and raised to 1, so "0x2" reads as one column
    // and two rows.
    const auto fit = [](std::uint8_t n, std::uint8_t most) {
        return n == 0 ? std::uint8_t{1} : std::min(n, most);
    };
    return Grid{fit(span->first, MAX_COLUMNS), fit(span->second, MAX_ROWS)};
}

std::string Grid::code() const {
    return fmt::format("{}x{}", columns, rows);
}

std::string_view code(GridMode value) {
    return word_of(MODE_WORDS, static_cast<std::uint8_t>(value));
}
std::string_view code(Density value) {
    return word_of(DENSITY_WORDS, static_cast<std::uint8_t>(value));
}
std::string_view code(Position value) {
    return word_of(POSITION_WORDS, static_cast<std::uint8_t>(value));
}
std::string_view code(AskAt value) {
    return word_of(ASK_AT_WORDS, static_cast<std::uint8_t>(value));
}
std::string_view code(Lead value) {
    return word_of(LEAD_WORDS, static_cast<std::uint8_t>(value));
}
std::string_view code(Tint value) {
    return word_of(TINT_WORDS, static_cast<std::uint8_t>(value));
}

template <>
std::optional<GridMode> from_code<GridMode>(std::string_view text) {
    return find_code<GridMode>(MODE_WORDS, text);
}
template <>
std::optional<Density> from_code<Density>(std::string_view text) {
    return find_code<Density>(DENSITY_WORDS, text);
}
template <>
std::optional<Position> from_code<Position>(std::string_view text) {
    return find_code<Position>(POSITION_WORDS, text);
}
template <>
std::optional<AskAt> from_code<AskAt>(std::string_view text) {
    return find_code<AskAt>(ASK_AT_WORDS, text);
}
template <>
std::optional<Lead> from_code<Lead>(std::string_view text) {
    return find_code<Lead>(LEAD_WORDS, text);
}
template <>
std::optional<Tint> from_code<Tint>(std::string_view text) {
    return find_code<Tint>(TINT_WORDS, text);
}

}  // namespace quenlo::module::pocket
