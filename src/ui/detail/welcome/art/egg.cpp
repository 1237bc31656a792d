/*
 * Draws the egg twice over, as one whole shell and as a lid and a cup parted along the crack.
 * egg_geometry derives the outline, crack and halves for a figure, Egg::shape turns them into
 * paths at a scale, and Egg::paint only sets colours. Heights count from the egg's bottom, except
 * in the lid, whose group stands at the crack height. Shape and paint have to be given the same
 * figure, since each picks its own details by it.
 */
#include "ui/detail/welcome/art/egg.hpp"

#include <array>

#include "ui/detail/welcome/art/pen.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::welcome::art {

namespace {

// Both colours start transparent, so a layer shows nothing until paint gives it one; those that
// are only filled never get an outline.
Shape shape_layer() {
    auto s = layer::ShapeLayer::make();
    s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
    s->set_fill(Qt::transparent);
    s->set_stroke(Qt::transparent);
    return s;
}

ShellLayers shell_layers(bool geode) {
    ShellLayers l;
    l.group = layer::Layer::make();
    l.group->set_bounds({});
    for (Shape* s : {&l.rim, &l.shell, &l.decoration}) {
        *s = shape_layer();
        l.group->add(*s);
    }
    // The whole egg gets no geode layers and its pointers stay empty, so loops that touch them
    // must keep to the lid and the cup.
    if (geode) {
        for (Shape* s : {&l.geode_rim, &l.geode_cavity, &l.geode_crystals}) {
            *s = shape_layer();
            l.group->add(*s);
        }
    }
    return l;
}

struct Spot {
    double x, y, w, h;
};
using Spots = std::array<Spot, 3>;

// Cup spots are measured from the egg's bottom and lid spots from the crack; the whole egg adds
// the crack height to the latter, so a lid spot at 12 lies at c + 12.
constexpr Spots CUP_SPOTS{{{-14, 20, 9, 7}, {12, 30, 6, 6}, {18, 12, 5, 4}}};
constexpr Spots LID_SPOTS{{{-6, 24, 10, 8}, {14, 12, 6, 5}, {-18, 8, 5, 5}}};

// The cup wears the lower set and the lid the upper one, while the whole egg wears both, so the
// pattern carries over when the halves replace it.
const std::vector<Stripe> LOWER_STRIPES{{14, -1, 15, 6}, {26, 1, 17, 6.5}, {40, -1, 14, 5.5}};
const std::vector<Stripe> UPPER_STRIPES{{58, 1, 15, 6}, {68, -1, 14, 5.5}, {86, 0, 12, 7}};

void spots(Pen& pen, const Spots& set, double dy, double size) {
    for (const Spot& s : set) {
        pen.centred_ellipse(s.x, s.y + dy, s.w * size, s.h * size);
    }
}

struct Crystal {
    double x, length, half;
};

// A geode in a half: its rim, its cavity and the crystals pointing into it.
void geode(ShellLayers& l, double w, double height, bool lid, double s) {
    // The sign turns the crystals downwards in the lid and upwards in the cup, so the two halves'
    // crystals face each other.
    const double o = lid ? -1 : 1;
    Pen rim{{}, s};
    rim.centred_ellipse(0, height, 0.86 * w, 16);
    l.geode_rim->set_path(rim.path);
    Pen cavity{{}, s};
    cavity.centred_ellipse(0, height + (lid ? 1 : -1), 0.86 * 0.74 * w, 9.92);
    l.geode_cavity->set_path(cavity.path);
    static const std::vector<Crystal> UP{
        {-17, 7, 3.5}, {-9, 12, 4.5}, {0, 16, 5.5}, {8, 11, 4.5}, {16, 8, 3.5}};
    static const std::vector<Crystal> DOWN{{-12, 7, 4}, {-3, 9, 5}, {7, 8, 4.5}, {15, 5, 3.5}};
    // The bases start 1.5 units behind the cut, so the longest cup crystal, 16 long, ends 14.5
    // above it.
    const double b = height - 1.5 * o;
    Pen crystals{{}, s};
    for (const Crystal& c : lid ? DOWN : UP) {
        // Five corners: straight sides for 0.7 of the length, then a point.
        crystals.polygon({{c.x - c.half, b},
                          {c.x - c.half, b + 0.7 * c.length * o},
                          {c.x, b + c.length * o},
                          {c.x + c.half, b + 0.7 * c.length * o},
                          {c.x + c.half, b}});
    }
    l.geode_crystals->set_path(crystals.path);
    l.geode_crystals->set_line_width(0.8 * s);
}

}  // namespace

// Each step needs the one before: the crack is made for the outline, and the halves are the
// outline cut along that crack. The crack height is moved from the egg's centre to its bottom by
// adding half the height.
EggGeometry egg_geometry(Figure figure) {
    EggGeometry g;
    g.shape = hatch::egg_shape(figure);
    g.outline = hatch::outline(g.shape);
    g.crack = hatch::crack_of(g.shape, g.outline);
    std::tie(g.lid, g.cup) = hatch::halves(g.outline, g.crack);
    g.crack_height = g.shape.half_height + hatch::CRACK_Y;
    return g;
}

Egg::Egg()
    : group(layer::Layer::make()),
      front(layer::Layer::make()),
      whole(shell_layers(false)),
      lid(shell_layers(true)),
      cup(shell_layers(true)),
      crack_line(shape_layer()) {
    group->set_bounds({});
    front->set_bounds({});
    group->add(whole.group);
    group->add(lid.group);
    group->add(crack_line);
    // The cup hangs in a layer of its own outside the group, so other layers can be placed between
    // it and the rest of the egg.
    front->add(cup.group);
}

