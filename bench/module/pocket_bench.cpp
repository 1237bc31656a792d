// The solver runs whenever the pocket re-renders: it must stay well under a
// millisecond for the largest grid.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "module/pocket/solve.hpp"

namespace {

using namespace quenlo::module::pocket;

// A full 5 x 4 profile of 20 cards: 16 module cards, 3 choice tiles and the
// urgent tile; the modules offer 18 cards, two of the profile's are absent.
Profile twenty() {
    Profile p;
    p.grid = Grid{5, 4};
    for (int i = 0; i < 20; ++i) {
        const std::string id = i >= 16 ? (i == 16 ? std::string("pocket/choice")
                                                  : "pocket/choice#" + std::to_string(i - 16))
                                       : "m" + std::to_string(i) + "/card";
        Slot s = Slot::of(CardId(id), Size{1, 1},
                          At{static_cast<std::uint8_t>(i % 5), static_cast<std::uint8_t>(i / 5)});
        s.urgent = i == 19;
        p.slots.push_back(s);
    }
    p.urgency = 2;
    return p;
}

std::vector<solve::Offered> offered() {
    std::vector<solve::Offered> out;
    for (int i = 2; i < 20; ++i) {
        out.push_back(
            {CardId("m" + std::to_string(i) + "/card"), static_cast<std::uint8_t>(i % 4)});
    }
    return out;
}

void BM_SolveFull(benchmark::State& state) {
    const Profile p = twenty();
    const auto cards = offered();
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve::solve(p, 5, 4, cards, false, false));
    }
}
BENCHMARK(BM_SolveFull);

// A narrower room: every card that sticks out is fitted again.
void BM_SolveNarrowRoom(benchmark::State& state) {
    const Profile p = twenty();
    const auto cards = offered();
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve::solve(p, 3, 4, cards, false, true));
    }
}
BENCHMARK(BM_SolveNarrowRoom);

// The chat card collapsed away and its room given to the cards left out.
void BM_SolveChatCollapse(benchmark::State& state) {
    Profile p = twenty();
    p.slots.insert(p.slots.begin(), Slot::of(CardId::chat(), Size{2, 2}, At{0, 0}));
    const auto cards = offered();
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve::solve(p, 5, 4, cards, false, false));
    }
}
BENCHMARK(BM_SolveChatCollapse);

}  // namespace
