// The paths of the five figures, in figure units (y up, origin at the middle
// of the base), scaled by s.
#include <array>
#include <cmath>

#include "ui/detail/welcome/art/jelly.hpp"
#include "ui/detail/welcome/art/pen.hpp"

namespace quenlo::ui::welcome::art {

namespace {

// The corner is the lower left, so a twin mirrored about x = 0 starts at -x - w: the jelly's foot
// {-31, 2, 22, 12} pairs with {9, 2, 22, 12}.
struct Box {
    double x, y, w, h;
};

void ellipses(Pen& pen, std::initializer_list<Box> boxes) {
    for (const Box& b : boxes) {
        pen.ellipse(b.x, b.y, b.w, b.h);
    }
}

// The path arrives already scaled, while width is still in figure units and is scaled here. A
// width of 0 is applied; the default -1 leaves the layer's line width as it was, which lets a
// caller set it beforehand.
void set(const Shape& layer, const Pen& pen, double width = -1) {
    layer->set_path(pen.path);
    if (width >= 0) {
        layer->set_line_width(width * pen.scale);
    }
}

// x0, x1 and y place the middles of the two eyes in the figure; the boxes are measured from an
// eye's own middle.
struct EyeBoxes {
    double x0, x1, y;
    Box white, iris, pupil, glint;
    bool no_pupil = false;
};

// Both eyes get the same boxes, not mirrored, so they look the same way: in shape_jelly the iris
// box {-4.7, -6.7, 11, 11} has its middle at (0.8, -1.2), right of and below the middle of the
// white.
void eyes(Eye& left, Eye& right, const EyeBoxes& e, double s) {
    left.group->set_position({e.x0 * s, e.y * s});
    right.group->set_position({e.x1 * s, e.y * s});
    for (Eye* eye : {&left, &right}) {
        const auto one = [s](const Shape& layer, const Box& b) {
            Pen p{{}, s};
            p.ellipse(b.x, b.y, b.w, b.h);
            layer->set_path(p.path);
        };
        one(eye->white, e.white);
        one(eye->iris, e.iris);
        if (e.no_pupil) {
            // An empty path replaces whatever pupil the layer held, and e.pupil is not read.
            eye->pupil->set_path({});
        } else {
            one(eye->pupil, e.pupil);
        }
        one(eye->glint, e.glint);
    }
}

// b raises the whole outline, so one curve serves the body at 0 and its shadow at -3. The last
// quad ends on the first point, so close adds no visible edge.
void jelly_outline(Pen& p, double b) {
    p.move(-36, b + 10);
    p.line(36, b + 10);
    p.quad(42, b + 10, 42, b + 18);
    p.cubic(42, b + 52, 26, b + 84, 0, b + 84);
    p.cubic(-26, b + 84, -42, b + 52, -42, b + 18);
    p.quad(-42, b + 10, -36, b + 10);
    p.close();
}

void stone_outline(Pen& p, double b) {
    p.move(-32, b + 10);
    p.line(30, b + 10);
    p.quad(44, b + 10, 44, b + 28);
    p.cubic(44, b + 58, 28, b + 74, 2, b + 74);
    p.cubic(-26, b + 74, -46, b + 60, -46, b + 30);
    p.quad(-46, b + 10, -32, b + 10);
    p.close();
}

// The left half repeats the right with x negated and the order reversed, so a change to one side
// has to be made on both to keep the cub symmetric.
void cub_outline(Pen& p, double b) {
    p.move(-22, b + 8);
    p.line(22, b + 8);
    p.cubic(37, b + 8, 45, b + 18, 45, b + 32);
    p.cubic(45, b + 44, 47, b + 52, 41, b + 62);
    p.cubic(35, b + 75, 20, b + 81, 0, b + 81);
    p.cubic(-20, b + 81, -35, b + 75, -41, b + 62);
    p.cubic(-47, b + 52, -45, b + 44, -45, b + 32);
    p.cubic(-45, b + 18, -37, b + 8, -22, b + 8);
    p.close();
}

// The flat base from (24, b + 6) to (-24, b + 6) is not written out; close draws it.
void pot(Pen& p, double b) {
    p.move(-24, b + 6);
    p.cubic(-40, b + 8, -46, b + 23, -44, b + 35);
    p.cubic(-42, b + 47, -36, b + 54, -32, b + 57);
    p.line(32, b + 57);
    p.cubic(36, b + 54, 42, b + 47, 44, b + 35);
    p.cubic(46, b + 23, 40, b + 8, 24, b + 6);
    p.close();
}

// A tapered stroke from s to e, t thick.
void taper(Pen& p, double sx, double sy, double ex, double ey, double t) {
    const double dx = ex - sx;
    const double dy = ey - sy;
    // The floor keeps the divisions finite when s and e coincide; dx and dy are then 0, so the
    // stroke shrinks to a point.
    const double len = std::max(std::hypot(dx, dy), 0.000001);
    const double nx = t / 2 * -dy / len;
    const double ny = t / 2 * dx / len;
    // (nx, ny) is half of t at right angles to the stroke, so the start is t wide and the end is a
    // point. With the controls at 0.8 of it, the stroke is still 0.65 of t wide half way: 3.25 for
    // t = 5.
    p.move(sx + nx, sy + ny);
    p.quad(sx + dx / 2 + 0.8 * nx, sy + dy / 2 + 0.8 * ny, ex, ey);
    p.quad(sx + dx / 2 - 0.8 * nx, sy + dy / 2 - 0.8 * ny, sx - nx, sy - ny);
    p.close();
}

}  // namespace

void Jelly::shape_jelly(double s) {
    Pen b{{}, s};
    // A Pen's path only grows and set hands over all of it, so every layer gets a fresh Pen.
    jelly_outline(b, 0);
    set(body, b);
    Pen sh{{}, s};
    jelly_outline(sh, -3);
    set(shadow, sh);
    Pen f{{}, s};
    ellipses(f, {{-31, 2, 22, 12}, {9, 2, 22, 12}});
    set(feet, f);
    Pen a{{}, s};
    ellipses(a, {{-49, 28.5, 10, 15}, {39, 28.5, 10, 15}});
    set(arms, a);
    Pen pa{{}, s};
    pa.ellipse(-13, 23, 26, 26);
    set(patch, pa);
    Pen pc{{}, s};
    pc.ellipse(-7.5, 28.5, 15, 15);
    set(patch_core, pc);
    Pen m{{}, s};
    for (double deg : {0.0, 38.0, -38.0, 70.0, -70.0}) {
        // The angle is measured from straight down, on a circle of radius 21 around the patch's
        // middle (0, 36): 0 degrees gives (0, 15) and 38 degrees about (12.9, 19.5).
        const double r = deg * 3.14159265358979323846 / 180;
        m.centred_ellipse(21 * std::sin(r), 36 - 21 * std::cos(r), 3.4, 3.4);
    }
    set(marks, m);
    Pen c{{}, s};
    ellipses(c, {{-32, 46.5, 12, 7}, {20, 46.5, 12, 7}});
    set(cheeks, c);
    Pen mo{{}, s};
    mo.move(-5, 53);
    // A quad reaches half way to its control, so the mouth dips from 53 to 50, not to 47.
    mo.quad(0, 47, 5, 53);
    set(mouth, mo, 2.2);
    Pen sp{{}, s};
    // Starts one unit below the body's top at 84, so the two overlap instead of leaving a gap.
    sp.move(0, 83);
    sp.cubic(1, 92, 6, 96, 7, 100);
    set(sprout, sp, 3.6);
    Pen tip{{}, s};
    tip.ellipse(3, 100, 11, 11);
    set(sprout_tip, tip, 3.4);
    eyes(eye_left, eye_right,
         {-14,
          14,
          60,
          {-7.5, -9, 15, 18},
          {-4.7, -6.7, 11, 11},
          {-2.2, -4.2, 6, 6},
          {1.4, 0.8, 3.6, 3.6}},
         s);
}

void Jelly::shape_stone(double s) {
    Pen b{{}, s};
    stone_outline(b, 0);
    set(body, b);
    Pen sh{{}, s};
    stone_outline(sh, -3);
    set(shadow, sh);
    Pen f{{}, s};
    ellipses(f, {{-24.5, 2, 15, 12}, {9.5, 2, 15, 12}});
    set(feet, f);
    Pen a{{}, s};
    ellipses(a, {{-52.5, 23, 9, 14}, {41.5, 23, 9, 14}});
    set(arms, a);
    Pen pa{{}, s};
    pa.ellipse(-17, 64.5, 38, 11);
    set(patch, pa);
    Pen pc{{}, s};
    pc.ellipse(-12.5, 67.25, 29, 6.5);
    set(patch_core, pc);
    // x is the middle of the crystal's foot, w its width, h its height and l how far its point
    // leans sideways.
    struct Crystal {
        double x, w, h, l;
    };
    // Below the stone outline's top at 74, so the feet of the crystals overlap the body.
    constexpr double BASE = 69;
    constexpr std::array<Crystal, 3> CRYSTALS{
        {{-8, 9, 20, -5}, {3, 11, 28, 1.5}, {13, 8, 17, 5.5}}};
    // Both paths are set with width 0, not the default: shape_jelly gives these two layers strokes
    // of 3.6 and 3.4, which the default would keep on a figure shaped that way before.
    Pen cr{{}, s};
    Pen facet{{}, s};
    for (const Crystal& k : CRYSTALS) {
        // The sides follow the lean up to shoulders at 0.68 of the height, then close in on the
        // point. For {3, 11, 28, 1.5} the shoulders are at (9.52, 88.04) and (-1.48, 88.04) and
        // the point at (4.5, 97).
        cr.polygon({{k.x - k.w / 2, BASE},
                    {k.x + k.w / 2, BASE},
                    {k.x + k.w / 2 + 0.68 * k.l, BASE + 0.68 * k.h},
                    {k.x + k.l, BASE + k.h},
                    {k.x - k.w / 2 + 0.68 * k.l, BASE + 0.68 * k.h}});
        // The facet shares the crystal's left edge, left shoulder and point; only its ridge, from
        // 0.08 of the width left of the middle, is its own. The shared factors must change
        // together.
        facet.polygon({{k.x - k.w / 2, BASE},
                       {k.x - 0.08 * k.w, BASE},
                       {k.x - 0.08 * k.w + 0.7 * k.l, BASE + 0.72 * k.h},
                       {k.x + k.l, BASE + k.h},
                       {k.x - k.w / 2 + 0.68 * k.l, BASE + 0.68 * k.h}});
    }
    set(sprout, cr, 0);
    set(sprout_tip, facet, 0);
    Pen m{{}, s};
    ellipses(m, {{-31.5, 20.5, 3, 3},
                 {-23.1, 14.9, 2.2, 2.2},
                 {26.7, 18.7, 2.6, 2.6},
                 {33, 33, 2, 2},
                 {-37.1, 38.9, 2.2, 2.2},
                 {6.8, 16.8, 2.4, 2.4},
                 {23, 57, 2, 2},
                 {-21.2, 58.8, 2.4, 2.4}});
    set(marks, m);
    Pen c{{}, s};
    ellipses(c, {{-30.5, 34, 11, 6}, {22.5, 34, 11, 6}});
    set(cheeks, c);
    Pen mo{{}, s};
    mo.move(-2, 38);
    mo.quad(2, 34.5, 6, 38);
    set(mouth, mo, 2);
    // The face sits right of x = 0, as the outline's top does at x = 2: the eyes centre on 1 and
    // the mouth on 2.
    eyes(eye_left, eye_right,
         {-13,
          15,
          46,
          {-6.5, -7.25, 13, 14.5},
          {-4.4, -5.8, 10, 10},
          {-2.1, -3.5, 5.4, 5.4},
          {1.2, 0.6, 3.2, 3.2}},
         s);
}

void Jelly::shape_melon(double s) {
    // The body is an ellipse around (0, c), reaching a sideways and r up and down, so from y 5 to
    // 79. The net, ribs, stem and leaf ends are worked out from these; the face, feet and sweep
    // are fixed numbers and do not follow a change.
    constexpr double c = 42;
    constexpr double a = 43;
    constexpr double r = 37;
    Pen b{{}, s};
    b.ellipse(-a, c - r, 2 * a, 2 * r);
    set(body, b, 1.6);
    Pen sh{{}, s};
    sh.ellipse(-a, c - r - 3, 2 * a, 2 * r);
    set(shadow, sh);
    // The width is set on its own because the later set(feet, f) passes none and so keeps this
    // one.
    for (const Shape& l : {crown, arms, feet}) {
        l->set_line_width(1.6 * s);
    }
    Pen sw{{}, s};
    for (double k : {-1.0, 1.0}) {
        sw.move(38 * k, 46);
        sw.quad(47 * k, 55, 52 * k, 68);
        sw.quad(41 * k, 76, 27 * k, 77);
    }
    set(sweep, sw, 5.2);
    Pen f{{}, s};
    ellipses(f, {{-27, 1, 22, 9}, {5, 1, 22, 9}});
    set(feet, f);
    Pen net{{}, s};
    for (int i = 0; i < 6; ++i) {
        // The six rows lie evenly about c, from 16 to 68.
        const double y = c - 26 + 10.4 * i;
        // The body's half-width at height y, less 3: about 27.6 for y = 16. The max keeps the root
        // real if a row is ever moved past the ellipse's ends.
        const double q = a * std::sqrt(std::max(1 - ((y - c) / r) * ((y - c) / r), 0.0)) - 3;
        net.move(-q, y - 4);
        // Ends 4 below y and a control 4 above it make the row cross the middle exactly at y.
        net.quad(0, y + 4, q, y - 4);
    }
    for (double x : {-24.0, -8.0, 8.0, 24.0}) {
        // The column stops 4 short of the body's edge, and 2 * c - t mirrors that end to the
        // bottom: x = 24 runs from about 15.3 to 68.7, bowing out to 28.2 half way.
        const double t = c + r * std::sqrt(std::max(1 - (x / a) * (x / a), 0.0)) - 4;
        net.move(x, 2 * c - t);
        net.quad(1.35 * x, c, x, t);
    }
    set(patch, net, 1.3);
    Pen ribs{{}, s};
    // Each row holds the x at both poles, then the control x of the left edge and of the right
    // edge; outer is the left one even for ribs on the right.
    constexpr std::array<std::array<double, 3>, 5> RIBS{{{-3.72, -45.42, -36.42},
                                                         {-1.8, -24.8, -14.8},
                                                         {0, -5, 5},
                                                         {1.8, 14.8, 24.8},
                                                         {3.72, 36.42, 45.42}}};
    for (const auto& [x0, outer, inner] : RIBS) {
        ribs.move(x0, c + r - 0.5);
        // Down the left edge and back up the right. Half way, a cubic has covered three quarters
        // of the distance to its controls, so the middle rib, with -5 and 5, is 7.5 wide there.
        ribs.cubic(outer, c + 0.55 * r, outer, c - 0.55 * r, x0, c - r + 0.5);
        ribs.cubic(inner, c - 0.55 * r, inner, c + 0.55 * r, x0, c + r - 0.5);
        ribs.close();
    }
    set(marks, ribs);
    Pen ch{{}, s};
    ellipses(ch, {{-35.5, 28.5, 11, 6}, {24.5, 28.5, 11, 6}});
    set(cheeks, ch);
    Pen mo{{}, s};
    mo.move(-7, 30);
    mo.quad(-1, 24, 8, 31);
    set(mouth, mo, 2);
    Pen stem{{}, s};
    stem.move(0, c + r - 1);
    stem.cubic(0, 86, 4, 90, 8, 88);
    stem.cubic(12, 86, 9, 81.5, 6, 83.5);
    set(sprout, stem, 3.4);
    Pen leaf{{}, s};
    leaf.move(-1, c + r + 1);
    leaf.cubic(-8, 86, -20, 88, -24, 84);
    leaf.cubic(-18, 78, -7, 77, -1, c + r + 1);
    leaf.close();
    set(sprout_tip, leaf, 0);
    Pen frames{{}, s};
    for (double x : {-16.5, 16.5}) {
        constexpr double Y = 49;
        // The frames span -32 to -1 and 1 to 32, which leaves a gap of 2 at the middle.
        const double left = x - 15.5;
        const double right = x + 15.5;
        const double low = Y - 10.5;
        // The top edge rises on the side away from the middle.
        const double top_left = x < 0 ? Y + 11.7 : Y + 10.5;
        const double top_right = x < 0 ? Y + 10.5 : Y + 11.7;
        frames.move(left + 3, top_left);
        frames.line(right - 3, top_right);
        frames.quad(right, top_right, right, top_right - 3);
        frames.cubic(right, low + 5, right - 4, low, x, low);
        frames.cubic(left + 4, low, left, low + 5, left, top_left - 3);
        frames.quad(left, top_left, left + 3, top_left);
        frames.close();
    }
    // The bridge is wider than the gap, so it overlaps both frames by 3.
    frames.rect(-4, 52.5, 4, 56.5);
    set(trim, frames, 0);
    Pen brows{{}, s};
    brows.move(-24, 65);
    brows.quad(-16.5, 68.5, -9, 65.5);
    brows.move(9, 66);
    brows.quad(16.5, 70, 24, 66.5);
    set(trim_detail, brows, 2.4);
    // The eye layers carry glasses here, not ellipses, so eyes() is not used; the places must
    // match the frame middles at x = 16.5 either side and Y = 49.
    eye_left.group->set_position({-16.5 * s, 49 * s});
    eye_right.group->set_position({16.5 * s, 49 * s});
    for (Eye* eye : {&eye_left, &eye_right}) {
        // Mirrored for the right lens: its outer side is on the right.
        const double k = eye == &eye_left ? 1 : -1;
        // u is the lens's top at the outer side and v at the inner side; the difference of 1.2
        // matches the slant of the frame's top edge, 11.7 against 10.5.
        const double u = 7.2;
        const double v = 6.0;
        Pen lens{{}, s};
        lens.move(-9.25 * k, u);
        lens.line(9.25 * k, v);
        lens.quad(12.25 * k, v, 12.25 * k, v - 3);
        lens.cubic(12.25 * k, -3, 8.25 * k, -8, 0, -8);
        lens.cubic(-8.25 * k, -8, -12.25 * k, -3, -12.25 * k, u - 3);
        lens.quad(-12.25 * k, u, -9.25 * k, u);
        lens.close();
        set(eye->white, lens);
        Pen band{{}, s};
        // The band and bars are symmetric and need no k. The strips below also leave it out, so
        // they slant the same way on both lenses.
        band.rect(-12.25, -1.5, 12.25, 4);
        set(eye->iris, band);
        Pen bars{{}, s};
        bars.polygon({{-11.65, -1.5}, {11.65, -1.5}, {11.45, -2.6}, {-11.45, -2.6}});
        bars.polygon({{-5.5, -4.7}, {5.5, -4.7}, {5, -5.5}, {-5, -5.5}});
        set(eye->pupil, bars);
        Pen strips{{}, s};
        strips.polygon({{-9.5, 0.5}, {-4, 6}, {-1, 6}, {-9.5, -2.5}});
        strips.polygon({{1.5, 6}, {3.2, 6}, {-6, -3.5}, {-7.7, -3.5}});
        set(eye->glint, strips);
    }
}

void Jelly::shape_sprig(double s) {
    Pen sh{{}, s};
    pot(sh, 0);
    set(shadow, sh);
    Pen b{{}, s};
    // Here the body is raised by 3 and the shadow stays at 0, the reverse of the other figures, so
    // the pot's base lies at y 9 and its flat top at 60.
    pot(b, 3);
    b.ellipse(-39, 63, 78, 13);
    set(body, b, 1.6);
    for (const Shape& l : {crown, arms, feet}) {
        l->set_line_width(1.6 * s);
    }
    Pen soil{{}, s};
    soil.ellipse(-33, 65.75, 66, 8.5);
    set(patch, soil, 0);
    Pen band{{}, s};
    // The rim's front spans the gap between the pot's top at 60 and the ellipse that starts at 63:
    // at x = 0 it runs from 55 to 65.5.
    band.move(-39, 69.5);
    band.quad(0, 61.5, 39, 69.5);
    band.quad(41.5, 64, 37, 59);
    band.quad(0, 51, -37, 59);
    band.quad(-41.5, 64, -39, 69.5);
    band.close();
    set(patch_core, band);
    Pen belt{{}, s};
    // Both edges sag by 4.5 and stay 4.4 apart, so the belt curves round the pot at an even
    // height.
    belt.move(-38.5, 50);
    belt.quad(0, 41, 38.5, 50);
    belt.line(39.8, 45.6);
    belt.quad(0, 36.6, -39.8, 45.6);
    belt.close();
    set(marks, belt);
    Pen sw{{}, s};
    for (double k : {-1.0, 1.0}) {
        sw.move(38 * k, 36);
        sw.quad(49 * k, 32, 49.5 * k, 19);
    }
    set(sweep, sw, 6.4);
    Pen f{{}, s};
    // The legs reach up to 11, past the pot's base at 9, and down to 5, inside the feet ellipses,
    // so neither end shows a gap.
    f.rect(-19.5, 5, -10.5, 11);
    f.rect(10.5, 5, 19.5, 11);
    ellipses(f, {{-25.5, 0, 19, 8.4}, {6.5, 0, 19, 8.4}});
    set(feet, f);
    // A leaf runs from its base (bx, by) to its tip (tx, ty); k scales its breadth.
    struct Leaf {
        double bx, by, tx, ty, k;
    };
    constexpr std::array<Leaf, 3> LEAVES{
        {{-3, 70, -38, 93, 12.5}, {3, 70, 38, 91, 12.5}, {-1, 70, -7, 104.5, 11.5}}};
    Pen leaves{{}, s};
    Pen veins{{}, s};
    for (const Leaf& l : LEAVES) {
        const double dx = l.tx - l.bx;
        const double dy = l.ty - l.by;
        // Nothing guards this length as taper does, so a new leaf must not have its tip on its
        // base.
        const double len = std::hypot(dx, dy);
        const double nx = l.k * -dy / len;
        const double ny = l.k * dx / len;
        const auto at = [&](double a, double b) {
            // Leaf coordinates: a runs from 0 at the base to 1 at the tip, b goes sideways in
            // units of k, positive to the left. For the third leaf, at(0.5, 0) is (-4, 87.25).
            return std::pair{l.bx + a * dx + b * nx, l.by + a * dy + b * ny};
        };
        // These controls put each edge 0.7875 of k from the midline half way along its curve,
        // about 9.8 for k = 12.5.
        const auto [c1x, c1y] = at(0.35, 1.25);
        const auto [c2x, c2y] = at(1.02, 0.85);
        const auto [c3x, c3y] = at(1.02, -0.85);
        const auto [c4x, c4y] = at(0.35, -1.25);
        leaves.move(l.bx, l.by);
        leaves.cubic(c1x, c1y, c2x, c2y, l.tx, l.ty);
        leaves.cubic(c3x, c3y, c4x, c4y, l.bx, l.by);
        leaves.close();
        const auto [m0x, m0y] = at(0.25, 0);
        const auto [mcx, mcy] = at(0.6, 0.08);
        const auto [m1x, m1y] = at(0.86, 0);
        veins.move(m0x, m0y);
        veins.quad(mcx, mcy, m1x, m1y);
        const auto [v0x, v0y] = at(0.5, 0);
        // The two side veins fork from the middle of the leaf and stay within its edges.
        for (double side : {-0.48, 0.48}) {
            const auto [vx, vy] = at(0.68, side);
            veins.move(v0x, v0y);
            veins.line(vx, vy);
        }
    }
    set(crown, leaves);
    set(crown_detail, veins, 1.4);
    Pen stem{{}, s};
    stem.move(1, 70);
    stem.cubic(2, 84, 6.5, 94, 5, 102);
    set(sprout, stem, 3);
    Pen bud{{}, s};
    // Starts one unit below the stem's end at 102, so bud and stem overlap.
    bud.move(5, 101);
    bud.cubic(-2, 102.5, -1, 110.5, 5.5, 115.5);
    bud.cubic(11.5, 110.5, 11.5, 102.5, 5, 101);
    bud.close();
    set(trim, bud, 0);
    Pen calyx{{}, s};
    calyx.move(5, 100);
    calyx.quad(-0.5, 101, 0, 106.5);
    calyx.quad(2.8, 104, 5, 103.5);
    calyx.quad(7.4, 104, 10.2, 106.5);
    calyx.quad(10.6, 101, 5, 100);
    calyx.close();
    set(sprout_tip, calyx, 0);
    Pen ch{{}, s};
    ellipses(ch, {{-30.5, 20.75, 11, 6.5}, {19.5, 20.75, 11, 6.5}});
    set(cheeks, ch);
    Pen mo{{}, s};
    mo.move(-5, 23);
    mo.quad(0, 18, 5, 23);
    set(mouth, mo, 2.2);
    EyeBoxes e{
        -13, 13, 33, {-6.5, -7.5, 13, 15}, {-4.35, -6.05, 9.5, 10.5}, {}, {0.7, 0.3, 3.4, 3.4}};
    // Clears any pupil left from another figure; the empty pupil box above is only a placeholder.
    e.no_pupil = true;
    eyes(eye_left, eye_right, e, s);
}

void Jelly::shape_cub(double s) {
    Pen b{{}, s};
    cub_outline(b, 0);
    set(body, b, 1.6);
    Pen sh{{}, s};
    cub_outline(sh, -3);
    set(shadow, sh);
    for (const Shape& l : {crown, arms, feet}) {
        l->set_line_width(1.6 * s);
    }
    Pen tail{{}, s};
    // The root lies inside the body outline, and the same path feeds the tail and its markings so
    // that they line up.
    tail.move(30, 14);
    tail.cubic(50, 10, 60, 28, 55, 44);
    tail.cubic(52, 54, 43, 56, 43, 49);
    set(sweep, tail, 7.5);
    set(sweep_marks, tail, 7.5);
    // Round or square caps would add 3.75 at both ends of a dash and close the gaps of 5.5 and 5.
    sweep_marks->set_line_style(layer::LineCap::butt, layer::LineJoin::round);
    // set scales only path and width, so the dash lengths and the offset are scaled here.
    sweep_marks->set_dashes({7 * s, 5.5 * s, 4 * s, 5 * s}, -12 * s);
    Pen ears{{}, s};
    ellipses(ears, {{-38, 64.5, 22, 21}, {16, 64.5, 22, 21}});
    set(crown, ears);
    Pen inner{{}, s};
    ellipses(inner, {{-33, 72, 11, 10}, {22, 72, 11, 10}});
    set(crown_detail, inner);
    Pen f{{}, s};
    ellipses(f, {{-26.5, 2, 19, 12}, {7.5, 2, 19, 12}});
    set(feet, f);
    Pen a{{}, s};
    ellipses(a, {{-50.5, 17.5, 13, 15}, {37.5, 17.5, 13, 15}});
    set(arms, a);
    Pen belly{{}, s};
    ellipses(belly, {{-18, 8.5, 36, 21}, {-15.5, 32.25, 17, 12.5}, {-1.5, 32.25, 17, 12.5}});
    set(patch, belly);
    Pen st{{}, s};
    // The middle stripe is 6 wide at the top and comes to a point at (0, 69); close draws its top
    // edge.
    st.move(3, 81.5);
    st.quad(2.4, 75.25, 0, 69);
    st.quad(-2.4, 75.25, -3, 81.5);
    st.close();
    for (double k : {1.0, -1.0}) {
        st.move(-7.616 * k, 80.7528);
        st.quad(-6.5928 * k, 75.852, -7 * k, 70.5);
        st.quad(-10.407 * k, 74.6477, -12.3839566 * k, 79.247);
        st.close();
    }
    for (double k : {-1.0, 1.0}) {
        // Starting at the outer end puts the thick part at the cub's side and the point towards
        // the face. Negating x is enough to mirror a stroke, since taper works out its own normal.
        taper(st, 45.4 * k, 30, 33 * k, 32.5, 5);
        taper(st, 45.6 * k, 45, 33.5 * k, 47.5, 5);
        taper(st, 42 * k, 17, 33 * k, 19, 4);
    }
    set(marks, st);
    Pen ch{{}, s};
    ellipses(ch, {{-30, 40.25, 10, 5.5}, {20, 40.25, 10, 5.5}});
    set(cheeks, ch);
    Pen nose{{}, s};
    nose.move(-4.2, 45);
    nose.quad(0, 46.4, 4.2, 45);
    nose.quad(4.4, 44, 0.9, 41);
    nose.quad(0, 40.4, -0.9, 41);
    nose.quad(-4.4, 44, -4.2, 45);
    nose.close();
    set(trim, nose, 0);
    Pen mo{{}, s};
    // Starts just above the nose's lower edge at 40.7, so the line touches the nose.
    mo.move(0, 40.8);
    mo.line(0, 37.6);
    mo.move(-6, 36);
    mo.quad(-3, 33.2, 0, 36.8);
    // The right half is longer and ends higher than the left, at (8.5, 38.2) against (-6, 36), for
    // a lopsided smile.
    mo.quad(4, 33, 8.5, 38.2);
    set(mouth, mo, 1.9);
    Pen wh{{}, s};
    for (double k : {1.0, -1.0}) {
        wh.move(-13 * k, 40);
        wh.line(-33 * k, 43.5);
        wh.move(-14 * k, 37.5);
        wh.line(-34 * k, 37.5);
        wh.move(-13 * k, 35);
        wh.line(-31 * k, 31.5);
    }
    set(trim_detail, wh, 1.3);
    // The pupil box is 4 by 8, an upright slit, and shares its middle (0.6, -0.6) with the iris.
    eyes(eye_left, eye_right,
         {-14,
          14,
          54,
          {-7, -7.5, 14, 15},
          {-4.9, -6.35, 11, 11.5},
          {-1.4, -4.6, 4, 8},
          {1.3, 0.9, 3.4, 3.4}},
         s);
}

}  // namespace quenlo::ui::welcome::art
