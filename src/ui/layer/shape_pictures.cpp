/*
 * Keeps small filled shapes as ready images, found again by linear search over lines, fill rule,
 * colour and sub-pixel landing. A caller splits the shape's device position with landing_of,
 * hashes its lines with mark_hash, and asks the store for a picture, which is drawn on a miss and
 * stamped with a clock on a hit. The least recently stamped entries go first when the count or
 * byte limit would be passed. One mutex guards the entries and their counters.
 */
#include "ui/layer/shape_pictures.hpp"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quenlo::ui::layer {

std::size_t mark_hash(const QPainterPath& lines) {
    std::size_t h = 14695981039346656037ull;
    const auto mix = [&h](double v) {
        // Adding 0.0 turns -0.0 into +0.0: the two compare equal but differ in bits, and equal
        // paths must hash alike.
        h ^= std::bit_cast<std::uint64_t>(v + 0.0);
        h *= 1099511628211ull;
    };
    for (int i = 0; i < lines.elementCount(); ++i) {
        const QPainterPath::Element e = lines.elementAt(i);
        mix(e.x);
        mix(e.y);
        mix(static_cast<double>(e.type));
    }
    return h;
}

// Rounding to an eighth comes before the split, so a carry reaches the whole pixel: 2.97 becomes
// 24 eighths, whole 3 and within 0. Floor keeps `within` from going negative: -0.3 becomes -2
// eighths, whole -1 and within 6.
Landing landing_of(QPointF device) {
    constexpr double STEPS = LANDINGS;
    const double x = std::round(device.x() * STEPS);
    const double y = std::round(device.y() * STEPS);
    const double wx = std::floor(x / STEPS);
    const double wy = std::floor(y / STEPS);
    return {QPoint(static_cast<int>(wx), static_cast<int>(wy)),
            QPoint(static_cast<int>(x - wx * STEPS), static_cast<int>(y - wy * STEPS))};
}

namespace {

// The hash turns most mismatches away cheaply; the lines are still compared, as different paths
// can share a hash.
bool same_mark(const ShapeMark& a, const ShapeMark& b) {
    return a.hash == b.hash && a.rule == b.rule && a.colour == b.colour && a.lines == b.lines;
}

qsizetype bytes_of(const ShapePicture& p) {
    return p.image.sizeInBytes();
}

std::shared_ptr<const ShapePicture> drawn(const ShapeMark& mark, const QRectF& bounds,
                                          QPoint within) {
    // A pixel of room each way for the edges' coverage and the landing.
    const int left = static_cast<int>(std::floor(bounds.left())) - 1;
    const int top = static_cast<int>(std::floor(bounds.top())) - 1;
    // One pixel more than on the left, since a landing shifts the shape right by up to 7/8.
    const int right = static_cast<int>(std::ceil(bounds.right())) + 2;
    const int bottom = static_cast<int>(std::ceil(bounds.bottom())) + 2;
    auto picture = std::make_shared<ShapePicture>();
    picture->image = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    picture->image.fill(Qt::transparent);
    picture->offset = {left, top};
    QPainter q(&picture->image);
    q.setRenderHint(QPainter::Antialiasing);
    q.translate(double(within.x()) / LANDINGS - left, double(within.y()) / LANDINGS - top);
    QPainterPath lines = mark.lines;
    lines.setFillRule(mark.rule);
    q.fillPath(lines, mark.colour);
    return picture;
}

}  // namespace

// Null also for bounds without width or height; the caller then fills the lines itself. The lock
// is held while drawing, so two threads asking for one mark draw it once. A picture handed out
// outlives its eviction through the shared pointer.
std::shared_ptr<const ShapePicture> ShapePictures::picture(const ShapeMark& mark,
                                                           const QRectF& bounds, QPoint within) {
    if (bounds.isEmpty() || bounds.width() > MOST_SIDE || bounds.height() > MOST_SIDE) {
        return nullptr;
    }
    const std::lock_guard lock(mutex_);
    ++clock_;
    for (Entry& e : entries_) {
        if (e.within == within && same_mark(e.mark, mark)) {
            e.used = clock_;
            return e.picture;
        }
    }
    auto picture = drawn(mark, bounds, within);
    ++made_;
    // Room is made before the new entry is added, so the new picture can't be the one evicted.
    make_room(bytes_of(*picture));
    bytes_ += bytes_of(*picture);
    entries_.push_back({mark, within, picture, clock_});
    return picture;
}

// Called with the mutex held. Either limit can bite first: the largest pictures are 68 pixels
// square, 18496 bytes, so about 113 fill the bytes well before 256 are kept.
void ShapePictures::make_room(qsizetype more) {
    while (!entries_.empty() &&
           (static_cast<int>(entries_.size()) >= MOST_KEPT || bytes_ + more > MOST_BYTES)) {
        const auto oldest =
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.used < b.used; });
        // Taken off while the entry still holds its picture; the last entry then fills the gap, as
        // order doesn't matter.
        bytes_ -= bytes_of(*oldest->picture);
        *oldest = std::move(entries_.back());
        entries_.pop_back();
    }
}

int ShapePictures::made() const {
    const std::lock_guard lock(mutex_);
    return made_;
}

int ShapePictures::kept() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

qsizetype ShapePictures::bytes() const {
    const std::lock_guard lock(mutex_);
    return bytes_;
}

void ShapePictures::clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
    made_ = 0;
}

ShapePictures& shape_pictures() {
    static ShapePictures pictures;
    return pictures;
}

}  // namespace quenlo::ui::layer
