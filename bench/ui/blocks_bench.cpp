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

#include "ui/design/typography.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace {

using namespace quenlo;
namespace block = module::ui::block;
using module::ui::Block;

QApplication& app() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto a = std::make_unique<QApplication>(argc, argv);
        (void)ui::design::typography::register_fonts();
        return a;
    }();
    return *made;
}

std::vector<float> wave(std::size_t n, std::size_t shift) {
    std::vector<float> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(0.5f + 0.4f * std::sin(static_cast<float>(i + shift) * 0.05f));
    }
    return out;
}

block::Graph graph(std::size_t shift) {
    return block::Graph{
        {"Processor", "23 %", "last ten minutes", "Processor", wave(600, shift), {}, 1, 1, 19}};
}

void BM_Graph600PointsMovesOn(benchmark::State& state) {
    app();
    QWidget column;
    column.resize(400, 300);
    auto* view = ui::pocket::blocks::make(&column, graph(0), {});
    view->place(20, 20, 320);
    const Block a = graph(1);
    const Block b = graph(2);
    std::size_t i = 0;
    for (auto _ : state) {
        view->update(++i % 2 == 0 ? a : b, {});
        benchmark::DoNotOptimize(view->place(20, 20, 320));
    }
}
BENCHMARK(BM_Graph600PointsMovesOn)->Unit(benchmark::kMicrosecond);

void BM_Graph600PointsPainted(benchmark::State& state) {
    app();
    QWidget column;
    column.resize(400, 300);
    auto* view = ui::pocket::blocks::make(&column, graph(0), {});
    view->place(20, 20, 320);
    QImage image(column.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    std::size_t i = 0;
    for (auto _ : state) {
        view->update(graph(++i), {});
        view->place(20, 20, 320);
        QPainter painter(&image);
        column.render(&painter);
    }
}
BENCHMARK(BM_Graph600PointsPainted)->Unit(benchmark::kMicrosecond);

// Two records of one kind that differ in their values.
std::pair<Block, Block> pair_of(int kind) {
    using module::ui::CardAction;
    const CardAction act{"Go", module::ui::menu::Press{}, {"go", 0}, true, {}};
    switch (kind) {
        case 0:
            return {block::Meters{{{"Memory", "62 %", "of 16 GB", 0.62f, 1, 35, 0},
                                   {"Heat", "Warm", "", 0.4f, 3, 34, 0}}},
                    block::Meters{{{"Memory", "64 %", "of 16 GB", 0.64f, 1, 35, 0},
                                   {"Heat", "Hot", "", 0.8f, 3, 34, 0}}}};
        case 1:
            return {block::Shares{{{"Firefox", "31 %", {}, 0.31f}, {"Music", "3 %", {}, 0.03f}}},
                    block::Shares{{{"Firefox", "29 %", {}, 0.29f}, {"Music", "5 %", {}, 0.05f}}}};
        case 2:
            return {block::Pulse{"CPU", "23 %", "busy", "", wave(60, 0), 1, 1},
                    block::Pulse{"CPU", "25 %", "busy", "", wave(60, 1), 1, 1}};
        case 3:
            return {block::Charge{"84 %", "charging", "", 0.84f, true, 3},
                    block::Charge{"85 %", "charging", "", 0.85f, true, 3}};
        case 4:
            return {block::Flows{
                        {"KB/s", "412", wave(30, 0)}, {"KB/s", "38", wave(30, 3)}, "", "", "", 1},
                    block::Flows{
                        {"KB/s", "420", wave(30, 1)}, {"KB/s", "40", wave(30, 4)}, "", "", "", 1}};
        case 5:
            return {block::Capacity{"182 GB", "", {0.5f}, "", "", "", 0.6f, 1},
                    block::Capacity{"181 GB", "", {0.5f}, "", "", "", 0.61f, 1}};
        case 6: {
            module::ui::Day day;
            day.lines = {"9:00", "10:00", "11:00"};
            day.events = {module::ui::DayEvent{"Stand-up", "", {}, {}, 570, 600}};
            day.from = 540;
            day.to = 660;
            day.now = 600;
            module::ui::Day later = day;
            later.now = 601;
            return {block::Day{day}, block::Day{later}};
        }
        case 7:
            return {block::Dial{"18:42", "", "focus", {act, std::nullopt, std::nullopt}, 0.75f, 1},
                    block::Dial{"18:41", "", "focus", {act, std::nullopt, std::nullopt}, 0.74f, 1}};
        default:
            return {block::Pace{"Quota", {{"Week", "40 %", "", 0.4f, 0.5f, 0}}, std::nullopt},
                    block::Pace{"Quota", {{"Week", "41 %", "", 0.41f, 0.5f, 0}}, std::nullopt}};
    }
}

void BM_BlockUpdate(benchmark::State& state) {
    app();
    QWidget column;
    column.resize(400, 400);
    const auto [a, b] = pair_of(static_cast<int>(state.range(0)));
    auto* view = ui::pocket::blocks::make(&column, a, {});
    view->place(20, 20, 320);
    std::size_t i = 0;
    for (auto _ : state) {
        view->update(++i % 2 == 0 ? a : b, {});
        benchmark::DoNotOptimize(view->place(20, 20, 320));
    }
}
BENCHMARK(BM_BlockUpdate)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
