// What the renderer keeps between repaints must never show stale: a group's
// kept pixels, the rectangles kept for one clock time, a picture carried
// through a turn; and slow motion too small to see waits for a later frame.
#include <gtest/gtest.h>

#include <QPainter>

#include "ui/layer/clock.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::layer {
namespace {

class KeptPictures : public testing::Test {
  protected:
    void SetUp() override {
        set_clock(clock_);
        ticker::tick();
        root_->set_anchor({0, 0});
        root_->set_bounds({0, 0, 100, 100});
    }
    void TearDown() override {
        set_clock(nullptr);
        ticker::tick();
    }
    QImage paint() const { return render_image(*root_, QSize(100, 100), 1, true); }
    // Repaints one part of `on` as a layer host does, on a cleared part.
    void repaint(QImage& on, QRectF part) const {
        QPainter painter(&on);
        painter.setClipRect(part);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(part, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        RenderOptions options;
        options.flipped = true;
        options.height = 100;
        options.time = now();
        options.clip = part;
        render(painter, *root_, options);
    }
    static int differing(const QImage& a, const QImage& b, int tolerance = 0) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int worst =
                    std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                n += worst > tolerance ? 1 : 0;
            }
        }
        return n;
    }
    static std::shared_ptr<ShapeLayer> blob(QRectF frame, QColor colour) {
        auto s = ShapeLayer::make();
        s->set_frame(frame);
        QPainterPath p;
        p.addEllipse(QRectF(QPointF(), frame.size()));
        s->set_path(p);
        s->set_fill(colour);
        return s;
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<Layer> root_ = Layer::make();
};

// A masked group repainted part by part, large parts and small, draws each
// into its kept pixels: nothing of an earlier repaint shows in a later one.
TEST_F(KeptPictures, AGroupsKeptPixelsNeverShowAnEarlierRepaint) {
    auto group = Layer::make();
    group->set_frame({0, 0, 100, 100});
    auto mask = blob({2, 2, 96, 96}, Qt::black);
    mask->set_frame({0, 0, 100, 100});
    group->set_mask(mask);
    auto mover = blob({10, 10, 30, 30}, QColor(220, 40, 40, 200));
    group->add(blob({40, 40, 50, 50}, QColor(40, 120, 200)));
    group->add(mover);
    root_->add(group);
    QImage shown = paint();
    struct Step {
        QRectF moved_to;
        QRectF part;
    };
    const std::vector<Step> steps{
        {{50, 20, 30, 30}, {0, 0, 100, 100}},
        {{55, 25, 30, 30}, {45, 15, 45, 45}},
        {{20, 60, 30, 30}, {10, 20, 85, 75}},
        {{22, 62, 30, 30}, {15, 55, 40, 40}},
    };
    const uchar* kept = nullptr;
    for (const Step& step : steps) {
        mover->set_frame(step.moved_to);
        repaint(shown, step.part);
        EXPECT_EQ(differing(shown, paint()), 0) << step.part.x() << "," << step.part.y();
        if (kept == nullptr) {
            kept = group->group_buffers.image.constBits();
        }
    }
    EXPECT_EQ(group->group_buffers.image.constBits(), kept)
        << "the first repaint's pixels serve the smaller ones after it";
    // A layer no longer drawn as a group gives its pixels back.
    group->set_mask(nullptr);
    (void)paint();
    EXPECT_TRUE(group->group_buffers.image.isNull());
}

// The rectangles kept for a clock time follow every change made at that
// same time, deep in the tree.
TEST_F(KeptPictures, KeptRectanglesFollowChangesAtTheSameTime) {
    auto outer = Layer::make();
    outer->set_frame({0, 0, 10, 10});
    auto inner = Layer::make();
    inner->set_frame({0, 0, 10, 10});
    auto leaf = blob({0, 0, 10, 10}, Qt::red);
    inner->add(leaf);
    outer->add(inner);
    root_->add(outer);
    const double t = now();
    struct Change {
        std::function<void()> make;
        QRectF expected;
    };
    const std::vector<Change> changes{
        {[&] {
             leaf->set_frame({40, 0, 10, 10});
         },
         {0, 0, 50, 10}},
        {[&] { leaf->set_hidden(true); }, {0, 0, 10, 10}},
        {[&] { leaf->set_hidden(false); }, {0, 0, 50, 10}},
        {[&] {
             inner->add(blob({0, 70, 5, 5}, Qt::blue));
         },
         {0, 0, 50, 75}},
        {[&] {
             inner->set_position({25, 5});
         },
         {0, 0, 70, 75}},
    };
    for (const Change& c : changes) {
        (void)visual_rect(*outer, t);
        c.make();
        EXPECT_EQ(visual_rect(*outer, t), c.expected);
    }
}

