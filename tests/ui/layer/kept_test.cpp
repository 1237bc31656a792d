// What the renderer keeps between repaints must never show stale: a group's
// kept pixels, the rectangles kept for one clock time, a picture carried
// through a turn; and slow motion too small to see waits for a later frame.
#include <gtest/gtest.h>

#include <QPainter>

#include "test_support/pixels_apart.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/layer_drawing.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::layer {
namespace {

using drawing::in_place;
using drawing::repaint_part;
using test_support::pixels_apart;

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
        repaint_part(shown, *root_, step.part, 100);
        EXPECT_EQ(pixels_apart(shown, paint()), 0) << step.part.x() << "," << step.part.y();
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
        EXPECT_LE(pixels_apart(kept, fresh, 60), 200) << &c - cases.data();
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

// A slow sway repaints on its frames only once it has moved two points
// since it was last shown; a wide one on every frame of its rate.
TEST_F(KeptPictures, ASlowSwayMovingLessThanTwoPointsWaits) {
    struct Case {
        double amplitude;  // points the layer slides to each side
        int most_told;
        int least_told;
    };
    // Ten frames a second over two seconds: 20 frames, each moving the
    // layer 0.08, 0.4, 1 or 8 points on average (an eased slide: faster in
    // the middle, slower near its turns).
    const std::vector<Case> cases{{0.4, 0, 0}, {2, 5, 2}, {5, 12, 6}, {40, 21, 18}};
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

// A layer at fewer frames a second than the display is drawn as its last
// frame showed it until its next: another layer's repaint over part of it
// between its frames (a mote's over a tuft) would otherwise draw that part
// further on than the rest of it, a torn picture. A layer at the display's
// rate is shown at every repaint's own time.
TEST_F(KeptPictures, ALayerBetweenItsFramesRepaintsWhereItWasShown) {
    struct Case {
        double rate;         // the animation's frames a second; 0 the display's
        bool part_as_shown;  // a part repainted 0.1 s on shows the picture unchanged
    };
    const std::vector<Case> cases{{5, true}, {0, false}};
    for (const Case& c : cases) {
        clock_->set(1000);
        auto slider = blob({10, 30, 30, 30}, QColor(40, 160, 60));
        root_->add(slider);
        auto a = BasicAnimation::make("transform.translation.x", 0.0, 40.0, 1);
        a->frame_rate = c.rate;
        slider->add_animation(a, "slide");
        ticker::tick();
        QImage shown = paint();
        clock_->advance(0.1);
        ticker::tick();
        const QImage before = shown;
        repaint_part(shown, *root_, {0, 0, 30, 100}, 100);
        EXPECT_EQ(pixels_apart(shown, before) == 0, c.part_as_shown) << c.rate;
        // Its next frame shows it moved, whole.
        clock_->advance(0.1);
        ticker::tick();
        EXPECT_GT(pixels_apart(paint(), before), 0) << c.rate;
        slider->remove_all_animations();
        slider->remove_from_parent();
    }
}

// Animations put on a slow layer between its frames show from the next
// repaint on, not from the layer's last frame (when they had not begun and
// the layer would stand where its model puts it).
TEST_F(KeptPictures, ASlowLayersNewAnimationShowsAtTheNextRepaint) {
    auto slider = blob({10, 30, 30, 30}, QColor(40, 160, 60));
    root_->add(slider);
    const auto slide = [](double to) {
        auto a = BasicAnimation::make("transform.translation.x", to, to, 1);
        a->frame_rate = 5;
        return a;
    };
    slider->add_animation(slide(20), "slide");
    ticker::tick();
    const QImage at_twenty = paint();
    clock_->advance(0.1);
    slider->add_animation(slide(40), "slide");
    const QImage at_forty = paint();
    slider->remove_all_animations();
    slider->set_position(slider->model().position + QPointF(40, 0));
    EXPECT_EQ(pixels_apart(at_forty, paint()), 0);
    EXPECT_GT(pixels_apart(at_forty, at_twenty), 0);
}

// A picture far larger than the pixels it is shown over (a portrait drawn at
// twice its size, shown smaller still) is scaled once and drawn from the
// scaled copy on later repaints: the same pixels, no scaling each time.
TEST_F(KeptPictures, ALargePictureShownSmallIsScaledOnce) {
    struct Case {
        double scale;  // pixels a point
        bool fitted;   // whether a scaled copy is kept
    };
    const std::vector<Case> cases{{1, true}, {2, true}, {10.7, false}};
    QImage picture(512, 512, QImage::Format_ARGB32_Premultiplied);
    {
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        q.setRenderHint(QPainter::Antialiasing);
        q.setBrush(QColor(40, 120, 200));
        q.setPen(Qt::NoPen);
        q.drawEllipse(QRectF(64, 64, 384, 384));
    }
    picture.setDevicePixelRatio(2);
    for (const Case& c : cases) {
        auto image = ImageLayer::make();
        image->set_anchor({0, 0});
        image->set_frame({2, 2, 48, 48});
        image->set_contents(picture);
        root_->add(image);
        const QImage first = render_image(*root_, QSize(100, 100), c.scale, true);
        const QImage& kept = image->fitted_picture();
        EXPECT_EQ(!kept.isNull(), c.fitted) << c.scale;
        const qint64 key = kept.cacheKey();
        const QImage second = render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(image->fitted_picture().cacheKey(), key) << c.scale;
        EXPECT_EQ(pixels_apart(first, second), 0) << c.scale;
        // What the painter draws from the picture itself.
        QImage direct((QSizeF(100, 100) * c.scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        direct.setDevicePixelRatio(c.scale);
        direct.fill(Qt::transparent);
        {
            QPainter q(&direct);
            q.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            q.drawImage(QRectF(2, 2, 48, 48), picture);
        }
        EXPECT_LE(pixels_apart(first, direct, 24), first.width() * first.height() / 100) << c.scale;
        image->remove_from_parent();
    }
}

// A shape repainted unchanged, or only moved, fills the lines it kept from
// its curves; a new path, or a new scale, flattens again. Either way the
// pixels are those the painter gives the curves themselves.
TEST_F(KeptPictures, AnUnchangedShapeKeepsItsFlattenedCurves) {
    struct Case {
        double scale;
        QPointF moved;
        bool new_path;
        int flattenings;  // after the second paint
    };
    const std::vector<Case> cases{{1, {0, 0}, false, 1},
                                  {2, {0, 0}, false, 1},
                                  {1, {7.5, 3}, false, 1},
                                  {1, {0, 0}, true, 2}};
    for (const Case& c : cases) {
        auto shape = blob({10, 10, 60, 40}, QColor(200, 60, 30, 200));
        root_->add(shape);
        (void)render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(shape->flattenings(), 1);
        shape->set_position(shape->model().position + c.moved);
        if (c.new_path) {
            QPainterPath p;
            p.addEllipse(QRectF(0, 0, 50, 40));
            shape->set_path(p);
        }
        const QImage drawn = render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(shape->flattenings(), c.flattenings) << c.scale << " " << c.new_path;
        // The same curves filled by the painter from the path.
        const QImage direct = in_place(drawn, *shape, [&](QPainter& q) {
            q.fillPath(shape->model().path, QColor(200, 60, 30, 200));
        });
        // Within an eighth of full ink on the edge pixels, where the two
        // flattenings of a curve part by a fraction of a pixel.
        EXPECT_EQ(pixels_apart(drawn, direct, 32), 0) << c.scale << " " << c.new_path;
        shape->remove_from_parent();
    }
}

// A path's shadow and a large curved shape, drawn part by part (the host's
// clusters; the shape cut to a small part before it is filled), give the
// pixels a whole repaint gives, within two levels where a cut splits one of
// the outline's lines.
TEST_F(KeptPictures, AShadowAndALargeShapeRepaintedByPartsMatchAWholeOne) {
    auto ground = blob({-40, 50, 180, 120}, QColor(40, 160, 60, 230));
    QPainterPath holed;
    holed.addEllipse(QRectF(0, 0, 180, 120));
    holed.addEllipse(QRectF(60, 30, 50, 40));
    ground->set_path(holed);
    ground->set_fill_rule(FillRule::even_odd);
    root_->add(ground);
    auto card = blob({20, 20, 50, 40}, Qt::white);
    Layer::Shadow shadow;
    shadow.opacity = 0.4;
    shadow.radius = 8;
    shadow.offset = {0, 6};
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, 50, 40), 8, 8);
    shadow.path = outline;
    shadow.color = Qt::black;
    card->set_shadow(shadow);
    root_->add(card);
    const QImage whole = paint();
    for (const QRectF part : {QRectF(0, 0, 100, 100), QRectF(10, 55, 30, 30), QRectF(66, 12, 9, 70),
                              QRectF(30.5, 64.5, 40, 6), QRectF(70, 85, 12, 12)}) {
        QImage by_parts = whole;
        repaint_part(by_parts, *root_, part, 100);
        EXPECT_EQ(pixels_apart(whole, by_parts, 2), 0) << part.x() << "," << part.y();
    }
}

// A stroke repainted with the same path and pen, or only moved, fills the
// outline it kept from its second paint on (the motes' rings rise ten times
// a second), one that changes on every paint (a stem turning) is stroked by
// the painter, and it shows the pixels the painter's own stroke gives,
// within an eighth of full ink on the edge pixels where the two flattenings
// part by a fraction of a pixel.
TEST_F(KeptPictures, AStrokeKeepsItsOutline) {
    struct Case {
        double scale;
        QPointF moved;
        double width;  // of the later paints' line
        int outlines;  // after the first paint of the change
        Qt::PenCapStyle cap;
    };
    const std::vector<Case> cases{
        {1, {0, 0}, 2, 1, Qt::RoundCap},   {2, {0, 0}, 2, 1, Qt::RoundCap},
        {1, {7.5, 3}, 2, 1, Qt::RoundCap}, {1, {0, 0}, 4, 1, Qt::RoundCap},
        {2, {3, 0.5}, 3, 1, Qt::RoundCap}, {1, {0, 0}, 3, 1, Qt::FlatCap},
        {2, {0, 0}, 2, 1, Qt::FlatCap}};
    for (const Case& c : cases) {
        auto ring = ShapeLayer::make();
        ring->set_frame({20, 20, 40, 30});
        QPainterPath p;
        p.addEllipse(QRectF(0, 0, 40, 30));
        p.moveTo(5, 28);
        p.cubicTo(15, 5, 25, 45, 38, 10);
        ring->set_path(p);
        ring->set_fill(Qt::transparent);
        ring->set_stroke(QColor(30, 90, 200, 220));
        ring->set_line_width(2);
        ring->set_line_style(c.cap == Qt::RoundCap ? LineCap::round : LineCap::butt,
                             c.cap == Qt::RoundCap ? LineJoin::round : LineJoin::miter);
        root_->add(ring);
        (void)render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(ring->outlines(), 0);
        (void)render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(ring->outlines(), 1);
        ring->set_position(ring->model().position + c.moved);
        ring->set_line_width(c.width);
        (void)render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(ring->outlines(), c.outlines) << c.scale << " " << c.width;
        // Seen again unchanged: a new line's outline is worked out once.
        const QImage drawn = render_image(*root_, QSize(100, 100), c.scale, true);
        EXPECT_EQ(ring->outlines(), c.width == 2 || c.width * c.scale <= 1 ? 1 : 2)
            << c.scale << " " << c.width;
        const QImage direct = in_place(drawn, *ring, [&](QPainter& q) {
            QPen pen(QColor(30, 90, 200, 220), c.width);
            pen.setCapStyle(c.cap);
            pen.setJoinStyle(c.cap == Qt::RoundCap ? Qt::RoundJoin : Qt::SvgMiterJoin);
            pen.setMiterLimit(10);
            q.strokePath(ring->model().path, pen);
        });
        EXPECT_EQ(pixels_apart(drawn, direct, 32), 0) << c.scale << " " << c.width;
        ring->remove_from_parent();
    }
}

// A layer clipped to its rounded bounds, drawn part by part (inside it, over
// a straight side, over a corner, along a side across two corners, a sliver
// by a corner's curve, outside it),
// gives the pixels a whole repaint gives (within two levels where the large
// shape inside is cut to a small part): a part clear of the corners clips to
// the bounds' rectangle or not at all, as the outline would.
TEST_F(KeptPictures, ARoundedClipRepaintedByPartsMatchesAWholeOne) {
    for (const QRectF bounds : {QRectF(10, 10, 80, 70), QRectF(6, 12, 88, 60)}) {
        auto clipped = Layer::make();
        clipped->set_frame(bounds);
        clipped->set_corner_radius(16);
        clipped->set_masks_to_bounds(true);
        clipped->set_background(QColor(240, 220, 160, 255));
        // Wider than its parent on every side: the clip is what bounds it.
        clipped->add(blob({-20, -15, 120, 100}, QColor(40, 120, 200, 170)));
        root_->add(clipped);
        const QImage whole = paint();
        for (const QRectF part :
             {QRectF(30, 30, 20, 20), QRectF(4, 40, 20, 12), QRectF(40, 72, 12, 20),
              QRectF(2, 2, 22, 22), QRectF(70, 66, 25, 25), QRectF(92, 30, 6, 30),
              QRectF(8, 28, 84, 10), QRectF(0, 4, 100, 14), QRectF(80, 8, 14, 80),
              QRectF(12, 62, 5, 5), QRectF(24, 8, 3, 3), QRectF(0, 0, 100, 100)}) {
            QImage by_parts = whole;
            repaint_part(by_parts, *root_, part, 100);
            EXPECT_EQ(pixels_apart(whole, by_parts, 2), 0)
                << bounds.x() << " " << part.x() << "," << part.y();
        }
        clipped->remove_from_parent();
    }
}

}  // namespace
}  // namespace quenlo::ui::layer
