#include "ui/portraits.hpp"

#include <map>

#include "ui/design/palette_listeners.hpp"

namespace quenlo::ui::portraits {

namespace {
std::map<std::string, QImage, std::less<>>& cache() {
    thread_local std::map<std::string, QImage, std::less<>> portraits;
    return portraits;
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

void clear() {
    cache().clear();
}

}  // namespace quenlo::ui::portraits
