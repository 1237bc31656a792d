/*
 * Drives a whole core through the fixture and checks, largely by which lines the journal holds and
 * in what order, how it treats signals, modules and windows. A posted signal waits for the next
 * tick, while core().handle() acts at once and is given nullptr where a tick would have a room.
 * Within a tick the signals come first, then the polls in module order, then the acts queued so
 * far. The slot tests go one level up: they lend the core out of a cell and tick it through
 * ticker::fire().
 */
#include <gtest/gtest.h>

#include "app/setup.hpp"
#include "core_fixture.hpp"
#include "module/pocket/edit.hpp"

namespace quenlo::app::testing {
namespace {

namespace sig = signals::signal;
using module::pocket::edit::PocketEdit;

// Gives a press that a recording logs under its key alone, such as "a.input go" for "go".
module::Input press(std::string_view key) {
    return module::Input{{key, 0}, module::Press{}};
}

TEST(Core, StartsTheModulesInOrderWithTheSetupTheCreatureHandedOver) {
    CoreFixture f;
    EXPECT_LT(f.at("creature.start"), f.at("a.start"));
    EXPECT_LT(f.at("a.start"), f.at("b.start"));
    // The start happens inside the fixture's constructor, so the setup handed over in the
    // creature's start hook is already in force before any tick, with nothing left pending.
    EXPECT_EQ(f.state().settings.setup, f.setup);
    EXPECT_FALSE(f.state().modules.pending_setup);
    EXPECT_TRUE(f.state().settings.first_run);
    // Coming in to the middle of the screen under the pointer, on its floor.
    const auto& c = *f.state().figure.creature;
    const auto* in = std::get_if<behavior::entrance::Entrance>(&c.doing);
    ASSERT_NE(in, nullptr) << "the creature makes its entrance";
    // The entrance aims the figure's own x, which is not the middle of its body; adding the body
    // offset gives the point under the pointer, 960 to within one point.
    EXPECT_NEAR(in->to + c.footprint.body_offset(), 960.0, 1.0);
    EXPECT_EQ(f.state().figure.ground, 0.0);
}

TEST(Core, SignalsAreHandledBeforeThePolls) {
    CoreFixture f;
    f.post(sig::Input{"a", press("go")});
    f.tick();
    // The fixture logs "tick" before it calls the core, so an input found after it was held back
    // until the tick and not delivered when it was posted.
    const std::size_t tick = f.at("tick");
    EXPECT_LT(tick, f.at("a.input go"));
    EXPECT_LT(f.at("a.input go"), f.at("a.poll"));
    EXPECT_LT(f.at("a.poll"), f.at("b.poll"));
}

// The views' poster names the module with text of their own, which may
// change or go before the tick handles the signal (the settings page's
// text boxes post through a passing sender).
TEST(Core, AnInputReachesTheModuleItNamedWhenPosted) {
    CoreFixture f;
    ASSERT_TRUE(f.state().channel.input_poster);
    std::string name = "a";
    f.state().channel.input_poster(name, press("go"));
    // Had the poster kept only a view of the caller's text, the tick would now read "b" and send
    // the press to the wrong module.
    name = "b";
    f.tick();
    EXPECT_TRUE(f.logged("a.input go"));
    EXPECT_FALSE(f.logged("b.input go"));
}

TEST(Core, ASurveyAskedDuringThePollsIsServedAtTheNextTick) {
    CoreFixture f;
    f.module("a").on_poll = [](module::Host& host) { host.want_survey(); };
    f.tick();
    // Here b is polled after a has asked, in the same tick, and still sees no survey: the request
    // is not served halfway through the polls.
    EXPECT_EQ(f.module("b").saw_survey, std::vector<bool>{false});
    // Without its hook a asks for nothing more, so the survey seen in the second tick can only
    // answer the first request.
    f.module("a").on_poll = nullptr;
    f.tick();
    // Gathered before the second tick's polls: every module sees it.
    EXPECT_EQ(f.module("creature").saw_survey, (std::vector<bool>{false, true}));
    ASSERT_TRUE(f.state().modules.survey);
    ASSERT_EQ(f.state().modules.survey->modules.size(), 3u);
    // The survey lists the modules in the order they were given, creature, a, b, so index 1 is a.
    EXPECT_EQ(f.state().modules.survey->modules[1].id, "a");
}

TEST(Core, AQuitAmongTheSignalsEndsTheTickAtOnce) {
    CoreFixture f;
    f.post(sig::Quit{});
    // Queued behind the quit in the same batch. The checks below show that neither this input nor
    // a single poll of a follows once the quit is handled.
    f.post(sig::Input{"a", press("late")});
    f.tick();
    EXPECT_TRUE(f.state().quitting);
    EXPECT_TRUE(f.logged("a.quit"));
    EXPECT_FALSE(f.logged("a.input late"));
    EXPECT_FALSE(f.logged("a.poll"));
    EXPECT_FALSE(f.state().ticker->has_timer());

    // Quitting again, or ticking after it, does nothing more.
    f.core().quit();
    f.tick();
    // The whole journal is counted: one "a.quit" after the signal, the direct quit() and another
    // tick means the later two did not stop the modules a second time.
    EXPECT_EQ(std::count(f.journal->lines.begin(), f.journal->lines.end(), "a.quit"), 1);
    EXPECT_FALSE(f.logged("a.poll"));
}

TEST(Core, ActsQueuedWhileActsAreDeliveredWaitForTheNextTick) {
    CoreFixture f;
    // The chain under test: a's poll queues "first" for b, it is delivered after the polls, and
    // b's answer "second" is queued while that delivery is still running.
    f.module("a").on_poll = [](module::Host& host) { host.act("b", press("first")); };
    f.module("b").on_input = [](const module::Input& input, module::Host& host) {
        if (input.key.id == "first") {
            host.act("a", press("second"));
        }
    };
    f.tick();
    // Otherwise the second tick would send "first" again and b would answer it with yet another
    // "second".
    f.module("a").on_poll = nullptr;
    const std::size_t first = f.at("b.input first");
    EXPECT_GT(first, f.at("b.poll")) << "acts come after all polls";
    EXPECT_FALSE(f.logged("a.input second"));
    // The size now is the index at which the next tick's lines will begin; searching from there
    // keeps the first tick's "a.poll" out of the comparison.
    const std::size_t second_tick = f.journal->lines.size();
    f.tick();
    const auto second = f.journal->find("a.input second", second_tick);
    ASSERT_TRUE(second);
    EXPECT_GT(*second, *f.journal->find("a.poll", second_tick)) << "with the next tick's acts";
}

TEST(Core, ACardAddedByAnEditSwitchesItsModuleOn) {
    CoreFixture f;
    f.module("b").switched = false;
    f.module("a").switched = false;
    // The edit travels as an ordinary input to the creature module, whose hook applies it to the
    // fixture's pocket and hands the setup back. The core then switches on the module named before
    // the slash in "b/card", all within one tick. Module a is off too but has no new card, so it
    // must stay untouched.
    f.post(sig::Input{
        "creature", PocketEdit(PocketEdit::Add{0, module::pocket::CardId("b/card"), {}}).input()});
    f.tick();
    EXPECT_TRUE(f.logged("b.input on on"));
    EXPECT_FALSE(f.logged("a.input on on"));
    // The recording changes this itself when the toggle arrives, so it proves delivery as well as
    // the journal line does.
    EXPECT_EQ(f.module("b").switched, true);
    EXPECT_EQ(f.state().settings.setup.pocket, f.setup.pocket);
}

TEST(Core, ACardArrivingAnyOtherWayLeavesItsModuleOff) {
    CoreFixture f;
    f.module("b").switched = false;
    // The creature module hands over a pocket holding a new card on its own.
    f.module("creature").on_poll = [&f](module::Host& host) {
        PocketEdit(PocketEdit::Add{0, module::pocket::CardId("b/card"), {}}).apply(f.setup.pocket);
        host.setup(f.setup);
    };
    f.tick();
    EXPECT_EQ(f.state().settings.setup.pocket, f.setup.pocket);
    // The pocket ends up holding the same new card as it would after a posted edit, yet no toggle
    // is sent: the card alone is not enough to switch a module on.
    EXPECT_FALSE(f.logged("b.input on on"));
}

TEST(Core, GesturesBecomeTheirReactions) {
    using creature::reaction::Id;
    const std::pair<module::Gesture, Id> table[] = {
        {module::Gesture::Took, Id::LookAround}, {module::Gesture::Spare, Id::Surprise},
        {module::Gesture::Glad, Id::Delight},    {module::Gesture::LetGo, Id::Yawn},
        {module::Gesture::Roused, Id::Wake},     {module::Gesture::Drained, Id::Nudge},
        {module::Gesture::Finished, Id::Proud},
    };
    for (const auto& [gesture, reaction] : table) {
        SCOPED_TRACE(int(reaction));
        // A fresh core for each row, so a reaction left over from one gesture cannot pass for the
        // next one's.
        CoreFixture f;
        f.module("a").on_poll = [gesture](module::Host& host) { host.gesture(gesture); };
        f.tick();
        const auto& q = f.state().figure.creature->reactions;
        // The tick may already have started the reaction, so it counts whether it is playing or
        // still waiting in the queue.
        const bool queued = q.current == reaction ||
                            std::any_of(q.queued.begin(), q.queued.end(),
                                        [reaction](const auto& r) { return r.id == reaction; });
        EXPECT_TRUE(queued);
        EXPECT_TRUE(f.state().modules.gestures.empty());
    }
}

TEST(Core, AnInputForAModuleNobodyHasIsDropped) {
    CoreFixture f;
    // Goes straight to the core without waiting for a tick, so the check below needs none.
    f.core().input("nobody", press("x"));
    EXPECT_FALSE(f.logged("a.input x"));
}

TEST(Core, ModuleSwitchesAreReadAndSetThroughTheSwitchRow) {
    CoreFixture f;
    f.module("a").switched = false;
    EXPECT_FALSE(f.core().module_on("a"));
    // A module counts as off only when a switch row says so; one without a row, or an id no module
    // has, reads as on.
    EXPECT_TRUE(f.core().module_on("b")) << "no switch row: on";
    EXPECT_TRUE(f.core().module_on("nobody"));
    f.core().set_module("a", false);
    EXPECT_TRUE(f.logged("a.input on off")) << "sent even when already in that state";
    f.core().set_module("b", true);
    // There is no switch row on b to carry the toggle, so nothing is sent to it.
    EXPECT_FALSE(f.logged("b.input on on"));
}

TEST(Core, TapsWalkTheirChain) {
    CoreFixture f;
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick();
    EXPECT_TRUE(f.made->pocket->shown) << "nothing open: the pocket opens";
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick();
    EXPECT_FALSE(f.made->pocket->shown);
    // The pocket is closed at this point, so a plain tap would open it; in edit mode the tap ends
    // in a nudge instead.
    f.made->pocket->editing = true;
    f.post(sig::Touch{ui::touch::Tap{}});
    f.tick();
    EXPECT_TRUE(f.logged("pocket.nudge false"));
}

TEST(Core, HidingNeedsARoomAndComesBackWhenCalled) {
    CoreFixture f;
    f.enter();
    f.made->pocket->shown = true;
    // With nullptr there is no room to hide in, and the request must leave everything as it was:
    // the creature out and the pocket still open.
    f.core().handle(sig::Hide{HideFor::Hour}, nullptr);
    EXPECT_FALSE(f.state().figure.creature->is<behavior::hide::Hidden>()) << "no room: nothing";
    EXPECT_TRUE(f.made->pocket->shown);

    // The same request through a tick, which works out the room from the screens. This time the
    // creature hides, the pocket closes and an hour becomes a timer of 3600 seconds.
    f.post(sig::Hide{HideFor::Hour});
    f.tick();
    EXPECT_TRUE(f.state().figure.creature->is<behavior::hide::Hidden>());
    EXPECT_TRUE(f.state().hiding.hidden);
    ASSERT_TRUE(f.state().hiding.timer.has_value()) << "the hour is taken into the timer";
    EXPECT_EQ(f.state().hiding.timer->length, 3600.0);
    EXPECT_FALSE(f.made->pocket->shown);
    EXPECT_EQ(f.state().hiding.whole, f.state().settings.setup.hide_whole);

    f.post(sig::ComeBack{});
    // A step of one millisecond leaves the creature hardly any time to get out, so its leaving can
    // still be caught in progress.
    f.tick(std::chrono::milliseconds(1));
    const auto* hidden = std::get_if<behavior::hide::Hidden>(&f.state().figure.creature->doing);
    // Being out already is accepted as well; the phase is checked only if it still counts as
    // hidden. The flag below must be cleared in either case.
    if (hidden != nullptr) {
        EXPECT_EQ(hidden->phase, creature::scene::PeekPhase::ComingOut)
            << "leaving its hiding place";
    }
    EXPECT_FALSE(f.state().hiding.hidden);
}

TEST(Core, TheScreenListIsReadAtMostOncePerSecond) {
    CoreFixture f;
    f.now += std::chrono::seconds(1);  // past the list read for the entrance at start
    const int before = f.screen_reads;
    // The list is stale by now, so this call reads the screens and the next one, at the same
    // instant, gets the kept copy.
    auto [first, n] = f.core().displays();
    auto [second, m] = f.core().displays();
    EXPECT_EQ(first, second);
    EXPECT_EQ(n, 1u);
    // At 999 ms the kept list still serves and the count stays at one read; one millisecond more
    // makes a full second and brings the second read.
    f.now += std::chrono::milliseconds(999);
    f.core().displays();
    EXPECT_EQ(f.screen_reads, before + 1);
    f.now += std::chrono::milliseconds(1);
    f.core().displays();
    EXPECT_EQ(f.screen_reads, before + 2);
}

TEST(Core, NoScreenMeansNoRoomAndTheTimerAtItsCalmRate) {
    CoreFixture f;
    f.screens.clear();
    // The core keeps a screen list for up to a second, so without this jump it could go on using
    // the screen that was just removed.
    f.now += std::chrono::seconds(2);
    f.post(sig::Hide{HideFor::QuarterHour});
    f.tick();
    EXPECT_FALSE(f.state().figure.creature->is<behavior::hide::Hidden>());
    EXPECT_TRUE(f.state().ticker->fixed());
    EXPECT_EQ(f.state().ticker->rate(), 2.0);
}

TEST(Core, TheStatusItemIsRebuiltOnlyWhenItsStateChanges) {
    CoreFixture f;
    f.tick();
    EXPECT_TRUE(f.logged("status.new"));
    EXPECT_TRUE(f.logged("status.icon 40"));
    const auto count = [&f] {
        return std::count(f.journal->lines.begin(), f.journal->lines.end(), "status.icon 40");
    };
    f.tick();
    // The second tick found nothing changed and must not set the icon again; a plain logged()
    // could not tell one line from two.
    EXPECT_EQ(count(), 1);
    f.state().settings.setup.menu_bar = false;
    f.tick();
    EXPECT_TRUE(f.logged("status.removed"));
}

TEST(Core, MarksAreClearedWhenTheirWindowIsNotShown) {
    CoreFixture f;
    f.module("a").on_poll = [](module::Host& host) {
        host.changed(module::Part::Settings);
        host.changed(module::Part::Cards);
    };
    f.tick();
    // Neither window is up, yet the marks are already gone by the end of the tick that set them,
    // in each slot and not just in a's.
    for (const auto& slot : f.state().modules.slots) {
        EXPECT_FALSE(slot.marked(module::Part::Settings));
        EXPECT_FALSE(slot.marked(module::Part::Cards));
    }
}

// The modules are told the page shown; a hidden window has none, and is
// not asked for it (its settings work out their navigation to answer).
TEST(Core, AHiddenDetailWindowIsNotAskedForItsPage) {
    CoreFixture f;
    // The hidden window has a page ready to give, so an empty `told` means that it was not asked,
    // not that it had no answer.
    f.made->detail->page = module::ui::Page::Energy;
    std::optional<module::ui::Page> told;
    f.module("a").on_poll = [&](module::Host& host) { told = host.page_shown(); };
    f.ticks(5);
    EXPECT_EQ(f.made->detail->pages_asked, 0);
    EXPECT_FALSE(told);
    f.made->detail->shown = true;
    f.tick();
    // How often the page is asked for within a tick is left open; it only has to be asked now that
    // the window is shown.
    EXPECT_GT(f.made->detail->pages_asked, 0);
    EXPECT_EQ(told, module::ui::Page::Energy);
}

// What a window's views freed stays in malloc's arenas: once it is put
// away the memory is handed back as soon as readings settle.
TEST(Core, AWindowPutAwayHandsItsMemoryBack) {
    CoreFixture f;
    // Forty ticks of 100 ms are four seconds on the fixture's clock.
    f.ticks(40);  // the start's hand-back, once its readings settle
    ASSERT_FALSE(f.state().frames.memory.due);
    f.made->detail->shown = true;
    // This tick has to see the window up: the hand-back falls due on the change from shown to
    // hidden, which the next tick then finds.
    f.tick();
    EXPECT_FALSE(f.state().frames.memory.due) << "nothing is due while it is up";
    f.made->detail->shown = false;
    f.tick();
    EXPECT_TRUE(f.state().frames.memory.due);
}

// So does a prop's panel put away: its live view (a drawing thread, a
// context) is gone, what it freed and the code it ran are not.
TEST(Core, APropPutAwayHandsItsMemoryBack) {
    CoreFixture f;
    f.enter();
    f.ticks(40);
    ASSERT_FALSE(f.state().frames.memory.due);
    // Free for the ball: left to itself it may have caught the hiccups,
    // which no toy interrupts.
    f.state().figure.creature->doing = behavior::Idle{1000.0};
    f.post(sig::Play{sig::Play::Item::Ball, 1});
    f.tick();
    ASSERT_TRUE(f.made->panel(Role::Prop).shown);
    // Takes the ball away directly, without waiting for the play to end; the next tick then finds
    // no toy and puts the panel away.
    f.state().figure.creature->toy = std::monostate{};
    f.tick();
    ASSERT_FALSE(f.made->panel(Role::Prop).shown);
    EXPECT_TRUE(f.state().frames.memory.due);
}

TEST(Core, TheCreaturePanelsPostTheirSignals) {
    CoreFixture f;
    auto& body = f.made->panel(Role::Creature);
    // The touch handler only posts, so the pocket opens in the tick below, while the menu handler
    // does its work during the call.
    body.handlers.touch(ui::touch::Tap{});
    body.handlers.menu({}, 1.0, 2.0);
    EXPECT_TRUE(f.logged("menu.open")) << "the menu opens at once";
    f.tick();
    EXPECT_TRUE(f.made->pocket->shown);
    // Handlers are given by role: the second panel takes no touches, and the touched prop takes
    // touches but opens no menu.
    EXPECT_FALSE(f.made->panel(Role::Second).handlers.touch);
    EXPECT_TRUE(f.made->panel(Role::TouchedProp).handlers.touch);
    EXPECT_FALSE(f.made->panel(Role::TouchedProp).handlers.menu);
}

TEST(Core, ThePocketsButtonsPostTheirSignals) {
    CoreFixture f;
    f.made->pocket->edit_action();
    f.tick();
    EXPECT_TRUE(f.made->pocket->shown) << "edit mode opens the pocket";
    // The button posts an input under this key, but the core acts on it itself and does not pass
    // it on to the creature module.
    EXPECT_FALSE(f.logged("creature.input pocket_edit_mode")) << "handled by the core";
    f.made->pocket->handlers.settings();
    f.tick();
    EXPECT_TRUE(f.logged("detail.show 23"));
}

TEST(Core, TheCellRefusesABorrowWhileLent) {
    CoreFixture f;
    core::Cell cell;
    // An empty cell has nothing to lend, which a caller must expect as well as a refusal.
    EXPECT_FALSE(cell.borrow());
    auto made = core::Core::start(f.state().parts);
    cell.fill(std::move(made));
    {
        // The loan lasts as long as `first` does. Until the block ends, a second borrow and a
        // clear are both refused; afterwards both succeed.
        auto first = cell.borrow();
        ASSERT_TRUE(first);
        EXPECT_FALSE(cell.borrow()) << "re-entered";
        EXPECT_FALSE(cell.clear());
    }
    EXPECT_TRUE(cell.borrow());
    EXPECT_TRUE(cell.clear());
    EXPECT_TRUE(cell.empty());
}

TEST(Handle, CarryingHoldsTheCreatureInsideClosedEdges) {
    struct Case {
        const char* name;
        bool right_open;
        double beyond;  // in creature sizes past the right bound
        std::optional<creature::scene::HideEdge> side;
        bool clamped;
    };
    // Past a closed bound the creature is held at the bound, and from somewhere between 0.2 and
    // 0.3 of its size beyond, the edge is also noted as a side to hide at. Where the edge
    // continues, 0.3 beyond is an ordinary place: no side, and x follows the pointer.
    const Case cases[] = {
        {"past a closed right bound", false, 0.3, creature::scene::HideEdge::Right, true},
        {"a little past it", false, 0.2, std::nullopt, true},
        {"past a right edge that continues", true, 0.3, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        f.tick();
        auto& creature = *f.state().figure.creature;
        // Set by hand after the tick. The touches below go through handle(), so no further tick
        // comes between this and the checks.
        creature.ground.open_right = c.right_open;
        f.core().handle(sig::Touch{ui::touch::Lift{}}, nullptr);
        ASSERT_TRUE(creature.is<behavior::carry::Carried>());
        const double right = creature.ground.right;
        const double x = right + c.beyond * creature.unit();
        f.core().handle(sig::Touch{ui::touch::CarryTo{x, f.state().figure.ground + 50.0}}, nullptr);
        const auto& held = std::get<behavior::carry::Carried>(creature.doing);
        EXPECT_EQ(held.edge, c.side);
        EXPECT_DOUBLE_EQ(creature.x, c.clamped ? right : x);
        // The pointer was put 50 points above the ground, and the height is counted from the
        // ground, not from the screen.
        EXPECT_DOUBLE_EQ(creature.height, 50.0);
    }
}

TEST(Handle, LiftingWhileThePocketIsEditedNudgesIt) {
    CoreFixture f;
    f.made->pocket->editing = true;
    f.core().handle(sig::Touch{ui::touch::Lift{}}, nullptr);
    EXPECT_TRUE(f.logged("pocket.nudge false"));
    // The nudge takes the place of the lift; the creature must not be picked up as well.
    EXPECT_FALSE(f.state().figure.creature->is<behavior::carry::Carried>());
}

TEST(Handle, ScrubbingAndPattingDryTheFoam) {
    CoreFixture f;
    f.enter();
    auto& c = *f.state().figure.creature;
    c.foam.state = behavior::foam::State::Lying;  // lying
    c.foam.dryness = 0.0;
    // Scrubbing is given in points and counts in creature sizes, hence the factor. From a dryness
    // of 0 this makes 1.79, and the pat below adds 0.45 to give 2.24; the foam starts popping
    // somewhere between the two.
    f.core().handle(sig::Touch{ui::touch::Scrub{1.79 * c.unit()}}, nullptr);
    EXPECT_TRUE(c.foam.lying()) << "1.79: still foamy";
    f.core().handle(sig::Touch{ui::touch::Pat{}}, nullptr);
    EXPECT_NEAR(c.foam.dryness, 2.24, 1e-9);
    EXPECT_EQ(c.foam.state, behavior::foam::State::Popping) << "drying";
    const auto& q = c.reactions;
    using creature::reaction::Id;
    EXPECT_TRUE(q.current == Id::Proud ||
                std::any_of(q.queued.begin(), q.queued.end(),
                            [](const auto& r) { return r.id == Id::Proud; }));
    // Dry foam takes no more scrubbing.
    const double dryness = c.foam.dryness;
    // Once popping, the foam ignores a further pat, so the dryness is compared exactly and not
    // within a tolerance.
    f.core().handle(sig::Touch{ui::touch::Pat{}}, nullptr);
    EXPECT_EQ(c.foam.dryness, dryness);
}

TEST(Handle, AnAskWithoutWordsOrWithoutAConversationSendsNothing) {
    CoreFixture f;
    f.made->pocket->shown = true;
    // No conversation is open yet, so even a proper question goes nowhere and the pocket keeps its
    // place.
    f.core().handle(sig::Ask{"hello"}, nullptr);
    EXPECT_TRUE(f.made->pocket->shown);
    f.state().talking.conversation = module::talk::Conversation{};
    f.state().talking.module = "a";
    // There is a conversation now, but spaces and a tab alone do not count as words.
    f.core().handle(sig::Ask{"   \t "}, nullptr);
    EXPECT_FALSE(f.logged("a.input ask"));
    EXPECT_TRUE(f.made->pocket->shown);
    f.core().handle(sig::Ask{"  hello "}, nullptr);
    // A recording logs the key and not the text, so this shows that the question reached a, not
    // how its blanks were treated.
    EXPECT_TRUE(f.logged("a.input ask"));
    EXPECT_TRUE(f.state().talking.typing);
}

TEST(Handle, KeyChangesHideWhatLostTheKeyUnlessTheMenuIsUp) {
    CoreFixture f;
    f.made->pocket->shown = true;
    f.made->detail->shown = true;
    f.made->menu->opened = true;
    // With the menu up neither window may go, although at this point neither has been given the
    // key.
    f.core().handle(sig::KeyChanged{}, nullptr);
    EXPECT_TRUE(f.made->pocket->shown);
    EXPECT_TRUE(f.made->detail->shown);
    f.made->menu->opened = false;
    // Now only the detail window holds the key, so the next change hides the pocket and leaves the
    // detail window standing.
    f.made->detail->key = true;
    f.core().handle(sig::KeyChanged{}, nullptr);
    EXPECT_FALSE(f.made->pocket->shown);
    EXPECT_TRUE(f.made->detail->shown);
}

TEST(Handle, ASeenAlertPressesItsModuleAtTheNextActs) {
    CoreFixture f;
    f.enter();
    f.module("b").on_poll = [](module::Host& host) {
        host.alert(module::Alert{"look", {"seen", 0}});
    };
    f.tick();
    // Without this the alert would be raised again in the tick that hushes it, and the checks for
    // its absence would fail.
    f.module("b").on_poll = nullptr;
    EXPECT_TRUE(f.logged("bubble.ask look"));
    ASSERT_TRUE(f.state().expression.alert_shown);
    // Hushing counts as having seen the alert: the key that came with it, "seen", is pressed on
    // the module that raised it. That is b, in slot 2 after creature and a.
    f.post(sig::Hush{});
    f.tick();
    EXPECT_TRUE(f.logged("b.input seen"));
    EXPECT_FALSE(f.state().modules.slots[2].alert);
    EXPECT_FALSE(f.state().expression.alert_shown);
}

TEST(Handle, FixItInputs) {
    CoreFixture f;
    f.module("a").switched = false;
    // All three inputs are addressed to a but are turned into something else: the first into its
    // switch being set on, the second into the detail window with a selected, the third into a
    // "pocket_remove" for the creature module.
    f.core().handle(sig::Input{"a", {{"pocket_fix_on", 0}, module::Press{}}}, nullptr);
    EXPECT_TRUE(f.logged("a.input on on"));
    f.core().handle(sig::Input{"a", {{"pocket_fix_settings", 0}, module::Press{}}}, nullptr);
    EXPECT_TRUE(f.logged("detail.show 23"));
    EXPECT_TRUE(f.logged("detail.select_module a"));
    f.core().handle(sig::Input{"a", {{"pocket_fix_remove", 1}, module::Press{}}}, nullptr);
    EXPECT_TRUE(f.logged("creature.input pocket_remove"));
}

TEST(Handle, DropsGoToTheCatchingModule) {
    CoreFixture f;
    std::vector<module::carry::Thing> things;
    things.emplace_back(module::carry::Text{"hello"});
    f.core().handle(sig::Drag{ui::drag::Dropped{std::move(things)}}, nullptr);
    EXPECT_FALSE(f.logged("b.caught 1")) << "nobody catches: dropped";

    // Set to catch files, b still receives the dropped text below, so this is no check that kinds
    // are matched. The number logged is how many things were dropped.
    f.module("b").catches = module::carry::Catching::Files;
    std::vector<module::carry::Thing> more;
    more.emplace_back(module::carry::Text{"hello"});
    f.core().handle(sig::Drag{ui::drag::Dropped{std::move(more)}}, nullptr);
    EXPECT_TRUE(f.logged("b.caught 1"));

    f.core().handle(sig::Touch{ui::touch::TapHeld{}}, nullptr);
    EXPECT_TRUE(f.logged("b.carry_tapped"));
    EXPECT_TRUE(f.made->pocket->shown) << "the pocket opens on the catcher's card";
}

TEST(Handle, TappingTheHeldThingOpensTheCatchersFirstShownCard) {
    CoreFixture f;
    const auto card = [](std::string title, std::string_view key) {
        module::ui::Card c;
        c.title = std::move(title);
        c.key = module::ControlKey{key, 0};
        return c;
    };
    f.module("a").shown = {card("A", "x")};
    f.module("b").shown = {card("B", "held")};
    f.module("b").catches = module::carry::Catching::Files;
    module::pocket::Profile profile;
    profile.grid = {2, 1};
    profile.mode = module::pocket::GridMode::Fixed;
    // Module a's card takes slot 0 and b's slot 1. Only b catches, so the pocket has to open card
    // 1 and not simply the first one.
    profile.slots = {module::pocket::Slot::of(module::pocket::CardId("a/x")),
                     module::pocket::Slot::of(module::pocket::CardId("b/held"))};
    f.setup.pocket.profiles = {profile};
    f.setup.pocket.active = profile.id;
    f.module("creature").on_poll = [&f](module::Host& host) { host.setup(f.setup); };
    // One poll hands the new setup to the core; the tap afterwards is looked up in the profile
    // made active here.
    f.tick();

    f.core().handle(sig::Touch{ui::touch::TapHeld{}}, nullptr);
    EXPECT_TRUE(f.logged("b.carry_tapped"));
    EXPECT_TRUE(f.logged("pocket.open_card 1"));
}

std::size_t count_of(const Journal& journal, std::string_view line) {
    return static_cast<std::size_t>(std::count(journal.lines.begin(), journal.lines.end(), line));
}

// The fixture's parts again, for a core that lives in the main thread's slot.
class SlotFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto made = core::Core::start(fixture.state().parts);
        // Taken before the slot becomes the owner; the pointer is good until TearDown clears the
        // slot.
        core = made.get();
        core::CORE().fill(std::move(made));
    }
    // Runs before `fixture` is destroyed, so this core goes while the closures it was built from
    // are still good. A false result would mean the core was not cleared.
    void TearDown() override { EXPECT_TRUE(core::CORE().clear()); }

