// The reply helpers run on the main thread on whatever the answering service
// sends: a long ordinary reply, and a pathological one (a megabyte of full
// stops with no white space) that must stay linear.

#include <benchmark/benchmark.h>

#include <string>

#include "module/talk.hpp"

namespace {

std::string long_reply() {
    std::string text;
    for (int paragraph = 0; paragraph < 40; ++paragraph) {
        for (int sentence = 0; sentence < 12; ++sentence)
            text += "Dr. Martin said the café opens at nine (or so. Maybe later) on Monday. ";
        text += "\n\n";
    }
    return text;
}

void aired_long_reply(benchmark::State& state) {
    const std::string text = long_reply();
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlo::module::talk::aired(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(aired_long_reply);

void aired_full_stops(benchmark::State& state) {
    const std::string text = std::string(1 << 20, '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlo::module::talk::aired(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(aired_full_stops);

void aired_dotted_words(benchmark::State& state) {
    std::string text;
    while (text.size() < (1u << 20))
        text += "a.b.c.d.e.f.g.h ";
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlo::module::talk::aired(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(aired_dotted_words);

void preview_and_is_long(benchmark::State& state) {
    const std::string text = long_reply();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quenlo::module::talk::preview(text, 60));
        benchmark::DoNotOptimize(quenlo::module::talk::is_long(text));
    }
}
BENCHMARK(preview_and_is_long);

}  // namespace
