// The welcome page in the detail window's size: one frame while the
// greeting's egg hatches (the clock moves a sixtieth of a second, the ticker
// steps the precomputed keyframes, the illustration and the sliding column
// repaint what moved), and a render of the next step. The aim is at most
// 4 ms of main-thread time a hatching frame.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "offscreen_app.hpp"
#include "ui/design/motion.hpp"
#include "ui/detail/welcome/art/pose.hpp"
#include "ui/detail/welcome/inner.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/ticker.hpp"

namespace {

using namespace quenlo;
namespace welcome = ui::welcome;
namespace screen = welcome::screen;

screen::Screen hello() {
    screen::Screen s;
    s.step = "hello";
    s.of = 9;
    s.kind = "jelly";
    s.words = {"Back", "Skip", "Let’s begin", "Step 1 of 9", "Keys", {}, "Keys (?)", "More below"};
    s.page = screen::page::Hello{"Oh, hello!",
                                 "Something just hatched on your desktop. It’s yours. Let’s get "
                                 "to know each other.",
                                 "Skip the welcome"};
    return s;
}

screen::Screen kind() {
    screen::Screen s = hello();
    s.step = "kind";
    s.at = 1;
    s.words.next = "Continue";
    s.page = screen::page::Kind{"Which quenlo is yours?",
                                "",
                                {{"Jelly", "Curious and playful", std::nullopt},
                                 {"Caillou", "Calm and steady", std::nullopt},
                                 {"Tiggy", "Bold and bouncy", std::nullopt}},
                                0};
    return s;
}

struct Motion {
    Motion() : kept(ui::design::motion::forced()) { ui::design::motion::forced() = false; }
    ~Motion() { ui::design::motion::forced() = kept; }
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;
    std::optional<bool> kept;
};

void settle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

void BM_WelcomePageHatchingFrame(benchmark::State& state) {
    bench::offscreen_app();
    auto clock = std::make_shared<ui::layer::ManualClock>();
    ui::layer::set_clock(clock);
    const Motion motion;
    {
        QWidget host;
        host.resize(860, 566);
        const auto page = welcome::Inner::make(&host, {0, 0, 860, 566});
        host.show();
        page->render(hello());
        settle();
        welcome::art::Art& art = page->art;
        int frame = 0;
        for (auto _ : state) {
            clock->advance(1.0 / 60);
            if (++frame > welcome::hatch::SAMPLES) {
                frame = 0;
                art.replay();
            }
            ui::layer::ticker::tick();
            const int before = art.view()->paint_count();
            for (int i = 0; i < 50 && art.view()->paint_count() == before; ++i) {
                QCoreApplication::processEvents();
            }
        }
    }
    ui::layer::set_clock(nullptr);
}
BENCHMARK(BM_WelcomePageHatchingFrame)->Unit(benchmark::kMillisecond);

// A render that moves to the next step: fill, layout and the slide begun.
void BM_WelcomePageNextStep(benchmark::State& state) {
    bench::offscreen_app();
    const Motion motion;
    QWidget host;
    host.resize(860, 566);
    const auto page = welcome::Inner::make(&host, {0, 0, 860, 566});
    host.show();
    const screen::Screen a = hello();
    const screen::Screen b = kind();
    bool flip = false;
    for (auto _ : state) {
        page->render(flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_WelcomePageNextStep)->Unit(benchmark::kMillisecond);

}  // namespace
