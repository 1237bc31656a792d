#include "app/portrait_bridge.hpp"

#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "creature/kind.hpp"
#include "ui/portraits.hpp"

namespace quenlo::app::core {

namespace {

// Portraits are drawn at twice their size in points.
constexpr double PIXELS_PER_POINT = 2;

QImage image_of(const render::portraits::Still& still) {
    QImage image(static_cast<int>(still.width), static_cast<int>(still.height),
                 QImage::Format_RGBA8888);
    const std::size_t row = std::size_t(still.width) * 4;
    for (std::uint32_t y = 0; y < still.height; ++y) {
        std::memcpy(image.scanLine(static_cast<int>(y)), still.rgba.data() + row * y, row);
    }
    image.setDevicePixelRatio(PIXELS_PER_POINT);
    return image;
}

}  // namespace

void bridge_portraits(render::portraits::Portraits& portraits) {
    ui::portraits::set_requester([&portraits](const std::vector<std::string>& keys) {
        std::vector<const creature::kind::Kind*> kinds;
        for (const std::string& key : keys) {
            if (const creature::kind::Kind* kind = creature::kind::of(key)) {
                kinds.push_back(kind);
            }
        }
        if (!kinds.empty()) {
            portraits.request(kinds);
        }
    });
}

void clear_portrait_requests() {
    ui::portraits::set_requester(nullptr);
}

void collect_portraits(render::portraits::Portraits& portraits) {
    bool stored = false;
    portraits.collect(&stored);
    if (!stored) {
        return;
    }
    for (const creature::kind::Kind* kind : creature::kind::KINDS) {
        const std::string_view key = kind->key;
        const render::portraits::Still* still = portraits.get(key);
        const bool whole = still != nullptr && still->width > 0 &&
                           still->rgba.size() >= std::size_t(still->width) * still->height * 4;
        if (whole && !ui::portraits::get(key)) {
            ui::portraits::store(std::string(key), image_of(*still));
        }
    }
}

}  // namespace quenlo::app::core
