// A kept picture drawn without smoothing must look exactly as the painter
// draws it with smoothing, and smoothing may be left out only where it
// changes nothing: on whole pixels at the picture's own size.
#include "ui/layer/unscaled_draw.hpp"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace quenlo::ui::layer {
namespace {

struct Case {
    const char* name;
    double device_ratio;   // the device's and the picture's pixel ratio
    QTransform transform;  // the painter's, before the draw
    QRectF target;         // points
    QRect source;          // picture pixels
    bool one_to_one;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A picture with an edge in every pixel: any filtering or shift shows.
QImage busy_picture(double ratio) {
    QImage image(24, 120, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int a = (x * 37 + y * 11) % 256;
            image.setPixel(x, y, qPremultiply(qRgba((x * 53) % 256, (y * 29) % 256, 200, a)));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage backdrop(double ratio) {
    QImage image(80, 150, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 13) % 256, 90, 255));
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// clang-format off
const Case cases[] = {
    {"whole pixels", 1, {}, {3, 4, 24, 20}, {0, 0, 24, 20}, true},
    {"a part of it", 1, {}, {5, 7, 10, 6}, {2, 3, 10, 6}, true},
    {"moved by whole pixels", 1, QTransform::fromTranslate(11, -2), {3, 4, 24, 20}, {0, 0, 24, 20}, true},
    {"half a pixel across", 1, {}, {3.5, 4, 24, 20}, {0, 0, 24, 20}, false},
    {"moved by half a pixel", 1, QTransform::fromTranslate(0, 0.5), {3, 4, 24, 20}, {0, 0, 24, 20}, false},
    {"stretched", 1, {}, {3, 4, 36, 20}, {0, 0, 24, 20}, false},
    {"scaled by the painter", 1, QTransform::fromScale(1.5, 1.5), {3, 4, 24, 20}, {0, 0, 24, 20}, false},
    {"turned", 1, QTransform().translate(40, 0).rotate(90), {3, 4, 24, 20}, {0, 0, 24, 20}, false},
    {"upside down", 1, QTransform(1, 0, 0, -1, 0, 50), {3, 4, 24, 20}, {0, 0, 24, 20}, false},
    {"twice the pixels", 2, {}, {3, 4, 12, 10}, {0, 0, 24, 20}, true},
    {"twice the pixels, half a pixel off", 2, {}, {3.25, 4, 12, 10}, {0, 0, 24, 20}, false},
    {"twice the pixels, a part", 2, {}, {3, 4, 5, 4}, {4, 6, 10, 8}, true},
    // Taller than the rows Qt fills on the calling thread.
    {"tall, whole pixels", 1, {}, {3, 4, 24, 120}, {0, 0, 24, 120}, true},
    {"tall at twice the pixels, whole", 2, {}, {3, 4, 12, 60}, {0, 0, 24, 120}, true},
    {"stretched tall", 1, {}, {3, 1.5, 30, 130.25}, {0, 0, 24, 20}, false},
    {"tall, scaled by the painter", 1, QTransform::fromScale(1.02, 1.37), {2.5, 1, 24, 100}, {0, 0, 24, 20}, false},
    {"tall at twice the pixels", 2, {}, {3.25, 1, 12, 70}, {0, 0, 24, 20}, false},
};
// clang-format on

class UnscaledDraw : public testing::TestWithParam<Case> {};

TEST_P(UnscaledDraw, SmoothingLeftOutOnlyWhereItChangesNothing) {
    const Case& c = GetParam();
    QImage device = backdrop(c.device_ratio);
    QTransform to_device = c.transform * QTransform::fromScale(c.device_ratio, c.device_ratio);
    EXPECT_EQ(lands_one_to_one(to_device, c.target, QRectF(c.source)), c.one_to_one);
}

enum class Clip { none, plain, ragged, ragged_region_to_repaint, sliver, sliver_to_repaint };

// Unclipped, under a plain and a ragged clip, the painter's or the region a
// widget's repaint is given (the engine's system clip), and under a sliver
// of either (a mote's repaint over a tall picture: only that part drawn),
// at full and part opacity.
TEST_P(UnscaledDraw, LooksAsTheSmoothDraw) {
    const Case& c = GetParam();
    const QImage picture = busy_picture(c.device_ratio);
    const QRegion ragged = QRegion(0, 0, 30, 9) + QRegion(10, 9, 40, 6) + QRegion(4, 15, 60, 30) +
                           QRegion(0, 45, 70, 100);
    const QRect sliver(7, 61, 9, 13);
    for (const Clip clip : {Clip::none, Clip::plain, Clip::ragged, Clip::ragged_region_to_repaint,
                            Clip::sliver, Clip::sliver_to_repaint}) {
        for (const double opacity : {1.0, 0.6}) {
            const auto draw = [&](bool ours) {
                QImage out = backdrop(c.device_ratio);
                const double r = c.device_ratio;
                if (clip == Clip::ragged_region_to_repaint) {
                    out.paintEngine()->setSystemClip(
                        QTransform::fromScale(r, r).map(ragged.translated(1, 2)));
                } else if (clip == Clip::sliver_to_repaint) {
                    out.paintEngine()->setSystemClip(
                        QTransform::fromScale(r, r).map(QRegion(sliver)));
                }
                QPainter painter(&out);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                if (clip == Clip::plain) {
                    painter.setClipRect(QRect(2, 3, 50, 140));
                } else if (clip == Clip::ragged) {
                    painter.setClipRegion(ragged);
                } else if (clip == Clip::ragged_region_to_repaint) {
                    painter.setClipRect(QRect(2, 3, 50, 40));
                } else if (clip == Clip::sliver) {
                    painter.setClipRect(sliver);
                }
                painter.setTransform(c.transform);
                painter.setOpacity(opacity);
                if (ours) {
                    draw_unscaled(painter, c.target, picture, QRectF(c.source));
                    EXPECT_TRUE(painter.testRenderHint(QPainter::SmoothPixmapTransform));
                } else {
                    painter.drawImage(c.target, picture, QRectF(c.source));
                }
                return out;
            };
            EXPECT_EQ(draw(true), draw(false))
                << c.name << ", clip " << static_cast<int>(clip) << ", opacity " << opacity;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, UnscaledDraw, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace quenlo::ui::layer
