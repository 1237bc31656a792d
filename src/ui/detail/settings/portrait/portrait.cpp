#include "ui/detail/settings/portrait/portrait.hpp"

#include <QRegion>
#include <algorithm>

#include "ui/design/habitat.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/portraits.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::settings_page::portrait {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;

skin::Cast cast_of(const design::habitat::Habitat& h) {
    return {h.forms.cast_depths[0], Token::Cast, skin::CastStyle::Shown};
}

// How far the portrait may reach beyond its square, as a share of its
// side: the breath (2 %) and the squash (6 % wider) on top of each other.
constexpr double REACH = 0.05;
// Points from the stage's foot to the portrait's.
constexpr double FOOT = 12;

// The region less a border of a pixel: inside it the pebble's antialiased
// edge never shows, only its fill.
QRegion eroded(const QRegion& r) {
    return r & r.translated(1, 0) & r.translated(-1, 0) & r.translated(0, 1) & r.translated(0, -1);
}

std::string_view theme_name(const design::palette::Palette& p) {
    const auto& themes = p.habitat->themes;
    return themes.empty() ? std::string_view() : themes[std::min(p.theme, themes.size() - 1)].name;
}

}  // namespace

KindStage::KindStage(QWidget* parent, std::string kind)
    : View(parent),
      skin_(content()),
      stage_(layer::Layer::make()),
      portrait_view_(new layer::LayerHost(this)),
      portrait_(layer::ImageLayer::make()),
      kind_(std::move(kind)) {
    portrait_view_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

KindStage* KindStage::make(QWidget* parent, std::string kind) {
    auto* s = new KindStage(parent, std::move(kind));
    skin::quietly([&] {
        s->stage_->set_anchor({0.5, 0});
        s->portrait_->set_anchor({0.5, 0});
        s->portrait_->set_gravity(layer::Gravity::resize_aspect);
        s->stage_->add(s->portrait_);
        s->portrait_view_->root().add(s->stage_);
    });
    s->set_accessible(QAccessible::Graphic, QString());
    s->show_portrait();
    s->set_frame({0, 0, STAGE_WIDTH, STAGE_HEIGHT});
    design::palette::watch(s, [s] { s->restyle(); });
    s->lay_out();
    return s;
}

void KindStage::lay_out() {
    const double w = size().width();
    const auto& h = design::habitat::current();
    skin_.shape(bounds(), bounds(), h.forms.pebbles[2][2], cast_of(h), skin::Rim{});
    const double e = std::max(std::min(w - 24, 96.0), 1.0);
    const QPointF foot = place_portrait_view();
    skin::quietly([&] {
        stage_->set_bounds({0, 0, e, e});
        stage_->set_position(foot);
        portrait_->set_bounds({0, 0, e, e});
        portrait_->set_position({e / 2, 0});
    });
    restyle();
}

// Puts the portrait's widget over where the portrait may reach, cut to
// the inside of the pebble's fill; gives where the portrait's foot stands
// in that widget's layers (y up).
QPointF KindStage::place_portrait_view() {
    const double w = size().width();
    const double h = size().height();
    const double e = std::max(std::min(w - 24, 96.0), 1.0);
    const double reach = e * REACH + 3;
    // In the frame's top-left points.
    const QRectF wanted(w / 2 - e / 2 - reach, h - FOOT - e - reach, e + 2 * reach,
                        e + FOOT / 2 + 2 * reach);
    const QRect area =
        wanted.intersected(QRectF(0, 0, w, h)).toAlignedRect().translated(child_origin());
    portrait_view_->setGeometry(area);
    const QPainterPath up =
        design::pebble::path(bounds(), design::habitat::current().forms.pebbles[2][2]);
    const QPainterPath down = QTransform(1, 0, 0, -1, 0, h).map(up).translated(child_origin());
    const QRegion inside = eroded(QRegion(down.toFillPolygon().toPolygon())) & area;
    portrait_view_->setMask(inside.translated(-area.topLeft()));
    // The stage's own layers never show there.
    set_covered(inside);
    const QPointF frame_top_left = QPointF(area.topLeft() - child_origin());
    // The widget's y-up space has its origin at the widget's bottom left.
    return {w / 2 - frame_top_left.x(), (frame_top_left.y() + area.height()) - (h - FOOT)};
}

void KindStage::restyle() {
    const auto p = design::palette::for_view(this);
    skin_.paint(p, Token::Paper, cast_of(*p.habitat), skin::Rim{});
    // The widget paints the fill beneath the portrait itself: opaque, so
    // its repaints stop there, while the fill is.
    const QColor fill = p.color(Token::Paper);
    skin::quietly([&] { portrait_view_->root().set_background(fill); });
    portrait_view_->setAttribute(Qt::WA_OpaquePaintEvent, fill.alpha() == 255);
    const std::string_view name = theme_name(p);
    if (theme_name_ && *theme_name_ != name) {
        touches::blink_once(*stage_);
    }
    theme_name_ = std::string(name);
    show_portrait();
    if (!ui::portraits::get(kind_)) {
        ui::portraits::request({kind_});
    }
}

void KindStage::show_portrait() {
    skin::quietly([&] {
        if (const auto image = ui::portraits::get(kind_)) {
            portrait_->set_contents(*image);
        } else {
            portrait_->set_contents(QImage());
        }
    });
}

void KindStage::set_kind(std::string kind) {
    const bool changed = kind != kind_;
    kind_ = std::move(kind);
    show_portrait();
    if (changed) {
        touches::blink_once(*stage_);
    }
}

void KindStage::sync_breath() {
    if (isVisible()) {
        if (!breathing_) {
            breathing_ = touches::keep_breathing(portrait_);
        }
        return;
    }
    if (breathing_) {
        const touches::Looping running = std::move(*breathing_);
        breathing_.reset();
        running.stop();
        portrait_->remove_animation("opacity");
    }
}

void KindStage::showEvent(QShowEvent* event) {
    View::showEvent(event);
    sync_breath();
}

void KindStage::hideEvent(QHideEvent* event) {
    View::hideEvent(event);
    sync_breath();
}

KindsLayout kinds_layout(double width, const std::function<double(double)>& list_height) {
    KindsLayout out;
    out.stage = {0, 0, STAGE_WIDTH, STAGE_HEIGHT};
    if (width >= WIDE) {
        const double l = std::max(width - LIST_X, 1.0);
        const double h = list_height(l);
        out.list = {LIST_X, 0, l, h};
        out.height = std::max(h, STAGE_HEIGHT);
    } else {
        const double h = list_height(width);
        out.list = {0, LIST_Y, width, h};
        out.height = h + LIST_Y;
    }
    return out;
}

KindsView::KindsView(QWidget* parent, std::string label, std::string kind)
    : root_(new design::views::View(parent)) {
    root_->set_frame({0, 0, 1, 1});
    stage_ = KindStage::make(root_, kind.empty() ? std::string("jelly") : std::move(kind));
    list_ = std::make_unique<design::views::option_list::OptionList>(root_, std::move(label),
                                                                     Token::Paper);
}

double KindsView::fit(double width) {
    const KindsLayout l = kinds_layout(width, [&](double w) { return list_->fit(w); });
    design::views::place(stage_, l.stage.topLeft(), l.stage.size());
    design::views::place(list_->view(), l.list.topLeft(), l.list.size());
    root_->set_size({width, l.height});
    return l.height;
}

}  // namespace quenlo::ui::settings_page::portrait