void Egg::shape(Figure figure, double s) {
    const EggGeometry g = egg_geometry(figure);
    const double e = g.shape.half_height;
    const double c = g.crack_height;
    const double w = 2 * g.shape.half_width;
    const double h = 2 * e;
    const double spot = figure == Figure::Stone ? 0.5 : 1;
    const auto polygon = [s](const Shape& layer, const hatch::Points& points, double dy) {
        Pen p{{}, s};
        p.polygon(points, dy);
        layer->set_path(p.path);
    };
    layer::quietly([&] {
        // The outline is centred on 0, so raising it by half the height puts the bottom at 0. The
        // rim goes 3 units lower than the shell and shows as an edge beneath it.
        polygon(whole.rim, g.outline, e - 3);
        polygon(whole.shell, g.outline, e);
        polygon(cup.rim, g.cup, e - 3);
        polygon(cup.shell, g.cup, e);
        // The lid moves and turns about the crack. Whatever is drawn on it is therefore lowered by
        // c: the Melon's circle is at c + 16 on the whole egg and at 16 here.
        lid.group->set_position({0, c * s});
        polygon(lid.rim, g.lid, -9);
        polygon(lid.shell, g.lid, -6);

        Pen on_whole{{}, s};
        Pen on_lid{{}, s};
        Pen on_cup{{}, s};
        switch (figure) {
            case Figure::Sprig:
                seed_stripes(on_whole, w, h, 0, 0, h);
                seed_stripes(on_lid, w, h, -c, c + 4, h);
                seed_stripes(on_cup, w, h, 0, 0, c - 1);
                break;
            case Figure::Melon:
                sunset_bands(on_whole, w, h, 0);
                on_whole.centred_ellipse(0, c + 16, 23, 23);
                on_lid.centred_ellipse(0, 16, 23, 23);
                sunset_bands(on_cup, w, h, 0);
                break;
            case Figure::Cub:
                egg_stripes(on_whole, LOWER_STRIPES, w, h, 0);
                egg_stripes(on_whole, UPPER_STRIPES, w, h, 0);
                egg_stripes(on_lid, UPPER_STRIPES, w, h, -c);
                egg_stripes(on_cup, LOWER_STRIPES, w, h, 0);
                break;
            case Figure::Jelly:
            case Figure::Stone:
                spots(on_whole, CUP_SPOTS, 0, spot);
                spots(on_whole, LID_SPOTS, c, spot);
                spots(on_lid, LID_SPOTS, 0, spot);
                spots(on_cup, CUP_SPOTS, 0, spot);
                break;
        }
        whole.decoration->set_path(on_whole.path);
        lid.decoration->set_path(on_lid.path);
        cup.decoration->set_path(on_cup.path);

        Pen crack{{}, s};
        // Three slanting strokes above the crack, in the same path so that they share its colour
        // and width. The first runs from (4, c + 26) to (-5, c + 10).
        if (figure == Figure::Cub) {
            for (int i = 0; i < 3; ++i) {
                const double x = -5 + 7 * i;
                crack.move(x + 9, c + 26 - 1.5 * i);
                crack.line(x, c + 10);
            }
        }
        for (std::size_t i = 0; i < g.crack.size(); ++i) {
            const hatch::Point p = g.crack[i];
            i == 0 ? crack.move(p.x, p.y + e) : crack.line(p.x, p.y + e);
        }
        crack_line->set_path(crack.path);
        crack_line->set_line_width((figure == Figure::Stone ? 1.8 : 2.2) * s);

        const double width = hatch::crack_width(g.crack);
        // Both cuts lie on the same line: height 0 in the lid's own space is height c in the
        // cup's.
        geode(lid, width, 0, true, s);
        geode(cup, width, c, false, s);
        for (ShellLayers* half : {&lid, &cup}) {
            for (const Shape& l : {half->geode_rim, half->geode_cavity, half->geode_crystals}) {
                // The geode paths are made for every figure and only hidden, so changing to Stone
                // needs no new layers.
                l->set_hidden(figure != Figure::Stone);
            }
        }
    });
}

void Egg::paint(Figure figure, const Theme& t) {
    const Shell colours = shell_colours(figure, t);
    layer::quietly([&] {
        for (ShellLayers* l : {&whole, &lid, &cup}) {
            l->rim->set_fill(colours.rim.qcolor());
            l->shell->set_fill(colours.shell.qcolor());
            l->decoration->set_fill(colours.decoration.qcolor());
        }
        // This blend serves the figures without a case below; Sprig darkens its decoration colour
        // and Cub a theme colour instead.
        Rgb crack = mix(t.p[4], colours.rim, 0.3);
        if (figure == Figure::Sprig) {
            crack = darken(colours.decoration, 0.35);
        } else if (figure == Figure::Cub) {
            crack = darken(t.p[1], 0.3);
        }
        crack_line->set_stroke(crack.qcolor());
        for (ShellLayers* l : {&lid, &cup}) {
            // Set for every figure, as these layers are hidden unless the figure is Stone.
            l->geode_rim->set_fill(t.x[0].qcolor());
            l->geode_cavity->set_fill(t.x[1].qcolor());
            l->geode_crystals->set_fill(t.p[2].qcolor());
            l->geode_crystals->set_stroke(t.p[5].qcolor());
        }
    });
}

}  // namespace quenlo::ui::welcome::art
