/*
 * Builds the illustration's layer tree once, then reshapes, recolours and restages it. Geometry is
 * written in canvas units and multiplied by scale_, which set_frame fits to the view before
 * running shape, paint, label_cards and place in turn. The drawing methods share scale_, columns_,
 * samples_ and the public scene; the hatching itself is handed on to hatching_, which is told
 * before each call whether the scene is an egg.
 */
#include "ui/detail/welcome/art/art.hpp"

#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/detail/welcome/art/pen.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::welcome::art {

namespace {

namespace design = ui::design;
using design::palette::token;
using layer::Transform3D;

// Shared by the three springs in stand_at, so a layer's position and scale settle together.
constexpr double RESPONSE = 0.38;
constexpr double DAMPING = 0.6;

Shape shape_layer() {
    auto s = layer::ShapeLayer::make();
    s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
    return s;
}

// A group without a size of its own; children are laid out round its origin, as the card's body
// from -24 to 24 is.
std::shared_ptr<layer::Layer> container() {
    auto l = layer::Layer::make();
    l->set_bounds({});
    return l;
}

QPainterPath pebble(double x, double y, double w, double h, double r, double s) {
    design::pebble::Radii radii;
    radii.radii.fill(r * s);
    return design::pebble::path(QRectF(x * s, y * s, w * s, h * s), radii);
}

QPainterPath ellipse(double x, double y, double w, double h, double s) {
    Pen p{{}, s};
    p.ellipse(x, y, w, h);
    return p.path;
}

// Moves a layer to a place and uniform scale, springing when animating.
void stand_at(layer::Layer& layer, QPointF at, double scale, bool animating) {
    if (animating) {
        design::spring::animate(layer, "position.x", at.x(), RESPONSE, DAMPING);
        design::spring::animate(layer, "position.y", at.y(), RESPONSE, DAMPING);
        design::spring::animate(layer, "transform.scale", scale, RESPONSE, DAMPING);
        return;
    }
    // A spring left running could go on showing over the values set here.
    layer.remove_all_animations();
    layer.set_position(at);
    layer.set_transform(Transform3D::scale(scale, scale));
}

typography::TextStyle title_style(double k) {
    using design::habitat::role::CAPTION;
    return design::views::styles::text(12.5 * k, 17 * k, CAPTION);
}

typography::TextStyle value_style(double k) {
    using design::habitat::role::TITLE;
    return design::views::styles::text(14.5 * k, 21 * k, TITLE, 14);
}

}  // namespace

// Factor 1 only gives the lines a valid start; label_cards sets the styles for the real scale
// before it shows them.
CardLabel::CardLabel() : title(title_style(1)), value(value_style(1)) {}

// Layers are added from back to front: ground, rings, cards, badge, creature and egg, pointer.
// Everything that belongs to a certain scene starts at opacity 0 and is brought up by place. No
// path exists yet, as scale_ stays 0 until set_frame.
Art::Art(QWidget* parent)
    : view_(new layer::LayerHost(parent)),
      root_(container()),
      ground_(shape_layer()),
      badge_(container()),
      badge_cast_(shape_layer()),
      badge_body_(shape_layer()),
      badge_dot_(shape_layer()),
      pointer_(shape_layer()),
      figure_(current_figure()) {
    view_->setGeometry(0, 0, 0, 0);
    root_->set_anchor({0, 0});
    view_->root().add(root_);
    root_->add(ground_);
    for (Shape& ring : rings_) {
        ring = shape_layer();
        ring->set_opacity(0);
        root_->add(ring);
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        CardSlot& card = cards_[i];
        card.container = container();
        card.container->set_opacity(0);
        for (Shape* s : {&card.cast, &card.body, &card.title_bar, &card.value_bar}) {
            *s = shape_layer();
            card.container->add(*s);
        }
        labels_[i] = std::make_unique<CardLabel>();
        for (const auto* line : {&labels_[i]->title, &labels_[i]->value}) {
            // The texts start hidden and the plain bars stand in for them until label_cards finds
            // room.
            line->layer()->set_hidden(true);
            card.container->add(line->layer());
        }
        root_->add(card.container);
    }
    badge_->set_opacity(0);
    for (const Shape& s : {badge_cast_, badge_body_, badge_dot_}) {
        badge_->add(s);
    }
    root_->add(badge_);
    root_->add(hatching_.root());
    pointer_->set_opacity(0);
    pointer_->set_fill(Qt::black);
    root_->add(pointer_);
}

