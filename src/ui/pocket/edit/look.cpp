/*
 * Shapes the editor's motion in three layers: plain curves from time to a number, transforms built
 * from those numbers about a chosen point of a layer, and functions that sample both and hand the
 * result to the layer as animations. Sliding takes two calls: plan_moves compares old and new
 * places and returns ordered slides, then play_slide plays one of them on its layer. The
 * animations come on top of the layer's model values, so those are set to the resting look, and
 * the curves are built to end there.
 */
#include "ui/pocket/edit/look.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/design/keyframes.hpp"
#include "ui/design/spring.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::pocket::edit::look {

namespace {

using layer::Transform3D;

// NaN and both infinities become 0, so a curve given a bad time shows its start.
double clamp01(double v) {
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// Through knots (x, value), each piece eased by `ease`.
double through(std::span<const std::pair<double, double>> knots, double x, double (*ease)(double)) {
    x = clamp01(x);
    for (std::size_t i = 1; i < knots.size(); ++i) {
        // The knots must rise in x and end at 1, so that a clamped x finds its piece and the
        // division below is never by zero. For the shiver at x = 0.25 the piece runs from 0.15 to
        // 0.35, s is 0.5, and the value is halfway from -1 to 0.94, which is -0.03.
        if (x <= knots[i].first) {
            const auto [x0, v0] = knots[i - 1];
            const auto [x1, v1] = knots[i];
            const double s = clamp01((x - x0) / (x1 - x0));
            return v0 + (v1 - v0) * ease(s);
        }
    }
    return knots.back().second;
}

double cosine(double s) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * s);
}

double smoothstep(double e) {
    return e * e * (3 - 2 * e);
}

std::vector<double> sampled(double duration, const std::function<double(double)>& f) {
    return design::keyframes::sample_with(duration, f);
}

std::vector<Transform3D> transforms(double duration, const std::function<Transform3D(double)>& f) {
    // Rounding up and counting to n inclusive puts the last sample exactly on the end. At 60 a
    // second, 0.42 s gives 25.2, so 26 steps and 27 values. The lower bound of 1 keeps a zero
    // duration from dividing by zero.
    const int n = std::max(1, static_cast<int>(std::ceil(duration * design::keyframes::RATE)));
    std::vector<Transform3D> out;
    for (int i = 0; i <= n; ++i) {
        out.push_back(f(i * duration / n));
    }
    return out;
}

QPointF centre(const layer::Layer& layer) {
    const QRectF b = layer.model().bounds;
    return b.center();
}

}  // namespace

double flash(double t) {
    const double u = clamp01(2 * t);
    // The peak is at t = 0.1, where u is 0.2; at t = 0.3, u is 0.6 and the opacity is back to 0.5.
    return u < 0.2 ? u / 0.2 : 1 - (u - 0.2) / 0.8;
}

double pulse(double t) {
    const double u = clamp01(2 * t);
    if (u < 0.3) {
        return 1 + 0.12 * u / 0.3;
    }
    if (u < 0.6) {
        return 1.12 - 0.15 * (u - 0.3) / 0.3;
    }
    return 0.97 + 0.03 * (u - 0.6) / 0.4;
}

double hop(double x) {
    x = clamp01(x);
    if (x < 0.3) {
        const double e = 1 - x / 0.3;
        return 6 * (1 - e * e);
    }
    // Both pieces give 6 at x = 0.3, so the curve has no jump there. The squared factor damps the
    // swing below and above zero and brings it to rest at x = 1.
    const double s = (x - 0.3) / 0.7;
    return 6 * std::cos(4.71238898038469 * s) * (1 - s) * (1 - s);
}

double shiver(double x) {
    static constexpr std::array<std::pair<double, double>, 6> KNOTS{
        {{0, 0}, {0.15, -1}, {0.35, 0.94}, {0.55, -0.62}, {0.75, 0.38}, {1, 0}}};
    // The knots are shares of the widest swing, 1.6 degrees, turned into radians here.
    return through(KNOTS, x, cosine) * 1.6 * std::numbers::pi / 180;
}

double shake(double x) {
    x = clamp01(x);
    return (1 - x) * std::sin(4 * std::numbers::pi * x) * 6;
}

