// The creature kind loaded into the running app, the places the detail
// window offers, and the first forms of the windows' upkeep.

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core.hpp"
#include "app/setup.hpp"
#include "app/standing.hpp"
#include "base/log.hpp"
#include "behavior/toy_play.hpp"
#include "creature/play.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::app::core {

using standing::kind_of;

// Makes `next` the current kind and brings creature, model, panels and design in line with it. The
// figure keeps the address of `next`, so that kind must outlive its use here. figure.kind is set
// first because fit_kind reads it.
void Core::load_kind(const creature::kind::Kind& next) {
    figure.kind = &next;
    fit_kind();
    // The saved theme may lie past this kind's variants: theme 4 with three variants gives index
    // 2. A kind needs at least one variant, or size() - 1 would wrap.
    const std::size_t theme = std::min(settings.setup.theme, next.variants.size() - 1);
    if (auto path = next.asset_path()) {
        figure.stage->load_path(*path, next.variants[theme].palette);
    } else {
        log::warn("creature: no model file for {} where this program is", next.key);
    }
    // Comes after the load, so the panels get the stage's generation as it stands then.
    for (auto* panel : panels.all()) {
        panel->release_live(figure.stage->generation());
    }
    const auto& habitat = ui::design::habitat::of(next.key);
    // Habitats are told apart by address, not content. The new one is made current before the
    // redraw and the theme, and the windows take it last, when all of that is in place.
    if (&habitat != &ui::design::habitat::current()) {
        ui::design::habitat::set_current(habitat);
        ui::design::palette::redraw();
        ui::design::palette::set_theme(next.variants[theme].key);
        take_habitat(true);
    } else {
        ui::design::palette::set_theme(next.variants[theme].key);
    }
}

void Core::fit_kind() {
    behavior::Creature& c = *figure.creature;
    // A toy the new kind lacks leaves play before the kind changes under it.
    c.set_toys(figure.kind->playthings);
    c.set_kind(*figure.kind);
    behavior::toys::set_plays(c, figure.kind->own_play());
    refresh_menu();
    refit(creature::footprint::Footprint::of(*figure.kind->shape, c.footprint.size));
}

// Gives the creature and its panels a new footprint. The shift is worked out before set_footprint
// replaces the old one. It keeps previous.x plus the body offset unchanged: at x 100, an offset
// going from 40 to 30 moves x to 110.
void Core::refit(const creature::footprint::Footprint& footprint) {
    behavior::Creature& c = *figure.creature;
    const double shift = c.footprint.body_offset() - footprint.body_offset();
    c.set_footprint(footprint);
    c.previous.x += shift;
    panels.creature->resize(footprint);
    panels.second->resize(footprint);
    panels.prop->resize_prop(footprint.size);
    panels.touched_prop->resize_prop(footprint.size);
}

void Core::take_habitat(bool animate) {
    windows.detail->take_habitat(animate);
    if (animate) {
        windows.pocket->crossfade(0.45);
    }
    windows.pocket->layout();
    restring(setup::identity_of(*texts.tr));
}

// Changes the kind while the creature is backstage and does nothing elsewhere. A differing kind
// loads at once if the creature is fully off or `now` is set; otherwise a running peek is cut
// short and the change is left to a later call.
void Core::kind_backstage(bool now) {
    auto* off = std::get_if<behavior::backstage::Backstage>(&figure.creature->doing);
    if (off == nullptr) {
        return;
    }
    const creature::kind::Kind& wanted = kind_of(settings.setup.kind);
    const bool same = wanted == *figure.kind;
    const bool resting = std::holds_alternative<behavior::backstage::Off>(off->state);
    if (!same && (resting || now)) {
        motion.kind_swap = KindSwap::None;
        load_kind(wanted);
        // The new kind waits backstage with its own peek depth; the
        // welcome's page shows it.
        go_backstage(false);
        if (welcome) {
            welcome->dirty = true;
        }
        return;
    }
    if (auto* peek = std::get_if<behavior::backstage::Peeking>(&off->state); peek && !same) {
        peek->cut_short();
    }
}

void Core::set_places() {
    using ui::detail::Place;
    // While a welcome runs, the detail window offers its page alone.
    if (welcome) {
        return;
    }
    static constexpr std::array<Place, 2> with_talk{Place::Conversation, Place::Settings};
    static constexpr std::array<Place, 1> settings_only{Place::Settings};
    if (talking.conversation) {
        windows.detail->set_places(with_talk, *texts.tr);
    } else {
        windows.detail->set_places(settings_only, *texts.tr);
    }
}

// x is the footprint's anchor within the panel. y starts from the body's top, moved by above_head
// in footprint units, and never goes below the panel's own y: a panel at 100 and a sum of 90 give
// 100.
std::pair<double, double> Core::point_over_creature() const {
    const ui::displays::Rect panel = panels.creature->frame();
    const auto& fp = figure.creature->footprint;
    const double x = panel.x + fp.anchor.x;
    const double y =
        std::max(panel.y + fp.body_top() + ui::creature_window::above_head * fp.unit, panel.y);
    return {x, y};
}

}  // namespace quenlo::app::core
