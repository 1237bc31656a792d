/*
 * Serves a body's drawing from a small store of pictures, drawing it only when its key is new.
 * `paint` looks the key up and, on a miss, has `make` run the callback into the shared scratch
 * image, crop the result to its drawn pixels and store it, replacing the least recently used entry
 * once the store is full. A running clock stamps each use, and the crop's offset puts the picture
 * back where it was drawn.
 */
#include "ui/creature/panels/figure_cache.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quenlo::ui::creature_window {

namespace {

// The smallest rectangle holding every pixel that is not fully transparent.
QRect drawn_part(const QImage& image) {
    // The bounds start inside out, so the first row with a drawn pixel sets all four; `right`
    // still at -1 means there was none.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && row[first] == 0) {
            ++first;
        }
        if (first == image.width()) {
            continue;
        }
        int last = image.width() - 1;
        // Needs no bounds check: the row is known to hold a drawn pixel at `first`, which stops
        // the scan.
        while (row[last] == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

FigureCache::Entry& FigureCache::make(const Key& key, const Draw& draw) {
    // Rounds up so that a fractional edge keeps its pixels: 101 points at scale 1.25 are 126.25
    // pixels, giving 127.
    const QSize device(static_cast<int>(std::ceil(key.size.width() * key.scale)),
                       static_cast<int>(std::ceil(key.size.height() * key.scale)));
    if (scratch_.size() != device) {
        scratch_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    }
    scratch_.setDevicePixelRatio(key.scale);
    // The scratch image still holds the previous drawing, which would otherwise show through and
    // widen the crop.
    scratch_.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read and copied.
        QPainter p(&scratch_);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    ++draws_;
    const QRect part = drawn_part(scratch_);
    Entry entry{key, scratch_.copy(part), part.topLeft(), ++clock_};
    entry.picture.setDevicePixelRatio(1.0);
    if (entries_.size() < capacity) {
        entries_.push_back(std::move(entry));
        return entries_.back();
    }
    // The reference returned here or above points into `entries_`, so it holds only until the next
    // insertion or `clear`.
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    *oldest = std::move(entry);
    return *oldest;
}

void FigureCache::paint(QPainter& painter, const Key& key, const Draw& draw) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& e) { return e.key == key; });
    Entry& entry = found != entries_.end() ? *found : make(key, draw);
    entry.used = ++clock_;
    if (entry.picture.isNull()) {
        return;  // nothing drawn
    }
    painter.save();
    // Device pixels onto device pixels: no smoothing, no shift.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The painter works in logical pixels, so device values are divided by the scale: an offset of
    // 30 at scale 2 is painted at 15.
    const double s = key.scale > 0.0 ? key.scale : 1.0;
    painter.drawImage(QRectF(entry.offset.x() / s, entry.offset.y() / s, entry.picture.width() / s,
                             entry.picture.height() / s),
                      entry.picture);
    painter.restore();
}

void FigureCache::clear() {
    entries_.clear();
    entries_.shrink_to_fit();
    scratch_ = QImage();
}

}  // namespace quenlo::ui::creature_window