std::pair<double, double> squash(double x) {
    // The first knot equals the 1.04 scale of lifted(), so a card let go starts from the size it
    // had in hand. At 0.35 it is wide and flat, 1.06 by 0.92, and both axes end at 1.
    static constexpr std::array<std::pair<double, double>, 4> SX{
        {{0, 1.04}, {0.35, 1.06}, {0.7, 0.985}, {1, 1.0}}};
    static constexpr std::array<std::pair<double, double>, 4> SY{
        {{0, 1.04}, {0.35, 0.92}, {0.7, 1.02}, {1, 1.0}}};
    return {through(SX, x, smoothstep), through(SY, x, smoothstep)};
}

Transform3D about(const layer::Layer& layer, QPointF point, const Transform3D& t) {
    const QRectF b = layer.model().bounds;
    const QPointF anchor{b.x() + layer.model().anchor.x() * b.width(),
                         b.y() + layer.model().anchor.y() * b.height()};
    const QPointF d = point - anchor;
    // A layer's transform works about its anchor, so the point is first moved onto the anchor,
    // then `t` runs, then the point is moved back. With the anchor in the middle of a layer 100
    // wide, its left edge gives d.x = -50. The order of the three steps matters.
    return Transform3D::translation(-d.x(), -d.y())
        .then(t)
        .then(Transform3D::translation(d.x(), d.y()));
}

Transform3D lifted(const layer::Layer& layer, double angle) {
    const Transform3D turn = Transform3D::rotation_z(angle).then(Transform3D::scale(1.04, 1.04));
    // The shift comes last, outside the turn and the scale, so it stays 2 points straight up at
    // any angle.
    return about(layer, centre(layer), turn).then(Transform3D::translation(0, 2));
}

void play_flash(layer::Layer& layer) {
    design::keyframes::play_numbers(layer, "opacity", sampled(0.5, flash), 0.5);
    // The model value is 0, the same as the flash's last sample, so the layer stays unseen once
    // the animation is over.
    layer::quietly([&] { layer.set_opacity(0); });
}

void play_pulse(layer::Layer& layer) {
    const QPointF c = centre(layer);
    design::keyframes::play_transforms(layer, "transform",
                                       transforms(0.5,
                                                  [&](double t) {
                                                      const double s = pulse(t);
                                                      return about(layer, c,
                                                                   Transform3D::scale(s, s));
                                                  }),
                                       false, 0.5);
}

void play_nudge(layer::Layer& layer) {
    design::keyframes::play_transforms(
        layer, "transform",
        transforms(0.45, [](double t) { return Transform3D::translation(0, hop(t / 0.45)); }),
        false, 0.45);
}

void play_shiver_about(layer::Layer& layer, double fx, double fy, double delay) {
    const QRectF b = layer.model().bounds;
    const QPointF p{b.x() + fx * b.width(), b.y() + fy * b.height()};
    std::vector<layer::Value> values;
    for (const Transform3D& t : transforms(0.4, [&](double t) {
             return about(layer, p, Transform3D::rotation_z(shiver(t / 0.4)));
         })) {
        values.emplace_back(t);
    }
    auto a = layer::KeyframeAnimation::make("transform", std::move(values), 0.4);
    // Additive, so the shiver adds to whatever transform the layer has. It begins and ends at
    // angle 0, so it joins that transform without a jump.
    a->additive = true;
    if (delay > 0) {
        a->begin_time = layer::now() + delay;
    }
    layer.add_animation(a, "edit-shiver");
}

void play_shake(layer::Layer& layer) {
    design::keyframes::play_numbers(layer, "transform.translation.x",
                                    sampled(0.32, [](double t) { return shake(t / 0.32); }), 0.32);
}

void play_squash(layer::Layer& layer) {
    // Drops the lifted transform first, so that the layer rests at its plain size when the squash
    // ends at scale 1.
    layer::quietly([&] { layer.set_transform(Transform3D::identity()); });
    const QPointF c = centre(layer);
    design::keyframes::play_transforms(layer, "transform",
                                       transforms(0.42,
                                                  [&](double t) {
                                                      const auto [sx, sy] = squash(t / 0.42);
                                                      return about(layer, c,
                                                                   Transform3D::scale(sx, sy));
                                                  }),
                                       false, 0.42);
}

void play_lifted(layer::Layer& layer, double angle) {
    if (std::abs(angle) < 0.0001) {
        layer::quietly([&] { layer.set_transform(lifted(layer, angle)); });
        return;
    }
    // The model gets the level look at once and the samples ease towards it. The angle falls with
    // the square of e: a quarter of it is left at i = 10 and none at i = 20, which matches the
    // model.
    layer::quietly([&] { layer.set_transform(lifted(layer, 0)); });
    std::vector<Transform3D> values;
    for (int i = 0; i <= 20; ++i) {
        const double e = 1 - i / 20.0;
        values.push_back(lifted(layer, angle * e * e));
    }
    design::keyframes::play_transforms(layer, "transform", values, false, 0.32);
}

