#pragma once
// The app core with all 25 modules of the registry and the stand-in windows
// on one 1920 x 1080 screen, ticked by hand in 16 ms steps, with no frame
// link and no settings file: the steady state that the tick benchmarks time
// and the allocation tests check. The music module's real listener is
// counted as it is tried.

#include <memory>

#include "app/core.hpp"

namespace quenlo::app::testing {

struct SteadyCore {
    // Started, then ticked for two seconds and until the shelf has read its
    // list on its own thread: a list read in a counted tick remakes the menu.
    SteadyCore();
    ~SteadyCore();
    SteadyCore(const SteadyCore&) = delete;
    SteadyCore& operator=(const SteadyCore&) = delete;

    // One tick, 16 ms after the last.
    void step();

    // Ticks until the creature stands idle with nothing in play (an activity
    // it had already chosen may start once more: it is set idle again until
    // it stays).
    void stand();

    ui::displays::Display screen;
    ticker::Instant now;
    int links_asked = 0;  // the frame driver asked for a link (none is ever made)
    // The music module tried to start its players' listener (each try
    // without a session bus allocates; one with a bus starts it for good).
    std::shared_ptr<int> listener_tries = std::make_shared<int>(0);
    std::unique_ptr<core::Core> core;
};

}  // namespace quenlo::app::testing
