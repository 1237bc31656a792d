/*
 * Builds a clickable tile from layers and text lines and keeps it in step with one content value.
 * The make function assembles the layer tree; restyle then sets colours and texts and decides
 * between one and two access lines, and ends in layout_tile, which places things by that decision.
 * A new content goes through restyle, or through make_icon when the icon differs, which itself
 * ends in restyle. Coordinates inside the tile count upward from its bottom edge, while the child
 * button is placed from the top.
 */
#include "ui/detail/settings/tile/tile.hpp"

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/design/flip.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/icon_geometry.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/detail/settings/tile/dot.hpp"
#include "ui/detail/settings/tile/pulse.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::settings_page::tile {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;
namespace styles = design::views::styles;
namespace role = design::habitat::role;

constexpr double ICON = 16;
constexpr double BUTTON_HEIGHT = 28;

skin::Cast cast_of(const design::habitat::Habitat& h) {
    return {h.forms.cast_depths[0], Token::Cast, skin::CastStyle::Shown};
}

const design::pebble::Radii& outline_of(int shape) {
    // The shape is a public field that takes any int, so it is clamped before it indexes: 5 reads
    // outline 2, and -1 reads outline 0.
    return design::habitat::current()
        .forms.pebbles[2][static_cast<std::size_t>(std::clamp(shape, 0, 2))];
}

// The capitals setting and the style's attributes go in because they change the width; the black
// is only a filler, as colour does not.
double measure(const typography::TextStyle& style, const std::string& text) {
    return typography::TextStyle::string(style.capitals, text, style.dictionary(Qt::black))
        .size()
        .width();
}

}  // namespace

// The constructor's parameter hides the method of the same name, so skin_ has to reach the method
// through this. The parameter has already been moved into content_ by then.
ServiceTile::ServiceTile(QWidget* parent, TileContent content)
    : Focusable(parent),
      chip_(layer::ShapeLayer::make()),
      dot_(layer::ShapeLayer::make()),
      halo_(layer::ShapeLayer::make()),
      wash_clip_(layer::Layer::make()),
      wash_mask_(layer::ShapeLayer::make()),
      wash_(layer::Layer::make()),
      content_(std::move(content)),
      skin_(this->content()),
      title_line_(styles::text(14.5, 21, role::TITLE, 14)),
      access_line_(styles::text(12.5, 17, role::CAPTION)),
      more_line_(styles::text(12.5, 17, role::CAPTION)),
      state_line_(styles::text(12.5, 17, role::CAPTION)) {}

ServiceTile* ServiceTile::make(QWidget* parent, TileContent content, double width) {
    auto* t = new ServiceTile(parent, std::move(content));
    skin::quietly([&] {
        // The mask holds the wash to the pebble outline; the disc in play_turn grows past the
        // tile's edges.
        t->wash_clip_->set_mask(t->wash_mask_);
        t->wash_->set_opacity(0);
        t->wash_clip_->add(t->wash_);
        // The order of adding is the stacking order: the wash lies under the chip, the texts and
        // the dot. The icon joins later, in make_icon.
        layer::Layer& body = t->skin_.body();
        body.add(t->wash_clip_);
        body.add(t->chip_);
        for (const skin::Line* line :
             {&t->title_line_, &t->access_line_, &t->more_line_, &t->state_line_}) {
            body.add(line->layer());
        }
        body.add(t->halo_);
        body.add(t->dot_);
        const QRectF dot(0, 0, DOT, DOT);
        // Only the size is fixed here; layout_tile sets the position, which depends on the tile's
        // height and on the number of access lines.
        t->dot_->set_bounds(dot);
        t->dot_->set_fill_rule(layer::FillRule::even_odd);
        t->halo_->set_bounds(dot);
        t->halo_->set_path(design::pebble::path(dot, design::pebble::uniform(DOT / 2)));
        t->halo_->set_opacity(0);
    });
    t->set_hover_cursor(Qt::PointingHandCursor);
    t->set_frame({0, 0, width, TILE_HEIGHT});
    design::palette::watch(t, [t] { t->restyle(); });
    // Creates the icon and ends in restyle, so this one call also gives the tile its first full
    // paint.
    t->make_icon();
    return t;
}

// Leaves two_lines_ alone, so a page can ask about a width the tile does not have yet, for example
// to choose between the two tile heights.
Split ServiceTile::split(double width) const {
    const auto style = access_line_.style();
    return split_text(content_.access, text_column(width),
                      [&](const std::string& s) { return measure(style, s); });
}

// Needed only when the icon itself changes; for a new palette, restyle recolours the existing
// layer.
void ServiceTile::make_icon() {
    if (icon_layer_) {
        icon_layer_->remove_from_parent();
    }
    skin::quietly([&] {
        icon_layer_ = design::icons::layer(
            content_.icon, design::palette::for_view(this).rgb(Token::Accent), ICON);
        skin_.body().add(icon_layer_);
    });
    restyle();
}

