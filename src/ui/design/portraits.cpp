#include "ui/design/portraits.hpp"

#include <cstring>
#include <map>

#include "creature/kind.hpp"
#include "render/portrait_key.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/palette_listeners.hpp"

namespace quenlo::ui::portraits {

namespace {
std::map<std::string, QImage, std::less<>>& cache() {
    thread_local std::map<std::string, QImage, std::less<>> portraits;
    return portraits;
}
Requester& requester() {
    thread_local Requester installed;
    return installed;
}
// The full key of the kind's portrait as it looks now; a key naming no kind
// stands for itself.
std::string worn(std::string_view kind_key) {
    if (kind_key.find('/') != std::string_view::npos)
        return std::string(kind_key);
    const creature::kind::Kind* kind = creature::kind::of(kind_key);
    if (kind == nullptr)
        return std::string(kind_key);
    return render::portraits::key_of(*kind, theme_of(kind_key));
}
}  // namespace

std::size_t theme_of(std::string_view kind_key) {
    const creature::kind::Kind* kind = creature::kind::of(kind_key);
    const design::habitat::Habitat& habitat = design::habitat::current();
    if (kind == nullptr || habitat.key != kind->key)
        return 0;
    for (std::size_t i = 0; i < kind->variants.size(); ++i) {
        if (design::palette::theme_is(kind->variants[i].key))
            return i;
    }
    return 0;
}

bool kept(std::string_view full_key) {
    return cache().contains(full_key);
}

std::optional<QImage> get(std::string_view kind_key) {
    const auto& all = cache();
    const auto it = all.find(worn(kind_key));
    if (it == all.end()) {
        return std::nullopt;
    }
    return it->second;
}

void store(std::string key, QImage image) {
    // Kept premultiplied, as the painter draws: a straight-alpha picture
    // would be converted at every repaint of the views showing it (the
    // breathing portrait's, five a second), on Qt's pool of threads.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    cache()[worn(key)] = std::move(image);
    design::palette::redraw();
}

bool store_rgba(std::string key, std::uint32_t width, std::uint32_t height,
                const std::vector<std::uint8_t>& rgba) {
    const std::size_t row = std::size_t(width) * 4;
    if (width == 0 || height == 0 || rgba.size() < row * height) {
        return false;
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(static_cast<int>(y)), rgba.data() + row * y, row);
    }
    // Portraits are drawn at twice their size in points.
    image.setDevicePixelRatio(2);
    store(std::move(key), std::move(image));
    return true;
}

void clear() {
    cache().clear();
    requester() = nullptr;
}

void request(const std::vector<std::string>& kind_keys) {
    std::vector<std::string> missing;
    for (const std::string& key : kind_keys) {
        if (!cache().contains(worn(key))) {
            missing.push_back(key);
        }
    }
    if (!missing.empty() && requester()) {
        // A copy, so that the requester may replace itself.
        const Requester ask = requester();
        ask(missing);
    }
}

void set_requester(Requester r) {
    requester() = std::move(r);
}

}  // namespace quenlo::ui::portraits