void Art::set_frame(const QRectF& rect) {
    view_->setGeometry(rect.toRect());
    const Fit f = fit(rect.size());
    // scale_ starts at 0, so the first frame with a real scale gets through; later a pure move of
    // the view with the same size stops here.
    if (std::abs(f.scale - scale_) <= 1e-6 && f.origin == origin_) {
        return;
    }
    scale_ = f.scale;
    origin_ = f.origin;
    layer::quietly([&] { root_->set_position(origin_); });
    shape(scale_);
    paint(colour_);
    label_cards();
    // Positions are stored in scaled points, so all of them are stale after a resize. They are set
    // without animation to keep the drawing from springing after the window.
    place(scene, false);
}

void Art::set_samples(std::vector<screen::Sample> samples, std::size_t columns) {
    if (samples == samples_ && columns == asked_columns_) {
        return;
    }
    samples_ = std::move(samples);
    // The count is kept as asked, before columns_of adjusts it, so repeating the same request
    // counts as unchanged.
    asked_columns_ = columns;
    columns_ = columns_of(columns);
    label_cards();
    // Other scenes show no cards, so they need no restaging here.
    if (scene.kind == Scene::Kind::Pocket) {
        place(scene, true);
    }
}

// Decides per slot between texts and bars. The old icon is dropped first in every case, because
// its ink and size are fixed when it is made; a slot that lost its sample or its room therefore
// ends up without one. Needs samples_, columns_ and scale_ to be current.
void Art::label_cards() {
    const double s = scale_;
    const double u = card_scale(samples_.size(), columns_);
    // Texts shrink with the canvas but only to 0.62: a scale of 1.9 or more gives 1 and an 11
    // point icon, a scale of 1.3 gives about 0.68 and an icon of 8.
    const double k = std::clamp(s / 1.9, 0.62, 1.0);
    const double q = std::round(11 * k);
    const design::palette::Palette p = design::palette::for_view(view_);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        CardSlot& card = cards_[i];
        CardLabel& label = *labels_[i];
        if (label.icon) {
            label.icon->remove_from_parent();
            label.icon.reset();
        }
        // A card is 48 units wide and must come out at 58 points or more: at u = 1 that takes a
        // scale of about 1.21, at u = 0.5 about 2.42.
        const bool shows = i < samples_.size() && 48 * s * u >= 58;
        const bool urgent = i < samples_.size() && samples_[i].urgent;
        layer::quietly([&] {
            card.title_bar->set_hidden(shows);
            card.value_bar->set_hidden(shows);
            label.title.layer()->set_hidden(!shows);
            label.value.layer()->set_hidden(!shows);
            // paint gives every cast token 20, so this has to run after it for urgent cards to
            // keep their own colour.
            card.cast->set_fill(p.color(token(urgent ? 5 : 20)));
        });
        if (!shows) {
            continue;
        }
        const screen::Sample& sample = samples_[i];
        const design::Rgb ink = p.rgb(token(sample.urgent ? 5 : 3));
        layer::quietly([&] {
            // An icon number out of range leaves the space empty; the title keeps its indent.
            if (sample.icon < design::icons::ICON_COUNT) {
                label.icon =
                    design::icons::layer(static_cast<design::icons::Icon>(sample.icon), ink, q);
                // The body reaches from -24 to 24 and up to 15, so the icon's left and top edges
                // sit 3.5 units inside it. The texts keep the same margin, which leaves 41 of the
                // 48 units for them.
                label.icon->set_frame({3.5 * s - 24 * s, 11.5 * s - q, q, q});
                card.container->add(label.icon);
            }
            label.title.set_style(title_style(k));
            label.title.set_rgb(sample.name, ink);
            label.title.limit(41 * s - q - 3);
            label.title.place(-20.5 * s + q + 3, 11.5 * s - q / 2);
            label.value.set_style(value_style(k));
            label.value.set_rgb(sample.value, p.rgb(token(sample.urgent ? 5 : 2)));
            label.value.limit(41 * s);
            // Half the line height of 21 * k above the bottom margin, 3.5 units over the body's
            // lower edge at -15.
            label.value.place(-20.5 * s, -11.5 * s + 21 * k / 2);
        });
    }
}

