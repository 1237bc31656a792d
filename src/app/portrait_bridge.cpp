#include "app/portrait_bridge.hpp"

#include <string>
#include <vector>

#include "creature/kind.hpp"
#include "ui/portraits.hpp"

namespace quenlo::app::core {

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
        if (still != nullptr && !ui::portraits::get(key)) {
            ui::portraits::store_rgba(std::string(key), still->width, still->height, still->rgba);
        }
    }
}

}  // namespace quenlo::app::core
