// The facts the welcome's plan is offered, read from the modules.

#include "app/core.hpp"
#include "app/welcome/offer.hpp"
#include "base/safe_boot.hpp"
#include "modules/battery/probe.hpp"

namespace quenlo::app::core {

std::optional<bool> Core::login_switch() const {
    const host::Slot* login = slot_of("login");
    return login != nullptr ? welcome::login_switch(login->module->settings(*texts.tr))
                            : std::nullopt;
}

std::optional<welcome::Kinds> Core::kinds_offered() const {
    const host::Slot* creature = slot_of("creature");
    return creature != nullptr ? welcome::kinds_offered(creature->module->settings(*texts.tr))
                               : std::nullopt;
}

welcome::Offer Core::welcome_offer() const {
    welcome::Offer offer;
    offer.french = texts.tr->lang() == i18n::Lang::Fr;
    // What counts is that a switch exists, not how it stands: a login switch that is off still
    // makes the step worth offering.
    offer.login = login_switch().has_value();
    offer.kinds = kinds_offered().has_value();
    offer.brain = slot_of("brain") != nullptr;
    // Safe boot is tested first, so under it the battery probe is not run at all and no_battery
    // stays false, just as on a machine where the probe finds a battery.
    offer.no_battery =
        !safe_boot::enabled(parts.environment) && !modules::battery::probe::present();
    return offer;
}

}  // namespace quenlo::app::core