void ServiceTile::restyle() {
    const auto p = design::palette::for_view(this);
    const auto& h = *p.habitat;
    skin_.paint(p, Token::Surface, cast_of(h), skin::Rim{});
    // The styles must be in place before split runs below, as it measures with the style of
    // access_line_; in the other order the text would break by the old style.
    title_line_.set_style(styles::text(14.5, 21, role::TITLE, 14));
    for (skin::Line* line : {&access_line_, &more_line_, &state_line_}) {
        line->set_style(styles::text(12.5, 17, role::CAPTION));
    }
    title_line_.set_rgb(content_.title, p.rgb(Token::Ink));
    const Split parts = split(size().width());
    two_lines_ = parts.rest.has_value();
    access_line_.set_rgb(parts.first, p.rgb(Token::InkSoft));
    // An empty string clears a second line left over from a longer text.
    more_line_.set_rgb(parts.rest.value_or(std::string()), p.rgb(Token::InkSoft));
    state_line_.set_rgb(content_.state, p.rgb(Token::InkSoft));
    skin::quietly([&] {
        chip_->set_fill(p.color(Token::Paper));
        // Still null if frame_changed brings restyle here before make_icon has run.
        if (icon_layer_) {
            design::icons::recolor(*icon_layer_, p.rgb(Token::Accent));
        }
        paint_dot(*dot_, *halo_, content_.status, p);
        wash_->set_background(p.color(Token::Accent));
        wash_clip_->set_opacity(p.dark() ? 0.22 : 0.14);
    });
    sync_pulse();
    layout_tile();
}

// With one access line and a height of 87, the title sits at 64.5, the access line at 45.5 and the
// state row at 22.5. With two lines and a height of 104 they sit at 81.5, 62.5 and 45.5, and the
// state row is again at 22.5: the 17 points of extra height are exactly the second line.
void ServiceTile::layout_tile() {
    const double w = size().width();
    const double h = size().height();
    // The same 64 points that text_column takes off, so the limit on the drawn lines agrees with
    // the width split broke the text for.
    const double text = std::max(w - 64, 0.0);
    const double top = h - 12;
    const double title_y = top - 10.5;
    const double access_y = title_y - 19;
    const double state_y = (two_lines_ ? access_y - 17 : access_y) - 23;
    // The state word starts at 66, 14 points right of the other lines, to leave room for the dot.
    double state_width = std::max(text - 14, 0.0);
    if (turn_on_ != nullptr) {
        const QSizeF b = turn_on_->size();
        // For a state row at 22.5 and a button 28 high, the lower edge is 8.5, rounded to 9. The
        // upper edge is then 37, which in a tile of 87 is 50 points from the top.
        turn_on_rect_ = {w - 12 - b.width(), std::round(state_y - b.height() / 2), b.width(),
                         b.height()};
        // The button's frame counts from the tile's top left.
        design::views::place(turn_on_, {turn_on_rect_.x(), h - turn_on_rect_.bottom()}, b);
        state_width = std::max(state_width - b.width() - 8, 0.0);
    }
    const auto& h_now = design::habitat::current();
    const auto& radii = outline_of(shape);
    skin_.shape(bounds(), bounds(), radii, cast_of(h_now), skin::Rim{});
    skin::quietly([&] {
        wash_clip_->set_frame(bounds());
        wash_mask_->set_frame(bounds());
        wash_mask_->set_path(design::pebble::path(bounds(), radii));
        chip_->set_frame(bounds());
        // The layer spans the whole tile and the path puts the 30 point chip inside it, 12 points
        // from the left and the top. The icon below is inset by another 7, half of 30 less 16.
        chip_->set_path(design::pebble::path({12, h - 42, 30, 30}, h_now.forms.pebbles[0][1]));
        if (icon_layer_) {
            icon_layer_->set_frame({19, h - 35, ICON, ICON});
        }
        dot_->set_position({56, std::round(state_y)});
        halo_->set_position({56, std::round(state_y)});
    });
    title_line_.limit(text);
    title_line_.place(52, title_y);
    access_line_.limit(text);
    access_line_.place(52, access_y);
    more_line_.limit(text);
    more_line_.place(52, access_y - 17);
    state_line_.limit(state_width);
    state_line_.place(66, state_y);
    skin_.show(flags(), design::views::focusable::lifting(tilt),
               design::palette::for_view(this).dark(), false);
}

void ServiceTile::show_state() {
    skin_.show(flags(), design::views::focusable::lifting(tilt),
               design::palette::for_view(this).dark(), true);
}

void ServiceTile::sync_pulse() {
    // The member function hides the free one of the same name, so the namespace has to be spelled
    // out.
    tile::sync_pulse(pulse_, halo_, pulse_wanted(content_.status, this));
}

void ServiceTile::showEvent(QShowEvent* event) {
    Focusable::showEvent(event);
    sync_pulse();
}

void ServiceTile::hideEvent(QHideEvent* event) {
    Focusable::hideEvent(event);
    sync_pulse();
}

