/*
 * Builds one set of shape layers and reuses it for each kind of figure. The constructor makes the
 * slots and the two eye groups once; shape then sets which slots show, empties their paths and
 * hands over to the figure's own method, while paint picks the matching colour method. Neither
 * stores the figure, so both need the same one, and paint has to follow shape, which wipes some
 * strokes.
 */
#include "ui/detail/welcome/art/jelly.hpp"

#include "ui/layer/transaction.hpp"

namespace quenlo::ui::welcome::art {

namespace {

Shape shape_layer() {
    auto s = layer::ShapeLayer::make();
    s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
    // Transparent until painted, so a slot that a figure's colours leave out does not show a
    // default colour.
    s->set_fill(Qt::transparent);
    s->set_stroke(Qt::transparent);
    return s;
}

}  // namespace

Jelly::Jelly() : root_(layer::Layer::make()) {
    root_->set_bounds({});
    // The list is the stacking order, bottom to top; the eyes are added after it and lie above
    // every slot.
    for (Shape* slot :
         {&shadow, &sweep, &sweep_marks, &crown, &crown_detail, &feet, &arms, &body, &patch,
          &patch_core, &marks, &cheeks, &mouth, &sprout, &sprout_tip, &trim, &trim_detail}) {
        *slot = shape_layer();
        root_->add(*slot);
    }
    for (Eye* eye : {&eye_left, &eye_right}) {
        eye->group = layer::Layer::make();
        eye->group->set_bounds({});
        for (Shape* part : {&eye->white, &eye->iris, &eye->pupil, &eye->glint}) {
            *part = shape_layer();
            eye->group->add(*part);
        }
        root_->add(eye->group);
    }
}

// The copies point to the same layers, so changes made through them show. The eyes' shapes are not
// included.
std::array<Shape, 17> Jelly::all_slots() const {
    return {shadow, sweep,  sweep_marks, crown,      crown_detail, feet,
            arms,   body,   patch,       patch_core, marks,        cheeks,
            mouth,  sprout, sprout_tip,  trim,       trim_detail};
}

void Jelly::show_slots(Figure f) {
    const bool cub = f == Figure::Cub;
    const bool sprig = f == Figure::Sprig;
    const bool melon = f == Figure::Melon;
    sweep_marks->set_hidden(!cub);
    crown->set_hidden(!(sprig || cub));
    crown_detail->set_hidden(!(sprig || cub));
    for (const Shape& s : {sweep, trim, trim_detail}) {
        s->set_hidden(!(melon || sprig || cub));
    }
    patch_core->set_hidden(melon || cub);
    // The jelly and stone colours never touch these strokes, so an edge left by another figure
    // would stay without this reset.
    for (const Shape& s : {body, crown, arms, feet}) {
        s->set_stroke(Qt::transparent);
        s->set_line_width(0);
    }
    for (const Shape& s : all_slots()) {
        s->set_dashes({});
    }
}

void Jelly::shape(Figure figure, double s) {
    layer::quietly([&] {
        show_slots(figure);
        // Emptied first, so a slot the new figure does not draw keeps nothing of the last one.
        for (const Shape& slot : all_slots()) {
            slot->set_path({});
        }
        switch (figure) {
            case Figure::Jelly:
                shape_jelly(s);
                break;
            case Figure::Stone:
                shape_stone(s);
                break;
            case Figure::Melon:
                shape_melon(s);
                break;
            case Figure::Sprig:
                shape_sprig(s);
                break;
            case Figure::Cub:
                shape_cub(s);
                break;
        }
    });
}

void Jelly::paint(Figure figure, const Theme& theme, Rgb background) {
    layer::quietly([&] {
        switch (figure) {
            case Figure::Jelly:
                paint_jelly(theme, background);
                break;
            case Figure::Stone:
                paint_stone(theme);
                break;
            case Figure::Melon:
                paint_melon(theme, background);
                break;
            case Figure::Sprig:
                paint_sprig(theme, background);
                break;
            case Figure::Cub:
                paint_cub(theme, background);
                break;
        }
    });
}

}  // namespace quenlo::ui::welcome::art
