// Still scenery is kept as a picture; slow motion is drawn no more often
// than it asks; far-apart movers repaint only where they are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainterPath>

#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::layer {
namespace {

class TerrariumPictures : public testing::Test {
  protected:
    void SetUp() override {
        set_clock(clock_);
        ticker::tick();
    }
    void TearDown() override {
        set_clock(nullptr);
        ticker::tick();
    }
    static std::shared_ptr<ShapeLayer> square(QRectF frame, QColor colour) {
        auto s = ShapeLayer::make();
        s->set_frame(frame);
        QPainterPath p;
        p.addRect(QRectF(QPointF(), frame.size()));
        s->set_path(p);
        s->set_fill(colour);
        return s;
    }
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
};

TEST_F(TerrariumPictures, ACachedTreeShowsItsChanges) {
    auto root = Layer::make();
    root->set_anchor({0, 0});
    root->set_bounds({0, 0, 100, 100});
    auto still = Layer::make();
    still->set_anchor({0, 0});
    still->set_frame({0, 0, 100, 100});
    still->set_cached(true);
    auto inner = square({10, 10, 20, 20}, Qt::red);
    still->add(inner);
    root->add(still);

    const QImage first = render_image(*root, {100, 100});
    EXPECT_TRUE(still->picture.valid);
    EXPECT_EQ(QColor(first.pixel(20, 80)), QColor(Qt::red));
    // Drawn again from the picture: the same pixels.
    EXPECT_EQ(render_image(*root, {100, 100}), first);

    // A change deep inside makes the picture stale.
    inner->set_fill(Qt::blue);
    EXPECT_FALSE(still->picture.valid);
    EXPECT_EQ(QColor(render_image(*root, {100, 100}).pixel(20, 80)), QColor(Qt::blue));
    // Moving the cached layer itself draws it at its new place.
    still->set_position({50, 0});
    const QImage moved = render_image(*root, {100, 100});
    EXPECT_EQ(QColor(moved.pixel(70, 80)), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(moved.pixel(20, 80)), 0);
    // An animation inside shows as it runs.
    inner->add_animation(BasicAnimation::make("opacity", 1.0, 0.0, 1), "fade");
    clock_->advance(0.5);
    ticker::tick();
    EXPECT_NEAR(qAlpha(render_image(*root, {100, 100}).pixel(70, 80)), 128, 3);
}

// A picture inside a layer that slides is moved, not drawn again.
TEST_F(TerrariumPictures, ASlidPictureIsShownShifted) {
    auto root = Layer::make();
    root->set_anchor({0, 0});
    root->set_bounds({0, 0, 200, 100});
    auto slide = Layer::make();
    slide->set_anchor({0, 0});
    slide->set_frame({0, 0, 200, 100});
    auto light = square({20, 20, 30, 30}, Qt::red);
    light->set_cached(true);
    slide->add(light);
    root->add(slide);
    const QImage before = render_image(*root, {200, 100});
    const qint64 made = light->picture.image.cacheKey();
    EXPECT_EQ(QColor(before.pixel(25, 70)), QColor(Qt::red));

    slide->set_transform(Transform3D::translation(10, 0));
    const QImage after = render_image(*root, {200, 100});
    EXPECT_EQ(light->picture.image.cacheKey(), made);
    EXPECT_EQ(qAlpha(after.pixel(25, 70)), 0);
    EXPECT_EQ(QColor(after.pixel(35, 70)), QColor(Qt::red));
    EXPECT_EQ(QColor(after.pixel(59, 70)), QColor(Qt::red));
    // Farther than the picture's room: drawn again at the new place.
    slide->set_transform(Transform3D::translation(120, 0));
    const QImage far = render_image(*root, {200, 100});
    EXPECT_EQ(QColor(far.pixel(145, 70)), QColor(Qt::red));
    // Turned: drawn again too.
    slide->set_transform(Transform3D::scale(2, 1));
    EXPECT_EQ(QColor(render_image(*root, {200, 100}).pixel(45, 70)), QColor(Qt::red));
    EXPECT_NE(light->picture.image.cacheKey(), made);
}

TEST_F(TerrariumPictures, SlowAnimationsAskForFewerFrames) {
    auto layer = Layer::make();
    auto slow = BasicAnimation::make("opacity", 0.0, 1.0, 10);
    slow->frame_rate = 10;
    slow->repeat_count = FOREVER;
    layer->add_animation(slow, "slow");
    EXPECT_DOUBLE_EQ(layer->frame_rate(), 10);
    // One at the display's rate wins.
    layer->add_animation(BasicAnimation::make("position.x", 0.0, 1.0, 1), "fast");
    EXPECT_DOUBLE_EQ(layer->frame_rate(), 0);
    layer->remove_animation("fast");
    EXPECT_DOUBLE_EQ(layer->frame_rate(), 10);
}

// What a host is asked to repaint, read without showing it: each render
// into an image is its paint and takes the request.
class Unshown {
  public:
    explicit Unshown(QSize size)
        : host_(nullptr, LayerHost::Orientation::flipped),
          store_(size, QImage::Format_ARGB32_Premultiplied) {
        host_.resize(size);
        store_.fill(Qt::black);
        // The first render delivers the pending resize, which changes the root.
        host_.render(&store_);
        paint();
    }
    LayerHost& host() { return host_; }
    // Lets the host work out what changed, returns it and paints it.
    QRegion paint() {
        QApplication::processEvents();
        const QRegion dirty = host_.dirty();
        host_.render(&store_);
        return dirty;
    }

