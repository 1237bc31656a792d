// The readers of the coding agents' log lines: any bytes must give no
// reading or a sound one, never a crash, a hang or a read past the line (a
// Claude Code transcript or a Codex session log may hold anything the agents
// were shown).

#include <cstdint>
#include <cstdlib>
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
