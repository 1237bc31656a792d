// Updating the pocket's block views: a graph of 600 points moving on by a
// sample (its model work must stay under a millisecond), the same graph
// painted, and every kind of block taking a changed record and laying out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "offscreen_app.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace {

using namespace quenlo;
namespace block = module::ui::block;
using module::ui::Block;

// Qt needs its QApplication before the first QWidget, so each benchmark calls this before making
// its column.
QApplication& app() {
    return bench::offscreen_app();
}

// Values swing between 0.1 and 0.9. The shift is added to the index, so point i of shift 1 equals
// point i + 1 of shift 0: the curve moved on by one sample.
std::vector<float> wave(std::size_t n, std::size_t shift) {
    std::vector<float> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(0.5f + 0.4f * std::sin(static_cast<float>(i + shift) * 0.05f));
    }
    return out;
}

// Graphs of shift 0 and 1 have 599 of their 600 values in common, each one place further left, and
// end in one new value.
block::Graph graph(std::size_t shift) {
    return block::Graph{
        {"Processor", "23 %", "last ten minutes", "Processor", wave(600, shift), {}, 1, 1, 19}};
}

module::ui::CardAction act(std::string label, std::uint32_t item) {
    return {std::move(label), module::ui::menu::Press{}, {"go", item}, true, {}};
}

// Only the value of the middle piece varies between calls. The words around it, the note and the
// actions stay the same, so a change of value is a change to one field of the sentence.
module::ui::Sentence rule(std::string value) {
    namespace piece = module::ui::piece;
    module::ui::Sentence s;
    s.pieces = {piece::Words{"When the battery falls below"},
                piece::Field{std::move(value), {act("Change", 1), act("Less", 2), act("More", 3)}},
                piece::Words{", tell me."}};
    s.text = "a rule";
    s.note = "told twice today";
    s.action = act("Remove", 4);
    return s;
}

// `when` is the one part that differs between calls; the eight entries are built afresh but equal,
// so an update brings a full list with nothing new in it.
block::Clips clips(std::string when) {
    std::vector<module::ui::Clip> list;
    for (std::uint32_t i = 0; i < 8; ++i) {
        // The last value is true for the first entry alone.
        list.push_back({"Copied text number " + std::to_string(i), "a text", {"clip", i}, i == 0});
    }
    return {"Last copied",
            "The meeting moved to Thursday.",
            "",
            {"copied", 0},
            false,
            act("Copy again", 1),
            std::move(when),
            std::move(list),
            "Copy",
            "8 of 20",
            act("Clear", 2),
            std::nullopt};
}

// The subtitle goes into every tile, so a new one changes all of them at once, not just a single
// place as in most other kinds. The default of six things is what the update and paint benchmarks
// use; the opening benchmark asks for 400.
block::Stall stall(std::string subtitle, std::uint16_t things = 6) {
    namespace art = module::ui::art;
    std::vector<module::ui::StallTile> tiles;
    for (std::uint16_t i = 0; i < things; ++i) {
        // The pictures take turns by i % 3: document, folder, link. Six things thus show each
        // picture twice.
        const module::ui::Art a = i % 3 == 0   ? module::ui::Art{art::Document{"pdf"}}
                                  : i % 3 == 1 ? module::ui::Art{art::Folder{}}
                                               : module::ui::Art{art::Link{}};
        tiles.push_back({a,
                         "Thing " + std::to_string(i),
                         {"tile", i},
                         i,
                         subtitle,
                         "Open it",
                         {act("Open", 1000u + i), act("Copy", 2000u + i), act("Remove", 10u + i)},
                         static_cast<std::uint8_t>(i == 1),
                         0});
    }
    return {std::move(tiles), {act("Open the shelf", 20), act("Empty", 21)}};
}

// One case of the update and paint benchmarks. Both records must hold the same type of block,
// since one view is made from `a` and then given the two in turn.
struct Kind {
    // A string literal, so the pointer stays valid in the copies that the registered benchmarks
    // keep.
    const char* name;
    // Two records of the kind that differ in their values.
    Block a;
    Block b;
};