// Changes the count only; cards move when place next runs, and texts are fitted anew at the next
// label_cards.
void Art::set_columns(std::size_t columns) {
    columns_ = columns_of(columns);
}

// Rebuilds every path, since the scale is worked into the points rather than set as a transform.
// Recording figure_ here is what lets paint notice that the kind has changed.
void Art::shape(double s) {
    figure_ = current_figure();
    hatching_.shape(figure_, s);
    // Card corners follow the current habitat, at half the radius of its first pebble.
    const double r = design::habitat::current().forms.pebbles[0][0].radii[0] / 2;
    layer::quietly([&] {
        ground_->set_path(ellipse(-37, -4.5, 74, 9, s));
        for (const Shape& ring : rings_) {
            ring->set_path(ellipse(-60, -52, 120, 104, s));
            ring->set_line_width(2 * s);
        }
        for (CardSlot& card : cards_) {
            // The cast has the body's size but lies 2 units lower, so a thin edge shows beneath
            // it; the badge does the same with 4 units.
            card.cast->set_path(pebble(-24, -17, 48, 30, r, s));
            card.body->set_path(pebble(-24, -15, 48, 30, r, s));
            card.title_bar->set_path(pebble(-19, 2, 24, 3, 1.5, s));
            card.value_bar->set_path(pebble(-19, -6, 15.36, 5, 2, s));
        }
        Pen arrow{{}, s};
        arrow.arrow();
        pointer_->set_path(arrow.path);
        badge_cast_->set_path(pebble(-46, -50, 92, 92, 26, s));
        badge_body_->set_path(pebble(-46, -46, 92, 92, 26, s));
        // The dot is centred on (34, 34), and the Done glyph's 16 unit square from 26 to 42 shares
        // that centre.
        badge_dot_->set_path(ellipse(21, 21, 26, 26, s));
    });
    badge_glyphs(s);
}

// Throws away both glyphs and makes new ones, as scale and ink are fixed at creation. It draws
// from the scene member, not from a scene handed to place, so that member has to be written first.
void Art::badge_glyphs(double s) {
    // Noted before the early return, so place_badge does not come back for a scene that has no
    // icon to draw.
    glyphs_for_ = scene;
    for (std::shared_ptr<layer::Layer>* g : {&glyph_, &done_glyph_}) {
        if (*g) {
            (*g)->remove_from_parent();
            g->reset();
        }
    }
    // A code that names no icon draws a bare badge.
    if (scene.kind != Scene::Kind::Badge || scene.icon >= design::icons::ICON_COUNT) {
        return;
    }
    const design::palette::Palette p = design::palette::for_view(view_);
    layer::quietly([&] {
        glyph_ = design::icons::layer(static_cast<design::icons::Icon>(scene.icon), p.rgb(token(5)),
                                      44 * s);
        glyph_->set_frame({-22 * s, -22 * s, 44 * s, 44 * s});
        // The badge holds cast, body and dot at 0, 1 and 2; index 2 puts the icon over the body
        // and still under the dot.
        badge_->insert(glyph_, 2);
        if (scene.mark == 1) {
            done_glyph_ = design::icons::layer(design::icons::Icon::Done, p.rgb(token(6)), 16 * s);
            done_glyph_->set_frame({26 * s, 26 * s, 16 * s, 16 * s});
            badge_->add(done_glyph_);
        }
    });
}

