/*
 * Turns the environment and the folders found on disk into the list of accounts the scan follows.
 * The environment gives candidate folders; each candidate that is a folder becomes one root,
 * Claude Code's first in the order given, then Codex's. A root later names the log folders below
 * its own, without checking that they exist.
 */
#include "modules/agents/scan/roots.hpp"

#include "base/paths.hpp"
#include "base/safe_boot.hpp"

namespace quenlo::modules::agents::scan {

namespace {

namespace fs = std::filesystem;

// The error_code overload gives false for a missing or unreadable path instead of throwing.
bool is_folder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// An empty variable counts as unset, so it cannot become an empty path.
std::optional<fs::path> folder_var(const env::Environment& environment, std::string_view name) {
    const auto value = environment(name);
    if (!value || value->empty())
        return std::nullopt;
    return fs::path(*value);
}

}  // namespace

std::vector<fs::path> Root::logs() const {
    if (tool == module::watch::Tool::Claude)
        return {folder / "projects"};
    return {folder / "sessions", folder / "archived_sessions"};
}

Roots Roots::of(const fs::path& home, const std::vector<fs::path>& claude,
                const claude_accounts::Names& names, const std::optional<fs::path>& codex) {
    Roots found;
    std::uint8_t number = 0;
    for (const fs::path& folder : claude) {
        // A skipped folder uses up no number: with the second of three missing, the others get 0
        // and 1. Numbers run from 0 to 254; further folders are left out, so the 8-bit count does
        // not wrap and repeat a number.
        if (!is_folder(folder) || number == UINT8_MAX)
            continue;
        Root root;
        root.tool = module::watch::Tool::Claude;
        root.id = claude_accounts::id_of(home, folder);
        root.number = number++;
        root.folder = folder;
        root.label = claude_accounts::name_of(names, root.id,
                                              root.id == 0 ? std::nullopt : std::optional(folder))
                         .value_or("");
        found.roots.push_back(std::move(root));
    }
    if (codex && is_folder(*codex)) {
        Root root;
        root.tool = module::watch::Tool::Codex;
        root.folder = *codex;
        found.roots.push_back(std::move(root));
    }
    return found;
}

std::optional<Roots> Roots::of_this_mac(const env::Environment& environment) {
    if (safe_boot::enabled(environment))
        return std::nullopt;
    const auto home = folder_var(environment, "HOME");
    const auto config = folder_var(environment, "CLAUDE_CONFIG_DIR");
    auto codex = folder_var(environment, "CODEX_HOME");
    const auto support = paths::support_dir(environment);
    const claude_accounts::Names names =
        support ? claude_accounts::load(*support) : claude_accounts::Names{};
    std::vector<fs::path> claude;
    if (paths::support_moved(environment)) {
        if (config)
            claude.push_back(*config);
    } else {
        // The call to dirs() takes a home folder; without one, only the folder in
        // CLAUDE_CONFIG_DIR can be used.
        if (home) {
            claude = claude_accounts::dirs(*home, config, names.folders);
        } else if (config) {
            claude.push_back(*config);
        }
        if (!codex && home)
            codex = *home / ".codex";
    }
    Roots roots = of(home.value_or(fs::path()), claude, names, codex);
    if (roots.roots.empty())
        return std::nullopt;
    return roots;
}

}  // namespace quenlo::modules::agents::scan
