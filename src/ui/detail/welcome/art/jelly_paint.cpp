// The colours of the five figures, from a colour theme.
#include "ui/detail/welcome/art/jelly.hpp"

namespace quenlo::ui::welcome::art {

namespace {

void fill(const Shape& layer, Rgb c, double alpha = 1) {
    layer->set_fill(c.qcolor_alpha(alpha));
}
void stroke(const Shape& layer, Rgb c, double alpha = 1) {
    layer->set_stroke(c.qcolor_alpha(alpha));
}
void no_fill(const Shape& layer) {
    layer->set_fill(Qt::transparent);
}
void no_stroke(const Shape& layer) {
    layer->set_stroke(Qt::transparent);
}
// No colour clears the stroke rather than leaving it, so an edge from an earlier theme or
// background does not linger.
void edge(const Shape& layer, std::optional<Rgb> c) {
    c ? stroke(layer, *c) : no_stroke(layer);
}

void paint_eyes(Eye& left, Eye& right, Rgb iris_left, Rgb iris_right, Rgb pupil) {
    for (Eye* eye : {&left, &right}) {
        fill(eye->white, WHITE);
        // The address tells the two eyes apart, which lets them differ in colour; callers that
        // want a matching pair pass the same iris twice.
        fill(eye->iris, eye == &left ? iris_left : iris_right);
        fill(eye->pupil, pupil);
        fill(eye->glint, WHITE);
    }
}

}  // namespace

void Jelly::paint_jelly(const Theme& t, Rgb background) {
    const Rgb ink = t.p[4];
    const Rgb fur = t.p[0];
    fill(shadow, ink, 0.3);
    fill(feet, ink);
    fill(arms, mix(fur, ink, 0.18));
    fill(body, fur);
    fill(patch, t.p[2]);
    // In the page's own colour the core reads as a hole through the patch, so a new background
    // needs a new paint.
    fill(patch_core, background);
    fill(marks, t.p[1]);
    fill(cheeks, t.p[3], 0.85);
    no_fill(mouth);
    stroke(mouth, ink);
    // The sprout and its tip are lines here but filled areas for the stone. Both fill and stroke
    // are therefore set for each kind, or the other kind's colour would show through.
    no_fill(sprout);
    stroke(sprout, mix(fur, ink, 0.25));
    no_fill(sprout_tip);
    stroke(sprout_tip, t.p[5]);
    paint_eyes(eye_left, eye_right, t.p[6], t.p[7], darken(ink, 0.4));
}

// Takes no background: unlike the melon, sprig and cub, the stone gets no edge against the page.
void Jelly::paint_stone(const Theme& t) {
    const Rgb shade = darken(t.p[1], 0.45);
    const Rgb limb = t.p[4];
    fill(shadow, shade, 0.3);
    fill(feet, limb);
    fill(arms, limb);
    fill(body, t.p[0]);
    fill(patch, t.x[0]);
    fill(patch_core, t.x[1]);
    fill(marks, t.p[1]);
    fill(cheeks, t.p[3], 0.85);
    no_fill(mouth);
    stroke(mouth, shade);
    fill(sprout, t.p[2]);
    no_stroke(sprout);
    fill(sprout_tip, t.p[5]);
    no_stroke(sprout_tip);
    paint_eyes(eye_left, eye_right, t.p[6], t.p[7], darken(shade, 0.4));
}

void Jelly::paint_melon(const Theme& t, Rgb background) {
    const Rgb shade = darken(t.p[1], 0.45);
    const Rgb limb = t.p[4];
    const Rgb melon = t.p[0];
    const Rgb stem = t.p[5];
    std::optional<Rgb> outline;
    // Only a body that would blend into the page gets an outline: darker on a light page
    // (luminance 0.7, say), lighter on a dark one (0.2). Otherwise the optional stays empty and
    // edge clears the stroke.
    if (too_close(melon, background)) {
        outline =
            Rgb::luminance(background) > 0.5 ? mix(melon, shade, 0.3) : mix(melon, WHITE, 0.25);
    }
    fill(shadow, shade, 0.25);
    no_fill(sweep);
    stroke(sweep, limb);
    fill(feet, limb);
    no_stroke(feet);
    fill(body, melon);
    edge(body, outline);
    no_fill(patch);
    stroke(patch, t.p[2], 0.9);
    fill(marks, t.p[1]);
    fill(cheeks, t.p[3], 0.75);
    no_fill(mouth);
    stroke(mouth, shade);
    no_fill(sprout);
    stroke(sprout, stem);
    fill(sprout_tip, t.x[0]);
    no_stroke(sprout_tip);
    fill(trim, t.x[1]);
    no_fill(trim_detail);
    stroke(trim_detail, darken(stem, 0.2));
    // Fixed colours, so the theme does not change these eyes. paint_eyes does not fit, as it
    // paints the white in WHITE and the glint fully opaque.
    for (Eye* eye : {&eye_left, &eye_right}) {
        fill(eye->white, Rgb::from_hex(0x221a3e));
        fill(eye->iris, Rgb::from_hex(0xf07a52));
        fill(eye->pupil, Rgb::from_hex(0xffc85a));
        fill(eye->glint, WHITE, 0.8);
    }
}

void Jelly::paint_sprig(const Theme& t, Rgb background) {
    const Rgb pot = t.p[0];
    const Rgb shade = darken(pot, 0.5);
    const Rgb leaf = t.x[0];
    const Rgb bud = t.x[1];
    // Tests one part's colour against the page, so the pot and the bud can each have an edge
    // without the other.
    const auto edge_for = [&](Rgb c) -> std::optional<Rgb> {
        return too_close(c, background) ? std::optional(edge_colour(background, c)) : std::nullopt;
    };
    fill(shadow, shade, 0.25);
    fill(body, pot);
    edge(body, edge_for(pot));
    fill(patch_core, mix(pot, WHITE, 0.14));
    // Judged by the pot's colour and not by the core's own lighter fill, so body and core have the
    // same edge or both have none.
    edge(patch_core, edge_for(pot));
    fill(patch, t.p[2]);
    fill(marks, t.p[1]);
    no_fill(sweep);
    stroke(sweep, t.p[4]);
    fill(feet, t.p[4]);
    no_stroke(feet);
    fill(crown, leaf);
    // The leaves keep their darker outline on any page, without the test used for the pot.
    stroke(crown, darken(leaf, 0.22));
    no_fill(crown_detail);
    stroke(crown_detail, darken(leaf, 0.22));
    no_fill(sprout);
    stroke(sprout, t.p[5]);
    fill(sprout_tip, t.p[5]);
    no_stroke(sprout_tip);
    fill(trim, bud);
    edge(trim, edge_for(bud));
    fill(cheeks, t.p[3], 0.8);
    no_fill(mouth);
    stroke(mouth, shade);
    paint_eyes(eye_left, eye_right, t.p[6], t.p[6], BLACK);
}

void Jelly::paint_cub(const Theme& t, Rgb background) {
    const Rgb fur = t.p[0];
    const Rgb stripe = t.p[1];
    const Rgb shade = darken(stripe, 0.35);
    // One test on the fur decides for body, crown, arms and feet together. Arms and feet are
    // filled with a slightly different mix, but testing them separately could leave the figure
    // with an edge on some parts only.
    const std::optional<Rgb> outline =
        too_close(fur, background) ? std::optional(mix(fur, WHITE, 0.2)) : std::nullopt;
    for (const Shape& l : {body, crown, arms, feet}) {
        edge(l, outline);
    }
    fill(shadow, shade, 0.25);
    no_fill(sweep);
    // The sweep is a line in the fur colour, and its marks are a second line in the stripe colour.
    // They show on top because their slot is added after the sweep's.
    stroke(sweep, fur);
    no_fill(sweep_marks);
    stroke(sweep_marks, stripe);
    fill(crown, fur);
    fill(crown_detail, t.p[4]);
    fill(feet, mix(fur, stripe, 0.12));
    fill(arms, mix(fur, stripe, 0.12));
    fill(body, fur);
    fill(patch, t.x[1]);
    fill(marks, stripe);
    fill(cheeks, t.p[3], 0.7);
    fill(trim, t.p[5]);
    no_fill(mouth);
    stroke(mouth, shade);
    no_fill(trim_detail);
    stroke(trim_detail, mix(t.x[0], shade, 0.25));
    // Both irises share one theme colour, and the pupil is darkened from the stripe's shade, so it
    // follows the theme, unlike the sprig's black.
    paint_eyes(eye_left, eye_right, t.p[6], t.p[6], darken(shade, 0.5));
}

}  // namespace quenlo::ui::welcome::art