  private:
    LayerHost host_;
    QImage store_;
};

TEST_F(TerrariumPictures, SlowMotionRepaintsAtItsRate) {
    Unshown view({200, 100});
    auto dot = square({10, 10, 10, 10}, Qt::red);
    view.host().root().add(dot);
    // 22.5 points a second: more than the two points a frame a slide moves
    // before it is shown again.
    auto slow = BasicAnimation::make("position.x", 10.0, 100.0, 4);
    slow->frame_rate = 10;
    slow->repeat_count = FOREVER;
    dot->add_animation(slow, "slow");
    view.paint();
    // Twelve ticks at 60 a second are a fifth of a second: two or three
    // frames of ten a second shown, not twelve.
    int shown = 0;
    for (int i = 0; i < 12; ++i) {
        clock_->advance(1.0 / 60);
        ticker::tick();
        shown += view.paint().isEmpty() ? 0 : 1;
    }
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, 3);
    dot->remove_all_animations();
}

TEST_F(TerrariumPictures, FarApartMoversRepaintOnlyWhereTheyAre) {
    Unshown view({400, 100});
    auto left = square({5, 5, 10, 10}, Qt::red);
    auto right = square({380, 5, 10, 10}, Qt::red);
    view.host().root().add(left);
    view.host().root().add(right);
    view.paint();
    left->set_fill(Qt::blue);
    right->set_fill(Qt::blue);
    const QRegion painted = view.paint();
    EXPECT_FALSE(painted.contains(QPoint(200, 50)));
    EXPECT_TRUE(painted.contains(QPoint(10, 10)));
    EXPECT_TRUE(painted.contains(QPoint(385, 10)));
}

TEST(TerrariumClusters, NearPartsMergeFarOnesStayApart) {
    QRegion region;
    region += QRect(0, 0, 10, 10);
    region += QRect(12, 0, 10, 10);
    region += QRect(500, 300, 10, 10);
    const std::vector<QRect> parts = clusters(region);
    ASSERT_EQ(parts.size(), 2u);
    // No pixel is drawn twice, and every changed one is drawn.
    EXPECT_FALSE(parts[0].intersects(parts[1]));
    for (const QRect& r : region) {
        EXPECT_TRUE(parts[0].contains(r) || parts[1].contains(r));
    }
    EXPECT_TRUE(clusters(QRegion()).empty());
}

// The ring a rounded outline leaves around a cover (hundreds of thin bands
// along its curves) is drawn as its sides, never as the whole area inside:
// a change along the edge of a case repaints the edge, not the case.
TEST(TerrariumClusters, ARingStaysItsSides) {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 800, 600), 90, 90);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(20, 60, 760, 520), 40, 40);
    const QRegion ring =
        QRegion(outline.toFillPolygon().toPolygon()) - QRegion(inner.toFillPolygon().toPolygon());
    ASSERT_GT(ring.rectCount(), 48);
    const std::vector<QRect> parts = clusters(ring);
    double drawn = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        drawn += static_cast<double>(parts[i].width()) * parts[i].height();
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].intersects(parts[j]));
        }
    }
    QRegion covered;
    for (const QRect& p : parts) {
        covered += p;
    }
    EXPECT_TRUE((ring - covered).isEmpty());
    // The middle of the case is in no part.
    EXPECT_FALSE(covered.contains(QPoint(400, 300)));
    EXPECT_LT(drawn, 0.5 * 800 * 600);
}

// Drawing only the changed parts, with the layers outside them skipped,
// gives the pixels a whole repaint gives.
TEST_F(TerrariumPictures, ARepaintByPartsMatchesAWholeOne) {
    LayerHost host(nullptr, LayerHost::Orientation::flipped);
    host.resize(400, 200);
    auto back = square({0, 0, 400, 200}, QColor(200, 220, 240));
    back->set_cached(true);
    host.root().add(back);
    auto veil = square({0, 0, 400, 200}, QColor(0, 0, 80, 60));
    host.root().add(veil);
    auto left = square({5, 5, 10, 10}, Qt::red);
    auto right = square({380, 150, 10, 10}, Qt::red);
    auto middle = square({190, 90, 20, 20}, Qt::darkGreen);
    host.root().add(left);
    host.root().add(right);
    host.root().add(middle);
    QImage store(400, 200, QImage::Format_ARGB32_Premultiplied);
    store.fill(Qt::black);
    // The first render delivers the pending resize, which changes the root.
    host.render(&store);
    QApplication::processEvents();
    host.render(&store);
    EXPECT_TRUE(host.dirty().isEmpty());

    left->set_position({30, 40});
    right->set_fill(Qt::blue);
    QApplication::processEvents();
    const QRegion dirty = host.dirty();
    EXPECT_FALSE(dirty.contains(QPoint(200, 100)));
    host.render(&store, dirty.boundingRect().topLeft(), dirty, QWidget::RenderFlags());

    QImage whole(400, 200, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::black);
    host.render(&whole);
    EXPECT_EQ(store, whole);
}

}  // namespace
}  // namespace quenlo::ui::layer
