#pragma once
// What the welcome's illustration shows for a step, and the arithmetic that
// fits its 160 x 150 canvas into a view and lays the pocket cards out.

#include <QPointF>
#include <QSizeF>
#include <cstdint>

namespace quenlo::ui::welcome::art {

inline constexpr double CANVAS_WIDTH = 160;
inline constexpr double CANVAS_HEIGHT = 150;
// At most this many pocket cards are drawn.
inline constexpr std::size_t CARD_SLOTS = 20;

struct Scene {
    enum class Kind : std::uint8_t { Egg = 0, Figure = 1, Pocket = 2, Badge = 3, Tips = 4 };
    Kind kind = Kind::Figure;
    std::uint64_t cards = 0;  // the pocket scene's
    std::uint8_t icon = 0;    // the badge scene's icon
    std::uint8_t mark = 0;    // the badge scene's: 1 shows its "Done" dot

    static Scene egg() { return {Kind::Egg}; }
    static Scene figure() { return {Kind::Figure}; }
    static Scene pocket(std::uint64_t cards) { return {Kind::Pocket, cards}; }
    static Scene badge(std::uint8_t icon, std::uint8_t mark) {
        return {Kind::Badge, 0, icon, mark};
    }
    static Scene tips() { return {Kind::Tips}; }

    // Only the pocket and badge scenes compare their data.
    friend bool operator==(const Scene& a, const Scene& b) {
        if (a.kind != b.kind) {
            return false;
        }
        if (a.kind == Kind::Pocket) {
            return a.cards == b.cards;
        }
        if (a.kind == Kind::Badge) {
            return a.icon == b.icon && a.mark == b.mark;
        }
        return true;
    }
};

// Points per canvas unit (at least 0.01) and where the canvas origin sits.
struct Fit {
    double scale = 0;
    QPointF origin;
};
[[nodiscard]] Fit fit(QSizeF size);

// Grid columns, 2 to 5 (fewer than 3 count as 2).
[[nodiscard]] std::size_t columns_of(std::size_t asked);
// The cards' scale for n cards (at most 20 count) in c columns.
[[nodiscard]] double card_scale(std::uint64_t cards, std::size_t columns);
// The centre of card slot i, canvas units.
[[nodiscard]] QPointF card_place(std::size_t slot, std::uint64_t cards, std::size_t columns,
                                 double u);

// Where the creature stands in a scene and how large.
struct Stand {
    QPointF place;
    double scale;
};
[[nodiscard]] Stand stand(const Scene& scene, std::size_t columns);

}  // namespace quenlo::ui::welcome::art
