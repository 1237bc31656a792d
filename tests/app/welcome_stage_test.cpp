// The creature around the welcome page: onto the tips step's stage from
// backstage, following it, carried off it and leaving it; and its peeks at
// the window while it waits.

#include <gtest/gtest.h>

#include "app/standing.hpp"
#include "core_fixture.hpp"

namespace quenlo::app::testing {
namespace {

namespace sig = signals::signal;
using Act = ui::welcome::screen::Act;
using welcome::StageMode;
using FirstRun = CoreFixture::FirstRun;
using namespace std::chrono_literals;

// Tests read this shared stage but change only a copy. Moving it sideways takes the same shift in
// x and in centre_x, or the creature's spot and the stage would drift apart.
const ui::welcome::Stage stage{700.0, 300.0, 500.0, 300.0, 950.0, 320.0};

// A first run's welcome with its page up and the window's case known.
struct Welcomed {
    CoreFixture f{{"creature", "a"}, {}, "", {}, FirstRun::Welcome};
    Welcomed() {
        // The case's place is set before the ticks below, so the welcome already knows it by the
        // time the detail window is shown.
        f.made->detail->case_rect = ui::displays::Rect{660.0, 200.0, 600.0, 640.0};
        f.ticks(15);
        EXPECT_TRUE(f.logged("detail.show 25"));
    }
    // The accessors look the object up again on each call, so a test holds no stale reference
    // across ticks. They dereference without a check: the welcome and the creature must exist.
    welcome::Welcome& welcome() { return *f.state().welcome; }
    behavior::Creature& creature() { return *f.state().figure.creature; }
    // Jumps straight to the last step without posting any act. The running code notices only at
    // the next tick. The plan must have at least one step, since size() - 1 is unsigned.
    void to_tips() { welcome().plan.at = welcome().plan.steps.size() - 1; }
    // Null whenever the creature is doing something other than being backstage, for example
    // standing on the stage or being carried.
    behavior::backstage::Backstage* off() {
        return std::get_if<behavior::backstage::Backstage>(&creature().doing);
    }
    // A peeking creature is backstage too, so being backstage is not enough: its inner state must
    // also be Off.
    bool resting() {
        return off() != nullptr && std::holds_alternative<behavior::backstage::Off>(off()->state);
    }
    behavior::backstage::Peeking* peeking() {
        return off() != nullptr ? std::get_if<behavior::backstage::Peeking>(&off()->state)
                                : nullptr;
    }
    // Ticks until `done`, at most a minute.
    template <class F>
    bool until(F done) {
        // 600 ticks of 100 ms make the 60 seconds. The condition is tested before each tick, so
        // one that already holds costs no time.
        for (int i = 0; i < 600 && !done(); ++i) {
            f.tick(100ms);
        }
        // Asked once more after the loop, so a condition that comes true on the very last tick
        // still counts.
        return done();
    }
};

TEST(WelcomeStage, TheCreatureComesOnTheTipsStageAndFollowsIt) {
    Welcomed w;
    ASSERT_TRUE(w.resting());
    w.to_tips();
    // Being on the tips step is not enough. Until the page reports a stage, the mode stays Off.
    w.f.tick();
    EXPECT_EQ(w.welcome().stage_mode, StageMode::Off) << "no stage shown yet";
    w.f.made->welcome->stage = stage;
    w.f.tick();
    EXPECT_EQ(w.welcome().stage_mode, StageMode::On);
    EXPECT_TRUE(standing::entering(w.creature()));
    EXPECT_EQ(w.f.state().figure.ground, stage.ground);
    EXPECT_TRUE(w.f.made->panel(Role::Creature).raised);
    EXPECT_TRUE(w.f.made->welcome->live);
    EXPECT_EQ(w.welcome().peek_state.place, backstage::PeekPlace::InCase)
        << "it stands in the window's case";

    // Entering takes several ticks. The position is read only once the creature stands, so its
    // walk in cannot be mistaken for following the window.
    ASSERT_TRUE(w.until([&] { return standing::on_stage(w.creature()); }));
    const double x = w.creature().x;
    ui::welcome::Stage moved = stage;
    moved.centre_x += 40.0;
    moved.x += 40.0;
    w.f.made->welcome->stage = moved;
    // No time passes in this tick, so the whole 40 comes from the stage, whose centre goes from
    // 950 to 990.
    w.f.tick(0ms);
    EXPECT_NEAR(w.creature().x, x + 40.0, 1e-6) << "the window moved, the creature with it";
}

TEST(WelcomeStage, ClosedWindowTheCreatureLeavesTheStageAndWaitsBackstage) {
    Welcomed w;
    w.to_tips();
    w.f.made->welcome->stage = stage;
    w.f.tick();
    ASSERT_TRUE(w.until([&] { return standing::on_stage(w.creature()); }));
    // Hiding the window starts the exit while the plan is still on the tips step, so the step
    // alone does not keep the creature on stage.
    w.f.made->detail->shown = false;
    w.f.tick();
    EXPECT_EQ(w.welcome().stage_mode, StageMode::Leaving);
    EXPECT_EQ(w.welcome().peek_state.place, backstage::PeekPlace::LeavingCase);
    EXPECT_EQ(w.f.state().figure.ground, stage.ground) << "it leaves from the stage";
    ASSERT_TRUE(w.until([&] { return w.welcome().stage_mode == StageMode::Off; }));
    EXPECT_TRUE(w.resting());
    // The panel and the live flag are checked one tick after the mode turns Off; they need not
    // drop within that same tick.
    w.f.tick();
    EXPECT_FALSE(w.f.made->panel(Role::Creature).raised);
    EXPECT_FALSE(w.f.made->welcome->live);
    EXPECT_EQ(w.welcome().peek_state.place, backstage::PeekPlace::Front);
}

TEST(WelcomeStage, CarriedOffTheStageItGoesBackstageOnceTheTipsStepIsLeft) {
    Welcomed w;
    w.to_tips();
    w.f.made->welcome->stage = stage;
    w.f.tick();
    ASSERT_TRUE(w.until([&] { return standing::on_stage(w.creature()); }));
    // A posted signal is handled by the following tick, hence the tick before the mode is read.
    w.f.post(sig::Touch{ui::touch::Lift{}});
    w.f.tick();
    ASSERT_TRUE(standing::carried(w.creature()));
    EXPECT_EQ(w.welcome().stage_mode, StageMode::Carried);
    EXPECT_TRUE(w.f.made->welcome->live);
    w.f.tick();
    EXPECT_EQ(w.welcome().stage_mode, StageMode::Carried) << "still on the tips step";
    // Back moves the plan off the tips step, and that ends Carried: in one tick the mode is Off
    // and the creature is backstage.
    w.f.post(sig::Welcome{Act{Act::Kind::Back, 0, {}}});
    w.f.tick();
    EXPECT_EQ(w.welcome().stage_mode, StageMode::Off);
    EXPECT_TRUE(standing::backstage(w.creature()));
}

TEST(WelcomeStage, APeekInProgressIsCutShortAndLeadsOntoTheStage) {
    Welcomed w;
    behavior::backstage::Peeking peek;
    peek.along = 800.0;
    // The peek is written straight into the state instead of waiting for a scheduled one. This
    // relies on off() being non-null, which holds because a new Welcomed rests backstage.
    w.off()->state = peek;
    w.to_tips();
    w.f.made->welcome->stage = stage;
    w.f.tick();
    ASSERT_NE(w.peeking(), nullptr);
    // The stage waits for the peek to finish. The mode remains Off while the shortened peek plays
    // out, and turns On only afterwards.
    EXPECT_EQ(w.welcome().stage_mode, StageMode::Off);
    ASSERT_TRUE(w.peeking()->own_time.has_value()) << "cut short";
    EXPECT_LE(*w.peeking()->own_time, 1.9);
    ASSERT_TRUE(w.until([&] { return w.welcome().stage_mode == StageMode::On; }));
}

TEST(WelcomeStage, NoPeekOnTheGreetingAndOneSoonAfterEveryOtherStep) {
    Welcomed w;
    EXPECT_EQ(w.welcome().peeks.step, "hello");
    EXPECT_FALSE(w.welcome().peeks.due);
    w.f.post(sig::Welcome{Act{Act::Kind::Next, 0, {}}});
    w.f.tick();
    const double t = w.welcome().seconds(w.f.now);
    EXPECT_EQ(w.welcome().peeks.step, "name");
    ASSERT_TRUE(w.welcome().peeks.due);
    // The peek is due 2.5 to 6 seconds after the step changed. That moment may lie slightly before
    // t, hence the 0.04 of slack: with t = 10 the due time must fall between 12.46 and 16.
    EXPECT_GE(*w.welcome().peeks.due, t - 0.04 + 2.5);
    EXPECT_LE(*w.welcome().peeks.due, t + 6.0);
    ASSERT_TRUE(w.until([&] { return w.peeking() != nullptr; }));
    EXPECT_TRUE(w.welcome().peeks.shown);
    EXPECT_FALSE(w.peeking()->own_time) << "held until its usual end";
}

TEST(WelcomeStage, TypingCutsThePeekShortAndPutsTheNextOneOff) {
    Welcomed w;
    w.f.post(sig::Welcome{Act{Act::Kind::Next, 0, {}}});
    w.f.tick();
    ASSERT_TRUE(w.until([&] { return w.peeking() != nullptr; }));
    w.f.post(sig::Welcome{Act{Act::Kind::Typing, 0, {}}});
    // With no time passing, the peek cannot end by itself, so it must still be there, now with an
    // own_time that limits it.
    w.f.tick(0ms);
    ASSERT_NE(w.peeking(), nullptr);
    EXPECT_TRUE(w.peeking()->own_time);
    EXPECT_TRUE(w.welcome().peeks.typed_at);
}

TEST(WelcomeStage, WaitingOutOfSightItTicksSlowlyAndEachActTicksAtOnce) {
    Welcomed w;
    ASSERT_TRUE(w.resting());
    w.f.tick();
    EXPECT_TRUE(w.f.state().ticker->fixed());
    EXPECT_LE(w.f.state().ticker->rate(), welcome::waiting_rate)
        << "the window is up, but nothing of the creature shows";

    // Counted before the act, which is called on the page directly and not posted: the count must
    // rise by one before any tick runs.
    const int fires = w.f.fires;
    w.f.made->welcome->act(Act{Act::Kind::Next, 0, {}});
    EXPECT_EQ(w.f.fires, fires + 1) << "the act does not wait for the next slow tick";
    w.f.tick(0ms);
    EXPECT_EQ(w.welcome().plan.at, 1u);

    behavior::backstage::Peeking peek;
    peek.along = 800.0;
    w.off()->state = peek;
    w.f.tick();
    EXPECT_GT(w.f.state().ticker->rate(), welcome::waiting_rate) << "a peek moves smoothly";

    // Put back to Off by hand, so no peek is left to play out and a single tick is enough to go on
    // stage.
    w.off()->state = behavior::backstage::Off{};
    w.to_tips();
    w.f.made->welcome->stage = stage;
    w.f.tick();
    ASSERT_EQ(w.welcome().stage_mode, StageMode::On);
    w.f.tick();
    EXPECT_GT(w.f.state().ticker->rate(), welcome::waiting_rate) << "on the stage it shows";
}

}  // namespace
}  // namespace quenlo::app::testing
