// The settings are arranged again whenever a module marks its settings
// changed: arranging every module's sections, and making the entries, the
// navigation and the tiles of them, must stay far under a frame. Switching
// between two pages of the settings page (building one pane's views and
// laying them out, the other's retired) must fit in a frame, 16 ms.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/page.hpp"
// clang-format on

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <ctime>
#include <memory>
#include <vector>

#include "all_modules.hpp"
#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "offscreen_app.hpp"
#include "ui/detail/settings/arrange.hpp"
#include "ui/detail/settings/cards.hpp"
#include "ui/detail/settings/words.hpp"

namespace {

using namespace quenlo;
using namespace quenlo::ui::settings_page;

using bench::all_modules;
using bench::AllModules;

void BM_ArrangeAllModules(benchmark::State& state) {
    const AllModules& all = all_modules();
    for (auto _ : state)
        benchmark::DoNotOptimize(arrange(all.givens, *all.tr));
}
BENCHMARK(BM_ArrangeAllModules);

// A whole settings render's plain part: arrangement, entries, navigation,
// the tiles' shape and every pane's card shapes.
void BM_SettingsRenderModel(benchmark::State& state) {
    const AllModules& all = all_modules();
    const Words words = words_of(*all.tr);
    for (auto _ : state) {
        const auto groups = arrange(all.givens, *all.tr);
        const auto entries = entries_of(groups, words.tile);
        benchmark::DoNotOptimize(nav_of(entries));
        std::size_t shapes = 0;
        for (const EntryGroup& group : entries)
            for (const Entry& entry : group.entries) {
                shapes += tiles_shape(entry.shelves).size();
                for (const CardPlan& card : plan_cards(entry.pane.sections).cards)
                    shapes += card_shape(card).size();
            }
        benchmark::DoNotOptimize(shapes);
    }
}
BENCHMARK(BM_SettingsRenderModel);

// One switch from Looks to the Services page (its tiles) or back: the
// events it leaves (deferred deletes, paints) run inside the measure.
// The processor time this thread has used.
double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_SettingsSwitchPages(benchmark::State& state) {
    bench::offscreen_app();
    const AllModules& all = all_modules();
    QWidget window;
    window.resize(640, 600);
    SettingsPage page(&window);
    page.set_frame({0, 0, 560, 600});
    page.restring(*all.tr);
    page.render(all.givens, [](std::string_view, module::Input) {});
    window.show();
    QApplication::processEvents();
    bool services = false;
    double cpu = 0;
    for (auto _ : state) {
        services = !services;
        const double start = thread_seconds();
        page.select(services ? module::ui::Page::Services : module::ui::Page::Looks);
        QApplication::processEvents();
        cpu += thread_seconds() - start;
    }
    state.counters["cards"] = static_cast<double>(page.inner()->cards.size());
    // The main thread's own time per switch, whatever else the machine runs.
    state.counters["main_thread_ms"] =
        benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettingsSwitchPages)->Unit(benchmark::kMillisecond);

}  // namespace
