// The conversations file at its caps (60 past talks and the current one,
// 30 turns each, every answer 64 KiB): what reading it costs, and what
// keeping a turn costs the main thread. The start read it on the main
// thread (`BM_TalksRead`) before the program's brain read it on a thread of
// its own; a kept turn still copies the whole book for the saver's thread
// (`BM_TalksCopiedForASave`). A save at the caps, its text alone and the
// whole write (`BM_TalksWritten`, `BM_TalksSaved`), with answers of one long
// word and of words.

#include <benchmark/benchmark.h>

#include <string>

#include "modules/brain/engine.hpp"
#include "modules/brain/history.hpp"
#include "test_support/temp_folder.hpp"

namespace {

using namespace quenlo::modules::brain;

// An answer at the cap: one long word, or words.
enum class Answer { OneWord, Words };

std::string answer_of(Answer kind) {
    if (kind == Answer::OneWord)
        return std::string(engine::ANSWER_CAP, 'a') + " the end.";
    std::string text;
    while (text.size() + 16 < engine::ANSWER_CAP)
        text += "the sea is blue ";
    return text;
}

history::Talk full_talk(std::uint64_t at, const std::string& answer) {
    history::Talk talk{at, at + 600, {}};
    for (std::size_t i = 0; i < history::MOST_TURNS / 2; ++i) {
        talk.turns.push_back(
            history::Said{history::Who::User, "Why is the sea blue, and the sky?", false});
        talk.turns.push_back(history::Said{history::Who::Creature, answer, false});
    }
    return talk;
}

history::Book full_book(Answer kind = Answer::OneWord) {
    const std::string answer = answer_of(kind);
    history::Book book;
    book.current = full_talk(1'800'000'000, answer);
    for (std::size_t i = 0; i < history::MOST_PAST; ++i)
        book.past.push_back(full_talk(1'800'000'000 - 3600 * (i + 1), answer));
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

// What a save at the caps costs before the disk: the file's text.
void BM_TalksWritten(benchmark::State& state) {
    const history::Book book = full_book(static_cast<Answer>(state.range(0)));
    for (auto _ : state) {
        std::string text = history::to_text(book);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TalksWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A whole save at the caps, as the saver's thread makes it: the text, the
// temporary file, its sync and the rename.
void BM_TalksSaved(benchmark::State& state) {
    quenlo::test_support::TempFolder folder;
    const history::Shelf shelf(folder.path());
    const history::Book book = full_book(static_cast<Answer>(state.range(0)));
    for (auto _ : state) {
        if (!shelf.write(book)) {
            state.SkipWithError("the book was not written");
            return;
        }
    }
}
BENCHMARK(BM_TalksSaved)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
