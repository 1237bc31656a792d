// Text lookups run for every label a window shows: a found key must cost a
// hash lookup and no allocation.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "allocations.hpp"
#include "base/i18n.hpp"
#include "base/i18n/core.hpp"

namespace {

using quenlo::i18n::Address;
using quenlo::i18n::Lang;
using quenlo::i18n::Tr;

// Six keys, walked in turn by the lookup loop with `i % 6`: the seventh lookup is "core.menu.quit"
// again, so no timing rests on one key alone.
constexpr std::array kKeys{
    "core.menu.quit", "core.talk.thinking", "core.pocket.edit.urgency.1",
    "core.talk.you",  "core.access.open",   "core.pocket.empty",
};

void lookup(benchmark::State& state, Lang lang, Address address) {
    Tr tr(lang, {quenlo::i18n::core::STRINGS});
    std::size_t i = 0;
    // The count is taken once `tr` is built, so the allocations of its tables stay out of the
    // figure.
    const std::size_t before = quenlo::bench::allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tr.get_as(address, kKeys[i++ % kKeys.size()]));
    }
    // A plain number is reported as it stands, not divided by the iterations: one allocation per
    // lookup would show as the iteration count, and zero means no lookup allocated.
    state.counters["allocations"] = static_cast<double>(quenlo::bench::allocations() - before);
}

void BM_GetEnglish(benchmark::State& state) {
    lookup(state, Lang::En, Address::Tu);
}
void BM_GetFrenchTu(benchmark::State& state) {
    lookup(state, Lang::Fr, Address::Tu);
}

void BM_WithPlaces(benchmark::State& state) {
    Tr tr(Lang::Fr, {quenlo::i18n::core::STRINGS});
    tr.name = "Olive";
    for (auto _ : state) {
        // The list of places is built inside the loop, so its cost is part of the time.
        benchmark::DoNotOptimize(tr.with_as(Address::Vous, "core.pocket.edit.put_down",
                                            {{"card", "Batterie"}, {"place", "rangée 1"}}));
    }
}

void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        Tr tr(Lang::Fr, {quenlo::i18n::core::STRINGS});
        // Taking the address keeps the unused `tr` from being optimised away; its destruction is
        // timed as well.
        benchmark::DoNotOptimize(&tr);
    }
}

}  // namespace

BENCHMARK(BM_GetEnglish);
BENCHMARK(BM_GetFrenchTu);
BENCHMARK(BM_WithPlaces);
BENCHMARK(BM_Build);