// A layer that counts its drawings.
class Counted : public Layer {
  public:
    mutable int draws = 0;
    void draw(QPainter& painter, const State& s, const DrawContext&) const override {
        ++draws;
        painter.fillRect(s.bounds, QColor(30, 160, 90));
        painter.fillRect(QRectF(s.bounds.x() + 4, s.bounds.y() + 4, 10, 6), Qt::white);
    }
};

// A card in the hand, kept through turns: tilted a little it shows its
// picture turned; level again, or changed, it is drawn afresh.
TEST_F(KeptPictures, APictureKeptThroughTurnsIsDrawnAgainOnlyWhenItMust) {
    auto card = make<Counted>();
    card->set_frame({25, 30, 50, 40});
    card->set_cached_through_turns(true);
    root_->add(card);
    (void)paint();
    ASSERT_EQ(card->draws, 1);
    struct Case {
        std::function<void()> make;
        bool drawn;
    };
    const std::vector<Case> cases{
        {[&] { card->set_transform(Transform3D::rotation_z(0.04)); }, false},
        {[&] {
             card->set_transform(
                 Transform3D::rotation_z(-0.05).then(Transform3D::scale(1.03, 1.03, 1)));
         },
         false},
        {[&] {
             card->set_position({52, 50});
         },
         false},
        {[&] { card->set_background(Qt::yellow); }, true},
        {[&] { card->set_transform(Transform3D::rotation_z(0.02)); }, false},
        {[&] { card->set_transform(Transform3D::identity()); }, true},
        {[&] { card->set_transform(Transform3D::scale(1.5, 1.5, 1)); }, true},
    };
    for (const Case& c : cases) {
        const int before = card->draws;
        c.make();
        const QImage kept = paint();
        EXPECT_EQ(card->draws > before, c.drawn) << &c - cases.data();
        // What the kept picture shows is what a fresh drawing shows, but for
        // the resampled edges.
        card->forget_pictures();
        const QImage fresh = paint();
        EXPECT_LE(differing(kept, fresh, 60), 200) << &c - cases.data();
    }
    // No longer kept through turns: a turn draws it again.
    card->set_cached(false);
    const int before = card->draws;
    card->set_transform(Transform3D::rotation_z(0.03));
    (void)paint();
    EXPECT_GT(card->draws, before);
}

// Tells how often the tree asked for a repaint.
class CountingHost : public Host {
  public:
    int told = 0;
    void layer_changed(Layer&) override { ++told; }
};

// A slow sway repaints on its frames only once it has moved a point since
// it was last shown; a wide one on every frame of its rate.
TEST_F(KeptPictures, ASlowSwayMovingLessThanAPointWaits) {
    struct Case {
        double amplitude;  // points the layer slides to each side
        int most_told;
        int least_told;
    };
    // Ten frames a second over two seconds: 20 frames, each moving the
    // layer 0.08, 0.4 or 8 points.
    const std::vector<Case> cases{{0.4, 0, 0}, {2, 9, 4}, {40, 21, 18}};
    for (const Case& c : cases) {
        CountingHost host;
        auto top = Layer::make();
        top->set_host(&host);
        auto tuft = blob({10, 10, 10, 10}, Qt::green);
        top->add(tuft);
        auto a = BasicAnimation::make("transform.translation.x", -c.amplitude, c.amplitude, 1);
        a->autoreverses = true;
        a->repeat_count = FOREVER;
        a->frame_rate = 10;
        tuft->add_animation(a, "sway");
        ticker::tick();
        host.told = 0;
        for (int i = 0; i < 200; ++i) {
            clock_->advance(0.01);
            ticker::tick();
        }
        EXPECT_LE(host.told, c.most_told) << c.amplitude;
        EXPECT_GE(host.told, c.least_told) << c.amplitude;
        tuft->remove_all_animations();
        top->set_host(nullptr);
    }
}

}  // namespace
}  // namespace quenlo::ui::layer