double tilt_of(double velocity) {
    const double v = std::isfinite(velocity) ? velocity : 0.0;
    // The sign is turned round and the tilt stops growing at a speed of 900: 450 gives about
    // -0.031 radians, 900 and 2000 both about -0.061. A speed that is not finite counts as
    // standing still.
    return std::clamp(v / 900, -1.0, 1.0) * -0.061086523819801536;
}

std::vector<Slide> plan_moves(std::span<const Laid> laid, std::span<const Laid> before,
                              const std::optional<module::pocket::CardId>& dragged,
                              const std::optional<module::pocket::CardId>& settling,
                              std::optional<QPointF> reference, bool gesture) {
    struct Moving {
        Slide slide;
        double distance;
    };
    std::vector<Moving> moving;
    for (std::size_t i = 0; i < laid.size(); ++i) {
        const Laid& card = laid[i];
        if (dragged && card.card == *dragged) {
            continue;
        }
        const auto was =
            std::ranges::find_if(before, [&](const Laid& b) { return b.card == card.card; });
        // A card that was not laid before has no old place to slide from, so it gets no slide,
        // even when it is the one settling.
        if (was == before.end()) {
            continue;
        }
        // Old place minus new: a card that goes from x = 100 to x = 40 gets dx = 60, the offset at
        // which it still appears in its old place.
        const double dx = was->now.x - card.now.x;
        const double dy = was->now.y - card.now.y;
        const bool settles = settling && card.card == *settling;
        // The settling card is kept even if it did not move, because its squash must still play.
        if (std::abs(dx) + std::abs(dy) < 0.5 && !settles) {
            continue;
        }
        double distance = 0;
        if (reference) {
            distance = std::hypot(card.now.x + card.now.width / 2 - reference->x(),
                                  card.now.y + card.now.height / 2 - reference->y());
        }
        Slide s{i, dx, dy, 0, 0.34, 0.8, settles};
        if (settles) {
            s.response = 0.38;
            s.ratio = 0.6;
        }
        moving.push_back({s, distance});
    }
    // Without a reference the distances are all 0, and the stable sort keeps the order of `laid`.
    // strong_order ranks even NaN, so the sort has a valid order for whatever comes.
    std::ranges::stable_sort(moving, [](const Moving& a, const Moving& b) {
        return std::strong_order(a.distance, b.distance) < 0;
    });
    std::vector<Slide> out;
    for (std::size_t k = 0; k < moving.size(); ++k) {
        Slide s = moving[k].slide;
        // The settling card never waits but still takes up a place in the count: if it comes
        // first, the next two cards wait 0.04 s and 0.08 s.
        s.delay = s.squash || !gesture ? 0.0 : static_cast<double>(k) * 0.04;
        out.push_back(s);
    }
    return out;
}

void play_slide(layer::Layer& layer, const Slide& slide, bool reduced, double now) {
    if (reduced) {
        layer.add_transition(layer::Transition{design::spring::FADE_SECONDS},
                             std::string(design::spring::FADE_KEY));
        // No squash runs here to clear the lifted look, so it is taken off directly.
        if (slide.squash) {
            layer::quietly([&] { layer.set_transform(Transform3D::identity()); });
        }
        return;
    }
    if (slide.squash) {
        play_squash(layer);
    }
    const std::pair<const char*, double> axes[] = {{"transform.translation.x", slide.dx},
                                                   {"transform.translation.y", slide.dy}};
    for (const auto& [path, d] : axes) {
        if (std::abs(d) < 0.25) {
            continue;
        }
        auto spring = design::spring::Spring::animation(path, slide.response, slide.ratio, d, 0);
        spring->additive = true;
        if (slide.delay > 0) {
            spring->begin_time = now + slide.delay;
            // Holds the card at its old place while it waits; otherwise it would show at the new
            // one and jump back when the spring begins. `now` must be read from the clock that
            // begin_time uses.
            spring->fill_mode = layer::FillMode::backwards;
        }
        layer.add_animation(spring, std::string("edit-move-") + path);
    }
}

}  // namespace quenlo::ui::pocket::edit::look
