/*
 * Checks the icon set and the geometry helpers behind it, through path coordinates, layer models
 * and rendered pixels. Icons are written as commands on a 24-unit grid whose y grows downwards;
 * `paths` turns them into a fill path and a stroke path at a given size, with y growing upwards.
 * The expected numbers therefore depend on which side of that flip a test looks at: `arc`,
 * `expand` and `rays` give grid coordinates, `paths` gives flipped ones.
 */
#include "ui/design/icons.hpp"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <set>

#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::design::icons {
namespace {

std::size_t count(const std::vector<Cmd>& commands, CmdKind kind) {
    std::size_t n = 0;
    for (const Cmd& c : commands) {
        n += c.kind == kind ? 1 : 0;
    }
    return n;
}

// How far the ink of an icon reaches at a size: the fill path and the
// stroke path grown by half the stroke.
QRectF ink_of(Icon icon, double size) {
    const auto [fill, stroke] = paths(icon, size);
    const double half = stroke_width(size) / 2;
    QRectF ink = fill.boundingRect();
    // An empty path has an empty rectangle at the origin. Growing that by half a stroke, 1.2 at
    // size 24, would add a box reaching to -1.2 and make a fill-only icon look as if it left its
    // grid.
    if (!stroke.isEmpty()) {
        ink = ink.united(stroke.boundingRect().adjusted(-half, -half, half, half));
    }
    return ink;
}

TEST(Icons, EveryIconDrawsInsideItsGrid) {
    ASSERT_EQ(all().size(), ICON_COUNT);
    for (Icon icon : all()) {
        SCOPED_TRACE(std::string(name_of(icon)));
        for (double size : {16.0, 24.0}) {
            const QRectF ink = ink_of(icon, size);
            // Something of a fair size (the minus sign is only a bar).
            EXPECT_GT(std::max(ink.width(), ink.height()), size * 0.5);
            // The small tolerance absorbs rounding from scaling the grid, so ink may touch the
            // edge exactly.
            EXPECT_GE(ink.left(), -1e-9);
            EXPECT_GE(ink.top(), -1e-9);
            EXPECT_LE(ink.right(), size + 1e-9);
            EXPECT_LE(ink.bottom(), size + 1e-9);
        }
        // Drawn, the ink stays inside the box and there is some.
        QImage image(28, 28, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, and the count below reads alpha, so it has to
        // be cleared first.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            // The shift leaves a margin of 2 pixels round the 24-pixel box (2 to 25 in each
            // direction), so ink that spills over lands in the image and is counted instead of
            // being clipped away.
            painter.translate(2, 2);
            EXPECT_TRUE(draw(&painter, icon, Rgb{0, 0, 0}, 24));
        }
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any alpha above zero counts, so even a faint antialiased edge outside the box
                // fails the test.
                if (qAlpha(image.pixel(x, y)) > 0) {
                    const bool in_box = x >= 2 && x < 26 && y >= 2 && y < 26;
                    ++(in_box ? inside : outside);
                }
            }
        }
        EXPECT_GT(inside, 24);
        EXPECT_EQ(outside, 0);
    }
}

TEST(Icons, EachIconHasItsOwnDrawingAndName) {
    std::set<std::string> drawings;
    std::set<std::string_view> spoken;
    for (Icon icon : all()) {
        const auto [fill, stroke] = paths(icon, 24);
        // The key lists the points of both paths to two decimals. The bar after each path keeps a
        // fill apart from a stroke with the same points. Element types are not part of it, so two
        // icons with equal points but different segments would count as the same drawing.
        QString key;
        for (const QPainterPath& path : {fill, stroke}) {
            for (int i = 0; i < path.elementCount(); ++i) {
                key += QString::number(path.elementAt(i).x, 'f', 2) + QLatin1Char(',') +
                       QString::number(path.elementAt(i).y, 'f', 2) + QLatin1Char(' ');
            }
            key += QLatin1Char('|');
        }
        // The second value from insert is false when the set already holds the entry, so a
        // duplicate reports the later icon's name.
        EXPECT_TRUE(drawings.insert(key.toStdString()).second) << name_of(icon);
        EXPECT_TRUE(spoken.insert(spoken_name(icon)).second) << name_of(icon);
    }
    EXPECT_EQ(spoken_name(Icon::OpensElsewhere), "Opens in another app");
    EXPECT_EQ(spoken_name(Icon::Quenlo), "Quenlo");
    EXPECT_EQ(spoken_name(Icon::Todos), "To-dos");
    EXPECT_EQ(spoken_name(Icon::Ci), "CI");
}

