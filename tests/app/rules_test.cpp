// The core's small rules that stand on their own: sizes and languages from
// the environment, the tick's elapsed time, the hiding side, switch rows, the
// one-copy lock and the stop signals.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>
#include <thread>

#include "app/instance.hpp"
#include "app/quit_signals.hpp"
#include "app/run.hpp"
#include "app/setup.hpp"
#include "app/tick.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::app {
namespace {

TEST(SetupRules, SizeFromTheEnvironmentOrTheSetup) {
    struct Case {
        std::optional<std::string_view> forced;
        double scale;
        double size;
    };
    // Spaces around the number are ignored, and the result is kept between 0.5 and 3: "9" gives
    // 3.0 and "0.1" gives 0.5. Text that is not wholly a finite number falls back to the setup's
    // scale, so "2x" gives 1.0 and not 2.0. The setup's scale is held to the same lower bound, 0.2
    // becoming 0.5, and a scale that is not a number gives 1.0.
    const Case cases[] = {
        {" 2.5 ", 1.0, 2.5},
        {"9", 1.0, 3.0},
        {"0.1", 1.0, 0.5},
        {"abc", 1.2, 1.2},
        {"inf", 1.2, 1.2},
        {"", 1.4, 1.4},
        {"2x", 1.0, 1.0},
        {std::nullopt, 0.2, 0.5},
        {std::nullopt, std::numeric_limits<double>::quiet_NaN(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forced ? std::string(*c.forced) : "unset");
        EXPECT_EQ(setup::size_of(c.forced, c.scale), c.size);
    }
}

TEST(SetupRules, LanguageFromTheEnvironmentTheSetupOrTheSystem) {
    using i18n::Lang;
    // The environment wins over the setup, and the setup over the system's language. An unknown
    // code such as "de" counts as unset, so the choice passes to the setup.
    EXPECT_EQ(setup::lang_of("fr", Lang::En, Lang::En), Lang::Fr);
    EXPECT_EQ(setup::lang_of("de", Lang::En, Lang::Fr), Lang::En) << "unknown: ignored";
    EXPECT_EQ(setup::lang_of(std::nullopt, std::nullopt, Lang::Fr), Lang::Fr) << "system";
    EXPECT_EQ(setup::lang_of(std::nullopt, Lang::En, Lang::Fr), Lang::En);
}

TEST(TickRules, ElapsedTimeFromFramesOrTheWallClock) {
    struct Case {
        const char* name;
        bool was_link;
        double last;
        bool from_link;
        double now;
        double dt;
    };
    // Only two frames in a row are measured against each other: 10.016 - 10.0 gives 0.016. A gap
    // of 1.2 s comes back as 0.5, and so does a pair where either side was a timer tick, or where
    // the clock went backwards, which would otherwise give a negative step.
    const Case cases[] = {
        {"two frames 16 ms apart", true, 10.0, true, 10.016, 0.016},
        {"two frames 1.2 s apart", true, 10.0, true, 11.2, 0.5},
        {"a timer tick", true, 10.0, false, 0.0, 0.5},
        {"a frame after a timer tick", false, 10.0, true, 10.016, 0.5},
        {"a frame earlier than the last", true, 10.0, true, 9.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is needed because 10.016 - 10.0 is not exactly 0.016 in floating point.
        EXPECT_NEAR(tick::elapsed(c.was_link, c.last, c.from_link, c.now, 0.5), c.dt, 1e-12);
    }
}

TEST(TickRules, HidingSide) {
    const ui::displays::Openings closed;
    ui::displays::Openings right_open;
    right_open.right = true;
    struct Case {
        const char* name;
        double x;
        ui::displays::Openings openings;
        creature::scene::HideEdge side;
    };
    using creature::scene::HideEdge;
    // A side is chosen only when the position is near it and that edge is a real wall. At 950 the
    // answer is Right while the edge is closed, but Bottom once the openings say that the right
    // edge continues.
    const Case cases[] = {
        {"near the right wall", 950, closed, HideEdge::Right},
        {"near the left wall", 30, closed, HideEdge::Left},
        {"in the middle", 500, closed, HideEdge::Bottom},
        {"near a right edge that continues", 950, right_open, HideEdge::Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tick::hide_side(c.x, 100, 0, 1000, c.openings), c.side);
    }
}

TEST(TickRules, TheSwitchRowIsTheAnchorsToggle) {
    using module::ui::Control;
    using module::ui::Section;
    using module::ui::control::Toggle;
    // This toggle has the very key used as the anchor below, but its section names no anchor, so
    // it must be passed over.
    Section plain;
    plain.controls.push_back(Control(Toggle{"x", std::nullopt, {"on", 0}, false}));
    Section anchored;
    anchored.anchor = module::ControlKey{"on", 0};
    // The decoy comes first, is on and shares the name "on", differing only in its number. Taking
    // the first toggle, or matching by name alone, would report a switch that is on.
    anchored.controls.push_back(Control(Toggle{"other", std::nullopt, {"on", 1}, true}));
    anchored.controls.push_back(Control(Toggle{"main", std::nullopt, {"on", 0}, false}));
    const std::vector<Section> sections = {plain, anchored};
    const auto found = tick::switch_of(sections);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->key, (module::ControlKey{"on", 0}));
    EXPECT_FALSE(found->on);
    EXPECT_FALSE(tick::switch_of(std::vector<Section>{plain}));
}

TEST(Instance, OneCopyPerLockFile) {
    test_support::TempFolder folder;
    // The test does not make the "runtime" folder, so taking the lock has to create it.
    const auto lock = folder.path() / "runtime" / "quenlo.lock";
    auto first = instance::take(lock);
    ASSERT_TRUE(first) << first.error().text;
    // Both attempts come from the same process, so the lock must refuse a second holder there too,
    // not only in another process.
    auto second = instance::take(lock);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().why, instance::Refusal::Running);
    // Another support folder's lock is another copy's.
    EXPECT_TRUE(instance::take(folder.path() / "runtime" / "other.lock"));
    // Assigning an error destroys the lock held in the first result, and that is what releases it.
    first = std::unexpected(instance::Refused{});
    EXPECT_TRUE(instance::take(lock)) << "free again once the first lets go";
}

TEST(Instance, AFolderThatCannotBeMadeFails) {
    test_support::TempFolder folder;
    // An ordinary file stands where a folder is needed, so making the folder fails whatever rights
    // the user running the tests has.
    const auto blocker = folder.path() / "file";
    std::FILE* made = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    const auto taken = instance::take(blocker / "support" / "quenlo.lock");
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().why, instance::Refusal::Failed);
    EXPECT_FALSE(taken.error().text.empty());
}

