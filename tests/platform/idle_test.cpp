// When the screen counts as asleep: the screen saver or the monitor's power state.
#include "platform/idle.hpp"

#include <gtest/gtest.h>

namespace quenlo::platform::idle {
namespace {

// Checks asleep() as a plain function of the saver's state and the monitor's power state, without
// a display.
TEST(Idle, ABlankedOrPoweredDownScreenIsAsleep) {
    struct Case {
        const char* name;
        bool saver_on;
        std::optional<Dpms> dpms;
        bool asleep;
    };
    // Dpms holds whether power management is on and then the level. Levels 1 to 3 count as sleep,
    // 0 and the unknown 7 do not, and with management off even 3 is ignored.
    const Case cases[] = {
        {"awake, no power management", false, std::nullopt, false},
        {"the screen saver is on", true, std::nullopt, true},
        {"monitor on", false, Dpms{true, 0}, false},
        {"standby", false, Dpms{true, 1}, true},
        {"suspend", false, Dpms{true, 2}, true},
        {"off", false, Dpms{true, 3}, true},
        {"power management switched off reports no sleep", false, Dpms{false, 3}, false},
        {"the saver wins over an awake monitor", true, Dpms{true, 0}, true},
        {"a level the protocol does not know is not sleep", false, Dpms{true, 7}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asleep(c.saver_on, c.dpms), c.asleep);
    }
}

}  // namespace
}  // namespace quenlo::platform::idle
