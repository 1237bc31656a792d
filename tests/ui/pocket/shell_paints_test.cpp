// An open pocket whose values do not change paints nothing and lays nothing
// out, however often it is rendered and however long the clock runs; a
// reading that changes paints its card, and once its motion is over the
// pocket is still again. These count paint events; they time nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "base/i18n/core.hpp"
#include "test_support/paint_count.hpp"
#include "ui/controls_fixture.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/pocket/shell_fixture.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {
namespace {

constexpr double FRAME = 1.0 / 60;

using Paints = test_support::PaintCount;

// A timer's card counting down its 25 minutes with its ring, a battery's and
// a note's.
Shown typical(int seconds_left) {
    Shown shown;
    module::ui::Card timer = testing::card("Timer", std::to_string(seconds_left / 60) + ":" +
                                                        std::to_string(seconds_left % 60 / 10) +
                                                        std::to_string(seconds_left % 10));
    timer.gauge = module::ui::gauge::Labelled{"", static_cast<float>(seconds_left) / 1500.0f};
    timer.actions.push_back({"Stop", module::ui::menu::Press{}, {"stop", 0}});
    module::ui::Card battery = testing::card("Battery", "82 %");
    battery.gauge = module::ui::gauge::Ring{0.82f, false};
    shown.cards = {{"timer", timer},
                   {"battery", battery},
                   {"note", testing::card("Note", "Nothing written yet")}};
    return shown;
}

class PocketPaints : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
        shell = std::make_unique<Shell>(tr, Handlers{});
        shell->render(typical(1499), poster);
        shell->show(960, 300);
        run(2.0);
    }
    void TearDown() override {
        shell.reset();
        ControlsTest::TearDown();
    }
    // Runs the clock and the events 60 times a second for a while.
    // Runs the clock and the events 60 times a second for a while; gives
    // how many of those frames painted something.
    int run(double seconds, const Paints* paints = nullptr) {
        int painted = 0;
        for (double t = 0; t < seconds; t += FRAME) {
            const std::int64_t before = paints != nullptr ? paints->count : 0;
            advance(FRAME);
            shell->fades().step();
            QApplication::processEvents();
            painted += paints != nullptr && paints->count > before ? 1 : 0;
        }
        return painted;
    }

    std::unique_ptr<Shell> shell;
    InputPoster poster = [](std::string_view, module::Input) {};
};

TEST_F(PocketPaints, AStillPocketPaintsNothing) {
    Paints paints(&shell->panel());
    const std::size_t layouts = shell->layouts();
    for (int second = 0; second < 5; ++second) {
        shell->render(typical(1499), poster);
        run(1.0);
    }
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(shell->layouts(), layouts);
    EXPECT_FALSE(layer::ticker::running()) << "nothing left animating";
}

TEST_F(PocketPaints, ATimersSecondPaintsOneFrameAndThePocketIsStillAgain) {
    Paints paints(&shell->panel());
    shell->render(typical(1498), poster);
    EXPECT_EQ(run(1.0, &paints), 1) << "the ring's step is too small to spring";
    EXPECT_GT(paints.count, 0) << "the new reading shows";
    const std::int64_t changed = paints.count;
    for (int second = 0; second < 3; ++second) {
        shell->render(typical(1498), poster);
        run(1.0);
    }
    EXPECT_EQ(paints.count, changed) << "still again";
}

TEST_F(PocketPaints, AStepOfTheRingThatShowsSprings) {
    Paints paints(&shell->panel());
    shell->render(typical(750), poster);
    EXPECT_GT(run(1.0, &paints), 5) << "half the ring moves over several frames";
    EXPECT_FALSE(layer::ticker::running()) << "and comes to rest";
}

}  // namespace
}  // namespace quenlo::ui::pocket
