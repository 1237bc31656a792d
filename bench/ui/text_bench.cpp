// Shaping and measuring a paragraph through the typography.
#include <benchmark/benchmark.h>

#include "ui/typography/typography.hpp"

namespace {

using namespace quenlo::ui::typography;

const QString PARAGRAPH = QStringLiteral(
    "The battery is at 84 % and charging; at this pace it will be full in about forty minutes. "
    "Meanwhile the processor is quiet, the disk has 212 GB free and two meetings wait this "
    "afternoon: "
    "the design review at 14:30 and a call with Léa at 16:00.");

void BM_ShapeParagraph(benchmark::State& state) {
    (void)register_fonts();
    TextStyle style;
    style.size = 14.5;
    style.line_height = 21;
    const auto font = style.font();
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->shape(PARAGRAPH));
    }
}
BENCHMARK(BM_ShapeParagraph)->Unit(benchmark::kMicrosecond);

// A line the embedded face covers only in part: itemised by cluster, the
// rest from the system's faces (their lookups cached after the first).
void BM_ShapeMixedLine(benchmark::State& state) {
    (void)register_fonts();
    TextStyle style;
    style.size = 14.5;
    const auto font = style.font();
    const QString line = QStringLiteral(
        u"Привет Γειά 你好 こんにちは Tiếng Việt 😀🎉 ✓ ★ → ← and a few words of Latin");
    for (auto _ : state) {
        benchmark::DoNotOptimize(font->shape(line));
    }
}
BENCHMARK(BM_ShapeMixedLine)->Unit(benchmark::kMicrosecond);

// Greedy line breaking at 280 points over word widths, the work a wrapping
// paragraph does on every fit.
void BM_LayOutParagraph(benchmark::State& state) {
    (void)register_fonts();
    TextStyle style;
    style.size = 14.5;
    const auto font = style.font();
    const QStringList words = PARAGRAPH.split(QLatin1Char(' '));
    for (auto _ : state) {
        const double space = font->width(QStringLiteral(" "));
        double line = 0;
        int lines = 1;
        for (const QString& word : words) {
            const double w = font->width(word);
            if (line > 0 && line + space + w > 280) {
                ++lines;
                line = w;
            } else {
                line += (line > 0 ? space : 0) + w;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_LayOutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
