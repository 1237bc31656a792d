// The brain's look at a streamed answer after each piece (4 characters, as
// a fast server sends them) at 1 KiB, 12 KiB and 60 KiB of answer: kept up
// line by line (`BM_LiveAnswerPiece`), the cost stays that of the last
// line; read from the start every time (`BM_LiveAnswerFromTheStart`), it
// grows with the answer.

#include <benchmark/benchmark.h>

#include <string>

#include "modules/brain/live.hpp"

namespace {

using quenlo::modules::brain::live::Reading;

constexpr std::size_t PIECE = 4;
constexpr std::size_t PIECES = 256;

// Prose with a blank line every four sentences, as an answer comes.
std::string answer_of(std::size_t bytes) {
    static const char* const sentences[] = {
        "Your computer is calm right now, with the processor mostly resting. ",
        "Memory use sits a little above half, which is ordinary for the afternoon. ",
        "The disk has plenty of room left, more than two hundred gigabytes free. ",
        "Nothing seems to be hogging the fans, and the temperature stays low.\n\n",
    };
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += sentences[i % 4];
    return text;
}

void BM_LiveAnswerPiece(benchmark::State& state) {
    const auto start = static_cast<std::size_t>(state.range(0));
    const std::string answer = answer_of(start + PIECE * PIECES);
    const std::string_view all(answer);
    Reading reading;
    std::size_t piece = PIECES;
    for (auto _ : state) {
        // After its last piece the answer starts again at its first length.
        if (piece == PIECES) {
            state.PauseTiming();
            reading = Reading();
            benchmark::DoNotOptimize(reading.look(all.substr(0, start)));
            piece = 0;
            state.ResumeTiming();
        }
        ++piece;
        benchmark::DoNotOptimize(reading.look(all.substr(0, start + PIECE * piece)));
    }
}
BENCHMARK(BM_LiveAnswerPiece)->Arg(1 << 10)->Arg(12 << 10)->Arg(60 << 10);

void BM_LiveAnswerFromTheStart(benchmark::State& state) {
    const std::string answer = answer_of(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(quenlo::modules::brain::live::shown(answer));
}
BENCHMARK(BM_LiveAnswerFromTheStart)->Arg(1 << 10)->Arg(12 << 10)->Arg(60 << 10);

}  // namespace
