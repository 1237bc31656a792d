#pragma once
// The small values of the pocket: cells, sizes, grids and the one-byte
// enumerations with their code words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quenlo::module::pocket {

// Most columns and rows a grid may have.
inline constexpr std::uint8_t MAX_COLUMNS = 5;
inline constexpr std::uint8_t MAX_ROWS = 4;

// A cell: (0, 0) is the top-left cell; columns count to the right, rows down.
// Text form "column,row", as "2,0".
struct At {
    std::uint8_t column = 0;
    std::uint8_t row = 0;

    // Trimmed, split at the first ","; each part a number 0..255 with an
    // optional leading "+".
    static std::optional<At> from_code(std::string_view text);
    std::string code() const;

    friend bool operator==(const At&, const At&) = default;
};

// The cells a slot covers. Text form "columnsxrows", as "3x2".
struct Size {
    std::uint8_t columns = 1;
    std::uint8_t rows = 1;

    // `span_of` with neither number 0, clamped to 5 by 4.
    static std::optional<Size> from_code(std::string_view text);
    std::string code() const;

    friend bool operator==(const Size&, const Size&) = default;
};

// A profile's grid in cells. Text form "columnsxrows".
struct Grid {
    std::uint8_t columns = 2;
    std::uint8_t rows = 2;

    // `span_of`, 0 becoming 1, clamped to 5 by 4.
    static std::optional<Grid> from_code(std::string_view text);
    std::string code() const;

    friend bool operator==(const Grid&, const Grid&) = default;
};

// A grid or size text to (columns, rows): trimmed, ASCII lower-cased, "×"
// read as "x", split at the first "x", each part trimmed and read as a whole
// number 0..255 (digits with an optional leading "+"). None otherwise.
std::optional<std::pair<std::uint8_t, std::uint8_t>> span_of(std::string_view text);

// A whole number 0..255 written as digits with an optional leading "+".
std::optional<std::uint8_t> small_number(std::string_view text);

enum class GridMode : std::uint8_t { Free, Fixed };
enum class Density : std::uint8_t { Compact, Comfortable };
enum class Position : std::uint8_t { Above, Left, Right, Auto };
enum class AskAt : std::uint8_t { Bottom, Top };
enum class Lead : std::uint8_t { Figure, Words };
enum class Tint : std::uint8_t { Plain, Accent, Loop, Moss, Soil };

// Code words: "free" "fixed"; "compact" "comfortable"; "above" "left" "right"
// "auto"; "bottom" "top"; "figure" "words"; "plain" "accent" "loop" "moss" "soil".
std::string_view code(GridMode value);
std::string_view code(Density value);
std::string_view code(Position value);
std::string_view code(AskAt value);
std::string_view code(Lead value);
std::string_view code(Tint value);

// The value whose code word equals the trimmed text without ASCII case; none
// for any other text.
template <class E>
std::optional<E> from_code(std::string_view text);
template <>
std::optional<GridMode> from_code<GridMode>(std::string_view text);
template <>
std::optional<Density> from_code<Density>(std::string_view text);
template <>
std::optional<Position> from_code<Position>(std::string_view text);
template <>
std::optional<AskAt> from_code<AskAt>(std::string_view text);
template <>
std::optional<Lead> from_code<Lead>(std::string_view text);
template <>
std::optional<Tint> from_code<Tint>(std::string_view text);

}  // namespace quenlo::module::pocket
