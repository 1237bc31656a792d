/*
 * Computes the geometry of the welcome illustration: the scale that fits the canvas into a view,
 * and the places and scale of the pocket cards. card_scale turns a card count and a column count
 * into a scale of the kind card_place takes as u, and stand shrinks the pocket scene's creature by
 * the same scale. Both card functions pass their inputs through shown and columns_of, so counts
 * and columns are limited alike.
 */
#include "ui/detail/welcome/art/scene.hpp"

#include <algorithm>
#include <cmath>

namespace quenlo::ui::welcome::art {

namespace {

std::uint64_t shown(std::uint64_t cards) {
    return std::min<std::uint64_t>(cards, CARD_SLOTS);
}

double rows(std::uint64_t n, std::size_t c) {
    return std::ceil(static_cast<double>(n) / static_cast<double>(c));
}

}  // namespace

Fit fit(QSizeF size) {
    const double across = size.width() / CANVAS_WIDTH;
    const double up = size.height() / CANVAS_HEIGHT;
    double scale = std::isnan(across) ? up : (std::isnan(up) ? across : std::min(across, up));
    // The negated test also catches NaN, which is left when neither side gives a number.
    if (!(scale >= 0.01)) {
        scale = 0.01;
    }
    return {
        scale,
        {(size.width() - CANVAS_WIDTH * scale) / 2, (size.height() - CANVAS_HEIGHT * scale) / 2}};
}

std::size_t columns_of(std::size_t asked) {
    return std::clamp<std::size_t>(asked < 3 ? 2 : asked, 2, 5);
}

double card_scale(std::uint64_t cards, std::size_t columns) {
    const std::uint64_t n = shown(cards);
    if (n == 0) {
        return 1;
    }
    const double c = static_cast<double>(columns_of(columns));
    const double r = rows(n, columns_of(columns));
    // Six cards in three columns make two rows: the limits are 1, 138/141 and 156/154, so the
    // scale is 0.979.
    const double u = std::min({1 / (1 + 0.07 * std::max(static_cast<double>(n) - 6, 0.0)),
                               138 / (30 * r + 5 * (r - 1) + 76), 156 / (48 * c + 5 * (c - 1))});
    return std::clamp(u, 0.38, 1.0);
}

QPointF card_place(std::size_t slot, std::uint64_t cards, std::size_t columns, double u) {
    const std::size_t c = columns_of(columns);
    const double r = rows(shown(cards), c);
    const double cd = static_cast<double>(c);
    // With u = 1 and three columns a row is 154 wide, and its centres fall at 27, 80 and 133.
    const double x =
        80 - (48 * u * cd + 5 * u * (cd - 1)) / 2 + 24 * u + 53 * u * static_cast<double>(slot % c);
    const int row = slot / c;
    const double y = 8 + 76 * u + 35 * u * r - 20 * u - 35 * u * static_cast<double>(row);
    return {x, y};
}

Stand stand(const Scene& scene, std::size_t columns) {
    switch (scene.kind) {
        case Scene::Kind::Pocket:
            return {{80, 8}, 0.6 * card_scale(scene.cards, columns)};
        case Scene::Kind::Badge:
            return {{130, 8}, 0.42};
        case Scene::Kind::Egg:
        case Scene::Kind::Figure:
        case Scene::Kind::Tips:
            break;
    }
    return {{80, 22}, 1};
}

}  // namespace quenlo::ui::welcome::art
