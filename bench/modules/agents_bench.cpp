// Following a coding agent's 200 MB transcript: the first look reads it all;
// a look after one more reply reads only that reply's bytes. The counters
// say how many bytes each look read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "modules/agents/logs.hpp"
#include "modules/agents/scan/scanner.hpp"
#include "test_support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace quenlo::modules::agents;

// 209 715 200 bytes. Every pair of lines holds over 4000, so the file has fewer than 52 429
// replies.
constexpr std::uint64_t transcript_bytes = 200u << 20;
// The time handed to every look, fixed so that the stamps in the transcript have the same age on
// each run: 3600 seconds for the first replies, 800 for the tool results, 60 for the replies added
// later.
constexpr std::uint64_t now = 1'700'000'000;

// A transcript of replies and the long tool results between them.
struct Transcript {
    // Declared first because the two paths below are made from it, and members are initialised in
    // the order of their declaration.
    quenlo::test_support::TempFolder temp;
    fs::path account = temp.path() / ".claude";
    fs::path file = account / "projects" / "-home-olive-tiles" / "s1.jsonl";
    // The number of the next message. The appending benchmark goes on counting from here, so no
    // message id comes twice in the file.
    int replies = 0;

    Transcript() {
        fs::create_directories(file.parent_path());
        // Closed, and so flushed, when the constructor returns: the file is whole before any
        // scanner opens it.
        std::ofstream out(file, std::ios::binary);
        const std::string result =
            R"({"type":"user","sessionId":"s1","timestamp":"2023-11-14T22:00:00Z","message":)"
            R"({"role":"user","content":[{"type":"tool_result","content":")" +
            std::string(4000, 'x') + R"("}]}})" + "\n";
        std::uint64_t written = 0;
        while (written < transcript_bytes) {
            const std::string reply = testing::claude_line({"msg_" + std::to_string(replies++),
                                                            now - 3600, "s1", 10, 20}) +
                                      "\n";
            out << reply << result;
            written += reply.size() + result.size();
        }
    }
};

scan::Scanner scanner_of(const Transcript& t) {
    scan::Roots roots;
    roots.roots.push_back(scan::Root{quenlo::module::watch::Tool::Claude, 0, 0, t.account, ""});
    // Days are cut in UTC whatever the computer's time zone: `now` falls in day 1 700 000 000 / 86
    // 400 = 19 675.
    return scan::Scanner(
        roots, [](std::uint64_t secs) { return static_cast<std::int64_t>(secs / 86400); });
}

Transcript& transcript() {
    // Built on the first call and shared by both benchmarks, so the large file is written once and
    // outside the timed loops. Replies appended by one run are still there for the next.
    static Transcript t;
    return t;
}

void first_look(benchmark::State& state) {
    const Transcript& t = transcript();
    std::uint64_t read = 0;
    for (auto _ : state) {
        // A new scanner for each iteration has no memory of the file, which makes every look a
        // first one.
        scan::Scanner scanner = scanner_of(t);
        const auto turn = scanner.look(now);
        benchmark::DoNotOptimize(turn);
        read = scanner.read_bytes();
    }
    state.counters["read_bytes"] = static_cast<double>(read);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(t.file));
}
BENCHMARK(first_look)->Unit(benchmark::kMillisecond)->Iterations(1);

void look_after_one_more_reply(benchmark::State& state) {
    Transcript& t = transcript();
    scan::Scanner scanner = scanner_of(t);
    // Reads what is already there before the timing starts; without it the first timed look would
    // go through the whole transcript.
    scanner.look(now);
    std::uint64_t read = 0;
    std::uint64_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string reply =
            testing::claude_line({"msg_" + std::to_string(t.replies++), now - 60, "s1", 1, 2}) +
            "\n";
        {
            // The inner block closes the stream, so the reply is in the file before the look and
            // not left in a buffer.
            std::ofstream out(t.file, std::ios::binary | std::ios::app);
            out << reply;
        }
        added = reply.size();
        // `read_bytes` runs on over the scanner's life, so one look's share is the difference
        // around it.
        const std::uint64_t before = scanner.read_bytes();
        state.ResumeTiming();
        const auto turn = scanner.look(now);
        benchmark::DoNotOptimize(turn);
        read = scanner.read_bytes() - before;
    }
    // The last iteration's figures: bytes read set beside bytes added show whether a look went
    // back over older text.
    state.counters["read_bytes"] = static_cast<double>(read);
    state.counters["added_bytes"] = static_cast<double>(added);
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(t.file));
}
BENCHMARK(look_after_one_more_reply)->Unit(benchmark::kMicrosecond);

}  // namespace
