/*
 * Draws the ground strip as a top band, a bank and lines, all shaped from the current habitat's
 * ground record. Each layout reshapes the layers and then ends in animate or stop, which decide
 * what moves and which layers are kept as pictures. Colours come separately through paint or
 * restyle, so a change of habitat needs a restyle after it.
 */
#include "ui/detail/terrarium/scenery/ground.hpp"

#include <cmath>

#include "ui/design/motion.hpp"
#include "ui/detail/terrarium/scenery/motion.hpp"
#include "ui/detail/terrarium/scenery/paths.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::terrarium::scenery {

namespace palette = design::palette;
using palette::Token;

QPainterPath ground_lines(const GroundReading& g, double w, double h) {
    QPainterPath path;
    if (g.has_strata) {
        // Each offset repeats the whole profile as a line of its own, that much lower. In a strip
        // 60 high, a profile depth of 20 with an offset of 10 lies at y = 30; lines that would
        // fall below the strip stay on its bottom edge.
        for (const double r : g.strata_offsets) {
            bool first = true;
            for (const auto& [x, y] : g.strata_profile) {
                const QPointF p(w * x, std::max(h - y - r, 0.0));
                if (first) {
                    path.moveTo(p);
                    first = false;
                } else {
                    path.lineTo(p);
                }
            }
        }
    } else if (g.has_sill) {
        // With a height of 60, a cut of 6 and a rail depth of 10 the rail lies at 44, and the
        // planks' joints run from there to the bottom. Their x is rounded to whole points.
        const double rail = std::max(h - g.sill_cut - g.rail_depth, 0.0);
        path.moveTo(0, rail);
        path.lineTo(w, rail);
        for (const double x : g.planks) {
            path.moveTo(std::round(w * x), rail);
            path.lineTo(std::round(w * x), 0);
        }
    }
    return path;
}

// Keeps a pointer to the habitat, which must outlive the ground or be replaced through
// set_habitat.
Ground::Ground(QRectF frame, const design::habitat::Habitat& habitat)
    : view_(layer_view(frame)),
      top_(layer::Layer::make()),
      cover_(layer::ShapeLayer::make()),
      bank_(layer::ShapeLayer::make()),
      lines_(layer::ShapeLayer::make()),
      habitat_(&habitat) {
    view_->add(top_);
    top_->add(cover_);
    // Curved outlines across the whole width cost their whole size to fill,
    // however little of them a repaint shows: they are kept as pictures.
    cover_->set_cached(true);
    view_->add(bank_);
    view_->add(lines_);
    layout(frame);
}

void Ground::layout(QRectF frame) {
    layer::quietly([&] {
        place(*view_, frame);
        shape();
    });
    // Both branches settle the caching for the new shape; the still one also gives a fresh ground
    // its first setting.
    if (moving_) {
        animate();
    } else {
        stop();
    }
}

void Ground::set_habitat(const design::habitat::Habitat& habitat) {
    // Habitats are compared by address, not by content.
    if (habitat_ == &habitat) {
        return;
    }
    habitat_ = &habitat;
    layout(view_->frame());
}

void Ground::shape() {
    const QSizeF size = view_->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    const GroundReading g = read(habitat_->forms.ground);
    const QRectF whole(0, 0, w, h);
    // All four share one origin and size, so the paths below use the strip's own coordinates
    // throughout.
    for (const LayerPtr& l : {top_, LayerPtr(cover_), LayerPtr(bank_), LayerPtr(lines_)}) {
        l->set_anchor({0, 0});
        l->set_frame(whole);
    }
    double cut = 0;
    // Foliage goes before a shore and a shore before a sill. The cover's path below is chosen in
    // the same order, and the two must stay alike, or the bank would be cut for another band than
    // the one shown.
    if (g.has_foliage) {
        cut = g.foliage_cut;
    } else if (g.has_shore) {
        cut = g.shore_cut;
    } else if (g.has_sill) {
        cut = g.sill_cut;
    }
    top_->set_hidden(!g.has_foliage && !g.has_shore && !g.has_sill);
    if (g.has_foliage) {
        cover_->set_path(foliage(g.foliage_top, w, h));
    } else if (g.has_shore) {
        // The band slides by the lap's amplitude to either side, so the swell is given its size
        // without the sign.
        cover_->set_path(swell(g.shore_top, w, h, std::abs(g.lap_amplitude)));
    } else if (g.has_sill) {
        QPainterPath rect;
        rect.addRect(whole);
        cover_->set_path(rect);
    }
    bank_->set_path(
        bank(g.strata_profile, g.foliage_bank, g.shore_bank, w, h, cut, g.ground_bank, g.shape));
    lines_->set_path(ground_lines(g, w, h));
    lines_->set_fill(Qt::transparent);
    lines_->set_line_width(g.has_sill ? g.sill_line_width : 1.5);
    lines_->set_line_style(layer::LineCap::butt, layer::LineJoin::bevel);
}

// A still ground is cached whole. While it laps, the bank and lines are cached one by one instead,
// as a picture of the whole view would go stale with every step of the band.
void Ground::animate() {
    moving_ = true;
    const GroundReading g = read(habitat_->forms.ground);
    const bool lapping =
        g.has_shore && g.lap_period > 0 && g.lap_amplitude != 0 && !design::motion::reduced();
    top_->remove_all_animations();
    // Still parts are pictures; a lapping top is drawn live over them.
    view_->set_cached(!lapping);
    bank_->set_cached(lapping);
    lines_->set_cached(lapping);
    if (lapping) {
        // The lap moves the whole strip: a point a frame is smooth enough.
        top_->add_animation(sliding(g.lap_amplitude, g.lap_period, layer::now(), 1), "lap");
    }
}

// Leaves the same caching that animate chooses for a ground without a lap.
void Ground::stop() {
    moving_ = false;
    top_->remove_all_animations();
    view_->set_cached(true);
    bank_->set_cached(false);
    lines_->set_cached(false);
}

void Ground::paint(const palette::Palette& p, Token top) {
    layer::quietly([&] {
        cover_->set_fill(p.color(top));
        bank_->set_fill(p.color(Token::Ground));
        lines_->set_stroke(p.color(Token::GroundLine));
    });
}

void Ground::restyle(const palette::Palette& p) {
    paint(p, top_token(habitat_->forms.ground));
}

// A ground with no top band gets the leaf token too, which doesn't show because shape hides the
// band.
Token Ground::top_token(const design::habitat::Ground& ground) {
    return ground.shore || ground.sill ? Token::Glint : Token::LeafDeep;
}

}  // namespace quenlo::ui::terrarium::scenery
