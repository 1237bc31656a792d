// The pocket's costs on the raster painter: from the shortcut to its first
// frame (a pocket window made, given five cards and shown until its content
// has been painted once: the most the key can cost, the window being made
// once in the program); an open pocket taking an unchanged rendering, which
// must lay out and paint nothing (the "layouts" and "paints" counters, per
// rendering, stay 0); and one taking a changed value and painting it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <string>

#include "base/i18n/core.hpp"
#include "offscreen_app.hpp"
#include "test_support/paint_count.hpp"
#include "ui/pocket/emerging.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace {

using namespace quenlo;
using ui::pocket::Shell;

QApplication& app() {
    return bench::offscreen_app();
}

using Paints = test_support::PaintCount;

module::ui::Card card(const char* title, std::string value, const char* note) {
    module::ui::Card c;
    c.title = title;
    c.value = std::move(value);
    c.note = note;
    c.key = {"card", 0};
    return c;
}

ui::pocket::Shown typical(int percent) {
    ui::pocket::Shown shown;
    module::ui::Card battery = card("Battery", std::to_string(percent) + " %", "About 4 h left");
    battery.gauge = module::ui::gauge::Ring{static_cast<float>(percent) / 100.0f, false};
    module::ui::Card timer = card("Timer", "25 min", "Ready when you are");
    timer.actions.push_back({"Start", module::ui::menu::Press{}, {"start", 0}});
    shown.cards = {{"battery", battery},
                   {"network", card("Network", "Online", "Home Wi-Fi, strong")},
                   {"disk", card("Disk", "120 GB free", "of 512 GB")},
                   {"timer", timer},
                   {"system", card("System", "12 %", "of the processor")}};
    return shown;
}

i18n::Tr english() {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    return tr;
}

// Runs the event loop until the window painted something more.
void until_painted(const Paints& paints) {
    const std::int64_t before = paints.count;
    for (int i = 0; i < 1000 && paints.count == before; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_PocketFirstFrame(benchmark::State& state) {
    app();
    const i18n::Tr tr = english();
    const ui::pocket::Shown shown = typical(82);
    for (auto _ : state) {
        Shell shell(tr, {});
        Paints paints(&shell.panel());
        shell.render(shown, {});
        shell.show(960, 300);
        until_painted(paints);
        state.PauseTiming();
        shell.panel().hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PocketFirstFrame)->Unit(benchmark::kMillisecond);

// An open pocket rendered with what it already shows, as on every tick
// when no value changed.
void BM_PocketUnchanged(benchmark::State& state) {
    app();
    Shell shell(english(), {});
    Paints paints(&shell.panel());
    const ui::pocket::Shown shown = typical(82);
    shell.render(shown, {});
    shell.show(960, 300);
    until_painted(paints);
    // The opening's pieces grow out of the creature's point for about a second.
    QElapsedTimer opening;
    opening.start();
    while (shell.emerging().playing() && opening.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
    }
    const std::size_t layouts = shell.layouts();
    const std::int64_t painted = paints.count;
    for (auto _ : state) {
        shell.render(shown, {});
        QCoreApplication::processEvents();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layouts"] = static_cast<double>(shell.layouts() - layouts) / n;
    state.counters["paints"] = static_cast<double>(paints.count - painted) / n;
}
BENCHMARK(BM_PocketUnchanged)->Unit(benchmark::kMicrosecond);

// An open pocket whose battery reading changes, painted.
void BM_PocketValueChanged(benchmark::State& state) {
    app();
    Shell shell(english(), {});
    Paints paints(&shell.panel());
    shell.render(typical(82), {});
    shell.show(960, 300);
    until_painted(paints);
    int percent = 82;
    for (auto _ : state) {
        percent = percent == 82 ? 81 : 82;
        shell.render(typical(percent), {});
        until_painted(paints);
    }
}
BENCHMARK(BM_PocketValueChanged)->Unit(benchmark::kMillisecond);

}  // namespace
