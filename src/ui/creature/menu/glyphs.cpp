#include "ui/creature/menu/glyphs.hpp"

#include <cmath>
#include <numbers>

namespace quenlo::ui::creature_menu::glyphs {

namespace {

namespace c = design::icons::cmd;
using design::icons::Cmd;
using design::icons::CmdKind;
using Drawing = design::icons::Glyph;

struct Point {
    double x = 0;
    double y = 0;
};

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// Appends the arc of the circle from one of its points to another that
// bulges toward `toward` (its middle within 90 degrees of that direction);
// it starts with a move, or with a line when `joined`.
void arc_toward(std::vector<Cmd>& out, Point centre, double r, Point from, Point to, Point toward,
                bool joined) {
    const double start = degrees(std::atan2(from.y - centre.y, from.x - centre.x));
    double end = degrees(std::atan2(to.y - centre.y, to.x - centre.x));
    while (end <= start) {
        end += 360;
    }
    // Growing angles one way, shrinking the other way round.
    const double up_middle = (start + end) / 2 * std::numbers::pi / 180;
    const bool up = std::cos(up_middle) * toward.x + std::sin(up_middle) * toward.y > 0;
    const double finish = up ? end : end - 360;
    std::vector<Cmd> part;
    design::icons::arc(part, centre.x, centre.y, r, start, finish);
    if (joined && !part.empty()) {
        part.front().kind = CmdKind::Line;
    }
    out.insert(out.end(), part.begin(), part.end());
}

Drawing play() {
    return {{},
            {c::circle(12, 12, 8.4), c::move(5.4, 7.6), c::quad(12, 12, 5.4, 16.4),
             c::move(18.6, 7.6), c::quad(12, 12, 18.6, 16.4)}};
}

Drawing toy(std::uint8_t picture) {
    switch (picture) {
        case 0:  // bubbleberry
            return {
                {c::move(13, 5.6), c::quad(16, 2.4, 20.2, 3.6), c::quad(18.2, 7.4, 13, 5.6),
                 c::close(), c::circle(9, 12.4, 1.5)},
                {c::circle(11.4, 14.4, 6.6), c::move(11.4, 7.8), c::quad(11.6, 5.6, 13.4, 4.2)}};
        case 1:  // marble
            return {{c::circle(15.2, 8.6, 1.6)},
                    {c::circle(12, 12, 8.4), c::arc(12, 12, 4.2, 150, 330)}};
        case 2:  // suds
            return {{c::circle(18.2, 17, 1.7)},
                    {c::circle(9.4, 14.6, 5.4), c::circle(17.4, 7.8, 3.2)}};
        case 3:  // crystals
            return {
                {c::move(10.8, 7.2), c::line(12.4, 9.8), c::line(10.8, 15), c::close()},
                {c::move(4.4, 20.4), c::line(19.6, 20.4), c::move(7.4, 20.4), c::line(7.4, 9.8),
                 c::line(10.8, 4.4), c::line(14.2, 9.8), c::line(14.2, 20.4), c::move(14.2, 14.2),
                 c::line(17.2, 11.4), c::line(19.4, 14.4), c::line(18.6, 20.4)}};
        case 4:  // pebble
            return {{c::circle(15.4, 11, 1.4)},
                    {c::move(3, 13), c::curve(3, 8.6, 7, 6.2, 12, 6.2),
                     c::curve(17, 6.2, 21, 8.6, 21, 13), c::curve(21, 17.4, 17, 19.8, 12, 19.8),
                     c::curve(7, 19.8, 3, 17.4, 3, 13), c::close(), c::move(9.6, 6.6),
                     c::quad(7.6, 13, 10, 19.4)}};
        case 5:  // yarn
            return {{},
                    {c::circle(11.6, 11.4, 7.6), c::move(4.6, 13.6), c::quad(10.4, 8, 17.2, 6.4),
                     c::move(6.8, 17.2), c::quad(13.2, 12.4, 19, 12), c::move(16.6, 17.2),
                     c::quad(18.6, 21.4, 21.4, 19.8)}};
        case 6:  // feather
            return {{},
                    {c::move(7.8, 16.2), c::curve(6.8, 10.4, 11.6, 4.6, 19.8, 3.6),
                     c::curve(19.4, 10.4, 14.6, 15.6, 7.8, 16.2), c::close(), c::move(4.4, 20.4),
                     c::quad(10.4, 12.4, 16.8, 6.8)}};
        case 7:  // juice
            return {{},
                    {c::move(7.4, 9.6), c::line(16.6, 9.6), c::line(16.6, 20.4), c::line(7.4, 20.4),
                     c::close(), c::move(7.4, 13), c::line(16.6, 13), c::move(13.6, 9.6),
                     c::line(13.6, 5.4), c::line(17.4, 3.4)}};
        case 8:  // beach ball
            return {{c::circle(13.4, 8.4, 1.6)},
                    {c::circle(12, 12.4, 8.2), c::move(12, 9.6), c::quad(7.6, 13, 8.4, 20),
                     c::move(14.6, 9.8), c::quad(16.2, 15, 13.4, 20.4), c::move(11.8, 7.8),
                     c::quad(7.4, 6.4, 4, 11.2)}};
        case 9:  // watering can
            return {{c::circle(20, 7.8, 1.9)},
                    {c::move(4.6, 11.4), c::line(15, 11.4), c::line(14, 20.4), c::line(5.6, 20.4),
                     c::close(), c::move(6.6, 11.4), c::quad(9.8, 5.4, 13, 11.4),
                     c::move(14.6, 15.4), c::line(19.2, 9)}};
        case 10:  // dandelion
            return {{c::circle(11.2, 9, 1.7), c::circle(19.4, 17.8, 1.4)},
                    {c::circle(11.2, 9, 6), c::move(11.2, 15), c::quad(11.8, 18.4, 10.4, 21.4)}};
        default:
            return {};
    }
}

}  // namespace

std::vector<Cmd> moon() {
    const Point a{11.4, 12.6};
    const double ra = 8.6;
    const Point b{16.4, 8};
    const double rb = 7;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    const double along = (d * d + ra * ra - rb * rb) / (2 * d);
    const double h = std::sqrt(ra * ra - along * along);
    const Point base{a.x + along * dx / d, a.y + along * dy / d};
    Point p1{base.x + h * dy / d, base.y - h * dx / d};
    Point p2{base.x - h * dy / d, base.y + h * dx / d};
    if (p2.y < p1.y) {
        std::swap(p1, p2);
    }
    const Point away{a.x - b.x, a.y - b.y};
    std::vector<Cmd> out;
    arc_toward(out, a, ra, p1, p2, away, false);
    arc_toward(out, b, rb, p2, p1, away, true);
    out.push_back(c::close());
    return out;
}

Drawing drawing(model::Glyph glyph) {
    using G = model::Glyph;
    switch (glyph.code) {
        case G::icon:
            return design::icons::glyph(static_cast<design::icons::Icon>(glyph.value));
        case G::play:
        case G::ball:
            return play();
        case G::moon:
            return {moon(), {}};
        case G::quit:
            return {{}, {c::arc(12, 13, 7.6, -55, 235), c::move(12, 3.6), c::line(12, 11)}};
        case G::hiding:
            return {{},
                    {c::move(3.2, 18.6), c::line(20.8, 18.6), c::move(12, 18.6),
                     c::quad(12.6, 14.8, 12, 11.8), c::circle(12, 8, 3.6)}};
        case G::eye:
            return {{c::circle(12, 12, 3)},
                    {c::move(2.8, 12), c::quad(12, 2.8, 21.2, 12), c::quad(12, 21.2, 2.8, 12),
                     c::close()}};
        case G::option:
            if (glyph.value != 0) {
                return {{c::circle(12, 12, 3.8)}, {c::circle(12, 12, 7.6)}};
            }
            return {{}, {c::circle(12, 12, 7.6)}};
        case G::more:
            return {{c::circle(5.6, 12, 1.8), c::circle(12, 12, 1.8), c::circle(18.4, 12, 1.8)},
                    {}};
        case G::dot:
            return {{c::circle(12, 12, 8.4)}, {}};
        default:
            if (glyph.code >= G::toy && glyph.code < G::toy + 11) {
                return toy(static_cast<std::uint8_t>(glyph.code - G::toy));
            }
            return {};
    }
}

std::shared_ptr<layer::Layer> layer(model::Glyph glyph, design::Rgb colour, double size) {
    return design::icons::layer(drawing(glyph), colour, size);
}

}  // namespace quenlo::ui::creature_menu::glyphs
