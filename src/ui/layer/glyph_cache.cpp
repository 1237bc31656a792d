#include "ui/layer/glyph_cache.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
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

// The cached image of a glyph: its outline filled in the colour, or for a
// colour glyph its own picture (any text colour).
const Entry& entry_of(const typography::Font& font, const typography::Glyph& g, double s, int step,
                      const QColor& colour) {
    auto& map = cache();
    const Key key{font.id(),
                  g.id,
                  g.subset,
                  static_cast<std::uint8_t>(step),
                  static_cast<std::int32_t>(std::lround(s * 64)),
                  g.colour ? QRgb(0) : colour.rgba()};
    if (auto it = map.find(key); it != map.end()) {
        return it->second;
    }
    Entry entry;
    if (g.colour) {
        const auto picture = font.picture(g, s);
        entry.image = picture.image;
        entry.offset =
            QPointF(picture.offset.x() + static_cast<double>(step) / STEPS, picture.offset.y())
                .toPoint();
    } else {
        const QPainterPath outline =
            QTransform(s, 0, 0, -s, static_cast<double>(step) / STEPS, 0).map(font.outline(g));
        const QRect box = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        entry.offset = box.topLeft();
        if (!outline.isEmpty()) {
            entry.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
            entry.image.fill(Qt::transparent);
            QPainter q(&entry.image);
            q.setRenderHint(QPainter::Antialiasing);
            q.translate(-box.topLeft());
            q.fillPath(outline, colour);
        }
    }
    return map.emplace(key, std::move(entry)).first->second;
}

// Colour glyphs of a turned or scaling run: pictures at the next power of
// two of the device scale (few distinct images while a scale animates),
// drawn through the transform.
void draw_pictures(QPainter& painter, const typography::Font& font, const typography::GlyphRun& run,
                   const QTransform& place, const QTransform& device) {
    const double s = std::sqrt(std::abs(device.determinant()));
    if (s <= 0) {
        return;
    }
    const double q = std::exp2(std::ceil(std::log2(std::clamp(s, 0.25, 16.0))));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform world = painter.worldTransform();
    for (const auto& g : run.glyphs) {
        if (!g.colour) {
            continue;
        }
        const Entry& entry = entry_of(font, g, q, 0, Qt::black);
        if (entry.image.isNull()) {
            continue;
        }
        // Image pixels (y down) into the run's y-up points at the pen.
        const QTransform pixels(1 / q, 0, 0, -1 / q, g.x + entry.offset.x() / q,
                                g.y - entry.offset.y() / q);
        painter.setWorldTransform(pixels * place * world);
        painter.drawImage(QPointF(0, 0), entry.image);
    }
    painter.restore();
}

}  // namespace

namespace {

QTransform device_of(const QPainter& painter, const QTransform& place) {
    const double dpr = painter.device()->devicePixelRatioF();
    return place * painter.worldTransform() * QTransform::fromScale(dpr, dpr);
}

}  // namespace

bool from_images(const QPainter& painter, const QTransform& place) {
    const QTransform device = device_of(painter, place);
    const double s = device.m11();
    // Upright glyphs: y-up glyph space lands y-down on the device, no turn,
    // the same scale both ways, a scale that stays put.
    const bool plain =
        device.type() <= QTransform::TxScale && s > 0 && std::abs(device.m22() + s) < 1e-9;
    const double quantised = std::round(s * 64) / 64;
    return plain && std::abs(quantised - s) <= 1e-9 && s <= 16;
}

void draw_run(QPainter& painter, const typography::Font& font, const typography::GlyphRun& run,
              const QPainterPath& path, const QTransform& place, const QColor& colour) {
    const double dpr = painter.device()->devicePixelRatioF();
    const QTransform device = device_of(painter, place);
    const double s = device.m11();
    const double quantised = std::round(s * 64) / 64;
    if (!from_images(painter, place)) {
        painter.fillPath(place.map(path), colour);
        draw_pictures(painter, font, run, place, device);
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
        // Pictures keep to whole pixels: a quarter pixel shows in no emoji.
        const int step =
            g.colour ? 0 : std::min(STEPS - 1, static_cast<int>((origin.x() - left) * STEPS));
        const double top = std::round(origin.y());
        const Entry& entry = entry_of(font, g, quantised, step, colour);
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
