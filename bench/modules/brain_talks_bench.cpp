// The conversations file at its caps (60 past talks and the current one,
// 30 turns each, every answer 64 KiB): what reading it costs, and what
// keeping a turn costs the main thread. The start read it on the main
// thread (`BM_TalksRead`) before the program's brain read it on a thread of
// its own; a kept turn still copies the whole book for the saver's thread
// (`BM_TalksCopiedForASave`).

#include <benchmark/benchmark.h>

#include <string>

#include "modules/brain/engine.hpp"
#include "modules/brain/history.hpp"
#include "test_support/temp_folder.hpp"

namespace {

using namespace quenlo::modules::brain;

history::Talk full_talk(std::uint64_t at) {
    history::Talk talk{at, at + 600, {}};
    for (std::size_t i = 0; i < history::MOST_TURNS / 2; ++i) {
        talk.turns.push_back(
            history::Said{history::Who::User, "Why is the sea blue, and the sky?", false});
        talk.turns.push_back(history::Said{
            history::Who::Creature, std::string(engine::ANSWER_CAP, 'a') + " the end.", false});
    }
    return talk;
}

history::Book full_book() {
    history::Book book;
    book.current = full_talk(1'800'000'000);
    for (std::size_t i = 0; i < history::MOST_PAST; ++i)
        book.past.push_back(full_talk(1'800'000'000 - 3600 * (i + 1)));
    return book;
}

void BM_TalksRead(benchmark::State& state) {
    quenlo::test_support::TempFolder folder;
    const history::Shelf shelf(folder.path());
    if (!shelf.write(full_book())) {
        state.SkipWithError("the book was not written");
        return;
    }
    for (auto _ : state) {
        auto book = shelf.read();
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(BM_TalksRead)->Unit(benchmark::kMillisecond);

void BM_TalksCopiedForASave(benchmark::State& state) {
    const history::Book book = full_book();
    for (auto _ : state) {
        history::Book copy = book;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_TalksCopiedForASave)->Unit(benchmark::kMillisecond);

}  // namespace
