#pragma once
// The folders of the coding agents on this computer: Claude Code's account
// folders (their transcripts under "projects") and Codex's home (its logs
// under "sessions" and "archived_sessions"). The module only reads there.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/env.hpp"
#include "module/watch.hpp"
#include "modules/claude_accounts/claude_accounts.hpp"

namespace quenlo::modules::agents::scan {

// One account of one agent.
struct Root {
    module::watch::Tool tool = module::watch::Tool::Claude;
    std::uint32_t id = 0;     // Claude: the account id (0 for ~/.claude); Codex: 0
    std::uint8_t number = 0;  // its place among the tool's accounts, from 0
    std::filesystem::path folder;
    std::string label;  // the name shown for it; empty for the default account

    // The folders whose ".jsonl" files are the agent's logs.
    std::vector<std::filesystem::path> logs() const;

    friend bool operator==(const Root&, const Root&) = default;
};

struct Roots {
    std::vector<Root> roots;

    // The agents' folders of this computer, by the environment (HOME,
    // CLAUDE_CONFIG_DIR, CODEX_HOME) and the account folders the user added
    // ("claude-accounts.json" in the support folder). None in safe boot or
    // when there is no folder at all. With the support folder moved (a test
    // or a second copy), only the folders the two variables name count, so
    // the user's own agents are not read.
    static std::optional<Roots> of_this_mac(const env::Environment& environment = env::process());

    // The same from what was found: the home folder, the Claude Code account
    // folders (in the order `claude_accounts::dirs` gives) with the labels
    // the user gave them, and the Codex home; each only when it is a folder.
    static Roots of(const std::filesystem::path& home,
                    const std::vector<std::filesystem::path>& claude,
                    const claude_accounts::Names& names,
                    const std::optional<std::filesystem::path>& codex);

    friend bool operator==(const Roots&, const Roots&) = default;
};

}  // namespace quenlo::modules::agents::scan
