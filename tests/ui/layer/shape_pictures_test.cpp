// Small shapes drawn from kept pictures, and kept outlines carried through a
// turn, must show what the painter's own fill and stroke show; anything that
// changes the shape's pixels draws afresh, and the pictures kept stay few.
#include "ui/layer/shape_pictures.hpp"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <functional>
#include <numbers>

#include "test_support/pixels_apart.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_drawing.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::layer {
namespace {

// Within a fifth of full ink on an edge's pixels: a kept flattening parts
// from the painter's by a fraction of a pixel (an eighth of full ink), and a
// picture lands within a sixteenth of a pixel of the shape (a sixteenth). A
// shape drawn half a pixel off, or without its fade, is far beyond it.
constexpr int EDGE_TOLERANCE = 48;

const QColor FILL(230, 120, 40, 210);
const QColor RING(40, 90, 200, 230);

using drawing::in_place;
using drawing::repaint_part;
using test_support::pixels_apart;

QPainterPath ring_path(QSizeF size) {
    QPainterPath p;
    p.addEllipse(QRectF(QPointF(), size));
    return p;
}

class ShapePicturesTest : public testing::Test {
  protected:
    void SetUp() override {
        set_clock(clock_);
        ticker::tick();
        shape_pictures().clear();
        root_->set_anchor({0, 0});
        root_->set_bounds({0, 0, 100, 100});
    }
    void TearDown() override {
        shape_pictures().clear();
        set_clock(nullptr);
        ticker::tick();
    }
    QImage paint(double scale = 1) const {
        return render_image(*root_, QSize(100, 100), scale, true);
    }
    // A mote: a small filled disc with a ring round it.
    static std::shared_ptr<ShapeLayer> mote(QRectF frame, double line_width = 1.5) {
        auto s = ShapeLayer::make();
        s->set_frame(frame);
        s->set_path(ring_path(frame.size()));
        s->set_fill(FILL);
        s->set_stroke(RING);
        s->set_line_width(line_width);
        s->set_line_style(LineCap::round, LineJoin::round);
        return s;
    }
    // The painter's own fill and stroke of a layer, in its place.
    static QImage by_painter(const QImage& like, const ShapeLayer& shape, double opacity) {
        return in_place(like, shape, [&](QPainter& q) {
            q.setOpacity(opacity);
            const State& s = shape.model();
            q.fillPath(s.path, s.fill_color);
            QPen pen(s.stroke_color, s.line_width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            q.strokePath(s.path, pen);
        });
    }

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::shared_ptr<Layer> root_ = Layer::make();
};

// A mote painted again unchanged draws its fill and its ring from kept
// pictures, at any landing within a pixel, at either pixel ratio, faded or
// not, and shows the painter's own pixels.
TEST_F(ShapePicturesTest, AKeptPictureShowsWhatTheShapeFilledAfreshShows) {
    struct Case {
        double scale;
        QPointF at;  // the mote's top left
        double opacity;
    };
    const std::vector<Case> cases{
        {1, {20, 30}, 1}, {1, {20.25, 30.5}, 1},  {1, {20.3, 30.71}, 1}, {1, {41.9, 12.05}, 0.45},
        {2, {20, 30}, 1}, {2, {20.13, 30.38}, 1}, {2, {55.6, 61.2}, 0.7}};
    for (const Case& c : cases) {
        shape_pictures().clear();
        auto shape = mote({c.at, QSizeF(14, 12)});
        shape->set_opacity(c.opacity);
        root_->add(shape);
        // The first paint fills afresh, the second keeps the fill's picture
        // and the ring's outline, the third the ring's picture too.
        (void)paint(c.scale);
        (void)paint(c.scale);
        (void)paint(c.scale);
        const int made = shape_pictures().made();
        EXPECT_EQ(made, 2) << c.scale << " " << c.at.x();
        const QImage drawn = paint(c.scale);
        EXPECT_EQ(shape_pictures().made(), made) << "drawn from what was kept";
        EXPECT_EQ(pixels_apart(drawn, by_painter(drawn, *shape, c.opacity), EDGE_TOLERANCE), 0)
            << c.scale << " " << c.at.x() << "," << c.at.y() << " " << c.opacity;
        shape->remove_from_parent();
    }
}

// A repaint of a part across a mote draws only that part of its picture:
// the pixels a whole repaint gives, on either side of the part's edge.
TEST_F(ShapePicturesTest, ARepaintOfAStripClipsThePicture) {
    auto shape = mote({30.4, 40.6, 16, 14});
    root_->add(shape);
    (void)paint();
    (void)paint();
    const QImage whole = paint();
    ASSERT_EQ(shape_pictures().made(), 2);
    for (const QRectF part : {QRectF(0, 0, 100, 100), QRectF(35, 0, 6, 100),
                              QRectF(0, 44.5, 100, 3), QRectF(28, 38, 9, 9)}) {
        QImage by_parts = whole;
        repaint_part(by_parts, *root_, part, 100);
        EXPECT_EQ(pixels_apart(whole, by_parts, 0), 0) << part.x() << "," << part.y();
    }
    EXPECT_EQ(shape_pictures().made(), 2);
}

// Whatever changes a shape's pixels draws a new picture; a move by whole
// pixels does not, and neither does a second mote of the same shape.
TEST_F(ShapePicturesTest, AChangedShapeDrawsAfresh) {
    struct Case {
        const char* change;
        std::function<void(ShapeLayer&, double& scale)> apply;
        bool afresh;
    };
    const std::vector<Case> cases{
        {"path",
         [](ShapeLayer& s, double&) {
             s.set_path(ring_path({14, 10}));
         },
         true},
        {"pen", [](ShapeLayer& s, double&) { s.set_line_width(2.5); }, true},
        {"fill colour", [](ShapeLayer& s, double&) { s.set_fill(QColor(20, 200, 90, 210)); }, true},
        {"ring colour", [](ShapeLayer& s, double&) { s.set_stroke(QColor(200, 20, 90)); }, true},
        {"scale", [](ShapeLayer&, double& scale) { scale = 2; }, true},
        {"landing",
         [](ShapeLayer& s, double&) { s.set_position(s.model().position + QPointF(0.5, 0)); },
         true},
        {"whole pixels",
         [](ShapeLayer& s, double&) { s.set_position(s.model().position + QPointF(3, -7)); },
         false},
        {"nothing", [](ShapeLayer&, double&) {}, false}};
    for (const Case& c : cases) {
        shape_pictures().clear();
        auto shape = mote({20, 30, 14, 12});
        root_->add(shape);
        for (int i = 0; i < 3; ++i) {
            (void)paint();
        }
        const int before = shape_pictures().made();
        double scale = 1;
        c.apply(*shape, scale);
        (void)paint(scale);
        (void)paint(scale);
        const QImage drawn = paint(scale);
        EXPECT_EQ(shape_pictures().made() > before, c.afresh) << c.change;
        EXPECT_EQ(pixels_apart(drawn, by_painter(drawn, *shape, 1), EDGE_TOLERANCE), 0) << c.change;
        // Another mote of the same shape at the same landing shares them.
        const int made = shape_pictures().made();
        auto twin = mote({0, 0, 14, 12});
        twin->set_path(shape->model().path);
        twin->set_fill(shape->model().fill_color);
        twin->set_stroke(shape->model().stroke_color);
        twin->set_line_width(shape->model().line_width);
        twin->set_position(shape->model().position + QPointF(40, 20));
        root_->add(twin);
        for (int i = 0; i < 3; ++i) {
            (void)paint(scale);
        }
        EXPECT_EQ(shape_pictures().made(), made) << c.change;
        twin->remove_from_parent();
        shape->remove_from_parent();
    }
}

// Under a turned device a shape is left to the painter: no picture, and its
// pixels those of a first paint. A shape whose path changes on every paint
// (a gull's flap) never keeps one either.
TEST_F(ShapePicturesTest, ATurnedOrChangingShapeKeepsNoPicture) {
    struct Case {
        double turn;    // of the mote's parent, in radians
        bool flapping;  // a new path on every paint
    };
    const std::vector<Case> cases{{0.3, false}, {std::numbers::pi / 2, false}, {0, true}};
    for (const Case& c : cases) {
        shape_pictures().clear();
        auto parent = Layer::make();
        parent->set_frame({20, 20, 60, 60});
        parent->set_transform(Transform3D::rotation_z(c.turn));
        root_->add(parent);
        auto shape = mote({10, 10, 14, 12});
        parent->add(shape);
        const QImage first = paint();
        QImage drawn;
        for (int i = 1; i <= 4; ++i) {
            if (c.flapping) {
                shape->set_path(ring_path({14, 12.0 - i * 0.5}));
            }
            drawn = paint();
        }
        EXPECT_EQ(shape_pictures().made(), 0) << c.turn;
        if (!c.flapping) {
            EXPECT_EQ(pixels_apart(drawn, first, EDGE_TOLERANCE), 0) << c.turn;
        }
        parent->remove_from_parent();
    }
}

// A picture stands in only for an antialiased fill blended over what is
// there: painted with hard edges, or replacing what is there, a shape is
// the painter's on every paint.
TEST_F(ShapePicturesTest, OnlyAnAntialiasedBlendedFillKeepsAPicture) {
    struct Case {
        bool antialiased;
        QPainter::CompositionMode mode;
        int made;  // pictures after three paints
    };
    const std::vector<Case> cases{{true, QPainter::CompositionMode_SourceOver, 2},
                                  {false, QPainter::CompositionMode_SourceOver, 0},
                                  {true, QPainter::CompositionMode_Source, 0}};
    for (const Case& c : cases) {
        shape_pictures().clear();
        auto shape = mote({0, 0, 14, 12});
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 3; ++i) {
            image.fill(Qt::transparent);
            QPainter q(&image);
            q.setRenderHint(QPainter::Antialiasing, c.antialiased);
            q.setCompositionMode(c.mode);
            q.translate(10.25, 12.5);
            shape->draw(q, shape->model(), DrawContext{});
        }
        EXPECT_EQ(shape_pictures().made(), c.made) << c.antialiased << " " << c.mode;
    }
}

// However many shapes ask, the pictures kept stay within their count and
// bytes, the least recently drawn going first; a shape too large for a
// picture gets none.
TEST_F(ShapePicturesTest, TheKeptPicturesStayBounded) {
    struct Case {
        QSizeF size;  // of each shape, in device pixels
        int shapes;   // each of its own colour
        bool kept;    // whether a picture is made at all
    };
    const std::vector<Case> cases{{{10, 10}, ShapePictures::MOST_KEPT * 2, true},
                                  {{60, 60}, 400, true},
                                  {{80, 12}, 3, false}};
    for (const Case& c : cases) {
        ShapePictures pictures;
        QPainterPath lines;
        lines.addPolygon(ring_path(c.size).toFillPolygon());
        const QRectF bounds = lines.boundingRect();
        const auto mark_of = [&](int i) {
            return ShapeMark{lines, Qt::WindingFill, QColor::fromRgb(i * 7919 % 0xffffff),
                             mark_hash(lines)};
        };
        for (int i = 0; i < c.shapes; ++i) {
            const auto picture = pictures.picture(mark_of(i), bounds, {0, 0});
            EXPECT_EQ(picture != nullptr, c.kept) << c.size.width();
            EXPECT_LE(pictures.kept(), ShapePictures::MOST_KEPT);
            EXPECT_LE(pictures.bytes(), ShapePictures::MOST_BYTES);
        }
        EXPECT_EQ(pictures.made(), c.kept ? c.shapes : 0);
        if (c.kept) {
            // The latest is still kept, the first long gone.
            (void)pictures.picture(mark_of(c.shapes - 1), bounds, {0, 0});
            EXPECT_EQ(pictures.made(), c.shapes);
            (void)pictures.picture(mark_of(0), bounds, {0, 0});
            EXPECT_EQ(pictures.made(), c.shapes + 1);
        }
    }
}

// A stem turning as it sways keeps its outline and its fill's lines through
// the turn, and shows the pixels of a stem painted afresh at that angle.
TEST_F(ShapePicturesTest, ATurningStrokeKeepsItsOutline) {
    for (const double scale : {1.0, 2.0}) {
        auto parent = Layer::make();
        parent->set_frame({20, 10, 60, 80});
        root_->add(parent);
        const auto stem_in = [](Layer& into) {
            auto stem = ShapeLayer::make();
            stem->set_frame({10, 5, 40, 70});
            QPainterPath p;
            p.moveTo(20, 70);
            p.cubicTo(10, 45, 32, 25, 18, 0);
            p.addEllipse(QRectF(8, 2, 22, 14));
            stem->set_path(p);
            stem->set_fill(FILL);
            stem->set_stroke(RING);
            stem->set_line_width(2.5);
            stem->set_line_style(LineCap::round, LineJoin::round);
            into.add(stem);
            return stem;
        };
        auto stem = stem_in(*parent);
        for (int i = 0; i < 8; ++i) {
            const double angle = 0.05 * i - 0.2;
            parent->set_transform(Transform3D::rotation_z(angle));
            const QImage drawn = paint(scale);
            EXPECT_EQ(stem->outlines(), i == 0 ? 0 : 1) << scale << " " << i;
            EXPECT_EQ(stem->flattenings(), 1) << scale << " " << i;
            // The same stem new, at the same angle: the painter's stroke.
            auto fresh_parent = Layer::make();
            fresh_parent->set_frame({20, 10, 60, 80});
            fresh_parent->set_transform(Transform3D::rotation_z(angle));
            (void)stem_in(*fresh_parent);
            parent->set_hidden(true);
            root_->add(fresh_parent);
            const QImage fresh = paint(scale);
            EXPECT_EQ(pixels_apart(drawn, fresh, EDGE_TOLERANCE), 0) << scale << " " << angle;
            fresh_parent->remove_from_parent();
            parent->set_hidden(false);
        }
        parent->remove_from_parent();
    }
}

// A device transform is split into the part kept shapes are worked out in
// and a pure turn after it: together the whole, the turn a rotation, and a
// device stretched unevenly kept whole with no turn.
TEST(ShapeLayerTurns, ATransformSplitsIntoAScaleAndATurn) {
    struct Case {
        QTransform linear;
        bool turns;
    };
    const std::vector<Case> cases{
        {QTransform::fromScale(2, 2), false},
        {QTransform::fromScale(1, -1), false},
        {QTransform().rotate(30) * QTransform::fromScale(2, 2), true},
        {QTransform().rotate(-115) * QTransform::fromScale(1.5, -1.5), true},
        {QTransform::fromScale(-1, 1), false},
        {QTransform().rotate(90) * QTransform::fromScale(-1, 1), true},
        {QTransform().rotate(20) * QTransform::fromScale(2, 1), false},
        {QTransform(1, 0.3, 0, 1, 0, 0), false}};
    for (const Case& c : cases) {
        const auto [unturned, turn] = ShapeLayer::turned(c.linear);
        EXPECT_EQ(!turn.isIdentity(), c.turns) << c.linear.m11() << " " << c.linear.m12();
        const QTransform whole = unturned * turn;
        for (const QPointF p : {QPointF(1, 0), QPointF(0, 1), QPointF(3, -2)}) {
            const QPointF a = whole.map(p);
            const QPointF b = c.linear.map(p);
            EXPECT_NEAR(a.x(), b.x(), 1e-9);
            EXPECT_NEAR(a.y(), b.y(), 1e-9);
            // The turn itself keeps lengths, to a 65536th.
            EXPECT_NEAR(QLineF(QPointF(), turn.map(p)).length(), QLineF(QPointF(), p).length(),
                        1e-4);
        }
        EXPECT_NEAR(turn.determinant(), 1, 1e-4);
        EXPECT_NEAR(turn.m11() * turn.m21() + turn.m12() * turn.m22(), 0, 1e-9);
        if (c.turns) {
            EXPECT_EQ(unturned.type(), QTransform::TxScale);
            EXPECT_DOUBLE_EQ(std::abs(unturned.m11()), std::abs(unturned.m22()));
        }
    }
}

}  // namespace
}  // namespace quenlo::ui::layer
