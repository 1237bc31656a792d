// libFuzzer target for the readers of the coding agents' log lines: any bytes
// must give no reading or a sound one, never a crash, a hang or a read past
// the line (a Claude Code transcript or a Codex session log may hold
// anything the agents were shown).
//
// Built by fuzz/CMakeLists.txt like the pocket reader's target; with another
// compiler it replays saved inputs (QUENLO_FUZZ_REPLAY).

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "modules/agents/scan/lines.hpp"
#include "modules/agents/scan/time.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlo::modules::agents::scan;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (const auto reply = claude_reply(line); reply && reply->id.empty())
        std::abort();
    if (const auto count = codex_count(line)) {
        for (const auto* limit : {&count->primary, &count->secondary}) {
            if (*limit && !((*limit)->used == (*limit)->used))  // NaN never comes out
                std::abort();
        }
    }
    (void)unix_of(line);
    return 0;
}

#ifdef QUENLO_FUZZ_REPLAY
// Runs every file named on the command line through the target.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
#endif
