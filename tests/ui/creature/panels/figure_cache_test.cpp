// The placeholder's bodies: a body seen again is copied, not drawn, and the
// copy with the face drawn over it is pixel for pixel what drawing the whole
// figure gives, at fractional origins and device pixel ratios too.
#include "ui/creature/panels/figure_cache.hpp"

#include <gtest/gtest.h>

#include <QPainter>

#include "ui/creature/footprint_fixture.hpp"

namespace quenlo::ui::creature_window {
namespace {

using creature_view::Figure;
using creature_view::Shown;

constexpr QSize SIZE{180, 252};

// A still creature's figure `t` seconds into its breath.
Figure breathing(double t) {
    Shown shown;
    shown.scene.state_time = static_cast<float>(t);
    return creature_view::figure(shown, test_support::jelly_footprint());
}

// A transparent widget-sized picture painted as the panel paints it.
QImage painted(double scale, const std::function<void(QPainter&)>& paint) {
    QImage image(SIZE * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return image;
}

TEST(FigureCache, ACopyIsWhatDrawingGives) {
    const auto fp = test_support::jelly_footprint();
    struct Case {
        Origin at;
        double scale;
        float gaze;
    };
    const Case cases[] = {{{0, 27}, 1.0, 0.0f},
                          {{10.25, 3.5}, 1.0, 0.5f},
                          {{4.5, 20.75}, 2.0, -1.0f},
                          {{7, 9}, 1.25, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << " at " << c.scale);
        Figure figure = breathing(0.4);
        figure.gaze_x = c.gaze;
        figure.excitement = 0.5f;
        const QImage direct = painted(c.scale, [&](QPainter& p) {
            creature_view::draw(p, figure, fp, SIZE.height(), c.at.x, c.at.y);
        });
        FigureCache cache;
        const FigureCache::Key key{creature_view::body_of(figure), c.at, SIZE, c.scale};
        const auto paint = [&](QPainter& p) {
            cache.paint(p, key, [&](QPainter& q) {
                creature_view::draw_body(q, figure, fp, SIZE.height(), c.at.x, c.at.y);
            });
            creature_view::draw_face(p, figure, fp, SIZE.height(), c.at.x, c.at.y);
        };
        const QImage drawn = painted(c.scale, paint);
        const QImage copied = painted(c.scale, paint);
        EXPECT_EQ(cache.draws(), 1u) << "the second paint copies";
        EXPECT_EQ(drawn, direct);
        EXPECT_EQ(copied, direct);
    }
}

TEST(FigureCache, AStillBreathDrawsEachBodyOnce) {
    const auto fp = test_support::jelly_footprint();
    FigureCache cache;
    std::vector<Figure> bodies;
    QImage widget = painted(1.0, [](QPainter&) {});
    // Three breaths of 3 s at 10 ticks a second while the eyes look about.
    for (int tick = 0; tick < 90; ++tick) {
        Figure figure = breathing(tick / 10.0);
        figure.gaze_x = static_cast<float>((tick / 7) % 3) - 1.0f;
        const Figure body = creature_view::body_of(figure);
        if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) {
            bodies.push_back(body);
        }
        QPainter p(&widget);
        cache.paint(p, {body, {0, 27}, SIZE, 1.0}, [&](QPainter& q) {
            creature_view::draw_body(q, figure, fp, SIZE.height(), 0, 27);
        });
    }
    ASSERT_LE(bodies.size(), FigureCache::capacity) << "a breath fits in the cache";
    EXPECT_EQ(cache.draws(), bodies.size()) << "the second and third breaths draw nothing";
}

TEST(FigureCache, KeepsTheLooksUsedLately) {
    FigureCache cache;
    QImage widget = painted(1.0, [](QPainter&) {});
    int draws = 0;
    const auto paint = [&](double x) {
        QPainter p(&widget);
        cache.paint(p, {Figure{}, {x, 0}, SIZE, 1.0}, [&](QPainter& q) {
            ++draws;
            q.fillRect(QRectF(x, 0, 2, 2), Qt::red);
        });
    };
    for (std::size_t i = 0; i < FigureCache::capacity; ++i) {
        paint(static_cast<double>(i));
    }
    paint(0);  // the first again: now the second is used least lately
    paint(100);
    EXPECT_EQ(cache.kept(), FigureCache::capacity);
    const int before = draws;
    paint(0);
    EXPECT_EQ(draws, before) << "kept";
    paint(1);
    EXPECT_EQ(draws, before + 1) << "given up for the newest";
    // Another size or device pixel ratio is another picture.
    QPainter p(&widget);
    cache.paint(p, {Figure{}, {0, 0}, {90, 90}, 1.0}, [&](QPainter&) { ++draws; });
    cache.paint(p, {Figure{}, {0, 0}, SIZE, 2.0}, [&](QPainter&) { ++draws; });
    EXPECT_EQ(draws, before + 3);
    p.end();
    cache.clear();
    EXPECT_EQ(cache.kept(), 0u);
}

}  // namespace
}  // namespace quenlo::ui::creature_window
