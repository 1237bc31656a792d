// What follows the creature's arrival, tick by tick: it comes in once it
// is backstage, or lands off the welcome's case, then shows its pocket or
// greets.

#include <chrono>

#include "app/core.hpp"
#include "app/standing.hpp"

namespace quenlo::app::core {

// The "creature" tag together with `own` is what `Core::arrive` looks for when it drops or rewords
// greetings still waiting in the queue, so both must stay set here.
void Core::greet(std::string_view key) {
    module::ui::Remark remark;
    remark.text = texts.tr->with_as(settings.setup.address, key);
    remark.own = true;
    modules.remarks.push_back({"creature", std::move(remark)});
}

// Moves the arrival on by at most one wait per call; an empty `arrival` means nothing is left to
// follow.
void Core::follow_arrival(Instant now) {
    if (!arrival) {
        return;
    }
    const behavior::Creature& c = *figure.creature;
    const bool show = arrival->show_pocket;
    if (std::holds_alternative<backstage::ComingIn>(arrival->stage)) {
        const auto* off = std::get_if<behavior::backstage::Backstage>(&c.doing);
        if (off == nullptr || !std::holds_alternative<behavior::backstage::Off>(off->state)) {
            return;  // still on its way out of the case
        }
        // Cleared before `come_in`, which stores a new arrival of its own; clearing afterwards
        // would lose the pocket or greeting still to come.
        arrival.reset();
        for (auto* panel : panels.all()) {
            panel->set_raised(false);
        }
        come_in(show, backstage::ComeIn::WhereItLeft);
        return;
    }
    if (auto* off = std::get_if<backstage::SteppingOff>(&arrival->stage)) {
        using Phase = backstage::SteppingOff::Phase;
        // The first call only moves the phase on, the second starts the fall, and from the third
        // the landing is watched for.
        if (off->phase == Phase::EndingTick) {
            off->phase = Phase::Starting;
            return;
        }
        if (off->phase == Phase::Starting) {
            off->phase = Phase::Falling;
            step_off_case();
            return;
        }
        if (c.is<behavior::flight::Airborne>() || standing::carried(c)) {
            return;  // still falling from the case, or caught on the way
        }
        for (auto* panel : panels.all()) {
            panel->set_raised(false);
        }
        // With no deadline set, this falls through to the code below in the same tick.
        arrival->stage = backstage::Arrived{};
    }
    const auto deadline = std::get<backstage::Arrived>(arrival->stage).deadline;
    if (!deadline) {
        const bool coming = standing::entering(c) || standing::backstage(c);
        if (coming && !c.arrival_ready) {
            return;
        }
        arrival.reset();
        if (!show) {
            return;
        }
        const module::pocket::Profile* profile = settings.setup.pocket.active_profile();
        if (profile != nullptr && !profile->slots.empty() && !pocket_shown()) {
            open_pocket(false);
            // The deadline marks the second half of the wait: a pocket opened at 100 s and left
            // alone is hidden at 105 s, while one closed at 102 s brings the greeting then.
            arrival = backstage::Arrival{backstage::Arrived{now + std::chrono::seconds(5)}, true};
        } else {
            greet("creature.welcome");
        }
        return;
    }
    // Editing the pocket ends the arrival with the pocket left open and no greeting.
    if (windows.pocket->in_edit()) {
        arrival.reset();
        return;
    }
    if (pocket_shown() && now < *deadline) {
        return;
    }
    if (pocket_shown()) {
        windows.pocket->hide();
    }
    arrival.reset();
    greet("creature.welcome_pocket");
}

}  // namespace quenlo::app::core
