/*
 * Turns a decor record into layers under two roots, then places, colours and moves them. The
 * constructor and set_decor go through build, which makes layers without paths or palette colours;
 * layout and paint supply those, so both have to follow a rebuild. The layer lists run parallel to
 * the decor's lists, and shape, animate and paint pair them by index. A layout replaces running
 * animations when the width or the rise changed, while pose writes the values that motes and
 * facets hold when no animation drives them.
 */
#include "ui/detail/terrarium/scenery/decor.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/design/motion.hpp"
#include "ui/detail/terrarium/scenery/motion.hpp"
#include "ui/detail/terrarium/scenery/paths.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::terrarium::scenery {

namespace palette = design::palette;
using layer::LineCap;
using layer::LineJoin;
using layer::ShapeLayer;
using layer::Transform3D;
using palette::Token;

namespace {

// A token byte's colour; a byte past the palette's tokens paints nothing.
QColor colour(const palette::Palette& p, std::uint8_t byte) {
    if (byte >= palette::TOKEN_KINDS) {
        return Qt::transparent;
    }
    return p.color(palette::token(byte));
}

// The shape a mote has at rest. A gull rests with level wings, the shape its flap also begins and
// ends with in mote_animations, so a still gull and a gliding one look alike.
QPainterPath mote_path(MoteStyle style, double size) {
    switch (style) {
        case MoteStyle::Fleck:
            return fleck(size);
        case MoteStyle::Gull:
            return gull(Wings::Level, size);
        case MoteStyle::Seed:
            return seed(size);
        case MoteStyle::Ring:
        case MoteStyle::Spark:
            break;
    }
    return dot(size);
}

// How far a swaying facet reaches from its pivot: its farthest corner.
double reach_of(const design::habitat::Facet& facet, double tuft_height) {
    if (!facet.sway) {
        return 0;
    }
    const QRectF box = facet_path(facet, tuft_height).boundingRect();
    // The record counts pivot_y down from the tuft's top, the layers count up from its bottom: in
    // a tuft 40 high a pivot_y of 40 becomes 0, on the ground line. shape turns its pivot the same
    // way, and the two must agree.
    const QPointF pivot(facet.sway->pivot_x, tuft_height - facet.sway->pivot_y);
    double most = 0;
    // The box encloses the outline, so the result may exceed the true reach but doesn't fall below
    // it. A box from (0, 0) to (6, 8) with its pivot at (0, 0) gives 10.
    for (const QPointF corner :
         {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        most = std::max(most, std::hypot(corner.x() - pivot.x(), corner.y() - pivot.y()));
    }
    return most;
}

}  // namespace

bool same_decor(const design::habitat::Decor& a, const design::habitat::Decor& b) {
    return a == b;
}

// The rise starts at its cap, and the remembered width at 0, until the first layout measures the
// real ones; any frame with a width then counts as a change and gets its motes posed.
DecorLayers::DecorLayers(QRectF frame, const design::habitat::Decor& decor)
    : decor_(decor),
      motes_of_decor_(motes_of(decor)),
      back_(layer_view(frame)),
      front_(layer_view(frame)),
      rise_(motes_of_decor_.rise_cap) {
    build();
}

// Appends to tufts_ and motes_ without clearing them, so both must be empty on entry, as they are
// in the constructor and after set_decor's teardown.
void DecorLayers::build() {
    layer::quietly([&] {
        if (auto glass = glass_of(decor_)) {
            GlassLayers g{*glass, ShapeLayer::make(), layer::Layer::make(), ShapeLayer::make()};
            back_->add(g.beams);
            g.beams->add(g.light);
            g.light->set_cached(true);
            back_->add(g.frame);
            glass_ = std::move(g);
        }
        for (const design::habitat::Tuft& tuft : decor_.tufts) {
            TuftLayers t{tuft, layer::Layer::make(), layer::Layer::make(), {}, {}};
            front_->add(t.layer);
            t.layer->add(t.content);
            // One layer per facet, in the record's order, even for a facet that neither sways nor
            // glints: the index is the only link back to its record.
            for (std::size_t i = 0; i < tuft.facets.size(); ++i) {
                auto facet = ShapeLayer::make();
                t.content->add(facet);
                t.facets.push_back(std::move(facet));
            }
            for (const design::habitat::Stem& stem : tuft.stems) {
                auto s = ShapeLayer::make();
                // A stem is a line coloured through its stroke in paint; the clear fill keeps the
                // area under its curve empty.
                s->set_fill(Qt::transparent);
                s->set_line_width(stem.line_width);
                s->set_line_style(LineCap::round, LineJoin::miter);
                t.content->add(s);
                t.stems.push_back(std::move(s));
            }
            tufts_.push_back(std::move(t));
        }
        // Motes of an empty size list have no shape: none are made.
        const int count = motes_of_decor_.sizes.empty() ? 0 : std::max(motes_of_decor_.count, 0);
        for (int i = 0; i < count; ++i) {
            auto m = ShapeLayer::make();
            if (stroked(motes_of_decor_.style)) {
                m->set_fill(Qt::transparent);
                m->set_line_width(motes_of_decor_.line_width);
                m->set_line_style(LineCap::round, LineJoin::round);
            }
            back_->add(m);
            motes_.push_back(std::move(m));
        }
    });
}

void DecorLayers::layout(QRectF frame, double ground_line, double span_start, double span_end,
                         double top_inset) {
    layer::quietly([&] {
        place(*back_, frame);
        place(*front_, frame);
        shape(ground_line, span_start, span_end);
    });
    const double width = frame.width();
    const double rise = rise_of(motes_of_decor_, ground_line, top_inset);
    // The rise is written into the motes' keyframes, so a new one needs new animations. When
    // neither value changed, the running motions go on undisturbed instead of jumping back to
    // their start. Both members are stored before the calls below because animate and pose read
    // rise_.
    const bool moved = width != last_width_ || rise != rise_;
    last_width_ = width;
    rise_ = rise;
    if (moved && moving_) {
        animate();
    } else if (moved) {
        pose(design::motion::reduced());
    }
}

// Works in the roots' y-up space and reads the size from the back root, so both roots must be
// placed first. The ground line comes as a distance from the top: in a view 400 high, a line at
// 340 puts the tufts' feet at y = 60.
void DecorLayers::shape(double g, double s0, double s1) {
    const QSizeF size = back_->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    for (TuftLayers& t : tufts_) {
        const double tw = t.tuft.width;
        const double th = t.tuft.height;
        // A right-hand tuft keeps its inset from the right edge: with a width of 600, an inset of
        // 20 and a tuft 80 wide, x is 500.
        const double x = t.tuft.right ? w - t.tuft.inset - tw : t.tuft.inset;
        t.layer->set_frame(QRectF(x, h - g, tw, th));
        t.content->set_frame(QRectF(0, 0, tw, th));
        // The mirror is set on the content and not on the placed layer, so the tuft's box stays
        // where the inset put it and its facets and stems flip together inside it.
        t.content->set_transform(t.tuft.mirrored ? Transform3D::scale(-1, 1)
                                                 : Transform3D::identity());
        for (std::size_t i = 0; i < t.facets.size(); ++i) {
            const design::habitat::Facet& facet = t.tuft.facets[i];
            const ShapePtr& l = t.facets[i];
            QPointF pivot(tw / 2, th / 2);
            if (facet.sway) {
                pivot = {facet.sway->pivot_x, th - facet.sway->pivot_y};
            }
            l->set_bounds(QRectF(0, 0, tw, th));
            // The anchor is a fraction of the bounds, and position names the same point in the
            // tuft, so the facet lies in place and still turns about its pivot. A tuft of 40 by 80
            // with its pivot at (10, 0) gets the anchor (0.25, 0). An empty tuft would divide by
            // zero and takes the middle instead.
            l->set_anchor(tw > 0 && th > 0 ? QPointF(pivot.x() / tw, pivot.y() / th)
                                           : QPointF(0.5, 0.5));
            l->set_position(pivot);
            l->set_path(facet_path(facet, th));
        }
        for (std::size_t i = 0; i < t.stems.size(); ++i) {
            const design::habitat::Stem& stem = t.tuft.stems[i];
            const ShapePtr& l = t.stems[i];
            // A stem's origin sits on its base, so the sway turns it about its foot; the bounds
            // only need some size, as the path isn't fitted to them.
            l->set_bounds(QRectF(0, 0, 1, 1));
            l->set_anchor({0, 0});
            l->set_position({stem.base.first, th - stem.base.second});
            l->set_path(stem_path(stem));
        }
    }
    const int n = static_cast<int>(motes_.size());
    for (int i = 0; i < n; ++i) {
        const double s = mote_size(motes_of_decor_, i).value_or(0);
        const ShapePtr& l = motes_[static_cast<std::size_t>(i)];
        l->set_bounds(QRectF(0, 0, s, s));
        l->set_position(mote_position(i, motes_of_decor_.count, s, h, g, s0, s1));
        l->set_path(mote_path(motes_of_decor_.style, s));
    }
    if (glass_) {
        for (const LayerPtr& l :
             {LayerPtr(glass_->frame), glass_->beams, LayerPtr(glass_->light)}) {
            l->set_anchor({0, 0});
            l->set_frame(QRectF(0, 0, w, h));
        }
        glass_->frame->set_path(glazing(glass_->glass, w, h, g));
        glass_->light->set_path(beams(glass_->glass, w, h, g));
    }
}

// An equal decor keeps its layers, colours and running motions. Another one replaces all layers
// but leaves moving_ as it was, so that the next layout knows whether to animate the new ones.
bool DecorLayers::set_decor(const design::habitat::Decor& decor) {
    if (same_decor(decor, decor_)) {
        return false;
    }
    layer::quietly([&] {
        // Taking out the tuft's outer layer takes its content, facets and stems along, just as
        // removing the beams further down takes the light.
        for (TuftLayers& t : tufts_) {
            t.layer->remove_from_parent();
        }
        for (const ShapePtr& m : motes_) {
            m->remove_from_parent();
        }
        if (glass_) {
            glass_->frame->remove_from_parent();
            glass_->beams->remove_from_parent();
        }
    });
    tufts_.clear();
    motes_.clear();
    glass_.reset();
    decor_ = decor;
    motes_of_decor_ = motes_of(decor);
    // Forgetting the width makes the next layout count as a change even at an unchanged frame;
    // without it new layers could stay unposed and still.
    last_width_ = 0;
    rise_ = motes_of_decor_.rise_cap;
    build();
    return true;
}

// Uses the cycle that mote_animations uses, so a still mote stands where its motion would begin.
// At phase 0.25 with a drift of 6 and a rise of 80 it is moved by (6, 20), at an opacity of about
// 0.86.
void DecorLayers::pose(bool reduced) {
    layer::quietly([&] {
        for (TuftLayers& t : tufts_) {
            for (const ShapePtr& l : t.facets) {
                l->set_opacity(1);
            }
        }
        for (int i = 0; i < static_cast<int>(motes_.size()); ++i) {
            const ShapePtr& l = motes_[static_cast<std::size_t>(i)];
            const MoteCycle c = mote_cycle(motes_of_decor_, i);
            l->set_hidden(reduced);
            l->set_opacity(envelope(c.phase));
            l->set_transform(Transform3D::translation(
                std::sin(2 * std::numbers::pi * c.phase) * c.drift, c.phase * rise_));
        }
    });
}

// Notes that motion is wanted even when reduced motion keeps everything still, so a later layout
// that changes the width or the rise comes back here and reads the setting again.
void DecorLayers::animate() {
    moving_ = true;
    const bool reduced = design::motion::reduced();
    // One start time serves all motions of this run; they differ in phase through their own
    // offsets.
    const double now = layer::now();
    stop_animations();
    pose(reduced);
    if (reduced) {
        return;
    }
    for (TuftLayers& t : tufts_) {
        for (std::size_t i = 0; i < t.facets.size(); ++i) {
            const design::habitat::Facet& facet = t.tuft.facets[i];
            const ShapePtr& l = t.facets[i];
            // A glint drives the opacity and a sway the rotation, so one facet can carry both. A
            // period of 0 has no cycle to repeat and adds nothing.
            if (const auto glint = glint_of(facet); glint && glint->period > 0) {
                l->add_animation(glinting(*glint, now), "glint");
            }
            if (const auto swing = swing_of(facet); swing && swing->period > 0) {
                l->add_animation(swaying(*swing, now, reach_of(facet, t.tuft.height)), "sway");
            }
        }
        for (std::size_t i = 0; i < t.stems.size(); ++i) {
            const ShapePtr& l = t.stems[i];
            const Swing swing = swing_of(t.tuft.stems[i]);
            if (swing.period > 0) {
                const auto& stem = t.tuft.stems[i];
                // The straight distance from base to tip, which sets the frame rate: from (0, 0)
                // to (9, 40) it is 41.
                const double reach = std::hypot(stem.tip.first - stem.base.first,
                                                stem.tip.second - stem.base.second);
                l->add_animation(swaying(swing, now, reach), "sway");
            }
        }
    }
    if (glass_) {
        const Glass& g = glass_->glass;
        if (g.sun_period > 0 && g.sun_amplitude != 0) {
            // Soft beams across most of the case: a point a frame is
            // smooth enough, and each frame repaints much of the window.
            glass_->beams->add_animation(sliding(g.sun_amplitude, g.sun_period, now, 1), "sun");
        }
    }
    for (int i = 0; i < static_cast<int>(motes_.size()); ++i) {
        const ShapePtr& l = motes_[static_cast<std::size_t>(i)];
        const double size = mote_size(motes_of_decor_, i).value_or(0);
        for (auto& [key, animation] : mote_animations(motes_of_decor_, i, size, rise_, now)) {
            l->add_animation(animation, key);
        }
    }
}

// Clears the flag as well, so later layouts pose the decor without starting it again. animate
// calls stop_animations directly, because it has to keep the flag set.
void DecorLayers::stop() {
    moving_ = false;
    stop_animations();
}

void DecorLayers::stop_animations() {
    for (TuftLayers& t : tufts_) {
        for (const ShapePtr& l : t.facets) {
            l->remove_all_animations();
        }
        for (const ShapePtr& l : t.stems) {
            l->remove_all_animations();
        }
    }
    // The light itself is never animated here; the slide runs on the beams that hold it.
    if (glass_) {
        glass_->beams->remove_all_animations();
    }
    for (const ShapePtr& l : motes_) {
        l->remove_all_animations();
    }
}

// Sets colours, beam visibility and light opacity without touching paths or motions, so a palette
// change needs no layout.
void DecorLayers::paint(const palette::Palette& p) {
    layer::quietly([&] {
        for (TuftLayers& t : tufts_) {
            for (std::size_t i = 0; i < t.stems.size(); ++i) {
                t.stems[i]->set_stroke(colour(p, t.tuft.stems[i].token));
            }
            for (std::size_t i = 0; i < t.facets.size(); ++i) {
                t.facets[i]->set_fill(colour(p, t.tuft.facets[i].token));
            }
        }
        const QColor mote = colour(p, motes_of_decor_.token);
        for (const ShapePtr& l : motes_) {
            // Two separate tests, since outline and fill are separate traits of a style; a part
            // that isn't painted here keeps what build gave it.
            if (stroked(motes_of_decor_.style)) {
                l->set_stroke(mote);
            }
            if (filled(motes_of_decor_.style)) {
                l->set_fill(mote);
            }
        }
        if (glass_) {
            glass_->frame->set_fill(p.color(Token::GroundShadow));
            glass_->light->set_fill(p.color(Token::Glint));
            // Hiding the beams hides the light inside them, while the window frame stays. A dark
            // palette dims the light to 0.35 of its opacity, 0.4 becoming 0.14.
            glass_->beams->set_hidden(p.phase == design::sky::SkyPhase::Night);
            glass_->light->set_opacity(glass_->glass.beam_opacity * (p.dark() ? 0.35 : 1));
        }
    });
}

}  // namespace quenlo::ui::terrarium::scenery
