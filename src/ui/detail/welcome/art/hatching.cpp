/*
 * Stacks shell bits, egg, figure and cup under one root and moves them through the hatching. shape
 * stores the figure and scale that the posing methods read, so it has to run before them. apply
 * puts a single pose on the layers; hatch samples every pose up front, leaves the layers in the
 * last one and hands the samples over as keyframes. finish_hatch and rewind drop those keyframes
 * and apply the last or the first pose. hatched_ blocks a second hatch until rewind clears it.
 */
#include "ui/detail/welcome/art/hatching.hpp"

#include <vector>

#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/detail/welcome/art/adjust.hpp"
#include "ui/detail/welcome/art/pen.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::welcome::art {

namespace {

using hatch::Pose;
using layer::Transform3D;
using layer::Value;

void transform_and_opacity(layer::Layer& layer, const hatch::PieceState& piece, double s) {
    layer.set_transform(hatch::transform_value(piece, s));
    layer.set_opacity(piece.opacity);
}

}  // namespace

Hatching::Hatching() : root_(layer::Layer::make()) {
    root_->set_bounds({});
    root_->set_anchor({0, 0});
    for (Shape& shard : shards) {
        shard = layer::ShapeLayer::make();
        shard->set_opacity(0);
        root_->add(shard);
    }
    root_->add(egg.group);
    root_->add(jelly.root());
    root_->add(egg.front);
}

// From the egg's bottom up to its centre, then on to the crack: 22 + 44 + 6 = 72 for the jelly, 22
// + 37 + 6 = 65 for the stone.
double Hatching::burst_y() const {
    return EGG_Y + hatch::egg_shape(figure_).half_height + hatch::CRACK_Y;
}

void Hatching::shape(Figure figure, double s) {
    figure_ = figure;
    scale_ = s;
    jelly.shape(figure, s);
    egg.shape(figure, s);
    layer::quietly([&] {
        for (Shape& shard : shards) {
            Pen p{{}, s};
            // Centred on the layer's origin, so the position a pose sets is the shard's middle.
            p.ellipse(-3, -2.5, 6, 5);
            shard->set_path(p.path);
        }
        const QPointF place{EGG_X * s, EGG_Y * s};
        egg.group->set_position(place);
        egg.front->set_position(place);
        jelly.root()->set_position(place);
    });
}

void Hatching::paint(const Theme& theme, Rgb background) {
    jelly.paint(figure_, theme, background);
    egg.paint(figure_, theme);
    layer::quietly([&] {
        // The eight shards cycle through these theme indices: shard 5 takes entry 5 % 4 = 1, which
        // is p[3].
        constexpr std::array<std::size_t, 4> COLOURS{5, 3, 1, 2};
        for (std::size_t i = 0; i < shards.size(); ++i) {
            shards[i]->set_fill(theme.p[COLOURS[i % 4]].qcolor());
        }
    });
}

void Hatching::apply(const Pose& pose) {
    const hatch::Adjusted a = hatch::adjusted(figure_, pose);
    const double s = scale_;
    layer::quietly([&] {
        transform_and_opacity(*egg.group, pose.egg, s);
        transform_and_opacity(*egg.lid.group, a.lid, s);
        transform_and_opacity(*egg.cup.group, a.cup, s);
        egg.crack_line->set_stroke_range(0, pose.crack);
        egg.crack_line->set_opacity(pose.shell);
        egg.whole.group->set_opacity(pose.shell);
        // Has to come after the egg's opacity is set from the pose, which the else branch
        // overrides to hide the egg. The front is set back to 1 because that branch leaves it at
        // 0.
        if (egg_scene) {
            egg.front->set_opacity(1);
            transform_and_opacity(*jelly.root(), a.figure, s);
        } else {
            egg.front->set_opacity(0);
            egg.group->set_opacity(0);
        }
        for (std::size_t i = 0; i < shards.size(); ++i) {
            const hatch::Shard& shard = pose.shards[i];
            shards[i]->set_position({(EGG_X + shard.x) * s, (burst_y() + shard.y) * s});
            shards[i]->set_opacity(shard.opacity);
        }
        if (egg_scene) {
            for (Eye* eye : {&jelly.eye_left, &jelly.eye_right}) {
                eye->group->set_transform(Transform3D::scale(1, a.eye_scale_y));
            }
        }
    });
}

