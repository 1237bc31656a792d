// Text lookups run for every label a window shows: a found key must cost a
// hash lookup and no allocation.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"

// Counts every allocation, so the lookups can show they make none.
namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using quenlo::i18n::Address;
using quenlo::i18n::Lang;
using quenlo::i18n::Tr;

constexpr std::array kKeys{
    "core.menu.quit", "core.talk.thinking", "core.pocket.edit.urgency.1",
    "core.talk.you",  "core.access.open",   "core.pocket.empty",
};

void lookup(benchmark::State& state, Lang lang, Address address) {
    Tr tr(lang, {quenlo::i18n::core::STRINGS});
    std::size_t i = 0;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tr.get_as(address, kKeys[i++ % kKeys.size()]));
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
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
        benchmark::DoNotOptimize(tr.with_as(Address::Vous, "core.pocket.edit.put_down",
                                            {{"card", "Batterie"}, {"place", "rangée 1"}}));
    }
}

void BM_Build(benchmark::State& state) {
    for (auto _ : state) {
        Tr tr(Lang::Fr, {quenlo::i18n::core::STRINGS});
        benchmark::DoNotOptimize(&tr);
    }
}

}  // namespace

BENCHMARK(BM_GetEnglish);
BENCHMARK(BM_GetFrenchTu);
BENCHMARK(BM_WithPlaces);
BENCHMARK(BM_Build);
