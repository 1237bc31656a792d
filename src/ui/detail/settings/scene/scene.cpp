/*
 * Draws the two-screen preview out of layers and animates the second screen when the hidden flag
 * changes. SceneView::make builds the layers, then restyle sets colours, texts and the portrait,
 * lay_out sets geometry, and rest sets opacities and scales. A later set_scene restyles on a new
 * kind, and on a changed flag either plays the steps of scene_step or goes straight to rest. Both
 * paths read the stored scene, so it has to be assigned before them.
 */
#include "ui/detail/settings/scene/scene.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/design/habitat.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/portraits.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/detail/settings/tile/pulse.hpp"
#include "ui/detail/settings/touches.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::settings_page::scene {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;

// In points. With the position set in Screen::place, this side produces the 12 and 16 points of
// overhang declared in the header, so the three change together.
constexpr double CREATURE = 44;

typography::TextStyle label_style() {
    typography::TextStyle s;
    s.face = 1;
    s.size = 12.5;
    s.line_height = 17;
    s.weight = 600;
    return s;
}

// The 2 is half of the 4-point height that each caller passes.
QPainterPath round_bar(const QRectF& r) {
    return design::pebble::path(r, design::pebble::uniform(2));
}

// The key is the one that rest clears and set_scene animates, so all three places must keep the
// same spelling.
void set_scale(layer::Layer& l, double scale) {
    l.set_value("transform.scale", scale);
}

}  // namespace

// A width of 300 gives floor(288 / 2) = 144 for each screen. Too narrow a view gives a negative
// result, and NaN fails the comparison, hence its own test; both end as 1.
double screen_width(double view_width) {
    const double w = std::floor((view_width - SCREEN_GAP) / 2);
    return std::isnan(w) || w < 1 ? 1 : w;
}

// Dividing by SCENE_STEPS - 1 makes step 27 land exactly on 1, and the cast avoids integer
// division. With an eased value of 0.5 the result is creature 0.5, scale 0.85, outline 0.5. At
// eased 0 and 1 the values equal the two resting looks in rest, so changing 0.7 here means
// changing it there.
SceneStep scene_step(int i, bool hidden) {
    const double s = touches::smoothstep(static_cast<double>(i) / (SCENE_STEPS - 1));
    const double v = hidden ? 1 - s : s;
    return {v, 0.7 + 0.3 * v, 1 - v};
}

Screen::Screen()
    : frame(layer::ShapeLayer::make()),
      bar(layer::ShapeLayer::make()),
      window(layer::ShapeLayer::make()),
      lines(layer::ShapeLayer::make()),
      hole(layer::ShapeLayer::make()),
      creature(layer::ImageLayer::make()),
      label(label_style()) {
    skin::quietly([&] {
        hole->set_dashes({4, 3});
        hole->set_line_width(1.5);
        // Places the creature by the middle of its left edge, which the position in place relies
        // on.
        creature->set_anchor({0, 0.5});
        creature->set_gravity(layer::Gravity::resize_aspect);
    });
}

void Screen::add_to(layer::Layer& root) const {
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The frame goes first because its fill covers the whole screen area.
    for (const auto& l : {std::static_pointer_cast<layer::Layer>(frame),
                          std::static_pointer_cast<layer::Layer>(bar),
                          std::static_pointer_cast<layer::Layer>(window),
                          std::static_pointer_cast<layer::Layer>(lines),
                          std::static_pointer_cast<layer::Layer>(hole),
                          std::static_pointer_cast<layer::Layer>(creature),
                          std::static_pointer_cast<layer::Layer>(label.layer())}) {
        root.add(l);
    }
}

// Y grows upward here, so offsets from y + ht measure down from the top edge. For a 144 by 112
// screen, m is round(140 * 0.58) = 81 and the window spans y + 18 to y + 90, with the three lines
// inside it at y + 75, 65 and 55.
void Screen::place(const QRectF& r) {
    const auto& h = design::habitat::current();
    const double x = r.x();
    const double y = r.y();
    const double w = r.width();
    const double ht = r.height();
    frame->set_path(design::pebble::path(r, h.forms.pebbles[1][1]));
    frame->set_line_width(2);
    bar->set_path(round_bar({x + 8, y + ht - 14, w - 16, 4}));
    const double m = std::round((w - 4) * 0.58);
    window->set_path(design::pebble::path({x + 14, y + 18, m, ht - 40}, h.forms.pebbles[0][0]));
    QPainterPath three = round_bar({x + 22, y + ht - 37, m * 0.62, 4});
    three.addPath(round_bar({x + 22, y + ht - 47, m * 0.62, 4}));
    three.addPath(round_bar({x + 22, y + ht - 57, m * 0.4, 4}));
    lines->set_path(three);
    creature->set_bounds({0, 0, CREATURE, CREATURE});
    // With the left-middle anchor the 44-point square covers x + w - 32 to x + w + 12 and y - 16
    // to y + 28, past the right and bottom edges.
    creature->set_position({x + w - 32, y + 6});
    hole->set_path(design::pebble::path({x + w - 49.6, y + 8, 35.2, 35.2}, h.forms.pebbles[0][2]));
    label.limit(w);
    label.place(x, y + ht + 12.5);
}

