// The glyphs of the 46 icons on the 24-unit grid (y down). Outlines are
// strokes; dots, arrow heads and level bars are fills. Everything stays
// inside the grid with the stroke's half width around it.

#include <cmath>
#include <numbers>

#include "ui/design/icons.hpp"

namespace quenlo::ui::design::icons {

namespace {

using namespace cmd;
using Cmds = std::vector<Cmd>;

// The commands turned by `degrees` (clockwise on screen) about (12, 12).
Cmds turned(const Cmds& commands, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both offsets are taken before x is overwritten, because y needs the old x as well. Turned by
    // 40 degrees, (16, 7) has offsets (4, -5) and lands near (18.28, 10.74).
    const auto point = [&](double& x, double& y) {
        const double dx = x - 12;
        const double dy = y - 12;
        x = 12 + dx * c - dy * s;
        y = 12 + dx * s + dy * c;
    };
    Cmds out = commands;
    for (Cmd& m : out) {
        auto& v = m.v;
        switch (m.kind) {
            case CmdKind::Move:
            case CmdKind::Line:
            // Only the centre moves; the radius in v[2] isn't a point and must stay as it is.
            case CmdKind::Circle:
                point(v[0], v[1]);
                break;
            case CmdKind::Quad:
                point(v[0], v[1]);
                point(v[2], v[3]);
                break;
            case CmdKind::Curve:
                point(v[0], v[1]);
                point(v[2], v[3]);
                point(v[4], v[5]);
                break;
            // Shifting both angles by the same amount keeps the sweep: 0 to 180 turned by 40
            // becomes 40 to 220.
            case CmdKind::Arc:
                point(v[0], v[1]);
                v[3] += degrees;
                v[4] += degrees;
                break;
            // A close has no points. A rounded rectangle passes through unturned, since left, top,
            // width and height can't express a tilt, so lists given to this function should spell
            // such outlines as lines and curves.
            default:
                break;
        }
    }
    return out;
}

// A gear's rim: `teeth` flat-topped teeth between the two radii.
Cmds gear(int teeth, double inner, double outer) {
    Cmds out;
    const double step = 360.0 / teeth;
    const auto at = [](double r, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        return std::pair{12 + r * std::cos(a), 12 + r * std::sin(a)};
    };
    for (int i = 0; i < teeth; ++i) {
        // With y down, -90 degrees is straight up, so the first tooth stands at the top and the
        // others follow clockwise.
        const double centre = -90 + i * step;
        // For eight teeth the step is 45 degrees: the foot reaches 16.2 degrees to either side of
        // the centre and the flat top 9. The 12.6 degrees left between two feet become the valley,
        // drawn by the line to the next tooth's first point.
        const auto [x0, y0] = at(inner, centre - step * 0.36);
        const auto [x1, y1] = at(outer, centre - step * 0.2);
        const auto [x2, y2] = at(outer, centre + step * 0.2);
        const auto [x3, y3] = at(inner, centre + step * 0.36);
        // Only the first tooth moves, so the rim is a single subpath and the final close draws the
        // last valley.
        out.push_back(i == 0 ? move(x0, y0) : line(x0, y0));
        out.push_back(line(x1, y1));
        out.push_back(line(x2, y2));
        out.push_back(line(x3, y3));
    }
    out.push_back(close());
    return out;
}

// The battery's body and terminal around a charge bar of the given width.
Glyph battery(double charge) {
    // The bar's left edge is fixed at 5.6 and the charge grows it rightwards. The body's stroke
    // reaches 1.2 inward, to 4 and 17.6, so the widest charge in use, 10.4, ends at 16 and leaves
    // the same gap of 1.6 as on the left. Below 2.4 the corner radius would be cut down.
    return {{round_rect(5.6, 9.8, charge, 4.4, 1.2), round_rect(20, 10, 2.2, 4, 1.1)},
            {round_rect(2.8, 7, 16, 10, 3)}};
}

// The second list should open its own subpath, as a circle does; a leading line would go on from
// wherever the first list ended.
Cmds joined(Cmds a, const Cmds& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Each glyph is a pair of lists, the fills first and the strokes second, with an empty list where
// there are none. The switch has no default, so compilers that warn about unhandled enumerators
// can point out an icon without a case.
Glyph glyph(Icon icon) {
    switch (icon) {
        case Icon::Ci:
            // The arc sweeps clockwise and ends near (8.9, 4.4), just inside the back edge of the
            // arrow head, whose tip at (12.6, 3.1) carries on in the direction of travel. Changing
            // the end angle or the radius means moving the head too.
            return {{circle(12, 12, 2.6), move(12.6, 3.1), line(7.7, 1.6), line(10, 7.4), close()},
                    {arc(12, 12, 8.2, -20, 248)}};
        case Icon::Mail:
            return {
                {},
                {round_rect(3, 5.5, 18, 13, 2.6), move(3.8, 7.4), line(12, 13.2), line(20.2, 7.4)}};
        case Icon::Calendar:
            return {{circle(8.4, 13.6, 1.3), circle(12, 13.6, 1.3), circle(15.6, 13.6, 1.3),
                     circle(8.4, 17, 1.3), circle(12, 17, 1.3)},
                    {round_rect(3.5, 5, 17, 15.6, 3), move(3.5, 9.6), line(20.5, 9.6), move(8, 2.8),
                     line(8, 6.4), move(16, 2.8), line(16, 6.4)}};
        case Icon::Todos:
            return {{circle(6.2, 12, 1.6), circle(6.2, 17, 1.6)},
                    {move(3.8, 6.8), line(5.6, 8.6), line(8.8, 5.2), move(12, 7), line(20, 7),
                     move(12, 12), line(20, 12), move(12, 17), line(20, 17)}};
        case Icon::Music:
            // The stems stand at 10.3 and 19.8, 0.2 inside the right edge of their note heads, so
            // they join without a gap. Both beams climb 2 units over the same width and stay
            // parallel.
            return {{circle(7.6, 17.6, 2.9), circle(17.1, 15.6, 2.9)},
                    {move(10.3, 17.6), line(10.3, 5.6), line(19.8, 3.6), line(19.8, 15.6),
                     move(10.3, 9), line(19.8, 7)}};
        case Icon::Call:
            return {{},
                    {move(7.8, 3.5), line(5.4, 3.5), quad(3.5, 3.5, 3.6, 5.6),
                     curve(4.2, 13.8, 10.2, 19.8, 18.4, 20.4), quad(20.5, 20.5, 20.5, 18.6),
                     line(20.5, 16.2), quad(20.5, 15.2, 19.5, 14.9), line(16.3, 14),
                     quad(15.5, 13.8, 14.9, 14.4), line(13.6, 15.8),
                     curve(11.2, 14.6, 9.4, 12.8, 8.2, 10.4), line(9.6, 9.1),
                     quad(10.2, 8.5, 10, 7.7), line(9.1, 4.5), quad(8.8, 3.5, 7.8, 3.5), close()}};
        case Icon::Settings:
            // The rim's outer radius of 9.6 plus half the stroke makes 10.8, which keeps the teeth
            // within the 12 units around the centre.
            return {{}, joined(gear(8, 7, 9.6), {circle(12, 12, 3)})};
        case Icon::YourDay:
            return {{circle(12, 12, 4.4)}, rays(12, 12, 8, 7.4, 9.8, -90)};
        case Icon::Chat:
            return {{circle(9, 10.6, 1.5), circle(15, 10.6, 1.5)},
                    {move(7, 3.6), line(17, 3.6), quad(21, 3.6, 21, 7.6), line(21, 13.4),
                     quad(21, 17.4, 17, 17.4), line(11.6, 17.4), line(7.2, 20.8), line(7.2, 17.4),
                     line(7, 17.4), quad(3, 17.4, 3, 13.4), line(3, 7.6), quad(3, 3.6, 7, 3.6),
                     close()}};
        case Icon::Close:
            return {{}, {move(6.5, 6.5), line(17.5, 17.5), move(17.5, 6.5), line(6.5, 17.5)}};
        case Icon::Send:
            // The second subpath draws the crease from the nose to (10.6, 13.4), which is also a
            // corner of the outline; the two must move together.
            return {{},
                    {move(20.6, 3.4), line(3.4, 10.4), line(10.6, 13.4), line(13.6, 20.6), close(),
                     move(20.6, 3.4), line(10.6, 13.4)}};
        case Icon::Add:
            return {{}, {move(12, 5), line(12, 19), move(5, 12), line(19, 12)}};
        // Every arc begins with its own move, so its centre and radius are chosen to start exactly
        // where the previous line ended: the first runs from (16, 15.5) to (8, 15.5). The moves
        // after the arcs likewise repeat their end points. All coordinates are those before the
        // turn.
        case Icon::Attach:
            // A paper clip standing upright, then leant to the right.
            return {
                {},
                turned({move(16, 7), line(16, 15.5), arc(12, 15.5, 4, 0, 180), move(8, 15.5),
                        line(8, 6), arc(10.75, 6, 2.75, 180, 360), move(13.5, 6), line(13.5, 15),
                        arc(12, 15, 1.5, 0, 180), move(10.5, 15), line(10.5, 8)},
                       40)};
        case Icon::Done:
            return {{}, {move(5.4, 12.6), line(10, 17.2), line(18.6, 7.4)}};
        case Icon::More:
            // A chevron 6 across and 12 tall. The one for Back is its mirror image about x = 12,
            // so 9.4 there becomes 14.6.
            return {{}, {move(9.4, 6), line(15.4, 12), line(9.4, 18)}};
        case Icon::MoreBelow:
            return {{}, {move(6, 9.4), line(12, 15.4), line(18, 9.4)}};
        case Icon::OpensElsewhere:
            // The box is left open between (10.4, 4.5) and (19.5, 13.6), so its upper right corner
            // is free for the arrow.
            return {{},
                    {move(10.4, 4.5), line(6.8, 4.5), quad(4.5, 4.5, 4.5, 6.8), line(4.5, 17.2),
                     quad(4.5, 19.5, 6.8, 19.5), line(17.2, 19.5), quad(19.5, 19.5, 19.5, 17.2),
                     line(19.5, 13.6), move(13.6, 4.5), line(19.5, 4.5), line(19.5, 10.4),
                     move(19.5, 4.5), line(11.6, 12.4)}};
        case Icon::Battery:
            return battery(6.4);
        case Icon::Charging: {
            const Cmds bolt{move(13.4, 2.8),  line(5.8, 13.2),  line(11.2, 13.2), line(10.4, 21.2),
                            line(18.2, 10.6), line(12.8, 10.6), close()};
            // The same outline is filled and stroked, which makes the bolt solid and half a stroke
            // width larger all round.
            return {bolt, bolt};
        }
        case Icon::Processor:
            // The pins stop at 5 and 19, one unit short of the body's edges at 6 and 18, but half
            // the body's stroke is 1.2 and covers that gap.
            return {{round_rect(9.6, 9.6, 4.8, 4.8, 1)},
                    {round_rect(6, 6, 12, 12, 2.4), move(9.5, 2.6), line(9.5, 5), move(14.5, 2.6),
                     line(14.5, 5), move(9.5, 19), line(9.5, 21.4), move(14.5, 19),
                     line(14.5, 21.4), move(2.6, 9.5), line(5, 9.5), move(2.6, 14.5), line(5, 14.5),
                     move(19, 9.5), line(21.4, 9.5), move(19, 14.5), line(21.4, 14.5)}};
        case Icon::Timer:
            return {{circle(12, 13.6, 1.5)},
                    {circle(12, 13.6, 7.4), move(12, 13.6), line(12, 9.6), move(9.6, 2.6),
                     line(14.4, 2.6), move(12, 2.6), line(12, 6), move(18, 6.6), line(19.6, 5)}};
        case Icon::Network:
            // All three arcs share the centre (12, 20), their radii differ by 4.6, and each pair
            // of angles adds up to 540, which centres the sweep on 270 degrees, straight up.
            return {{circle(12, 19.4, 1.9)},
                    {arc(12, 20, 14, 234, 306), arc(12, 20, 9.4, 232, 308),
                     arc(12, 20, 4.8, 230, 310)}};
        case Icon::Disk:
            return {{circle(16.4, 16.2, 1.3), circle(12.6, 16.2, 1.3)},
                    {round_rect(3, 5, 18, 14, 3), move(3, 13), line(21, 13)}};
        case Icon::KeepAwake:
            return {
                {},
                {move(4.4, 9.6), line(16.4, 9.6), line(16.4, 14.6), quad(16.4, 19.8, 10.4, 19.8),
                 quad(4.4, 19.8, 4.4, 14.6), close(), arc(17.2, 13.2, 2.6, -80, 100),
                 move(8.2, 2.8), quad(7, 4.4, 8.2, 6), move(12.4, 2.8), quad(11.2, 4.4, 12.4, 6)}};
        case Icon::Less:
            return {{}, {move(5, 12), line(19, 12)}};
        case Icon::Back:
            return {{}, {move(14.6, 6), line(8.6, 12), line(14.6, 18)}};
        case Icon::Note:
            // The close cuts the corner from (19, 8.5) to (14, 3.5), and the next subpath folds it
            // in through (14, 8.5).
            return {{},
                    {move(14, 3.5), line(7, 3.5), quad(5, 3.5, 5, 5.5), line(5, 18.5),
                     quad(5, 20.5, 7, 20.5), line(17, 20.5), quad(19, 20.5, 19, 18.5),
                     line(19, 8.5), close(), move(14, 3.5), line(14, 8.5), line(19, 8.5),
                     move(8.6, 12.6), line(15.4, 12.6), move(8.6, 16.4), line(12.8, 16.4)}};
        case Icon::Clipboard:
            return {{round_rect(8.4, 2.4, 7.2, 4.2, 1.6)},
                    {round_rect(4.6, 4.6, 14.8, 16.8, 2.6), move(8.6, 11.4), line(15.4, 11.4),
                     move(8.6, 15.6), line(13.4, 15.6)}};
        case Icon::Internet:
            // The chords at y 9 and 15 would meet the ring near x 3.5 and 20.5, so their ends lie
            // just inside its stroke. The meridians bulge only three quarters of the way to their
            // controls, to x 8.55 and 15.45.
            return {{},
                    {circle(12, 12, 9), move(12, 3), curve(7.4, 7.4, 7.4, 16.6, 12, 21),
                     move(12, 3), curve(16.6, 7.4, 16.6, 16.6, 12, 21), move(3.6, 9), line(20.4, 9),
                     move(3.6, 15), line(20.4, 15)}};
        case Icon::Reminders:
            return {{},
                    {move(4.4, 17), quad(6, 15.6, 6, 13.4), line(6, 11),
                     curve(6, 7.4, 8.7, 4.8, 12, 4.8), curve(15.3, 4.8, 18, 7.4, 18, 11),
                     line(18, 13.4), quad(18, 15.6, 19.6, 17), close(), move(12, 2.6),
                     line(12, 4.8), move(10, 20), quad(12, 21.6, 14, 20)}};
        case Icon::CodingAgent:
            return {{circle(9, 12.8, 1.7), circle(15, 12.8, 1.7), circle(12, 3, 1.6)},
                    {round_rect(4, 7, 16, 13, 3.6), move(12, 7), line(12, 4), move(9.6, 16.4),
                     line(14.4, 16.4)}};
        case Icon::Code:
            return {{},
                    {move(8, 7), line(3.4, 12), line(8, 17), move(16, 7), line(20.6, 12),
                     line(16, 17), move(13.6, 4.6), line(10.4, 19.4)}};
        case Icon::BatteryLow:
            return battery(2.4);
        case Icon::BatteryFull:
            return battery(10.4);
        case Icon::Heat:
            // The bulb's angles come from a 3-4-5 triangle: radius 4 at -53.13 degrees is 2.4
            // right and 3.2 up, which is (14.4, 13.8), the foot of the tube's wall. A new bulb
            // radius or tube width needs new angles. The filled column ends at the centre of the
            // filled circle, and the non-zero rule merges them.
            return {{circle(12, 17, 2), round_rect(11.2, 8.6, 1.6, 8.4, 0.8)},
                    {move(9.6, 13.8), line(9.6, 5.4), arc(12, 5.4, 2.4, 180, 360), move(14.4, 5.4),
                     line(14.4, 13.8), arc(12, 17, 4, -53.13, 233.13), move(17.6, 6.4),
                     line(19.6, 6.4), move(17.6, 10), line(19.6, 10)}};
        case Icon::Memory:
            // The bottom edge lies at 6.6 + 10.4 = 17, where the legs begin. Legs and chips are
            // both symmetric about x = 12.
            return {
                {round_rect(6, 10, 3, 4, 0.8), round_rect(10.5, 10, 3, 4, 0.8),
                 round_rect(15, 10, 3, 4, 0.8)},
                {round_rect(3, 6.6, 18, 10.4, 2), move(7, 17), line(7, 20.2), move(10.3, 17),
                 line(10.3, 20.2), move(13.7, 17), line(13.7, 20.2), move(17, 17), line(17, 20.2)}};
        case Icon::Pocket:
            return {{},
                    {move(4, 4.4), line(20, 4.4), line(20, 12.6), quad(20, 19.4, 12, 21),
                     quad(4, 19.4, 4, 12.6), close(), move(8, 9.6), line(12, 13.4), line(16, 9.6)}};
        case Icon::Privacy:
            // The keyhole's slot starts at the circle's centre, so the two fills overlap into one
            // shape. The shackle's arc ends on its legs at x 8 and 16.
            return {{circle(12, 15, 1.7), round_rect(11.3, 15, 1.4, 3.2, 0.7)},
                    {round_rect(5, 10.4, 14, 10.6, 2.8), move(8, 10.4), line(8, 7.6),
                     arc(12, 7.6, 4, 180, 360), move(16, 7.6), line(16, 10.4)}};
        case Icon::Services:
            // The circle fills the fourth tile's place exactly: its radius is half of 6.8 and its
            // centre is 13.4 + 3.4.
            return {{},
                    {round_rect(3.8, 3.8, 6.8, 6.8, 2), round_rect(13.4, 3.8, 6.8, 6.8, 2),
                     round_rect(3.8, 13.4, 6.8, 6.8, 2), circle(16.8, 16.8, 3.4)}};
        case Icon::Watches:
            // The controls beside (12, 5.4) and (12, 18.6) lie level with them, so the lids pass
            // through smoothly and only the corners at x 2.8 and 21.2 are sharp.
            return {{circle(12, 12, 1.4)},
                    {move(2.8, 12), curve(5.2, 7.4, 8.4, 5.4, 12, 5.4),
                     curve(15.6, 5.4, 18.8, 7.4, 21.2, 12), curve(18.8, 16.6, 15.6, 18.6, 12, 18.6),
                     curve(8.4, 18.6, 5.2, 16.6, 2.8, 12), close(), circle(12, 12, 3.4)}};
        // Everything mirrors about x = 12, so a point moved on one side needs its partner moved
        // too: 4.2 goes with 19.8, and 7.7 with 16.3.
        case Icon::Quenlo:
            // A jelly: a soft dome with a wavy hem and two eyes.
            return {{circle(9.4, 12.4, 1.5), circle(14.6, 12.4, 1.5)},
                    {move(4.2, 17.2), curve(4.2, 9.6, 7.6, 4.6, 12, 4.6),
                     curve(16.4, 4.6, 19.8, 9.6, 19.8, 17.2), quad(18.2, 20.2, 16.3, 18.6),
                     quad(14.2, 20.6, 12, 18.6), quad(9.8, 20.6, 7.7, 18.6),
                     quad(5.8, 20.2, 4.2, 17.2), close()}};
        // The inner facet line starts and ends on outline corners, (6.4, 7.2) and (12.6, 4.4), and
        // must follow them if they move.
        case Icon::Verazuv:
            // A faceted pebble with two eyes.
            return {{circle(9.6, 13.6, 1.4), circle(14.6, 13.6, 1.4)},
                    {move(6, 19.2), line(3.6, 13.6), line(6.4, 7.2), line(12.6, 4.4),
                     line(18.8, 6.8), line(20.6, 13.2), line(17.6, 19.2), close(), move(6.4, 7.2),
                     line(10.8, 9.2), line(12.6, 4.4)}};
        case Icon::Vuvev:
            // A furry cat's head: ears, eyes and a nose.
            return {{circle(9.4, 12.6, 1.4), circle(14.6, 12.6, 1.4), move(10.9, 15.2),
                     line(13.1, 15.2), line(12, 16.5), close()},
                    {move(4.6, 10.6), line(4.8, 3.8), line(9.4, 6.6), quad(12, 5.9, 14.6, 6.6),
                     line(19.2, 3.8), line(19.4, 10.6), curve(19.4, 16.2, 16.2, 19.8, 12, 19.8),
                     curve(7.8, 19.8, 4.6, 16.2, 4.6, 10.6), close()}};
        case Icon::Zerov:
            // A round melon wearing its shades.
            return {{round_rect(6.2, 10.4, 5, 3.6, 1.6), round_rect(12.8, 10.4, 5, 3.6, 1.6)},
                    {circle(12, 13, 8), move(12, 5), quad(12.6, 3.2, 14.4, 2.6)}};
        // The leaves are rooted on the stem's line at x = 12, at heights 9.6 and 8.2. The stem
        // stops at 8.6, and its half width helps to cover the step to the upper leaf.
        case Icon::Zuvur:
            // A sprig in its pot, two leaves up and two eyes on the pot.
            return {{move(12, 9.6), curve(9.6, 9.8, 6.8, 8.6, 6.2, 4.8),
                     curve(9.4, 4.6, 11.8, 6.4, 12, 9.6), close(), move(12, 8.2),
                     curve(13, 5.2, 15.4, 3.4, 18.6, 3.6), curve(18.2, 6.8, 15.6, 8.6, 12, 8.2),
                     close(), circle(10, 16.8, 1.1), circle(14, 16.8, 1.1)},
                    {move(6.4, 13.4), line(17.6, 13.4), line(16, 20.6), line(8, 20.6), close(),
                     move(12, 13.4), line(12, 8.6)}};
        // The shaft's long edges both run at 45 degrees. The band's ends lie on them: x + y is
        // 20.8 along one edge and 27.2 along the other, as at (13.8, 7) and (17, 10.2).
        case Icon::Edit:
            return {{},
                    {move(4.4, 19.6), line(5.4, 15.4), line(15.6, 5.2), quad(17, 3.8, 18.4, 5.2),
                     line(18.8, 5.6), quad(20.2, 7, 18.8, 8.4), line(8.6, 18.6), close(),
                     move(13.8, 7), line(17, 10.2)}};
    }
    // Reached only by a value that matches no case; both lists are then empty.
    return {};
}

}  // namespace quenlo::ui::design::icons