// The pairs differ by what a small step in live data would bring, such as a new figure with its
// fraction, or curves moved on by one sample. Two equal records would leave the benchmarks timing
// an update with nothing to show.
std::vector<Kind> kinds() {
    using module::ui::Check;
    using module::ui::FlatBar;
    using module::ui::Series;
    const module::ui::CardAction go = act("Go", 0);
    // Fixes everything but the fill and the caption, so the two cups differ just in 0.4 with 42
    // min against 0.39 with 41 min.
    const auto cup = [](float fill, std::string caption) {
        return block::Cup{
            "Time left", std::move(caption),
            "",          {"Keep awake", module::ui::menu::Switch{true}, {"awake", 0}, true, {}},
            fill,        1};
    };
    module::ui::Day day;
    day.lines = {"9:00", "10:00", "11:00"};
    // Read as minutes after midnight, the numbers fit the lines above: 540 is 9:00 and 660 is
    // 11:00, so this event runs from 9:30 to 10:00.
    day.events = {module::ui::DayEvent{"Stand-up", "", {}, {}, 570, 600}};
    day.from = 540;
    day.to = 660;
    day.now = 600;
    module::ui::Day later = day;
    // The same day a minute on; the lines and the event stay equal, leaving the current time as
    // the only change.
    later.now = 601;
    return {
        {"graph600", graph(0), graph(1)},
        {"meters",
         block::Meters{{{"Memory", "62 %", "of 16 GB", 0.62f, 1, 35, 0},
                        {"Heat", "Warm", "", 0.4f, 3, 34, 0}}},
         block::Meters{{{"Memory", "64 %", "of 16 GB", 0.64f, 1, 35, 0},
                        {"Heat", "Hot", "", 0.8f, 3, 34, 0}}}},
        {"shares", block::Shares{{{"Firefox", "31 %", {}, 0.31f}, {"Music", "3 %", {}, 0.03f}}},
         block::Shares{{{"Firefox", "29 %", {}, 0.29f}, {"Music", "5 %", {}, 0.05f}}}},
        {"cup", cup(0.4f, "42 min"), cup(0.39f, "41 min")},
        {"sentences", block::Sentences{{rule("20 %"), rule("a call")}},
         block::Sentences{{rule("25 %"), rule("a call")}}},
        {"prompt", block::Prompt{"Tell me when…", {act("the battery is low", 0), act("a call", 1)}},
         block::Prompt{"Tell me when", {act("the battery is low", 0), act("a call", 1)}}},
        {"pulse", block::Pulse{"CPU", "23 %", "busy", "", wave(60, 0), 1, 1},
         block::Pulse{"CPU", "25 %", "busy", "", wave(60, 1), 1, 1}},
        {"bars",
         block::Bars{{FlatBar{"Memory", "9.8 GB", std::nullopt, 0.61f, 1},
                      FlatBar{"Disk", "1 MB/s", Series{wave(30, 0), wave(30, 5), "Disk"}, 0, 1}}},
         block::Bars{{FlatBar{"Memory", "9.9 GB", std::nullopt, 0.62f, 1},
                      FlatBar{"Disk", "2 MB/s", Series{wave(30, 1), wave(30, 6), "Disk"}, 0, 1}}}},
        {"busiest", block::Busiest{{{"Firefox", "38 %", {}, 0.38f}, {"Music", "3 %", {}, 0.03f}}},
         block::Busiest{{{"Firefox", "36 %", {}, 0.36f}, {"Music", "4 %", {}, 0.04f}}}},
        {"charge", block::Charge{"84 %", "charging", "", 0.84f, true, 3},
         block::Charge{"85 %", "charging", "", 0.85f, true, 3}},
        {"chips", block::Chips{{{"Cycles", "412"}, {"Health", "91 %"}, {"Power", "8.2 W"}}},
         block::Chips{{{"Cycles", "412"}, {"Health", "91 %"}, {"Power", "8.4 W"}}}},
        {"flows",
         block::Flows{{"KB/s", "412", wave(30, 0)}, {"KB/s", "38", wave(30, 3)}, "", "", "", 1},
         block::Flows{{"KB/s", "420", wave(30, 1)}, {"KB/s", "40", wave(30, 4)}, "", "", "", 1}},
        {"capacity", block::Capacity{"182 GB", "", {0.5f}, "", "", "", 0.6f, 1},
         block::Capacity{"181 GB", "", {0.5f}, "", "", "", 0.61f, 1}},
        {"checks",
         block::Checks{{Check{"Water the plants", "Home", "overdue", act("Done", 0), 0},
                        Check{"Call Léa", {}, {}, act("Done", 1), 0}}},
         block::Checks{{Check{"Water the plants", "Home", "due", act("Done", 0), 0},
                        Check{"Call Léa", {}, {}, act("Done", 1), 0}}}},
        {"day", block::Day{day}, block::Day{later}},
        {"dial", block::Dial{"18:42", "", "focus", {go, std::nullopt, std::nullopt}, 0.75f, 1},
         block::Dial{"18:41", "", "focus", {go, std::nullopt, std::nullopt}, 0.74f, 1}},
        {"pace", block::Pace{"Quota", {{"Week", "40 %", "", 0.4f, 0.5f, 0}}, std::nullopt},
         block::Pace{"Quota", {{"Week", "41 %", "", 0.41f, 0.5f, 0}}, std::nullopt}},
        {"clips", clips("now"), clips("1 min ago")},
        {"stall", stall("PDF · 80 KB"), stall("PDF · 81 KB")},
    };
}

