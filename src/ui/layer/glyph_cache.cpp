#include "ui/layer/glyph_cache.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <unordered_map>

namespace quenlo::ui::layer::glyph_cache {

namespace {

// Enough for every glyph of a busy window in a few fonts and colours; past
// it the cache starts again rather than grow without bound.
constexpr std::size_t LIMIT = 8192;
// Horizontal positions are kept to a quarter pixel.
constexpr int STEPS = 4;

struct Key {
    std::uint64_t font;
    std::uint32_t glyph;
    std::uint8_t subset;
    std::uint8_t step;
    // Device pixels per glyph unit times 64.
    std::int32_t scale;
    QRgb colour;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::uint64_t>()(k.font);
        for (std::uint64_t part :
             {std::uint64_t(k.glyph) << 8 | k.subset, std::uint64_t(k.step),
              std::uint64_t(static_cast<std::uint32_t>(k.scale)), std::uint64_t(k.colour)}) {
            h ^= std::hash<std::uint64_t>()(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        }
        return h;
    }
};

struct Entry {
    QImage image;
    // Device pixels from the glyph's snapped origin to the image's corner.
    QPoint offset;
};

std::unordered_map<Key, Entry, KeyHash>& cache() {
    thread_local std::unordered_map<Key, Entry, KeyHash> map;
    return map;
}

}  // namespace

void draw_run(QPainter& painter, const design::typography::Font& font,
              const design::typography::GlyphRun& run, const QPainterPath& path,
              const QTransform& place, const QColor& colour) {
    const double dpr = painter.device()->devicePixelRatioF();
    const QTransform device = place * painter.worldTransform() * QTransform::fromScale(dpr, dpr);
    const double s = device.m11();
    // Upright glyphs: y-up glyph space lands y-down on the device, no turn,
    // the same scale both ways, a scale that stays put.
    const bool plain =
        device.type() <= QTransform::TxScale && s > 0 && std::abs(device.m22() + s) < 1e-9;
    const double quantised = std::round(s * 64) / 64;
    if (!plain || std::abs(quantised - s) > 1e-9 || s > 16) {
        painter.fillPath(place.map(path), colour);
        return;
    }
    auto& map = cache();
    if (map.size() > LIMIT) {
        map.clear();
    }
    painter.save();
    painter.resetTransform();
    for (const auto& g : run.glyphs) {
        const QPointF origin = device.map(QPointF(g.x, g.y));
        const double left = std::floor(origin.x());
        const int step = std::min(STEPS - 1, static_cast<int>((origin.x() - left) * STEPS));
        const double top = std::round(origin.y());
        const Key key{font.id(),
                      g.id,
                      g.subset,
                      static_cast<std::uint8_t>(step),
                      static_cast<std::int32_t>(quantised * 64),
                      colour.rgba()};
        auto it = map.find(key);
        if (it == map.end()) {
            const QPainterPath outline =
                QTransform(s, 0, 0, -s, static_cast<double>(step) / STEPS, 0).map(font.outline(g));
            const QRect box = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
            Entry entry;
            entry.offset = box.topLeft();
            if (!outline.isEmpty()) {
                entry.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
                entry.image.fill(Qt::transparent);
                QPainter q(&entry.image);
                q.setRenderHint(QPainter::Antialiasing);
                q.translate(-box.topLeft());
                q.fillPath(outline, colour);
            }
            it = map.emplace(key, std::move(entry)).first;
        }
        const Entry& entry = it->second;
        if (!entry.image.isNull()) {
            const QRectF target((left + entry.offset.x()) / dpr, (top + entry.offset.y()) / dpr,
                                entry.image.width() / dpr, entry.image.height() / dpr);
            painter.drawImage(target, entry.image,
                              QRectF(QPointF(0, 0), QSizeF(entry.image.size())));
        }
    }
    painter.restore();
}

std::size_t size() {
    return cache().size();
}
void clear() {
    cache().clear();
}

}  // namespace quenlo::ui::layer::glyph_cache
