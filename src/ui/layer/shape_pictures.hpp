#pragma once
// Small shapes kept as pictures: a mote rising through the scenery is the
// same few lines in the same colour on every repaint, only moved, and
// drawing its picture costs a fraction of filling its lines again. A picture
// holds for the lines (in device pixels, before the translation), the fill
// rule, the colour and where within a pixel the shape lands, in eighths of
// a pixel: an edge a shape drawn this way puts off by a sixteenth of a
// pixel at most, which no one sees. Shapes of the same size and colour share one.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace quenlo::ui::layer {

// The shape a picture shows.
struct ShapeMark {
    QPainterPath lines;  // device pixels, as the painter fills them
    Qt::FillRule rule = Qt::OddEvenFill;
    QColor colour;
    std::size_t hash = 0;  // of the lines (mark_hash)
};

// A shape drawn at one landing within a pixel: `image` (premultiplied, at
// the device's own pixels) goes with its top left `offset` device pixels
// from the whole pixel the shape's origin lands on.
struct ShapePicture {
    QImage image;
    QPoint offset;
};

// How many landings a pixel holds each way.
constexpr int LANDINGS = 8;

// A hash of a path's points, as a mark's key.
[[nodiscard]] std::size_t mark_hash(const QPainterPath& lines);

// Where a shape's origin lands: `whole` the device pixel, `within` (0 to
// LANDINGS - 1 each way) the landing within it.
struct Landing {
    QPoint whole;
    QPoint within;
};
[[nodiscard]] Landing landing_of(QPointF device);

class ShapePictures {
  public:
    // The largest shape kept, in device pixels each way, and how many
    // pictures and bytes are kept at most (the least recently drawn go).
    static constexpr int MOST_SIDE = 64;
    static constexpr int MOST_KEPT = 256;
    static constexpr qsizetype MOST_BYTES = 2 * 1024 * 1024;

    // The picture of `mark` landing on `within`, drawn now if none is kept;
    // null for a shape larger than MOST_SIDE. `bounds`: of the lines.
    [[nodiscard]] std::shared_ptr<const ShapePicture> picture(const ShapeMark& mark,
                                                              const QRectF& bounds, QPoint within);
    // How many pictures were drawn since the last clear.
    [[nodiscard]] int made() const;
    [[nodiscard]] int kept() const;
    [[nodiscard]] qsizetype bytes() const;
    void clear();

  private:
    struct Entry {
        ShapeMark mark;
        QPoint within;
        std::shared_ptr<const ShapePicture> picture;
        unsigned long long used = 0;
    };
    void make_room(qsizetype more);
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    qsizetype bytes_ = 0;
    unsigned long long clock_ = 0;
    int made_ = 0;
};

// The pictures all shape layers share.
[[nodiscard]] ShapePictures& shape_pictures();

}  // namespace quenlo::ui::layer
