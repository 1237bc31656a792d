/*
 * Sets up a running welcome and answers questions about it: the last answer for a need, whether it
 * was asked, and the time since the start.
 */
#include "app/welcome/welcome.hpp"

#include <algorithm>
#include <chrono>

namespace quenlo::app::welcome {

modules::access::Permission permission_of(plan::Need need) {
    switch (need) {
        case plan::Need::Calendars:
            return modules::access::Permission::Calendars;
        case plan::Need::Reminders:
            return modules::access::Permission::Reminders;
        case plan::Need::Clipboard:
            break;
    }
    return modules::access::Permission::Pasteboard;
}

Welcome::Welcome(plan::Plan given, std::unique_ptr<modules::access::Gate> gate_given,
                 std::optional<bool> login, Instant now, std::uint64_t seed)
    : plan(std::move(given)),
      gate(std::move(gate_given)),
      started(now),
      login_switch(login),
      peeks(seed) {
    // Reads the member `plan`, since `given` has been moved from. A first welcome proposes login
    // even with the switch off; a repeated one copies the switch. An unknown switch leaves the
    // choice unset.
    if (login) {
        login_wanted = *login || !plan.again;
    }
}

modules::access::Access Welcome::answer(plan::Need need) const {
    for (const auto& [n, access] : answered) {
        if (n == need) {
            return access;
        }
    }
    // No recorded answer reads as not asked yet.
    return modules::access::Access::NotYet;
}

bool Welcome::was_asked(plan::Need need) const {
    return std::find(asked.begin(), asked.end(), need) != asked.end();
}

double Welcome::seconds(Instant now) const {
    return std::chrono::duration<double>(now - started).count();
}

}  // namespace quenlo::app::welcome
