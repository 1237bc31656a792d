/*
 * Looks for the tool in a fixed list of folders under HOME and the system, and may ask the login
 * shell when they hold nothing. The file found is then run once with --help, and the text of that
 * run decides its isolation and whether it knows the auth command. The folder list serves twice:
 * find searches it, and path_for turns it into the PATH that the probe and later runs get. Nothing
 * is kept between calls, so each one reads the disk and the environment afresh.
 */
#include "modules/brain/cli/find.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <system_error>

#include "base/log.hpp"
#include "base/text.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::brain::cli {

namespace {

namespace fs = std::filesystem;
namespace chars = module::talk::chars;
using namespace std::chrono_literals;

// A Node version folder's numbers ("v20.11.1"), or none for any other name.
std::optional<std::vector<std::uint64_t>> version_of(std::string_view name) {
    if (!name.starts_with('v'))
        return std::nullopt;
    std::vector<std::uint64_t> numbers;
    std::string_view rest = name.substr(1);
    // Takes one part per dot: "v20.11.1" gives 20, 11 and 1. An empty part, as in "v20." or
    // "v20..1", refuses the whole name.
    for (;;) {
        const std::size_t dot = rest.find('.');
        std::string_view part = rest.substr(0, dot);
        // from_chars takes no plus sign, so one is removed first: "v+20" reads as 20, while
        // "v++20" is refused by the digit test.
        if (part.starts_with('+'))
            part.remove_prefix(1);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        std::uint64_t n = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
        // Digits alone can still fail: a number too large for 64 bits ends here, and the name is
        // refused rather than wrapped to a small version.
        if (error != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        numbers.push_back(n);
        if (dot == std::string_view::npos)
            return numbers;
        rest.remove_prefix(dot + 1);
    }
}

std::optional<fs::path> home_of(const env::Environment& environment) {
    const auto home = environment("HOME");
    // An empty HOME counts as unset; otherwise the places would become relative to the current
    // folder.
    if (!home || home->empty())
        return std::nullopt;
    return fs::path(*home);
}

// The help text split into words at white space and ",".
std::vector<std::string_view> help_words(std::string_view help) {
    // The words are views into the help text, so that text must outlive them.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    auto separates = [](char c) {
        return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
               c == '\f';
    };
    // The loop goes one step past the end to close the last word. In "-a, -b" the comma ends "-a",
    // and the space right after it adds nothing because no character lies between.
    for (std::size_t i = 0; i <= help.size(); ++i) {
        if (i == help.size() || separates(help[i])) {
            if (i > start)
                words.push_back(help.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

std::vector<process::EnvChange> probe_env(const fs::path& program,
                                          const env::Environment& environment) {
    // Unlike claude_env, this names no account folder, since the probe only asks for the help
    // text.
    return {{"PATH", path_for(program, environment)},
            {"CLAUDE_CONFIG_DIR", std::nullopt},
            {"ANTHROPIC_API_KEY", std::nullopt},
            {"ANTHROPIC_AUTH_TOKEN", std::nullopt},
            {"CLAUDE_CODE_OAUTH_TOKEN", std::nullopt}};
}

}  // namespace

std::string_view command_of(Tool tool) {
    (void)tool;
    return "claude";
}

std::vector<fs::path> node_versions(const fs::path& home) {
    // Versions are sorted as numbers, not as names: {20, 11, 1} comes before {20, 9, 0}, while
    // text order would put "v20.9.0" first.
    std::vector<std::pair<std::vector<std::uint64_t>, fs::path>> found;
    std::error_code error;
    fs::directory_iterator it(home / ".nvm/versions/node", error);
    // Having no nvm folder is an ordinary case and gives an empty list.
    if (error)
        return {};
    // The increment that takes an error code does not throw, and the folders read before a failure
    // are kept.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        // The cleaned name serves only to read the version; the folder kept comes from the
        // untouched path.
        const std::string name = log::lossy_utf8(it->path().filename().string());
        if (auto version = version_of(name))
            found.emplace_back(std::move(*version), it->path() / "bin");
    }
    // Largest first; a list that begins another is the smaller one. Equal
    // versions keep the folder's order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> folders;
    for (auto& [version, folder] : found)
        folders.push_back(std::move(folder));
    return folders;
}

// The order decides which copy is used when several are installed, as find_in stops at the first
// match. It also sets the order in the children's PATH.
std::vector<fs::path> places(const fs::path& home) {
    // Linux Homebrew's folder stands where a Mac has /opt/homebrew/bin.
    std::vector<fs::path> folders{
        home / ".local/bin", home / ".claude/local",   "/home/linuxbrew/.linuxbrew/bin",
        "/usr/local/bin",    home / ".npm-global/bin", home / ".bun/bin",
        home / ".volta/bin"};
    for (fs::path& folder : node_versions(home))
        folders.push_back(std::move(folder));
    return folders;
}

bool is_program(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

std::optional<fs::path> find_in(const std::vector<fs::path>& folders, std::string_view name) {
    for (const fs::path& folder : folders) {
        fs::path candidate = folder / name;
        if (is_program(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string path_for(const fs::path& program, const env::Environment& environment) {
    std::vector<std::string> entries;
    // The program's own folder goes first, so a tool in an nvm bin folder meets the node beside it
    // before any other.
    if (program.has_parent_path())
        entries.push_back(program.parent_path().string());
    if (const auto home = home_of(environment)) {
        for (const fs::path& place : places(*home))
            entries.push_back(place.string());
    }
    for (const char* system : {"/usr/bin", "/bin", "/usr/sbin", "/sbin"})
        entries.emplace_back(system);
    std::string path;
    // Only a repeat right after its twin is dropped. A program in HOME's .local/bin gives that
    // folder once, as it is also the first place; one in /usr/local/bin gives it at the front and
    // again further on. The pointer stays valid because entries no longer grows.
    const std::string* previous = nullptr;
    for (const std::string& entry : entries) {
        if (previous != nullptr && *previous == entry)
            continue;
        if (!path.empty())
            path += ':';
        path += entry;
        previous = &entry;
    }
    return path;
}

std::vector<process::EnvChange> claude_env(const fs::path& program,
                                           const std::optional<fs::path>& config,
                                           const env::Environment& environment) {
    return {
        {"PATH", path_for(program, environment)},
        {"CLAUDE_CODE_DISABLE_AUTO_MEMORY", "1"},
        {"CLAUDE_CONFIG_DIR", config ? std::optional<std::string>(config->string()) : std::nullopt},
        {"ANTHROPIC_API_KEY", std::nullopt},
        {"ANTHROPIC_AUTH_TOKEN", std::nullopt},
        {"CLAUDE_CODE_OAUTH_TOKEN", std::nullopt}};
}

std::optional<fs::path> locate(std::string_view name, const env::Environment& environment) {
    // Debian has no zsh by default: without SHELL the POSIX shell is asked.
    auto shell = environment("SHELL");
    if (!shell || shell->empty() || !base::valid_utf8(*shell))
        shell = "/bin/sh";
    process::Child child;
    child.program = *shell;
    // The -l option makes it a login shell, which reads the user's profile and so knows a PATH set
    // there. The name goes into the command unquoted and must be a plain word, such as command_of
    // gives.
    child.args = {"-lc", "command -v " + std::string(name)};
    child.limit = 4s;
    std::optional<std::string> first;
    const auto ended = process::run(child, process::Stop(), [&](std::string_view line) {
        const std::string_view trimmed = chars::trim(line);
        // A profile may print lines of its own, and an alias is answered with its definition. Only
        // the first line that starts with "/" is taken, and is_program must still accept it.
        if (!first && trimmed.starts_with('/'))
            first = std::string(trimmed);
    });
    if (!ended || !ended->ok || !first || !is_program(*first))
        return std::nullopt;
    return fs::path(*first);
}

std::optional<std::string> probe(const fs::path& program, const env::Environment& environment) {
    process::Child child;
    child.program = program;
    child.args = {"--help"};
    child.env = probe_env(program, environment);
    child.limit = 10s;
    std::string help;
    const auto ended = process::run(child, process::Stop(), [&](std::string_view line) {
        // Each line is closed with a newline, because lists_auth splits the text there and
        // help_words needs it to keep neighbouring words apart.
        help += line;
        help += '\n';
    });
    if (!ended || !ended->ok)
        return std::nullopt;
    return help;
}

// Whole words are compared, so an option that merely begins with one of these does not count. Safe
// mode is preferred when both ways are offered.
Isolation isolation_of(std::string_view help) {
    const auto words = help_words(help);
    auto has = [&](std::string_view word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    if (has("--safe-mode"))
        return Isolation::SafeMode;
    // Both options are required because Cli::words passes both in this mode.
    if (has("--setting-sources"))
        return has("--settings") ? Isolation::SettingSources : Isolation::None;
    return Isolation::None;
}

bool lists_auth(std::string_view help) {
    std::size_t start = 0;
    while (start <= help.size()) {
        const std::size_t end = help.find('\n', start);
        std::string_view line =
            help.substr(start, end == std::string_view::npos ? help.npos : end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Only the first word of a line counts, after blanks, "[" and "|". "  auth  Manage" and
        // "[auth|login]" both match, while "  login auth" does not.
        const std::size_t first = line.find_first_not_of(" \t\v\f[|");
        if (first != std::string_view::npos) {
            const std::string_view rest = line.substr(first);
            const std::size_t stop = rest.find_first_of(" \t\v\f[|\r");
            if (rest.substr(0, stop) == "auth")
                return true;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return false;
}

std::optional<Found> find(Tool tool, AskShell shell, const env::Environment& environment) {
    const auto home = home_of(environment);
    if (!home)
        return std::nullopt;
    const std::string_view name = command_of(tool);
    std::optional<fs::path> path = find_in(places(*home), name);
    // The shell is the slower way, so it is asked only when the folders had nothing and the caller
    // allows it.
    if (!path && shell == AskShell::Yes)
        path = locate(name, environment);
    if (!path)
        return std::nullopt;
    // Starts with the values of a failed probe: the path is still reported, but with no isolation,
    // which Cli::run_searching refuses.
    Found found{*path, false, Isolation::None};
    if (const auto help = probe(*path, environment)) {
        found.isolation = isolation_of(*help);
        found.auth = lists_auth(*help);
    }
    return found;
}

}  // namespace quenlo::modules::brain::cli