void Screen::paint(const design::palette::Palette& p, const std::string& text) {
    frame->set_fill(p.color(Token::Paper));
    frame->set_stroke(p.color(Token::Cast));
    bar->set_fill(p.color(Token::Surface));
    window->set_fill(p.color(Token::Surface));
    lines->set_fill(p.color(Token::InkFaint));
    // Leaves only the dashed stroke, so the frame and window stay visible through the outline.
    hole->set_fill(QColor(Qt::transparent));
    hole->set_stroke(p.color(Token::InkSoft));
    label.set_style(label_style());
    label.set_rgb(text, p.rgb(Token::InkSoft));
}

SceneView::SceneView(QWidget* parent, Scene scene, std::string yours, std::string others)
    : LayerHost(parent),
      content_(layer::Layer::make()),
      scene_(std::move(scene)),
      yours_label_(std::move(yours)),
      others_label_(std::move(others)) {}

SceneView* SceneView::make(QWidget* parent, Scene scene, std::string yours, std::string others) {
    auto* v = new SceneView(parent, std::move(scene), std::move(yours), std::move(others));
    skin::quietly([&] {
        v->content_->set_anchor({0, 0});
        v->root().add(v->content_);
        v->yours_.add_to(v->content());
        v->others_.add_to(v->content());
    });
    v->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->set_accessible(QAccessible::Graphic, QString());
    // A provisional frame one point wide, giving lay_out a size to work with until the caller sets
    // the real one.
    v->set_frame({0, 0, 1, HEIGHT});
    design::palette::watch(v, [v] { v->restyle(); });
    v->restyle();
    v->rest();
    return v;
}

void SceneView::set_frame(const QRectF& frame) {
    frame_ = frame;
    // The widget is larger than the frame: a frame of 300 by 133 at (0, 0) becomes 313 by 149
    // starting at x = -1. The content layer is shifted by the left and bottom overhang so that its
    // origin stays on the frame's bottom left corner.
    setGeometry(QRectF(frame.x() - OVERHANG_LEFT, frame.y(),
                       frame.width() + OVERHANG_LEFT + OVERHANG_RIGHT,
                       frame.height() + OVERHANG_BELOW)
                    .toAlignedRect());
    skin::quietly([&] {
        content_->set_bounds({0, 0, frame.width(), frame.height()});
        content_->set_position({OVERHANG_LEFT, OVERHANG_BELOW});
    });
    lay_out();
}

void SceneView::lay_out() {
    // Uses the frame's width, not the wider widget's; otherwise the overhang would be counted as
    // room for the screens.
    const double w = screen_width(size().width());
    skin::quietly([&] {
        yours_.place({0, 0, w, SCREEN_HEIGHT});
        others_.place({w + SCREEN_GAP, 0, w, SCREEN_HEIGHT});
    });
}

void SceneView::restyle() {
    const auto p = design::palette::for_view(this);
    skin::quietly([&] {
        yours_.paint(p, yours_label_);
        others_.paint(p, others_label_);
        const auto image = ui::portraits::get(scene_.kind);
        for (Screen* s : {&yours_, &others_}) {
            // With no portrait on hand an empty image replaces the previous kind's picture, and
            // the kind is requested below.
            s->creature->set_contents(image.value_or(QImage()));
        }
    });
    if (!ui::portraits::get(scene_.kind)) {
        ui::portraits::request({scene_.kind});
    }
    // Runs after painting, so that the labels are limited and placed with their current text.
    lay_out();
}

void SceneView::rest() {
    const bool hidden = scene_.hidden;
    skin::quietly([&] {
        // Clears the three animations that set_scene can start before setting the final values.
        // One added there needs clearing here too.
        for (const auto& key : {"opacity", "transform.scale"}) {
            others_.creature->remove_animation(key);
        }
        others_.hole->remove_animation("opacity");
        yours_.creature->set_opacity(1);
        set_scale(*yours_.creature, 1);
        yours_.hole->set_opacity(0);
        others_.creature->set_opacity(hidden ? 0 : 1);
        set_scale(*others_.creature, hidden ? 0.7 : 1);
        others_.hole->set_opacity(hidden ? 1 : 0);
    });
}

void SceneView::set_scene(Scene scene) {
    // Both comparisons must come before the move, which overwrites the old scene.
    const bool new_kind = scene.kind != scene_.kind;
    const bool new_hidden = scene.hidden != scene_.hidden;
    scene_ = std::move(scene);
    if (new_kind) {
        restyle();
    }
    // Passing the same flag again replays nothing.
    if (!new_hidden) {
        return;
    }
    if (design::motion::reduced() || !tile::in_window(this)) {
        rest();
        return;
    }
    // One value per step for each property, starting from the full opposite state even if an
    // earlier change is still in progress. Your own screen is left alone, since its look does not
    // depend on the flag.
    std::vector<double> creature, scale, hole;
    for (int i = 0; i < SCENE_STEPS; ++i) {
        const SceneStep s = scene_step(i, scene_.hidden);
        creature.push_back(s.creature);
        scale.push_back(s.scale);
        hole.push_back(s.hole);
    }
    skin::quietly([&] {
        design::keyframes::play_numbers(*others_.creature, "opacity", creature, SCENE_SECONDS);
        design::keyframes::play_numbers(*others_.creature, "transform.scale", scale, SCENE_SECONDS);
        design::keyframes::play_numbers(*others_.hole, "opacity", hole, SCENE_SECONDS);
    });
}

}  // namespace quenlo::ui::settings_page::scene
