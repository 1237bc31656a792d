// The conversation page's costs on the raster painter: an open page given
// the same long conversation again, as the app core does on every tick,
// must lay out and paint nothing (the "layouts" and "paints" counters, per
// render, stay 0); and one given a conversation that grew by a turn, laid
// out and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "allocations.hpp"
#include "base/i18n/core.hpp"
#include "offscreen_app.hpp"
#include "test_support/paint_count.hpp"
#include "ui/detail/talk/inner.hpp"
#include "ui/detail/talk/talk_page.hpp"

namespace {

using namespace quenlo;
using ui::talk_page::TalkPage;

i18n::Tr english() {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    return tr;
}

module::talk::Turn said(std::uint8_t who, std::string text) {
    module::talk::Turn t;
    t.text = std::move(text);
    t.who = who;
    return t;
}

// A conversation of many turns in several scripts, with sources.
module::talk::Conversation long_talk(int questions) {
    module::talk::Conversation c;
    c.title = "Ask Olive anything";
    c.fresh = module::ControlKey{"fresh_talk", 0};
    c.history = module::talk::History{};
    for (int i = 0; i < questions; ++i) {
        c.turns.push_back(said(0, "Вопрос " + std::to_string(i) + ": 明日の天気は？"));
        module::talk::Turn answer =
            said(1,
                 "Tomorrow looks dry and bright, about 14 degrees, with a light wind from the "
                 "west in the afternoon. Take a jacket for the evening.");
        answer.sources = {{"Forecast", "https://www.example.org/" + std::to_string(i)}};
        c.turns.push_back(std::move(answer));
    }
    return c;
}

// A window holding the page, shown and painted once.
struct Open {
    QWidget window;
    TalkPage page{&window, {}};
    test_support::PaintCount paints{&window};

    explicit Open(const module::talk::Conversation& c, const i18n::Tr& tr) {
        window.resize(560, 620);
        page.set_frame({0, 0, 560, 620});
        page.render(c, tr);
        window.show();
        for (int i = 0; i < 50; ++i) {
            QCoreApplication::processEvents();
        }
    }
};

void BM_TalkPageUnchanged(benchmark::State& state) {
    bench::offscreen_app();
    const i18n::Tr tr = english();
    const module::talk::Conversation c = long_talk(static_cast<int>(state.range(0)));
    Open open(c, tr);
    const int layouts = open.page.inner()->layouts();
    const std::int64_t painted = open.paints.count;
    const std::size_t allocated = bench::allocations_on_this_thread();
    for (auto _ : state) {
        open.page.render(c, tr);
        open.page.set_frame({0, 0, 560, 620});
        QCoreApplication::processEvents();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layouts"] = static_cast<double>(open.page.inner()->layouts() - layouts) / n;
    state.counters["paints"] = static_cast<double>(open.paints.count - painted) / n;
    state.counters["allocations"] =
        static_cast<double>(bench::allocations_on_this_thread() - allocated) / n;
}
BENCHMARK(BM_TalkPageUnchanged)->Arg(100)->Unit(benchmark::kMicrosecond);

// The newest answer grows (as it streams in) and the page lays it out again.
void BM_TalkPageGrowingAnswer(benchmark::State& state) {
    bench::offscreen_app();
    const i18n::Tr tr = english();
    module::talk::Conversation c = long_talk(static_cast<int>(state.range(0)));
    Open open(c, tr);
    for (auto _ : state) {
        c.turns.back().text += " More.";
        open.page.render(c, tr);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TalkPageGrowingAnswer)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