// Remembers the colour so that set_frame can repaint with it. Shapes come first when the kind has
// changed, because the hatching is painted for the current habitat and its paths must match.
void Art::paint(std::size_t colour) {
    colour_ = colour;
    if (scale_ > 0 && figure_ != current_figure()) {
        shape(scale_);
    }
    design::palette::Palette p = design::palette::for_view(view_);
    // Only the theme is replaced; the rest of the palette stays as the view has it.
    p.theme = colour;
    const Theme theme = theme_for(design::habitat::current().key, colour);
    hatching_.paint(theme, p.rgb(token(0)));
    layer::quietly([&] {
        ground_->set_fill(p.color(token(2), 0.1));
        for (const Shape& ring : rings_) {
            ring->set_fill(Qt::transparent);
            ring->set_stroke(p.color(token(11)));
        }
        // The value bars cycle through three tokens by slot, so slot 4 takes token 11.
        constexpr std::array<std::uint8_t, 3> VALUES{5, 11, 13};
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            cards_[i].cast->set_fill(p.color(token(20)));
            cards_[i].body->set_fill(p.color(token(1)));
            cards_[i].title_bar->set_fill(p.color(token(3), 0.55));
            cards_[i].value_bar->set_fill(p.color(token(VALUES[i % 3])));
        }
        badge_cast_->set_fill(p.color(token(20)));
        badge_body_->set_fill(p.color(token(1)));
        badge_dot_->set_fill(p.color(token(5)));
    });
    if (scale_ > 0) {
        // Glyphs and labels carry their colours from when they were made, so they are redone; at
        // scale 0 they wait for set_frame.
        badge_glyphs(scale_);
        label_cards();
    }
}

// Creature and ground get the same target and springs, so they stay together on the way.
void Art::move_creature(const Stand& st, bool animating) {
    const double s = scale_;
    const QPointF at(st.place.x() * s, st.place.y() * s);
    stand_at(*hatching_.jelly.root(), at, st.scale, animating);
    stand_at(*ground_, at, st.scale, animating);
}

void Art::place(const Scene& staged, bool animate) {
    const bool animating = animate && !design::motion::reduced();
    // Zero cards outside the pocket scene makes place_cards hide every slot; larger counts stop at
    // the slots there are.
    const std::uint64_t n =
        staged.kind == Scene::Kind::Pocket ? std::min<std::uint64_t>(staged.cards, CARD_SLOTS) : 0;
    const double u = card_scale(n, columns_);
    layer::Transaction transaction;
    // Without this, property changes outside the quiet blocks could animate by themselves even
    // when no animation is wanted.
    layer::Transaction::set_disable_actions(!animating);
    move_creature(stand(staged, columns_), animating);
    // An egg scene shows the creature instead once the hatching is done.
    const bool egg_shown = staged.kind == Scene::Kind::Egg && !hatching_.hatched();
    layer::quietly([&] {
        hatching_.jelly.root()->set_opacity(egg_shown ? 0 : 1);
        for (Eye* eye : {&hatching_.jelly.eye_left, &hatching_.jelly.eye_right}) {
            // Clears whatever transform is still on the eyes, so a new scene starts with them
            // plain.
            eye->group->set_transform(Transform3D::identity());
        }
        const QPointF egg_at(EGG_X * scale_, EGG_Y * scale_);
        // The egg is split over two separate layers, which have to be moved and shown together.
        for (layer::Layer* l : {hatching_.egg.group.get(), hatching_.egg.front.get()}) {
            l->set_position(egg_at);
            l->set_opacity(egg_shown ? 1 : 0);
        }
        if (!egg_shown) {
            for (const Shape& shard : hatching_.shards) {
                shard->set_opacity(0);
            }
        }
    });
    place_cards(n, u, animating);
    place_badge(staged, animating);
    place_rings(staged);
}

