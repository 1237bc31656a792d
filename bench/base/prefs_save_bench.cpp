// What one save of a section costs the thread that asks for it, with a
// settings file padded by a section the program does not know to 10 KB,
// 10 MB and 60 MB: written behind (the program's way: the main thread only
// queues the save) and written here (the whole durable write: what the
// writer thread pays), and written here after the file changed under it
// (read, parsed and rendered again: what every save cost the main thread
// when each save re-read the file).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/json.hpp"
#include "base/prefs.hpp"

namespace {

using quenlo::json::Value;
using quenlo::prefs::Prefs;
using quenlo::prefs::Saving;

// A valid settings file of about `bytes`: the note and an unknown section
// of many small records.
std::string padded_settings(std::size_t bytes) {
    std::string text = "{\"note\": {\"on\": true, \"text\": \"milk\"}, \"zz_unknown\": [";
    for (int i = 0; text.size() < bytes; ++i) {
        if (i)
            text += ',';
        text += "{\"name\": \"item " + std::to_string(i) +
                "\", \"size\": " + std::to_string(i * 7) + "}";
    }
    text += "]}\n";
    return text;
}

void save_note(benchmark::State& state, Saving saving, bool touched = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenlo-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    std::ofstream(folder / "settings.json", std::ios::binary)
        << padded_settings(static_cast<std::size_t>(state.range(0)));
    {
        Prefs prefs = Prefs::open(folder, saving);
        std::uint64_t typed = 0;
        for (auto _ : state) {
            if (touched) {
                state.PauseTiming();
                std::filesystem::last_write_time(folder / "settings.json",
                                                 std::filesystem::file_time_type::clock::now());
                state.ResumeTiming();
            }
            ++typed;
            auto written =
                prefs.write("note", Value{{"on", true}, {"text", "milk " + std::to_string(typed)}});
            if (!written)
                state.SkipWithError("cannot save the settings");
            benchmark::DoNotOptimize(written);
        }
    }  // the queued save is written before the settings go
    std::filesystem::remove_all(folder);
}

void save_behind(benchmark::State& state) {
    save_note(state, Saving::Behind);
}
void save_here(benchmark::State& state) {
    save_note(state, Saving::Here);
}
void save_here_reread(benchmark::State& state) {
    save_note(state, Saving::Here, true);
}

BENCHMARK(save_behind)
    ->Arg(10'000)
    ->Arg(10'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(save_here)->Arg(10'000)->Arg(10'000'000)->Arg(60'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(save_here_reread)
    ->Arg(10'000)
    ->Arg(10'000'000)
    ->Arg(60'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
