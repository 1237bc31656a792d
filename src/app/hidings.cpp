// The hidings the animation step walks: a `hide` stance's, the end of a
// hiding by its timer or a reply owed, and the hiding on the spot that a
// change of kind makes.

#include <algorithm>
#include <chrono>

#include "app/core.hpp"
#include "app/frame_rules.hpp"
#include "app/standing.hpp"

namespace quenlo::app::core {

namespace {

using creature::scene::HideEdge;
using standing::backstage;
using standing::carried;
using standing::entering;
using standing::hidden_of;
using standing::hidden_staying;
namespace hide = behavior::hide;

// A creature may slip away for a change of kind only while it stands on
// the floor doing something ordinary.
bool may_hide_for_kind(const behavior::Creature& c) {
    return c.height <= 1.0 && !backstage(c) && !carried(c) && !c.is<behavior::flight::Airborne>() &&
           !c.is<behavior::hang::Hang>() && !c.is<behavior::hoop::Leap>() &&
           !c.is<hide::Hidden>() && !entering(c);
}

}  // namespace

// Hides the creature on the spot for a change of kind, and nothing else.
void Core::hide_for_kind(bool reduced) {
    motion.kind_swap = KindSwap::Hiding;
    behavior::Creature& c = *figure.creature;
    if (carried(c)) {
        return;
    }
    hide::Hidden hidden;
    hidden.phase = creature::scene::PeekPhase::GoingIn;
    hidden.clock = 0.0;
    hidden.from = hide::Spot{c.x, std::max(c.height, 0.0)};
    hidden.edge = HideEdge::Bottom;  // where it stands
    hidden.countdown = 16.0 + 24.0 * c.rng.draw();
    hidden.fade = reduced;
    c.doing = hidden;
    c.holding.reset();
    c.velocity = {};
    c.velocity_set = {};
}

// A hidden creature comes out again where it is (rising when above the floor).
void Core::come_back() {
    auto* h = std::get_if<hide::Hidden>(&figure.creature->doing);
    if (h == nullptr || h->phase == creature::scene::PeekPhase::ComingOut) {
        return;
    }
    h->call_out(*figure.creature);
    after_hiding_changed();
}

void Core::stance_hiding_step(const tick::Room& room, bool windows_up) {
    behavior::Creature& c = *figure.creature;
    const bool may_hide = motion.kind_swap == KindSwap::None && !welcome && !windows_up &&
                          !backstage(c) && !carried(c) && !entering(c);
    const frame::StanceStep step = frame::stance_step(
        motion.stance_hiding, modules.stances.flags().hide, hidden_staying(c), may_hide);
    motion.stance_hiding = step.state;
    if (step.hide) {
        hide(HideFor::UntilCalled, room);
    } else if (step.come_back && hidden_staying(c) && motion.kind_swap == KindSwap::None) {
        come_back();
    }
}

void Core::kind_change(bool reduced) {
    behavior::Creature& c = *figure.creature;
    const creature::kind::Kind& wanted = standing::kind_of(settings.setup.kind);
    KindSwap& swap = motion.kind_swap;
    const hide::Hidden* h = hidden_of(c);
    switch (swap) {
        case KindSwap::None:
            return;
        case KindSwap::Asked:
        case KindSwap::Hiding:
            if (h == nullptr) {
                if (may_hide_for_kind(c)) {
                    hide_for_kind(reduced);
                }
            } else if (h->phase == creature::scene::PeekPhase::Hidden) {
                swap = KindSwap::Loading;
                if (wanted != *figure.kind) {
                    load_kind(wanted);
                }
            } else if (h->phase == creature::scene::PeekPhase::ComingOut &&
                       swap == KindSwap::Asked && may_hide_for_kind(c)) {
                hide_for_kind(reduced);
            }
            // Slipping out, or called back while hiding for it: wait.
            return;
        case KindSwap::Loading:
            if (figure.stage->ready()) {
                swap = KindSwap::Returning;
                if (hidden_staying(c)) {
                    come_back();
                }
            }
            return;
        case KindSwap::Returning:
            if (h == nullptr) {
                swap = KindSwap::None;
                // The kind asked for changed again meanwhile.
                if (standing::on_stage(c) && wanted != *figure.kind) {
                    swap = KindSwap::Asked;
                }
            }
            return;
    }
}

void Core::hiding_timer() {
    behavior::Creature& c = *figure.creature;
    const double elapsed =
        std::max(std::chrono::duration<double>(parts.clock() - hiding.since).count(), 0.0);
    const bool hidden = hidden_staying(c);
    if (!hidden) {
        hiding.timer.reset();
        hiding.length = HideFor::Setting;
    } else {
        if (!hiding.timer) {
            const HideFor length = hiding.length == HideFor::Setting
                                       ? hide_for_setting(settings.setup.hide_for)
                                       : hiding.length;
            hiding.timer = HidingTimer{elapsed, frame::hiding_seconds(length)};
            hiding.length = HideFor::Setting;
        }
        const bool free = !c.quiet_switch();
        const bool over =
            hiding.timer->length && elapsed - hiding.timer->start >= *hiding.timer->length;
        const bool owed = std::holds_alternative<expression::Said>(expression.owed);
        if (free && (over || owed)) {
            come_back();
        }
    }
    if (hidden_staying(c) != hiding.hidden) {
        after_hiding_changed();
    }
}

}  // namespace quenlo::app::core