    CoreFixture fixture;
    core::Core* core = nullptr;
};

TEST_F(SlotFixture, AFiringTicksTheCoreInTheSlot) {
    // The fixture's own core writes to the same journal, so these tests compare a count before and
    // after instead of asking whether a line exists.
    const std::size_t polls = count_of(*fixture.journal, "a.poll");
    ticker::fire(false, 0.0);
    EXPECT_EQ(count_of(*fixture.journal, "a.poll"), polls + 1);
    EXPECT_FALSE(core::CORE().lent());
}

TEST_F(SlotFixture, AFiringFromInsideATickReturnsAtOnce) {
    int inner = 0;
    fixture.module("a").on_poll = [&inner](module::Host&) {
        ++inner;
        // The core is lent to the outer tick, so this call finds nothing to borrow and returns. If
        // it ticked instead, the hook would call itself without end.
        ticker::fire(false, 0.0);  // as a nested event loop would
    };
    const std::size_t polls = count_of(*fixture.journal, "b.poll");
    ticker::fire(false, 0.0);
    EXPECT_EQ(inner, 1);
    // The outer tick must go on after the refused firing and still poll b, exactly once.
    EXPECT_EQ(count_of(*fixture.journal, "b.poll"), polls + 1);
}

TEST_F(SlotFixture, TheTickThatQuitsIsTheLast) {
    core->sender().send(signals::Signal(sig::Quit{}));
    ticker::fire(false, 0.0);
    EXPECT_TRUE(core::records(*core).quitting);
    // Counted after the quitting tick, so only a poll made by the following firing could change
    // the number.
    const std::size_t polls = count_of(*fixture.journal, "a.poll");
    ticker::fire(false, 0.0);
    EXPECT_EQ(count_of(*fixture.journal, "a.poll"), polls);
}

// A thread's end (for the main thread, an exit in mid-run) drops the core
// in its slot: the last call comes first, with the core still there to lend.
TEST(Slot, TheLastCallRunsWhileTheCoreStands) {
    CoreFixture fixture;
    bool lent = false;
    {
        core::Cell cell;
        cell.fill(core::Core::start(fixture.state().parts));
        // `lent` is declared outside the block because this runs while the cell is being
        // destroyed, after the last statement in it. The borrow must still succeed at that moment.
        cell.set_last_call([&cell, &lent] {
            if (auto core = cell.borrow()) {
                core->save_at_loss();
                lent = true;
            }
        });
    }
    EXPECT_TRUE(lent);
    // The fixture's own core shares this journal but has not stopped yet, so the one line belongs
    // to the cell's core, which must not quit its modules twice.
    EXPECT_EQ(count_of(*fixture.journal, "a.quit"), 1u) << "the modules saved as they stopped";
}

TEST(Slot, AFiringWithoutACoreDoesNothing) {
    // The slot is shared by the tests on this thread, so it has to be empty first for the firing
    // to meet no core.
    ASSERT_TRUE(core::CORE().empty());
    ticker::fire(true, 1.0);
    EXPECT_TRUE(core::CORE().empty());
}

}  // namespace
}  // namespace quenlo::app::testing

namespace quenlo::app::testing {
namespace {

namespace sig = signals::signal;

TEST(Core, PlayBringsTheKindsToyIntoPlay) {
    struct Case {
        sig::Play::Item item;
        std::uint8_t toy;
        bool in_play;
    } cases[] = {
        {sig::Play::Item::Dish, 0, true},             // the jelly's dish
        {sig::Play::Item::Ball, 1, true},             // its marble
        {sig::Play::Item::Ball, 4, false},            // a ball the jelly does not have
        {static_cast<sig::Play::Item>(7), 0, false},  // no such play item
    };
    for (const Case& c : cases) {
        // The toy is a std::uint8_t, which would be printed as a character; the cast shows it as a
        // number.
        SCOPED_TRACE(::testing::Message() << int(c.item) << " " << int(c.toy));
        // Each case gets its own core, so a toy still in play from one cannot answer for the next.
        // The fixture starts from the jelly's habitat, which decides the toys that exist: ball 1
        // comes into play, ball 4 does not.
        CoreFixture f;
        f.enter();
        f.post(sig::Play{c.item, c.toy});
        f.tick();
        EXPECT_EQ(f.state().figure.creature->toy_in_play(), c.in_play);
    }
}

}  // namespace
}  // namespace quenlo::app::testing