// A changed record shown and laid out again.
void block_update(benchmark::State& state, const Kind& kind) {
    app();
    QWidget column;
    column.resize(400, 600);
    // Made and first placed outside the loop, so neither building the view nor its first layout is
    // timed.
    auto* view = ui::pocket::blocks::make(&column, kind.a, {});
    view->place(20, 20, 360);
    std::size_t i = 0;
    for (auto _ : state) {
        // The counter rises before the test, so the first pass shows `b` and the second `a`. As
        // the view began with `a`, each pass brings a record other than the one shown.
        view->update(++i % 2 == 0 ? kind.a : kind.b, {});
        benchmark::DoNotOptimize(view->place(20, 20, 360));
    }
}

// A changed record shown, laid out and painted.
void block_painted(benchmark::State& state, const Kind& kind) {
    app();
    QWidget column;
    column.resize(400, 600);
    auto* view = ui::pocket::blocks::make(&column, kind.a, {});
    view->place(20, 20, 360);
    // Twice the column's size with a pixel ratio of 2: 800 by 1200 pixels that the painter still
    // addresses as 400 by 600.
    QImage image(column.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    std::size_t i = 0;
    for (auto _ : state) {
        view->update(++i % 2 == 0 ? kind.a : kind.b, {});
        view->place(20, 20, 360);
        // Made inside the loop so that it ends with each pass; an image can have only one active
        // painter at a time.
        QPainter painter(&image);
        // Paints the column and its children into the image though the column is never shown, so
        // no window is needed.
        column.render(&painter);
    }
}

// A shelf's stall of 400 things made and laid out, as its panel opens: the
// main thread's time from the press to the first paint's layout.
void BM_StallOfHundredsOpened(benchmark::State& state) {
    app();
    // Made before the loop, which keeps the building of the 400 records out of the time.
    const Block hundreds = stall("PDF · 80 KB", 400);
    QWidget column;
    column.resize(400, 600);
    double widgets = 0;
    for (auto _ : state) {
        auto* view = ui::pocket::blocks::make(&column, hundreds, {});
        benchmark::DoNotOptimize(view->place(20, 20, 360));
        // Counting and deleting the widgets are no part of opening the panel, so the clock stands
        // still for them.
        state.PauseTiming();
        // The search goes through all levels below the view, so the figure is an average that also
        // spreads widgets outside the tiles over them; 1200 found would give 3. The divisor must
        // match the number of things asked for above.
        widgets = static_cast<double>(view->findChildren<QWidget*>().size()) / 400;
        // Leaves the column empty again, so the next pass does not lay out beside the views of
        // earlier ones.
        delete view;
        state.ResumeTiming();
    }
    state.counters["widgets_a_tile"] = widgets;
}
BENCHMARK(BM_StallOfHundredsOpened)->Unit(benchmark::kMillisecond);

// One update and one paint benchmark per kind, named after it.
const bool registered = [] {
    // Runs while the program's statics are initialised, before main and before there is a
    // QApplication, so `kinds` may build plain records but no widgets. Registration copies the
    // kind into the benchmark, which therefore outlives this list.
    for (const Kind& kind : kinds()) {
        benchmark::RegisterBenchmark((std::string("BM_BlockUpdate/") + kind.name).c_str(),
                                     block_update, kind)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_BlockPainted/") + kind.name).c_str(),
                                     block_painted, kind)
            ->Unit(benchmark::kMicrosecond);
    }
    // The value itself is of no use; it gives the constant an initialiser whose side effect is the
    // registration.
    return true;
}();

}  // namespace
