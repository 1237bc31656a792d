// The /proc readers: any command name a process gives itself, and any text in
// place of /proc/stat, read without a crash; a stat line built around a
// command name reads back its numbers whatever the name holds.

#include <fmt/format.h>

#include "platform/procfs.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlo::platform::procfs;
    const std::string_view text = quenlo::fuzz::text_of(data, size);
    (void)parse_stat(text);
    (void)parse_cpu_ticks(text);
    // A name holds no line feed and at most 64 bytes in the kernel's lines.
    const std::string name(text.substr(0, std::min<std::size_t>(text.find('\n'), 64)));
    const std::string line =
        fmt::format("42 ({}) S 7 42 42 0 -1 0 0 0 0 0 250 75 0 0 20 0 3 0 123456 1000 100\n", name);
    const auto stat = parse_stat(line);
    quenlo::fuzz::require(stat.has_value(), "a stat line with an odd name does not read");
    quenlo::fuzz::require(
        stat->parent == 7 && stat->user == 250 && stat->system == 75 && stat->start == 123456,
        "a stat line with an odd name reads other numbers");
    return 0;
}
