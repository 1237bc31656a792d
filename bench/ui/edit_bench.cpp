// The in-place editor's costs on the raster painter, with 20 cards on a
// fixed 5 x 4 grid: one frame of a card dragged between two landings (the
// event, the preview, the layout of every card and mark, the springs and the
// paint), one frame of the card only following the pointer, and an editor
// that nobody touches, which must lay out and paint nothing. The "restyles"
// counter is how many marks redrew per frame: only those whose look changed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <string>

// clang-format off
#ifdef slots
#undef slots
#endif
// clang-format on

#include "base/i18n/core.hpp"
#include "module/pocket/solve.hpp"
#include "offscreen_app.hpp"
#include "test_support/paint_count.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace {

using namespace quenlo;
namespace mp = module::pocket;
using ui::pocket::Shell;
using ui::pocket::edit::EditFrame;
using ui::pocket::edit::Press;
using Paints = test_support::PaintCount;

// Static ids for the cards' control keys.
constexpr const char* NAMES[] = {"c0",  "c1",  "c2",  "c3",  "c4",  "c5",  "c6",
                                 "c7",  "c8",  "c9",  "c10", "c11", "c12", "c13",
                                 "c14", "c15", "c16", "c17", "c18", "c19"};

struct Pocket {
    ui::pocket::Shown shown;
    ui::pocket::edit::EditData data;
};

Pocket twenty() {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mp::GridMode::Fixed;
    p.grid = {5, 4};
    p.ask_field = false;
    p.slots.clear();
    std::vector<mp::solve::Offered> offered;
    for (std::uint8_t i = 0; i < 20; ++i) {
        const mp::CardId id(std::string("m/") + NAMES[i]);
        p.slots.push_back(mp::Slot::of(
            id, {1, 1},
            mp::At{static_cast<std::uint8_t>(i % 5), static_cast<std::uint8_t>(i / 5)}));
        offered.push_back({id, 0});
    }
    Pocket out;
    out.data.pocket.profiles = {p};
    out.data.pocket.active = p.id;
    out.data.names = {"Every day"};
    out.data.room = {5, 4};
    out.data.solved = mp::solve::solve(p, 5, 4, offered, false, true);
    std::vector<mp::place::Span> spans;
    for (const auto& placed : out.data.solved.placed) {
        module::ui::Card card;
        card.title = "Card";
        card.value = "42 %";
        card.note = "a line under it";
        card.key = {NAMES[placed.slot], 0};
        out.shown.cards.emplace_back("m", card);
        spans.push_back({placed.at.column, placed.at.row, placed.size.columns, placed.size.rows});
    }
    out.shown.spots = spans;
    out.shown.grid = {std::nullopt, 5, 4, true};
    return out;
}

