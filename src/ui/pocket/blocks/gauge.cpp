/*
 * Draws a small gauge of one of several kinds with the same four shape layers and a text, each
 * kind giving the layers its own roles. `paint` takes the new gauge and its colours, `place` the
 * rectangle, and both end in `draw`, which picks the routine for the kind. The colours must be set
 * before drawing, since some routines copy a stroke colour from one layer to another. `drawn_`
 * tells whether a drawing at the present size exists, and so whether a change may move or must be
 * set at once.
 */
#include "ui/pocket/blocks/gauge.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/spring.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace gauge = module::ui::gauge;

namespace {

// Null when the gauge is of another kind, so it serves both as the test and as the access. By the
// drawing code, `gauge::Ring` is the battery and `gauge::Labelled` the round gauge with text.
template <typename T>
const T* as(const module::ui::Gauge& g) {
    return std::get_if<T>(&g);
}

QPainterPath circle_in(const QRectF& r) {
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

}  // namespace

typography::TextStyle gauge_text_style(bool compact) {
    const double size = compact ? 8.5 : 10;
    return text_style(Face::text, size, size + 3, 600);
}

GaugeLayers::GaugeLayers(const module::ui::Gauge& g, bool compact)
    : text_(gauge_text_style(compact)),
      shown_(g),
      container_(layer::Layer::make()),
      track_(layer::ShapeLayer::make()),
      value_(layer::ShapeLayer::make()),
      detail_(layer::ShapeLayer::make()),
      tip_(layer::ShapeLayer::make()),
      compact_(compact) {
    layer::quietly([&] {
        for (const auto& s : {track_, value_, detail_, tip_}) {
            s->set_fill(Qt::transparent);
            s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
            s->set_anchor({0, 0});
        }
        container_->set_anchor({0, 0});
        container_->add(track_);
        // The battery's charging bolt lies over its level (in the paper's
        // colour once the level reaches it), the other kinds' details under.
        if (as<gauge::Ring>(g) != nullptr) {
            container_->add(value_);
            container_->add(detail_);
        } else {
            container_->add(detail_);
            container_->add(value_);
        }
        container_->add(tip_);
        container_->add(text_.layer());
        // The stacking above and this mask follow the kind given at construction and `paint`
        // doesn't revise them, so a gauge has to keep its kind. The line chart is masked because
        // its layers glide.
        container_->set_masks_to_bounds(as<gauge::Line>(g) != nullptr);
    });
}

GaugeLayers::~GaugeLayers() {
    // The parent the container was added to can hold a share of it, so dropping this one would not
    // take it off the screen.
    layer::quietly([&] { container_->remove_from_parent(); });
}

void GaugeLayers::paint(const module::ui::Gauge& g, const card::GaugeInks& inks) {
    const auto* old_line = as<gauge::Line>(shown_);
    const auto* new_line = as<gauge::Line>(g);
    // Compared before `shown_` is replaced, as `old_line` points into it. Without an earlier
    // drawing there is nothing to glide from.
    if (old_line != nullptr && new_line != nullptr && drawn_) {
        const Moved m = moved_on(old_line->samples, new_line->samples);
        moved_ = m.moved;
        steps_ = m.steps;
    } else {
        moved_ = false;
    }
    shown_ = g;
    const QColor fill = inks.fill.qcolor();
    const QColor background = inks.background.qcolor();
    // Colours and the tip's visibility go back to a common state first, so nothing is left over
    // from the last painting; each kind then sets what differs.
    layer::quietly([&] {
        track_->set_stroke(inks.track.qcolor());
        track_->set_fill(Qt::transparent);
        value_->set_stroke(fill);
        value_->set_fill(Qt::transparent);
        detail_->set_fill(Qt::transparent);
        detail_->set_stroke(Qt::transparent);
        tip_->set_hidden(true);
        if (as<gauge::Range>(g) != nullptr) {
            detail_->set_fill(inks.soft.qcolor());
        } else if (as<gauge::Line>(g) != nullptr) {
            detail_->set_fill(inks.fill.qcolor_alpha(0.2));
            tip_->set_fill(fill);
            tip_->set_stroke(background);
            tip_->set_line_width(1.5);
            tip_->set_hidden(false);
        } else if (const auto* battery = as<gauge::Ring>(g)) {
            const double f = battery->fraction;
            // From a level of 0.55 the bolt counts as covered and takes the background's colour:
            // 0.6 gives background on fill, 0.5 the fill's own colour. A level that isn't finite
            // counts as uncovered.
            const bool covered = std::isfinite(f) && std::max(f, 0.0) >= 0.55;
            const QColor icon = covered ? background : fill;
            detail_->set_fill(battery->active ? icon : QColor(Qt::transparent));
            // `draw_battery` copies this stroke for the battery's tip.
            track_->set_stroke(design::Rgb::mix(inks.fill, inks.background, 0.35).qcolor());
        }
    });
    const auto* ring = as<gauge::Labelled>(g);
    const std::string text = ring != nullptr ? ring->text : std::string();
    text_.set_rgb(text, inks.soft);
    layer::quietly([&] { text_.layer()->set_hidden(text.empty()); });
    // Before the first `place` there is no size to draw in; the gauge is kept and drawn then.
    if (frame_.width() > 0) {
        draw();
    }
}

void GaugeLayers::place(const QRectF& rect) {
    const QSizeF before = frame_.size();
    frame_ = rect;
    layer::quietly([&] {
        container_->set_bounds({0, 0, rect.width(), rect.height()});
        container_->set_position(rect.topLeft());
    });
    // With the same size the container has just moved, and the paths inside still hold.
    if (before == rect.size() && drawn_) {
        return;
    }
    // Makes the drawing count as a first one, so a resize sets the value directly, with no spring
    // or glide.
    drawn_ = false;
    draw();
}

// Moves the value's stroke to the fraction, by a spring if an earlier drawing is there to start
// from. The new path must already be set, because its length decides whether the step can be seen.
void GaugeLayers::spring_value(double fraction, bool before) {
    if (before) {
        const auto shown = design::spring::number_at(*value_, "strokeEnd");
        // When the value is already there, a spring on its way to it isn't started again.
        if (!shown || std::abs(*shown - fraction) > 1e-6) {
            // A step too small to see along the stroke is taken at once: a
            // timer's ring moves that little each second, and springing it
            // would repaint the card for most of every second.
            const layer::Value path = value_->value("path");
            const auto* p = std::get_if<QPainterPath>(&path);
            const double length = p != nullptr ? p->length() : 0;
            // The step in points: on a circle of radius 10, about 62.8 long, a one-hour timer
            // moves some 0.017 a second.
            if (shown && std::abs(*shown - fraction) * length < LEAST_VISIBLE) {
                design::spring::set(*value_, "strokeEnd", fraction);
            } else {
                design::spring::animate(*value_, "strokeEnd", fraction, 0.5, 0.8);
            }
        }
    } else {
        design::spring::set(*value_, "strokeEnd", fraction);
    }
}

void GaugeLayers::draw() {
    const double w = frame_.width();
    const double h = frame_.height();
    const bool before = drawn_;
    layer::quietly([&] {
        for (const auto& s : {track_, value_, detail_, tip_}) {
            s->set_bounds({0, 0, w, h});
        }
    });
    if (as<gauge::Labelled>(shown_) != nullptr) {
        draw_ring(w, h, before);
    } else if (as<gauge::Ring>(shown_) != nullptr) {
        draw_battery(w, h, before);
    } else if (as<gauge::Bar>(shown_) != nullptr) {
        draw_bar(w, h, before);
    } else if (as<gauge::Line>(shown_) != nullptr) {
        draw_chart(w, h, before);
    } else {
        // Whatever the tests above don't match is taken as a range, and `draw_range` reads it
        // unchecked, so a new kind needs a branch of its own before this.
        draw_range(w, h);
    }
    drawn_ = true;
}

void GaugeLayers::draw_ring(double w, double h, bool before) {
    const double f = unit(as<gauge::Labelled>(shown_)->fraction);
    const double line = compact_ ? 3.4 : 4;
    const double mid = h / 2;
    // The radius leaves half the stroke inside the frame: 30 by 30 with a line of 4 gives 13, and
    // the outer edge falls at 15.
    const QPainterPath path =
        curves::clockwise_circle({w / 2, mid}, std::max((std::min(w, h) - line) / 2, 0.0));
    layer::quietly([&] {
        for (const auto& s : {track_, value_}) {
            s->set_path(path);
            s->set_line_width(line);
        }
        value_->set_line_style(layer::LineCap::round, layer::LineJoin::round);
        // Round caps would show as a dot even at a fraction of 0.
        value_->set_hidden(f <= 0);
    });
    spring_value(f, before);
    text_.place(std::round((w - text_.size().width()) / 2), mid);
}

void GaugeLayers::draw_battery(double w, double h, bool before) {
    const auto* battery = as<gauge::Ring>(shown_);
    const double f = unit(battery->fraction);
    const double mid = h / 2;
    // Leaves room for the tip: at a width of 30 the outline, with its stroke, ends at 26.4 and the
    // tip runs from 27.4 to 30.
    const double bw = w - 5.4;
    const double bh = h - 1.8;
    const double r = std::round(h / 3.6);
    // The level is one thick line. At a height of 16 it is 10.2 thick, 1.1 points clear of the
    // outline's inner edge above and below.
    const double t = std::max(h - 5.8, 1.0);
    const double s = std::min(t + 4, h - 2);
    layer::quietly([&] {
        track_->set_path(curves::rounded({0.9, 0.9, bw, bh}, r));
        track_->set_line_width(1.8);
        value_->set_path(curves::segment(3.8, mid, w - 7.4, mid));
        value_->set_line_width(t);
        // Butt caps end the level exactly at its fraction, where round ones would run past it.
        value_->set_line_style(layer::LineCap::butt, layer::LineJoin::round);
        value_->set_hidden(false);
        tip_->set_path(curves::rounded({w - 2.6, (h - 7) / 2, 2.6, 7}, 1.2));
        // Takes the outline colour `paint` has just set, and the tip that `paint` hid is shown
        // again below.
        tip_->set_fill(track_->model().stroke_color);
        tip_->set_line_width(0);
        tip_->set_hidden(false);
        detail_->set_path(design::icons::paths(design::icons::Icon::Charging, s).first);
        // Centred on the battery's body, which starts at 0.9, and not on the whole frame with its
        // tip.
        detail_->set_frame({std::round((bw - s) / 2 + 0.9), std::round((h - s) / 2), s, s});
    });
    spring_value(f, before);
}

void GaugeLayers::draw_bar(double w, double h, bool before) {
    const double f = unit(as<gauge::Bar>(shown_)->fraction);
    const double mid = h / 2;
    // Inset by 3, half the line width, so the round caps end at the frame; in a frame under 6 wide
    // the line shrinks to a point instead of running backwards.
    const QPainterPath path = curves::segment(3, mid, std::max(w - 3, 3.0), mid);
    layer::quietly([&] {
        for (const auto& s : {track_, value_}) {
            s->set_path(path);
            s->set_line_width(6);
        }
        value_->set_line_style(layer::LineCap::round, layer::LineJoin::round);
        value_->set_hidden(f <= 0);
    });
    spring_value(f, before);
}

void GaugeLayers::draw_chart(double w, double h, bool before) {
    const std::vector<float>& samples = as<gauge::Line>(shown_)->samples;
    const std::size_t n = samples.size();
    // The newest sample stops 2.25 short of the right edge, half the 4.5-point dot. At a width of
    // 102.25, 51 samples lie 2 points apart; a single one gets a step of 0, avoiding a division by
    // zero.
    const double p = w - 2.25;
    const double step = n > 1 ? p / static_cast<double>(n - 1) : 0;
    const double q = std::max(h - 6.3, 0.0);
    const std::vector<QPointF> points = curves::chart_points(samples, step, 3.15, q);
    const curves::ChartPaths paths = curves::chart_paths(curves::lead_in(points));
    layer::quietly([&] {
        track_->set_path(curves::segment(0, 0.5, w, 0.5));
        track_->set_line_width(1);
        value_->set_path(paths.line);
        value_->set_line_width(1.8);
        // One sample makes no line, but its dot still shows.
        value_->set_hidden(n < 2);
        detail_->set_path(paths.area);
        detail_->set_frame({0, 0, w, h});
        if (points.empty()) {
            tip_->set_hidden(true);
        } else {
            const QPointF last = points.back();
            tip_->set_bounds({0, 0, 4.5, 4.5});
            // Anchored at its centre, unlike the other layers, so the dot sits on the sample and
            // scales about it.
            tip_->set_anchor({0.5, 0.5});
            tip_->set_position(last);
            tip_->set_path(curves::rounded({0, 0, 4.5, 4.5}, 2.25));
            tip_->set_hidden(false);
        }
    });
    design::spring::set(*value_, "strokeEnd", 1);
    // Used up here, so a later drawing without new samples doesn't glide again.
    const bool moved = moved_;
    moved_ = false;
    if (moved && before && !reduced()) {
        const double d = static_cast<double>(steps_) * step;
        // Line, area and dot travel the same distance, which keeps the dot on the end of the line;
        // the track stays put.
        for (const auto& s : {value_, detail_, tip_}) {
            glide(*s, d, 5);
        }
        spring_in(*tip_, "transform.scale", 1.7, 1, 0.42, 0.45, 0, dot_pace(4.5, 1.7, 0.42));
    }
}

void GaugeLayers::draw_range(double w, double h) {
    const auto* range = as<gauge::Range>(shown_);
    const double a = unit(range->from);
    // A range that ends before it starts collapses to its start: 0.7 to 0.3 becomes 0.7 to 0.7.
    const double b = std::max(a, unit(range->to));
    // Five points at each end hold the round caps of the 10-point line. At a width of 110 the
    // scale is 100 long, so 0.2 to 0.5 runs from 25 to 55 and the dots stand at 30, 55 and 80.
    const double d = std::max(w - 10, 0.0);
    const double mid = h / 2;
    QPainterPath ticks;
    for (int k = 1; k <= 3; ++k) {
        ticks.addPath(circle_in({5 + d * k / 4 - 1.3, mid - 1.3, 2.6, 2.6}));
    }
    layer::quietly([&] {
        detail_->set_path(ticks);
        detail_->set_frame({0, 0, w, h});
        track_->set_path(curves::segment(2, mid, w - 2, mid));
        track_->set_line_width(4);
        // A span of no length still shows as a dot of the round caps.
        value_->set_path(curves::segment(5 + d * a, mid, 5 + d * b + (b > a ? 0 : 0.01), mid));
        value_->set_line_width(10);
        value_->set_line_style(layer::LineCap::round, layer::LineJoin::round);
        value_->set_hidden(false);
        tip_->set_hidden(false);
        tip_->set_line_width(0);
        tip_->set_fill(value_->model().stroke_color);
        tip_->set_path(curves::rounded({0, 0, 2, h}, 1));
        // The marker stands at the start of the scale: now, on a scale that
        // starts now.
        tip_->set_anchor({0, 0});
        tip_->set_bounds({0, 0, 2, h});
        // Centres the 2-point marker on 5, where the scale begins.
        tip_->set_position({5 - 1, 0});
    });
    // The path itself spans the range, so it is stroked to its full length, and a changed range is
    // shown without a motion.
    design::spring::set(*value_, "strokeEnd", 1);
}

}  // namespace quenlo::ui::pocket::blocks
