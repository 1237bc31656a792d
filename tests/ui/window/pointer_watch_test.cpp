/*
 * Checks when Watch lets a kept pointer position stand and when a reader must go back to the
 * server. No display is needed and no time is spent waiting: instants are passed in and events are
 * plain calls. The tests follow a reader's order, where asked() stores an answer, moved(),
 * pressed() or forget() may follow, and kept() then gives that answer or nothing. Button state has
 * its own path: saw_buttons() records a sighting of the server's state, and later presses and
 * releases adjust it.
 */
#include "ui/window/pointer_watch.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace quenlo::ui::cursor {
namespace {

using namespace std::chrono_literals;
using Instant = Watch::Instant;

constexpr At HERE{120, 340};

// Whether a read at `later` after the watch's steps must ask the server.
struct AskCase {
    const char* name;
    bool hearing;
    std::function<void(Watch&, Instant)> steps;  // after a first answer at t0
    // Counted from the first answer at t0; a negative value stands for a clock that went back.
    std::chrono::milliseconds later;
    bool asks;
};

TEST(PointerWatch, AsksOnlyWhenThePointerMayHaveMoved) {
    const Instant t0{10s};
    const std::vector<AskCase> cases{
        {"still", true, [](Watch&, Instant) {}, 100ms, false},
        {"still for long", true, [](Watch&, Instant) {}, 900ms, false},
        {"a second without news", true, [](Watch&, Instant) {}, 1000ms, true},
        {"moved", true, [](Watch& w, Instant) { w.moved(); }, 100ms, true},
        {"warped or screens changed", true, [](Watch& w, Instant) { w.forget(); }, 100ms, true},
        {"a button pressed", true, [](Watch& w, Instant) { w.pressed(1); }, 100ms, true},
        {"a button released", true, [](Watch& w, Instant) { w.released(3); }, 100ms, true},
        {"moved, then asked again", true,
         [](Watch& w, Instant t) {
             // The second answer ends the doubt the move raised and restarts the age: read at 100
             // ms, it is only 50 ms old.
             w.moved();
             w.asked({5, 6}, t + 50ms);
         },
         100ms, false},
        {"the clock went back", true, [](Watch&, Instant) {}, -100ms, true},
        {"events not heard", false, [](Watch&, Instant) {}, 10ms, true},
    };
    for (const AskCase& c : cases) {
        Watch watch(c.hearing);
        EXPECT_FALSE(watch.kept(t0)) << c.name << ": nothing is known before the first answer";
        watch.asked(HERE, t0);
        c.steps(watch, t0);
        // An empty kept() means the server must be asked. A kept answer lasts less than a second:
        // read at 900 ms it still stands, at exactly 1000 ms it does not.
        EXPECT_EQ(!watch.kept(t0 + c.later), c.asks) << c.name;
    }
}

TEST(PointerWatch, KeepsTheLastAnswer) {
    Watch watch(true);
    const Instant t0{1s};
    watch.asked(HERE, t0);
    EXPECT_EQ(watch.kept(t0 + 10ms), HERE);
    watch.moved();
    watch.asked({7, 8}, t0 + 20ms);
    EXPECT_EQ(watch.kept(t0 + 30ms), (At{7, 8}));
}

// One move is enough to make the kept answer doubtful, so further motion events would tell nothing
// new until asked() stores a fresh position.
TEST(PointerWatch, HearsOneMoveUntilTheNextAnswer) {
    Watch watch(true);
    EXPECT_FALSE(watch.wants_motion()) << "the first read asks anyway";
    watch.asked(HERE, Instant{1s});
    EXPECT_TRUE(watch.wants_motion());
    watch.moved();
    EXPECT_FALSE(watch.wants_motion()) << "the rest of the move is answered by the next ask";
    watch.asked(HERE, Instant{2s});
    EXPECT_TRUE(watch.wants_motion());
    EXPECT_FALSE(Watch(false).wants_motion());
}

struct ButtonCase {
    const char* name;
    std::function<void(Watch&)> steps;
    bool up;
};

TEST(PointerWatch, KnowsWhenNoButtonIsDown) {
    const std::vector<ButtonCase> cases{
        {"not yet seen", [](Watch&) {}, false},
        {"seen up", [](Watch& w) { w.saw_buttons(false); }, true},
        {"seen down", [](Watch& w) { w.saw_buttons(true); }, false},
        {"pressed",
         [](Watch& w) {
             w.saw_buttons(false);
             w.pressed(1);
         },
         false},
        {"pressed and released",
         [](Watch& w) {
             w.saw_buttons(false);
             w.pressed(1);
             w.released(1);
         },
         true},
        {"two pressed, one released",
         [](Watch& w) {
             w.saw_buttons(false);
             w.pressed(1);
             w.pressed(3);
             w.released(1);
         },
         false},
        {"a release missed, then seen up",
         [](Watch& w) {
             w.saw_buttons(false);
             w.pressed(1);
             // A sighting with all buttons up outweighs the press still on record, so a lost
             // release cannot leave a button down for good.
             w.saw_buttons(false);
         },
         true},
        {"held since before the start, released",
         [](Watch& w) {
             // The sighting says that something is down but not which button, so the release of
             // button 1 does not prove the rest are up.
             w.saw_buttons(true);
             w.released(1);
         },
         false},
        {"a button number out of range",
         [](Watch& w) {
             w.saw_buttons(false);
             // Neither number may change the state: the buttons seen up stay up.
             w.pressed(0);
             w.pressed(40);
         },
         true},
    };
    for (const ButtonCase& c : cases) {
        Watch watch(true);
        c.steps(watch);
        EXPECT_EQ(watch.buttons_up(), c.up) << c.name;
    }
    Watch deaf(false);
    deaf.saw_buttons(false);
    EXPECT_FALSE(deaf.buttons_up()) << "without events a press can never be ruled out";
}

}  // namespace
}  // namespace quenlo::ui::cursor