void until_painted(const Paints& paints) {
    const std::int64_t before = paints.count;
    for (int i = 0; i < 1000 && paints.count == before; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Handles what the frame posted (its repaints among them) without waiting
// for the animation clock's next tick: the main thread's own work.
void paint_now() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

void settle() {
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
    }
}

// Waits out what editing's start plays (the cards' shiver, the first
// springs): until nothing has painted for 0.3 s, 3 s at most.
void until_still(const Paints& paints) {
    QElapsedTimer total;
    total.start();
    QElapsedTimer still;
    still.start();
    std::int64_t seen = paints.count;
    while (still.elapsed() < 300 && total.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (paints.count != seen) {
            seen = paints.count;
            still.restart();
        }
    }
}

struct Editing {
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Paints> paints;
    EditFrame& frame() const { return *shell->editor(); }
    ui::pocket::edit::Point centre(std::size_t slot) const {
        for (const auto& [s, r] : frame().card_frames()) {
            if (s == slot) {
                return {r.x + r.width / 2, r.y + r.height / 2};
            }
        }
        return {};
    }
    [[nodiscard]] int restyles() const {
        int n = 0;
        for (const auto& m : frame().marks()) {
            n += m.card->restyles() + m.remove->restyles() + m.resize->restyles();
        }
        for (const auto& [target, view] : frame().plus()) {
            n += view->restyles();
        }
        return n;
    }
};

Editing open_editor() {
    bench::offscreen_app();
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    Editing e;
    e.shell = std::make_unique<Shell>(tr, ui::pocket::Handlers{});
    e.paints = std::make_unique<Paints>(&e.shell->panel());
    Pocket pocket = twenty();
    e.shell->render(pocket.shown, {});
    e.shell->show(960, 500);
    e.shell->begin_edit(pocket.data, {});
    until_painted(*e.paints);
    settle();
    return e;
}

// A dragged card moved between two landings, each held past the dwell: the
// other cards make way on every frame.
void BM_EditDragFrame(benchmark::State& state) {
    Editing e = open_editor();
    const auto from = e.centre(0);
    const auto to = e.centre(1);
    double t = 1;
    e.frame().drag_press(0, Press::Down, from, t);
    e.frame().drag_press(0, Press::Moved, {from.x + 6, from.y}, t += 0.02);
    until_painted(*e.paints);
    const int restyled = e.restyles();
    const std::int64_t painted = e.paints->count;
    bool there = false;
    for (auto _ : state) {
        const auto at = there ? from : to;
        there = !there;
        // Over the landing, then held there past its tenth of a second.
        e.frame().drag_press(0, Press::Moved, at, t += 0.02);
        e.frame().drag_press(0, Press::Moved, {at.x + 1, at.y}, t += 0.15);
        paint_now();
    }
    state.counters["paints"] =
        static_cast<double>(e.paints->count - painted) / static_cast<double>(state.iterations());
    state.counters["restyles"] =
        static_cast<double>(e.restyles() - restyled) / static_cast<double>(state.iterations());
    e.frame().drag_press(0, Press::Up, from, t += 0.02);
}
BENCHMARK(BM_EditDragFrame)->Unit(benchmark::kMillisecond);

// A dragged card that only follows the pointer, a move a display frame (the
// card follows at most once a frame: the clock steps a frame each move).
void BM_EditFollowFrame(benchmark::State& state) {
    Editing e = open_editor();
    const auto clock = std::make_shared<ui::layer::ManualClock>(ui::layer::now());
    ui::layer::set_clock(clock);
    const auto from = e.centre(0);
    double t = 1;
    e.frame().drag_press(0, Press::Down, from, t);
    e.frame().drag_press(0, Press::Moved, {from.x + 6, from.y}, t += 0.02);
    until_painted(*e.paints);
    double dx = 0;
    const std::int64_t painted = e.paints->count;
    for (auto _ : state) {
        dx = dx > 20 ? 0 : dx + 2;
        clock->advance(1.0 / 60);
        e.frame().drag_press(0, Press::Moved, {from.x + 6 + dx, from.y}, t += 1.0 / 60);
        paint_now();
    }
    state.counters["paints"] =
        static_cast<double>(e.paints->count - painted) / static_cast<double>(state.iterations());
    e.frame().drag_press(0, Press::Up, from, t += 0.02);
    ui::layer::set_clock(nullptr);
}
BENCHMARK(BM_EditFollowFrame)->Unit(benchmark::kMillisecond);

// An editor nobody touches: rendered with what it shows, nothing is laid
// out or painted again.
void BM_EditUntouched(benchmark::State& state) {
    Editing e = open_editor();
    until_still(*e.paints);
    Pocket pocket = twenty();
    const std::size_t layouts = e.shell->layouts();
    const std::int64_t painted = e.paints->count;
    for (auto _ : state) {
        e.shell->render(pocket.shown, {});
        QCoreApplication::processEvents();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["layouts"] = static_cast<double>(e.shell->layouts() - layouts) / n;
    state.counters["paints"] = static_cast<double>(e.paints->count - painted) / n;
}
BENCHMARK(BM_EditUntouched)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// One layout pass of the pocket with its editor, painted nowhere.
void BM_EditLayout(benchmark::State& state) {
    Editing e = open_editor();
    for (auto _ : state) {
        e.shell->layout();
    }
}
BENCHMARK(BM_EditLayout)->Unit(benchmark::kMillisecond);
}  // namespace