TEST(Icons, TheStrokeIsATenthOfTheSize) {
    for (const auto& [size, width] : {std::pair{24.0, 2.4}, {18.0, 1.8}, {12.0, 1.2}}) {
        const auto icon = layer(Icon::Add, Rgb{1, 2, 3}, size);
        ASSERT_EQ(icon->sublayers().size(), 2u);
        // Sublayer 0 holds the fill and sublayer 1 the stroke; the tests here rely on that order.
        const auto& stroke = icon->sublayers()[1]->model();
        EXPECT_DOUBLE_EQ(stroke.line_width, width);
        EXPECT_EQ(stroke.line_cap, layer::LineCap::round);
        EXPECT_EQ(stroke.line_join, layer::LineJoin::round);
        // The stroke layer needs a clear fill, or the area enclosed by a bent line would be
        // painted in.
        EXPECT_EQ(stroke.fill_color.alpha(), 0);
        EXPECT_EQ(icon->model().bounds, QRectF(0, 0, size, size));
    }
}

TEST(Icons, LineIconsHaveNoFill) {
    for (Icon icon : {Icon::Close, Icon::Add, Icon::Less, Icon::Done, Icon::More, Icon::MoreBelow,
                      Icon::Back}) {
        SCOPED_TRACE(std::string(name_of(icon)));
        EXPECT_TRUE(glyph(icon).fill.empty());
        EXPECT_TRUE(paths(icon, 24).first.isEmpty());
    }
}

TEST(Icons, TheLayerIsYUp) {
    // The check mark's lowest point (10, 17.2 on the grid) sits nearer the
    // layer's bottom edge (y 0) than its two ends.
    const QPainterPath stroke = paths(Icon::Done, 24).second;
    // A start point and two line ends; the checks below index up to element 2.
    ASSERT_EQ(stroke.elementCount(), 3);
    EXPECT_NEAR(stroke.elementAt(1).y, 24 - 17.2, 1e-9);
    EXPECT_LT(stroke.elementAt(1).y, stroke.elementAt(0).y);
    EXPECT_LT(stroke.elementAt(1).y, stroke.elementAt(2).y);
    // At another size the grid scales.
    EXPECT_NEAR(paths(Icon::Done, 12).second.elementAt(0).x, 5.4 / 2, 1e-9);
}

TEST(IconGeometry, ArcsAreCutIntoQuarterTurnsAtMost) {
    struct Case {
        double from, to;
        std::size_t parts;
    };
    // The number of pieces is the size of the sweep over 90, rounded up: 100 degrees needs 2, and
    // -20 to 248 is 268 degrees and needs 3. A backward sweep, 90 to -90, counts by its size, and
    // an empty one still yields one curve, so the output is always a move followed by at least one
    // curve in these cases.
    for (const Case c : {Case{0, 360, 4}, Case{0, 100, 2}, Case{-20, 248, 3}, Case{0, 90, 1},
                         Case{30, 30, 1}, Case{90, -90, 2}}) {
        std::vector<Cmd> out;
        arc(out, 12, 12, 8, c.from, c.to);
        SCOPED_TRACE(c.to);
        EXPECT_EQ(out.front().kind, CmdKind::Move);
        EXPECT_EQ(count(out, CmdKind::Curve), c.parts);
        EXPECT_EQ(out.size(), c.parts + 1);
    }
    // The curves follow the circle: every piece's midpoint lies on it.
    std::vector<Cmd> out;
    arc(out, 12, 12, 8, 0, 360);
    QPointF start(out[0].v[0], out[0].v[1]);
    for (std::size_t i = 1; i < out.size(); ++i) {
        const auto& v = out[i].v;
        // A cubic curve at its halfway parameter, where the weights are 1/8, 3/8, 3/8 and 1/8. A
        // curve does not store its own start, so `start` carries the end of the previous piece.
        const QPointF mid = 0.125 * start + 0.375 * QPointF(v[0], v[1]) +
                            0.375 * QPointF(v[2], v[3]) + 0.125 * QPointF(v[4], v[5]);
        EXPECT_NEAR(std::hypot(mid.x() - 12, mid.y() - 12), 8, 8 * 0.001);
        start = QPointF(v[4], v[5]);
    }
    // A full turn has to end where it began, at (12 + 8, 12).
    EXPECT_NEAR(start.x(), 20, 1e-9);
    EXPECT_NEAR(start.y(), 12, 1e-9);
}

