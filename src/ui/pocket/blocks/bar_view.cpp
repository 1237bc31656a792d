/*
 * Draws one value either as a thick stroke cut at its fraction or as a row of filled pips, using
 * the same two shape layers for both. A new value is stored first, then goes to the cheapest path
 * that can show it: a spring, a new split of pips or a full draw. Nothing is drawn until the owner
 * has given the bar a real width, and that first draw alone plays the entrance.
 */
#include "ui/pocket/blocks/bar_view.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/spring.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

BarView::BarView(layer::Layer& parent)
    : root_(layer::Layer::make()),
      track_(layer::ShapeLayer::make()),
      fill_(layer::ShapeLayer::make()) {
    layer::quietly([&] {
        for (const auto& s : {track_, fill_}) {
            s->set_fill(Qt::transparent);
            s->set_line_style(layer::LineCap::round, layer::LineJoin::round);
            s->set_anchor({0, 0});
            root_->add(s);
        }
        root_->set_anchor({0, 0});
        root_->set_bounds({0, 0, 1, 6});
        parent.add(root_);
    });
}

BarView::~BarView() {
    layer::quietly([&] { root_->remove_from_parent(); });
}

QSizeF BarView::size() const {
    return root_->model().bounds.size();
}

// Only the size is compared, and before the bounds are overwritten. The paths are not rebuilt
// here, so the caller must call draw on true; a mere move needs no redraw.
bool BarView::set_frame(const QRectF& frame) {
    const bool resized = size() != frame.size();
    layer::quietly([&] {
        root_->set_bounds({0, 0, frame.width(), frame.height()});
        root_->set_position(frame.topLeft());
        track_->set_bounds({0, 0, frame.width(), frame.height()});
        fill_->set_bounds({0, 0, frame.width(), frame.height()});
    });
    return resized;
}

void BarView::set(std::uint8_t pips, std::uint8_t tone, double fraction) {
    const double c = unit(fraction);
    if (pips == pips_) {
        // The old tone and value are saved because the fields are overwritten before they are
        // compared.
        const std::uint8_t old_tone = tone_;
        const double old = value_;
        value_ = c;
        tone_ = tone;
        if (tone == old_tone && drawn_) {
            if (std::abs(old - c) <= 1e-6) {
                return;
            }
            if (pips_ > 0) {
                draw_pips();
                return;
            }
            // A stroke of no length can still show a dot from its round caps, so the fill is
            // hidden at 0.
            layer::quietly([&] { fill_->set_hidden(c <= 0); });
            design::spring::animate(*fill_, "strokeEnd", c, 0.5, 0.8);
            return;
        }
    }
    // Reached when the number of pips or the tone changed, or when nothing has been drawn yet.
    value_ = c;
    pips_ = pips;
    tone_ = tone;
    draw();
}

void BarView::draw() {
    const QSizeF s = size();
    // Returns before drawn_ is set, so a bar still at its starting width of 1 keeps its entrance
    // for the first draw with room.
    if (s.width() <= 1) {
        return;
    }
    const bool before = drawn_;
    drawn_ = true;
    const design::palette::Palette p = design::palette::current();
    if (before && pips_ > 0) {
        draw_pips();
        restyle(p);
        return;
    }
    const bool entrance = !before && !reduced();
    if (pips_ > 0) {
        draw_pips();
        if (entrance) {
            ease_in(*fill_, "opacity", 0, 1.0, 0.35, delay);
        }
        restyle(p);
        return;
    }
    const double h = s.height();
    // The line is inset by half its width, as round caps reach that far beyond its ends. At 100 x
    // 8 it runs from 4 to 96 and paints 0 to 100. The max keeps a bar narrower than its height
    // from running backwards.
    const QPainterPath path =
        curves::segment(h / 2, h / 2, std::max(h / 2, s.width() - h / 2), h / 2);
    layer::quietly([&] {
        for (const auto& l : {track_, fill_}) {
            l->set_path(path);
            l->set_line_width(h);
            l->set_fill(Qt::transparent);
        }
        fill_->set_hidden(value_ <= 0);
    });
    design::spring::set(*fill_, "strokeEnd", value_);
    if (entrance) {
        spring_in(*fill_, "strokeEnd", 0, value_, 0.5, 0.8, delay);
    }
    restyle(p);
}

// Pips share the width less gaps of 4: five in 100 points are (100 - 16) / 5 = 16.8 wide. A value
// of 0.5 lights round(2.5) = 3 of them. Width never goes below 1, so many pips in a small frame
// run past its edge.
void BarView::draw_pips() {
    const QSizeF s = size();
    const int n = std::max<int>(pips_, 1);
    double p = (s.width() - (n - 1) * 4.0) / n;
    if (!(p > 1)) {
        p = 1;
    }
    const double r = std::min(s.height() / 2, p / 2);
    const int lit = static_cast<int>(std::round(value_ * n));
    QPainterPath lit_path;
    QPainterPath unlit_path;
    for (int i = 0; i < n; ++i) {
        (i < lit ? lit_path : unlit_path)
            .addRoundedRect(QRectF(i * (p + 4), 0, p, s.height()), r, r);
    }
    layer::quietly([&] {
        track_->set_line_width(0);
        fill_->set_line_width(0);
        track_->set_path(unlit_path);
        fill_->set_path(lit_path);
        fill_->set_hidden(false);
    });
    // Pips show the value by which path they are in, so a strokeEnd left by a continuous bar goes
    // back to its full length.
    design::spring::set(*fill_, "strokeEnd", 1);
    restyle(design::palette::current());
}

// Pips are filled areas and the continuous bar is a stroke. The unused paint is cleared each time,
// since the layers are kept when the bar changes from one to the other.
void BarView::restyle(const design::palette::Palette& palette) {
    const QColor fill = ink_of(tone_, palette).qcolor();
    const QColor track = track_colour(palette).qcolor();
    layer::quietly([&] {
        if (pips_ > 0) {
            track_->set_fill(track);
            fill_->set_fill(fill);
            track_->set_stroke(Qt::transparent);
            fill_->set_stroke(Qt::transparent);
        } else {
            track_->set_stroke(track);
            fill_->set_stroke(fill);
            track_->set_fill(Qt::transparent);
            fill_->set_fill(Qt::transparent);
        }
    });
}

}  // namespace quenlo::ui::pocket::blocks