TEST(QuitSignals, NothingIsDeliveredWithoutAnApplicationObject) {
    // Catching works before any application object exists; only the delivery needs one.
    ASSERT_TRUE(quit_signals::catch_now());
    EXPECT_FALSE(quit_signals::deliver_to([] {}));
}

TEST(QuitSignals, TermAndIntReachTheEventLoop) {
    // Qt keeps references to argc and argv, so they are declared before the application and
    // outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    int heard = 0;
    ASSERT_TRUE(quit_signals::catch_now());
    // A signal caught before anyone listens waits for the event loop.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(quit_signals::deliver_to([&heard] { ++heard; }));
    // The turns are bounded so that a lost signal fails the check below instead of hanging the
    // test.
    for (int turn = 0; turn < 100 && heard == 0; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(heard, 1);
    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        const int before = heard;
        ASSERT_EQ(std::raise(number), 0);
        for (int turn = 0; turn < 100 && heard == before; ++turn) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_EQ(heard, before + 1);
    }
}

TEST(RunDeathTest, OffTheMainThreadTheAppRefusesToStart) {
    // This style runs the test program afresh for the child process, which suits a statement that
    // starts a thread better than a bare fork does.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread other([] {
                int argc = 1;
                char name[] = "quenlo";
                char* argv[] = {name, nullptr};
                // The refusal has to end the whole process with code 1 from this thread. If run()
                // merely returned, the join would finish and the death test would fail.
                run(argc, argv);
            });
            other.join();
        },
        ::testing::ExitedWithCode(1), "quenlo: the app must start on the main thread");
    EXPECT_TRUE(on_main_thread());
}

}  // namespace
}  // namespace quenlo::app
