// Reading and writing the settings file: a large file parsed, a typical file
// written in the stable form, and one section written through a real file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/json.hpp"
#include "base/prefs.hpp"

namespace {

using quenlo::json::Value;

std::string big_settings() {
    std::string text = "{\"shelf\": {\"items\": [";
    // The size is checked before each item, so the text ends past 10 485 760 bytes by less than
    // one item and the closing brackets.
    for (int i = 0; text.size() < (10u << 20); ++i) {
        // The comma goes before every item but the first, since JSON allows none after the last.
        if (i)
            text += ',';
        text += "{\"name\": \"item " + std::to_string(i) +
                "\", \"size\": " + std::to_string(i * 7) + ", \"ratio\": 0.25, \"kept\": true}";
    }
    text += "]}}";
    return text;
}

Value typical_settings() {
    Value value = Value::object();
    for (const char* id : {"battery", "system", "network", "disk", "music", "calls", "focus"}) {
        value[id] = {{"on", true}, {"react", false}, {"minutes", 25}, {"names", {"a", "b", "c"}}};
    }
    return value;
}

void parse_ten_megabytes(benchmark::State& state) {
    const std::string text = big_settings();
    for (auto _ : state) {
        // `parsed` lives for one iteration, so freeing the whole tree is timed along with building
        // it.
        auto parsed = quenlo::json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parse_ten_megabytes)->Unit(benchmark::kMillisecond);

void pretty_typical(benchmark::State& state) {
    const Value value = typical_settings();
    for (auto _ : state) {
        auto text = quenlo::json::pretty(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(pretty_typical);

void write_one_section(benchmark::State& state) {
    // `mkdtemp` writes the folder's name over the six X's, so it needs a string of our own that
    // can be changed, not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "quenlo-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    quenlo::prefs::Prefs prefs = quenlo::prefs::Prefs::open(folder);
    const Value typical = typical_settings();
    for (const auto& [key, section] : typical.items()) {
        // A section that fails here marks the run as skipped: the timed loop then makes no
        // iteration, and the folder is still removed below.
        if (!prefs.write(key, section))
            state.SkipWithError("cannot write the settings");
    }
    bool on = false;
    for (auto _ : state) {
        // Flipped before each write, so no two writes in a row carry the same section. The first
        // also differs from the typical one already there, which has "react" false.
        on = !on;
        auto written = prefs.write("battery", Value{{"on", on}, {"react", true}});
        benchmark::DoNotOptimize(written);
    }
    // `mkdtemp` leaves the removal to its caller; done after the loop, it is not timed.
    std::filesystem::remove_all(folder);
}
BENCHMARK(write_one_section)->Unit(benchmark::kMicrosecond);

}  // namespace