void Hatching::hatch() {
    if (hatched_) {
        return;
    }
    if (design::motion::reduced()) {
        finish_hatch();
        return;
    }
    std::vector<Pose> poses;
    poses.reserve(hatch::SAMPLES);
    for (int i = 0; i < hatch::SAMPLES; ++i) {
        // One sample every 1/60 s. The keyframes get only the values and DURATION, no time for
        // each value, so this step, SAMPLES and DURATION have to be changed together.
        poses.push_back(hatch::pose(i / 60.0));
    }
    const double s = scale_;
    std::vector<hatch::Adjusted> adjusted;
    adjusted.reserve(poses.size());
    for (const Pose& p : poses) {
        // Worked out once per pose and read by the same index in every track below.
        adjusted.push_back(hatch::adjusted(figure_, p));
    }
    const auto values = [&](auto of) {
        std::vector<Value> v;
        v.reserve(poses.size());
        for (std::size_t i = 0; i < poses.size(); ++i) {
            v.emplace_back(of(poses[i], adjusted[i]));
        }
        return v;
    };
    const auto piece = [&](layer::Layer& layer, auto of) {
        design::keyframes::play(layer, "transform",
                                values([&](const Pose& p, const hatch::Adjusted& a) {
                                    return hatch::transform_value(of(p, a), s);
                                }),
                                false, hatch::DURATION);
        design::keyframes::play(
            layer, "opacity",
            values([&](const Pose& p, const hatch::Adjusted& a) { return of(p, a).opacity; }),
            false, hatch::DURATION);
    };
    const auto number = [&](layer::Layer& layer, std::string_view key, auto of) {
        design::keyframes::play(layer, key, values([&](const Pose& p, const hatch::Adjusted& a) {
                                    return static_cast<double>(of(p, a));
                                }),
                                false, hatch::DURATION);
    };
    layer::quietly([&] {
        // The layers take the last pose themselves before the keyframes are added, so they rest
        // there once those are gone instead of falling back to the egg.
        apply(hatch::pose(hatch::DURATION));
        piece(*egg.group, [](const Pose& p, const hatch::Adjusted&) { return p.egg; });
        piece(*egg.lid.group, [](const Pose&, const hatch::Adjusted& a) { return a.lid; });
        piece(*egg.cup.group, [](const Pose&, const hatch::Adjusted& a) { return a.cup; });
        piece(*jelly.root(), [](const Pose&, const hatch::Adjusted& a) { return a.figure; });
        number(*egg.crack_line, "strokeEnd",
               [](const Pose& p, const hatch::Adjusted&) { return p.crack; });
        number(*egg.crack_line, "opacity",
               [](const Pose& p, const hatch::Adjusted&) { return p.shell; });
        number(*egg.whole.group, "opacity",
               [](const Pose& p, const hatch::Adjusted&) { return p.shell; });
        // The melon gets no eye keyframes; its eyes keep the scale that apply has just set for the
        // last pose.
        if (figure_ != Figure::Melon) {
            for (Eye* eye : {&jelly.eye_left, &jelly.eye_right}) {
                number(*eye->group, "transform.scale.y",
                       [](const Pose&, const hatch::Adjusted& a) { return a.eye_scale_y; });
            }
        }
        const double burst = burst_y();
        for (std::size_t i = 0; i < shards.size(); ++i) {
            // The same sum as in apply; if the two differ, the shards jump when the keyframes end.
            design::keyframes::play(
                *shards[i], "position", values([&](const Pose& p, const hatch::Adjusted&) {
                    return QPointF((EGG_X + p.shards[i].x) * s, (burst + p.shards[i].y) * s);
                }),
                false, hatch::DURATION);
            number(*shards[i], "opacity",
                   [i](const Pose& p, const hatch::Adjusted&) { return p.shards[i].opacity; });
        }
    });
    hatched_ = true;
}

void Hatching::remove_animations() {
    // Must name every layer that hatch gives keyframes to. A track added there without its layer
    // here would keep running through finish_hatch and rewind.
    for (layer::Layer* l :
         {egg.group.get(), egg.whole.group.get(), egg.lid.group.get(), egg.cup.group.get(),
          static_cast<layer::Layer*>(egg.crack_line.get()), jelly.root().get(),
          jelly.eye_left.group.get(), jelly.eye_right.group.get()}) {
        l->remove_all_animations();
    }
    for (Shape& shard : shards) {
        shard->remove_all_animations();
    }
}

void Hatching::finish_hatch() {
    hatched_ = true;
    layer::quietly([&] {
        remove_animations();
        apply(hatch::pose(hatch::DURATION));
    });
    // Nothing moves under reduced motion, so a fade of the whole scene marks the change instead.
    if (design::motion::reduced()) {
        design::spring::fade(*root_);
    }
}

void Hatching::rewind() {
    // The keyframes go first, or they would carry on over the first pose. Clearing hatched_ lets
    // hatch play again.
    remove_animations();
    hatched_ = false;
    apply(hatch::pose(0));
}

void Hatching::replay() {
    // Without the rewind, hatch would return at once on a scene that has already hatched.
    rewind();
    hatch();
}

}  // namespace quenlo::ui::welcome::art