// Cards already on show spring to their new places, new ones pop in, and slots from n on vanish at
// once. When the first cards arrive on an empty canvas, a pointer comes in and clicks before they
// appear.
void Art::place_cards(std::uint64_t n, double u, bool animating) {
    const double s = scale_;
    bool any_visible = false;
    for (const CardSlot& card : cards_) {
        // Asked of the model before the loop below changes it; afterwards the first arrival could
        // not be told from a later one.
        any_visible = any_visible || card.container->model().opacity > 0.5;
    }
    double wait = 0;
    if (animating && n > 0 && !any_visible) {
        // The pointer reaches the click at 0.55 of 1.1 s, about 0.6 s, and presses from 0.62 s, so
        // cards popping from 0.7 s seem to answer the click.
        wait = 0.7;
        const QPointF click(83 * s, (26 * u + 6) * s);
        layer::quietly([&] {
            pointer_->remove_all_animations();
            pointer_->set_position(click);
            // The model stays at 0, so the pointer is unseen again once its fade has run out.
            pointer_->set_opacity(0);
        });
        auto move = layer::KeyframeAnimation::make(
            "position", {QPointF(126 * s, (26 * u - 22) * s), click, click}, 1.1);
        move->key_times = {0, 0.55, 1};
        pointer_->add_animation(move, "cursor-move");
        auto fade = layer::KeyframeAnimation::make("opacity", {0.0, 1.0, 1.0, 0.0}, 1.1);
        fade->key_times = {0, 0.15, 0.75, 1};
        pointer_->add_animation(fade, "cursor-fade");
        auto press = layer::BasicAnimation::make("transform.scale", 1.0, 0.8, 0.09);
        press->autoreverses = true;
        press->begin_time = layer::now() + 0.62;
        pointer_->add_animation(press, "cursor-press");
    }
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        layer::Layer& card = *cards_[i].container;
        const QPointF c = card_place(i, n, columns_, u);
        const QPointF at(c.x() * s, c.y() * s);
        if (animating && i < n) {
            if (card.model().opacity > 0.5) {
                stand_at(card, at, u, true);
            } else {
                // An unseen card is put in place first; otherwise it would travel across the
                // canvas while popping.
                layer::quietly([&] {
                    card.set_position(at);
                    card.set_transform(Transform3D::scale(u, u));
                });
                // Each slot starts 0.04 s after the one before, up to slot 12: slot 5 begins 0.2 s
                // after the wait, and slots past 12 all begin at 0.48 s.
                pop(card, wait + 0.04 * static_cast<double>(std::min<std::size_t>(i, 12)), u);
            }
            layer::quietly([&] { card.set_opacity(1); });
        } else {
            layer::quietly([&] {
                // Also removes a pop still waiting to start, which could otherwise bring back a
                // card just hidden.
                stand_at(card, at, u, false);
                card.set_opacity(i < n ? 1 : 0);
            });
        }
    }
}

void Art::place_badge(const Scene& staged, bool animating) {
    const bool shown = staged.kind == Scene::Kind::Badge;
    layer::quietly([&] {
        badge_->set_position({66 * scale_, 86 * scale_});
        if (!shown) {
            badge_->set_opacity(0);
            badge_dot_->set_hidden(true);
        }
    });
    if (!shown) {
        return;
    }
    // Glyphs are remade only for a scene other than the one they were drawn for.
    if (!(glyphs_for_ == staged) && scale_ > 0) {
        badge_glyphs(scale_);
    }
    // Read before the opacity goes to 1 below, so only a badge that was unseen pops.
    if (animating && badge_->model().opacity < 0.5) {
        pop(*badge_, 0, 1);
    }
    const bool dot_shown = staged.mark == 1;
    layer::quietly([&] {
        badge_->set_opacity(1);
        badge_dot_->set_hidden(!dot_shown);
    });
    if (dot_shown && animating) {
        pop(*badge_dot_, 0.05, 1);
    }
}

