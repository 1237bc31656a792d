// The pocket's costs on the raster painter: from the shortcut to its first
// frame (a pocket window made, given five cards and shown until its content
// has been painted once: the most the key can cost, the window being made
// once in the program); an open pocket taking an unchanged rendering, which
// must lay out and paint nothing (the "layouts" and "paints" counters, per
// rendering, stay 0); one taking a changed value and painting it; and an
// open timer panel taking its running timer's second, which lays the pocket
// out only when the panel's blocks change in shape or size ("layouts" per
// rendering, 0 for a changed text of the same size).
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
#include "ui/pocket/hosting.hpp"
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

// Shows the pocket and runs the event loop until its opening (and that of
// the card's panel, if one is named) has played out.
void show_open(Shell& shell, const Paints& paints, const char* panel = nullptr) {
    shell.show(960, 300);
    until_painted(paints);
    // The opening's pieces grow out of the creature's point for about a second.
    QElapsedTimer opening;
    opening.start();
    while (shell.emerging().playing() && opening.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (panel != nullptr) {
        shell.open_panel(panel, {"card", 0}, false);
    }
    while (shell.opened() != nullptr &&
           shell.opened()->timing.phase != ui::pocket::sheet::Phase::settled &&
           opening.elapsed() < 6000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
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
    show_open(shell, paints);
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
    const std::size_t layouts = shell.layouts();
    for (auto _ : state) {
        percent = percent == 82 ? 81 : 82;
        shell.render(typical(percent), {});
        until_painted(paints);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layouts"] = static_cast<double>(shell.layouts() - layouts) / n;
}
BENCHMARK(BM_PocketValueChanged)->Unit(benchmark::kMillisecond);

// The timer's card and its open panel, the timer running with `left`
// seconds to go of five minutes.
ui::pocket::Shown timer_running(int left) {
    const int seconds = left % 60;
    const std::string shown_left =
        std::to_string(left / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
    ui::pocket::Shown shown;
    module::ui::Card timer = card("Timer", shown_left, "Running");
    timer.actions.push_back({"Stop", module::ui::menu::Press{}, {"stop", 0}});
    shown.cards = {{"timer", timer}, {"disk", card("Disk", "120 GB free", "of 512 GB")}};
    module::ui::block::Dial dial;
    dial.value = shown_left;
    dial.caption = "Running";
    dial.spoken = "Running, " + std::to_string(left / 60 + 1) + " minutes left";
    dial.fill = static_cast<float>(left) / 300.0f;
    dial.state = 1;
    const auto press = [](const char* label, const char* key) {
        return module::ui::CardAction{label, module::ui::menu::Press{}, {key, 0}, true, {}};
    };
    dial.buttons = {press("-", "less"), press("+", "more"), press("Stop", "stop")};
    module::ui::Panel panel;
    panel.title = "Timer";
    panel.blocks = {dial};
    shown.panels = {{"timer", panel}};
    return shown;
}

// An open pocket with the timer's panel open, given the running timer's
// next second as the core does once a second: main-thread time and layouts
// per rendering (the CPU column: the main thread), its painting included.
void BM_PocketTimerPanelTicking(benchmark::State& state) {
    app();
    Shell shell(english(), {});
    Paints paints(&shell.panel());
    int left = 299;
    shell.render(timer_running(left), {});
    show_open(shell, paints, "timer");
    const std::size_t layouts = shell.layouts();
    for (auto _ : state) {
        left = left == 0 ? 299 : left - 1;
        shell.render(timer_running(left), {});
        until_painted(paints);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layouts"] = static_cast<double>(shell.layouts() - layouts) / n;
}
BENCHMARK(BM_PocketTimerPanelTicking)->Unit(benchmark::kMicrosecond);

}  // namespace