TEST(IconGeometry, RoundedCornersAreLimitedToHalfTheShorterSide) {
    struct Case {
        double w, h, r, used;
    };
    // The radius in use is the smaller of r and half the shorter side: 6 by 20 with radius 5 gets
    // 3, 16 by 4 with radius 3 gets 2, and 10 by 10 keeps its 2.
    for (const Case c : {Case{6, 20, 5, 3}, Case{16, 4, 3, 2}, Case{10, 10, 2, 2}}) {
        const auto out = expand({cmd::round_rect(1, 2, c.w, c.h, c.r)});
        ASSERT_EQ(out.size(), 10u);
        // The outline starts one radius in from the left edge at x = 1, and its top or bottom side
        // ends one radius before the right edge.
        EXPECT_DOUBLE_EQ(out[0].v[0], 1 + c.used);
        EXPECT_DOUBLE_EQ(out[1].v[0], 1 + c.w - c.used);
        EXPECT_EQ(count(out, CmdKind::Quad), 4u);
        EXPECT_EQ(out.back().kind, CmdKind::Close);
    }
}

TEST(IconGeometry, RaysStartAtTheFirstAngle) {
    const auto out = rays(12, 12, 8, 7.4, 9.8, -90);
    // Eight rays of two commands each, so ray i starts at index 2i. With y growing downwards, -90
    // degrees points up, and steps of 45 degrees bring the third ray, index 4, to 0 degrees.
    ASSERT_EQ(out.size(), 16u);
    EXPECT_NEAR(out[0].v[0], 12, 1e-9);
    EXPECT_NEAR(out[0].v[1], 12 - 7.4, 1e-9);
    EXPECT_NEAR(out[1].v[1], 12 - 9.8, 1e-9);
    // The third ray points right (a quarter turn clockwise on screen).
    EXPECT_NEAR(out[4].v[0], 12 + 7.4, 1e-9);
}

TEST(IconGeometry, RecolouringPaintsTheFillThenTheStrokes) {
    const auto icon = layer(Icon::Battery, Rgb{10, 20, 30}, 18);
    recolor(*icon, Rgb{200, 100, 50});
    const auto& fill = icon->sublayers()[0]->model();
    const auto& stroke = icon->sublayers()[1]->model();
    EXPECT_EQ(fill.fill_color, QColor(200, 100, 50));
    EXPECT_EQ(stroke.stroke_color, QColor(200, 100, 50));
    // Recolouring must leave the stroke layer's fill clear; only its stroke colour changes.
    EXPECT_EQ(stroke.fill_color.alpha(), 0);
}

TEST(Icons, ImagesDrawOnDemandAndNotWithoutAPainter) {
    EXPECT_FALSE(draw(nullptr, Icon::Mail, Rgb{}, 18));
    // A painter that was never begun on a device is inactive. It gets the same false as a null
    // painter, so callers can tell that nothing was drawn.
    QPainter inactive;
    EXPECT_FALSE(draw(&inactive, Icon::Mail, Rgb{}, 18));
    // Asks for twice the nominal size of 18, which must come back at the full 36 pixels.
    const QImage drawn = image(Icon::Mail, Rgb{0, 0, 0}, 18).pixmap(QSize(36, 36)).toImage();
    ASSERT_EQ(drawn.size(), QSize(36, 36));
    int ink = 0;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x) {
            // Counts only pixels that are more than about half covered, so a faint smear would not
            // pass as a drawing.
            ink += qAlpha(drawn.pixel(x, y)) > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 100);
}

}  // namespace
}  // namespace quenlo::ui::design::icons