void Art::place_rings(const Scene& staged) {
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        layer::Layer& ring = *rings_[i];
        layer::quietly([&] {
            ring.set_position({80 * scale_, 64 * scale_});
            // The ripples repeat for ever, so each staging stops them first and starts them again
            // only for a Tips scene with no live creature and full motion.
            ring.remove_all_animations();
            ring.set_opacity(0);
        });
        if (staged.kind != Scene::Kind::Tips || live || design::motion::reduced()) {
            continue;
        }
        // The second ring starts 0.9 s later, half of the 1.8 s cycle, so one ring is halfway out
        // as the other begins.
        const double begin = layer::now() + 0.9 * static_cast<double>(i);
        auto grow = layer::BasicAnimation::make("transform.scale", 0.82, 1.32, 1.8);
        auto fade = layer::BasicAnimation::make("opacity", 0.7, 0.0, 1.8);
        for (const auto& a : {grow, fade}) {
            a->repeat_count = layer::FOREVER;
            a->begin_time = begin;
        }
        ring.add_animation(grow, "ripple-grow");
        ring.add_animation(fade, "ripple-fade");
    }
}

void Art::hatch() {
    // Refreshed before every call into the hatching, because the page may have rewritten scene
    // since the last one.
    hatching_.egg_scene = scene.kind == Scene::Kind::Egg;
    hatching_.hatch();
}

void Art::apply(const hatch::Pose& pose) {
    hatching_.egg_scene = scene.kind == Scene::Kind::Egg;
    hatching_.apply(pose);
}

void Art::finish_hatch() {
    hatching_.egg_scene = scene.kind == Scene::Kind::Egg;
    hatching_.finish_hatch();
}

void Art::replay() {
    hatching_.egg_scene = scene.kind == Scene::Kind::Egg;
    // The order matters: place asks whether the egg has hatched, so the rewind comes before it,
    // and the first pose goes on after it because place sets the egg's position and clears the
    // eyes.
    hatching_.rewind();
    place(scene, false);
    apply(hatch::pose(0));
    hatching_.hatch();
}

// Unlike replay, this neither restages the scene nor starts the hatching.
void Art::rewind() {
    hatching_.egg_scene = scene.kind == Scene::Kind::Egg;
    hatching_.rewind();
}

// The swatch takes the theme colour that stands for the current figure. Only Melon goes through
// the palette, so only there does dark make a difference; it works on a copy and leaves the
// current palette alone.
std::uint32_t dot(std::size_t index, bool dark) {
    const auto& habitat = design::habitat::current();
    const Figure figure = figure_of(habitat.key);
    const Theme theme = theme_for(habitat.key, index);
    if (figure == Figure::Stone) {
        return theme.p[2].packed();
    }
    if (figure == Figure::Melon) {
        design::palette::Palette p = design::palette::current();
        p.habitat = &habitat;
        p.theme = index;
        p.mode = dark ? design::palette::Mode::Dark : design::palette::Mode::Light;
        return p.rgb(token(5)).packed();
    }
    return theme.p[0].packed();
}

// Only adds animations; the caller sets the final scale and opacity on the layer itself. At a
// scale of 0.8 the card grows from 0.48.
void pop(layer::Layer& layer, double delay, double scale) {
    const double begin = layer::now() + delay;
    auto grow = layer::SpringAnimation::make("transform.scale", 0.6 * scale, scale, 0.42, 0.5);
    grow->begin_time = begin;
    // Holds the small first value during the delay; without it the layer would stand there at full
    // size until its turn.
    grow->fill_mode = layer::FillMode::backwards;
    layer.add_animation(grow, "pop");
    auto fade = layer::BasicAnimation::make("opacity", 0.0, 1.0, 0.16);
    fade->begin_time = begin;
    fade->fill_mode = layer::FillMode::backwards;
    layer.add_animation(fade, "pop-fade");
}

}  // namespace quenlo::ui::welcome::art
