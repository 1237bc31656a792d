/*
 * Links the views' portrait cache with the renderer: requests go out through an installed
 * callback, and finished pictures come back when `collect_portraits` is called. The callback holds
 * the portraits by reference, so it must be removed before they are destroyed.
 */
#include "app/portrait_bridge.hpp"

#include <span>
#include <string>
#include <vector>

#include "creature/kind.hpp"
#include "ui/design/portraits.hpp"

namespace quenlo::app::core {

void bridge_portraits(render::portraits::Portraits& portraits) {
    ui::portraits::set_requester([&portraits](const std::vector<std::string>& keys) {
        // Each kind in the theme it wears now.
        std::vector<render::portraits::Wanted> wanted;
        // Keys that name no known kind are skipped; if none is left, no request is made.
        for (const std::string& key : keys) {
            if (const creature::kind::Kind* kind = creature::kind::of(key)) {
                wanted.push_back({kind, ui::portraits::theme_of(key)});
            }
        }
        if (!wanted.empty()) {
            portraits.request(std::span<const render::portraits::Wanted>(wanted));
        }
    });
}

void clear_portrait_requests() {
    ui::portraits::set_requester(nullptr);
}

bool collect_portraits(render::portraits::Portraits& portraits) {
    // Read before collecting, so the end of a drawing is reported once; with nothing in flight the
    // result is false.
    const bool drawing = portraits.in_flight();
    bool stored = false;
    const bool ended = drawing && !portraits.collect(&stored);
    if (!stored) {
        return ended;
    }
    for (const creature::kind::Kind* kind : creature::kind::KINDS) {
        for (std::size_t theme = 0; theme < kind->variants.size(); ++theme) {
            // Handed over: the pixels live in the views' cache alone.
            const std::string key = render::portraits::key_of(*kind, theme);
            // `take` runs first, so a picture the views already keep is still removed from the
            // portraits and then dropped.
            if (const auto still = portraits.take(key); still && !ui::portraits::kept(key)) {
                ui::portraits::store_rgba(key, still->width, still->height, still->rgba);
            }
        }
    }
    return ended;
}

}  // namespace quenlo::app::core
