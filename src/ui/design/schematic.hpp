#pragma once
// The pocket editor's schematic pictures: small drawings of a grid, a card
// size, the chat as a line, the densities, the pocket's place beside the
// creature, a tint or the creature at a scale, each a list of marks inside
// a 30 x 20 box that option rows draw.

#include <cstdint>
#include <variant>
#include <vector>

namespace quenlo::ui::design::schematic {

// What a mark draws, as its `kind` byte.
enum class MarkKind : std::uint8_t {
    Block = 0,     // a card or cell shown solid
    Card = 1,      // a card outline with two text bars (a span, the chat)
    Cell = 2,      // a free cell: a thin outline
    Dot = 3,       // the creature as a dot
    Creature = 4,  // the current creature's icon
    Swatch = 5,    // a round swatch of a tint (`variant`)
};

struct Mark {
    std::uint8_t kind = 0;  // a `MarkKind`
    // The swatch's colour (0 to 4).
    std::uint8_t variant = 0;
    // Points; y measured downward from the top of the 20-point box.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Mark&) const = default;
};

[[nodiscard]] constexpr Mark mark(MarkKind kind, double x, double y, double width, double height,
                                  std::uint8_t variant = 0) {
    return Mark{static_cast<std::uint8_t>(kind), variant, x, y, width, height};
}

// A grid of square cells, optionally with one card spanning several.
struct Grid {
    bool has_span = false;
    std::uint8_t span_column = 0;
    std::uint8_t span_row = 0;
    std::uint8_t span_width = 0;
    std::uint8_t span_height = 0;
    std::uint8_t columns = 0;
    std::uint8_t rows = 0;
    // The span's bytes count only when there is a span.
    friend bool operator==(const Grid& a, const Grid& b) {
        if (a.columns != b.columns || a.rows != b.rows || a.has_span != b.has_span)
            return false;
        return !a.has_span || (a.span_column == b.span_column && a.span_row == b.span_row &&
                               a.span_width == b.span_width && a.span_height == b.span_height);
    }
};
// A card of that many cells among free cells, in a grid just big enough.
struct Size {
    std::uint8_t width = 1;
    std::uint8_t height = 1;
    friend bool operator==(const Size&, const Size&) = default;
};
// A card among the free cells of a given grid.
struct SizeIn {
    std::uint8_t width = 1;
    std::uint8_t height = 1;
    std::uint8_t columns = 1;
    std::uint8_t rows = 1;
    friend bool operator==(const SizeIn&, const SizeIn&) = default;
};
// Two cards above a bar: the chat shown as a line.
struct Line {
    friend bool operator==(const Line&, const Line&) = default;
};
struct Density {
    std::uint8_t density = 0;  // 0 compact, 1 comfortable
    friend bool operator==(const Density&, const Density&) = default;
};
struct Position {
    std::uint8_t position = 0;  // 0 above, 1 left, 2 right, 3 auto
    friend bool operator==(const Position&, const Position&) = default;
};
struct Tint {
    std::uint8_t tint = 0;  // 0 plain, 1 accent, 2 loop, 3 moss, 4 soil
    friend bool operator==(const Tint&, const Tint&) = default;
};
// The creature's icon, larger for a higher step.
struct Scale {
    std::uint8_t step = 0;
    std::uint8_t steps = 0;
    friend bool operator==(const Scale&, const Scale&) = default;
};

using Glyph = std::variant<Grid, Size, SizeIn, Line, Density, Position, Tint, Scale>;

// The marks of a glyph in drawing order (later ones over earlier ones).
[[nodiscard]] std::vector<Mark> marks(const Glyph& glyph);
// A card of width x height cells at the top left of a grid of columns x rows.
[[nodiscard]] std::vector<Mark> size_in(std::uint8_t width, std::uint8_t height,
                                        std::uint8_t columns, std::uint8_t rows);

}  // namespace quenlo::ui::design::schematic