void ServiceTile::set_content(TileContent content) {
    if (content == content_) {
        return;
    }
    // Taken before the repaint, which can move both the button and the dot; the wash should start
    // where they were on screen. The old status and the icon comparison must likewise be read
    // before the move.
    const QPointF origin = turn_on_ != nullptr ? turn_on_rect_.center() : dot_->model().position;
    const module::ui::Status before = content_.status;
    const bool same_icon = content.icon == content_.icon;
    content_ = std::move(content);
    if (same_icon) {
        restyle();
    } else {
        make_icon();
    }
    // Off to On and Off to Waiting play the turn; On to Waiting does not, nor does any change
    // while the tile is hidden.
    if (before == module::ui::Status::Off && content_.status != module::ui::Status::Off &&
        in_window(this) && !design::motion::reduced()) {
        play_turn(origin);
    }
}

void ServiceTile::play_turn(QPointF origin) {
    turn_origin_ = origin;
    const std::vector<design::flip::Frame> frames =
        design::flip::Turn{.amount = 0, .scale = 0.97, .forward = true}.frames();
    const std::size_t n = frames.size();
    // Frames run at 60 a second, so 31 of them last half a second. Counting at least two keeps the
    // divisor at 1 or more.
    const double d = static_cast<double>(std::max<std::size_t>(n, 2) - 1);
    const double duration = d / 60;
    const double w = size().width();
    const double h = size().height();
    const double far_x = std::max(origin.x(), w - origin.x());
    const double far_y = std::max(origin.y(), h - origin.y());
    // The distance to the farthest corner, so that a full disc covers the tile. In a tile of 250
    // by 87 with the origin at (200, 23), the far sides are 200 and 64 and the radius becomes 211.
    const double k = std::ceil(std::hypot(far_x, far_y)) + 1;
    std::vector<QRectF> discs;
    std::vector<double> corners, fades, sx, sy, pop;
    for (std::size_t i = 0; i < n; ++i) {
        const design::flip::Frame& f = frames[i];
        const double r = k * f.turn;
        // A square whose corner radius is half its side is a disc, so the bounds and corner tracks
        // must share the same radius in each frame.
        discs.emplace_back(origin.x() - r, origin.y() - r, 2 * r, 2 * r);
        corners.push_back(r);
        // Full strength for the first 35% of the time, since smoothstep clamps the negative
        // values, half at 67.5% and 0 at the end. That matches the resting opacity from make, so
        // the wash ends without a jump.
        fades.push_back(1 - touches::smoothstep((static_cast<double>(i) / d - 0.35) / 0.65));
        sx.push_back(f.squash);
        sy.push_back(f.scale);
        pop.push_back(f.trail);
    }
    skin::quietly([&] {
        wash_->set_position(origin);
        design::keyframes::play_rects(*wash_, "bounds", discs, false, duration);
        design::keyframes::play_numbers(*wash_, "cornerRadius", corners, duration);
        design::keyframes::play_numbers(*wash_, "opacity", fades, duration);
        design::keyframes::play_numbers(skin_.root(), "transform.scale.x", sx, duration);
        design::keyframes::play_numbers(skin_.root(), "transform.scale.y", sy, duration);
        design::keyframes::play_numbers(*dot_, "transform.scale", pop, duration);
    });
}

void ServiceTile::set_turn_on(std::optional<TurnOn> turn_on) {
    if (!turn_on) {
        if (turn_on_ != nullptr) {
            turn_on_->hide();
            // Deferred because this may be called from the button's own action, while its code is
            // still running. Hiding it takes it off the screen at once, and the null pointer lets
            // layout_tile give the state word the full width.
            turn_on_->deleteLater();
            turn_on_ = nullptr;
        }
        layout_tile();
        return;
    }
    auto& [label, action] = *turn_on;
    if (turn_on_ == nullptr) {
        turn_on_ = design::views::button::PebbleButton::small(this, label, std::nullopt, label);
        turn_on_->on_surface = true;
        turn_on_->restyle();
        // Qt keeps a child added to a visible parent hidden until it is shown; in a hidden tile
        // the button appears together with it.
        if (isVisible()) {
            turn_on_->show();
        }
    }
    // The service's title is added so that the equal buttons of several tiles can be told apart by
    // ear.
    turn_on_->set_spoken(label + ": " + content_.title);
    // The size has to be settled before layout_tile, which reads it to place the button and to
    // shorten the state word.
    turn_on_->set_size({turn_on_->width_with(turn_on_->title().natural().width()), BUTTON_HEIGHT});
    turn_on_->set_action(std::move(action));
    layout_tile();
}

design::views::focusable::Spoken ServiceTile::spoken() const {
    design::views::focusable::Spoken s;
    s.role = QAccessible::Button;
    // Uses the whole access text, including words that the drawn lines may cut off.
    s.label =
        QString::fromStdString(content_.title + ", " + content_.state + ", " + content_.access);
    return s;
}

}  // namespace quenlo::ui::settings_page::tile
