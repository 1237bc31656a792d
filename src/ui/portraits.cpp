/*
 * Keeps portraits by kind key in a per-thread map and passes requests for absent ones to an
 * installed callback. A request returns no picture: the result comes back through store or
 * store_rgba, whose redraw gives views the occasion to call get again.
 */
#include "ui/portraits.hpp"

#include <cstring>
#include <map>

#include "ui/design/palette_listeners.hpp"

namespace quenlo::ui::portraits {

namespace {
// Being thread_local, a portrait stored on another thread would not be found here. The transparent
// std::less<> lets get search by string_view without building a string.
std::map<std::string, QImage, std::less<>>& cache() {
    thread_local std::map<std::string, QImage, std::less<>> portraits;
    return portraits;
}
Requester& requester() {
    thread_local Requester installed;
    return installed;
}
}  // namespace

std::optional<QImage> get(std::string_view kind_key) {
    const auto& all = cache();
    const auto it = all.find(kind_key);
    if (it == all.end()) {
        return std::nullopt;
    }
    return it->second;
}

void store(std::string kind_key, QImage image) {
    cache()[std::move(kind_key)] = std::move(image);
    design::palette::redraw();
}

bool store_rgba(std::string kind_key, std::uint32_t width, std::uint32_t height,
                const std::vector<std::uint8_t>& rgba) {
    const std::size_t row = std::size_t(width) * 4;
    // A 2 x 3 picture has rows of 8 bytes and needs 24; 23 are refused, while bytes beyond the 24
    // are ignored.
    if (width == 0 || height == 0 || rgba.size() < row * height) {
        return false;
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    // Copied by row, since the source is tightly packed while QImage decides where each of its
    // scan lines starts.
    for (std::uint32_t y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(static_cast<int>(y)), rgba.data() + row * y, row);
    }
    // Portraits are drawn at twice their size in points.
    image.setDevicePixelRatio(2);
    store(std::move(kind_key), std::move(image));
    return true;
}

void clear() {
    cache().clear();
    requester() = nullptr;
}

void request(const std::vector<std::string>& kind_keys) {
    std::vector<std::string> missing;
    for (const std::string& key : kind_keys) {
        if (!cache().contains(key)) {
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
