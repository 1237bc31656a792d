#include "modules/brain/accounts.hpp"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/thread.hpp"
#include "module/talk/chars.hpp"
#include "modules/claude_accounts/claude_accounts.hpp"

namespace quenlo::modules::brain::accounts {

namespace {

namespace fs = std::filesystem;
using claude_accounts::same_folder;

bool is_folder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool is_default(const fs::path& folder, const fs::path& home) {
    return same_folder(folder, home / ".claude");
}

}  // namespace

struct Halt::Halting {
    std::mutex lock;
    bool halted = false;
    std::vector<process::Stop> stops;
};

Halt::Halt() : halting_(std::make_shared<Halting>()) {}

void Halt::halt() const {
    const std::lock_guard guard(halting_->lock);
    halting_->halted = true;
    for (const process::Stop& stop : halting_->stops)
        stop.stop();
    halting_->stops.clear();
}

bool Halt::halted() const {
    const std::lock_guard guard(halting_->lock);
    return halting_->halted;
}

process::Stop Halt::stop_for_check() const {
    process::Stop stop;
    const std::lock_guard guard(halting_->lock);
    if (halting_->halted)
        stop.stop();
    else
        halting_->stops.push_back(stop);
    return stop;
}

std::optional<std::string> short_name(const fs::path& folder, const fs::path& home) {
    const auto rest = claude_accounts::below(home, folder);
    if (!rest || rest->empty() || rest->find('/') != std::string::npos)
        return std::nullopt;
    const std::string name = log::lossy_utf8(*rest);
    if (!name.starts_with(".claude-") || name.size() <= 8)
        return std::nullopt;
    return name.substr(8);
}

std::vector<Candidate> candidates_with(const fs::path& home, const std::optional<fs::path>& first,
                                       const std::optional<fs::path>& second,
                                       const std::vector<fs::path>& added) {
    std::vector<fs::path> in_home;
    std::error_code error;
    fs::directory_iterator it(home, error);
    if (!error) {
        for (const fs::directory_iterator end; it != end; it.increment(error)) {
            if (error)
                break;
            if (short_name(it->path(), home) && is_folder(it->path()))
                in_home.push_back(it->path());
        }
    }
    std::sort(in_home.begin(), in_home.end());

    std::vector<fs::path> offered;
    auto offer = [&](const fs::path& folder) {
        if (offered.size() + 1 >= MOST || is_default(folder, home))
            return;
        if (std::any_of(offered.begin(), offered.end(),
                        [&](const fs::path& known) { return same_folder(known, folder); })) {
            return;
        }
        offered.push_back(folder);
    };
    auto given = [](const std::optional<fs::path>& folder) {
        return folder && folder->is_absolute() && is_folder(*folder);
    };
    if (given(second))
        offer(*second);
    if (given(first))
        offer(*first);
    for (const fs::path& folder : added) {
        if (given(folder))
            offer(folder);
    }
    for (const fs::path& folder : in_home)
        offer(folder);
    std::stable_sort(offered.begin(), offered.end(), [&](const fs::path& a, const fs::path& b) {
        const bool a_plain = !short_name(a, home);
        const bool b_plain = !short_name(b, home);
        if (a_plain != b_plain)
            return !a_plain;
        return a < b;
    });
    std::vector<Candidate> candidates{std::nullopt};
    for (fs::path& folder : offered)
        candidates.emplace_back(std::move(folder));
    return candidates;
}

std::string tilde(const fs::path& path, const std::optional<fs::path>& home) {
    if (home) {
        if (const auto rest = claude_accounts::below(*home, path))
            return rest->empty() ? "~" : "~/" + log::lossy_utf8(*rest);
    }
    return log::lossy_utf8(path.string());
}

std::string saved_as(const Candidate& candidate, const std::optional<fs::path>& home) {
    return candidate ? tilde(*candidate, home) : std::string();
}

Candidate folder_of(std::string_view text, const std::optional<fs::path>& home) {
    const std::string_view trimmed = module::talk::chars::trim(text);
    if (trimmed.empty())
        return std::nullopt;
    fs::path path(trimmed);
    if (home && (trimmed == "~" || trimmed.starts_with("~/"))) {
        std::string_view rest = trimmed.substr(1);
        while (rest.starts_with('/'))
            rest.remove_prefix(1);
        path = rest.empty() ? *home : *home / rest;
    }
    if (home && is_default(path, *home))
        return std::nullopt;
    return path;
}

void look(Look look) {
    const std::vector<Candidate> candidates =
        candidates_with(look.home, look.first, look.second, look.added);
    if (!look.seen.send(Seen{Seen::Folders{candidates}}) || !look.command)
        return;
    std::vector<std::jthread> checks;
    for (const Candidate& candidate : candidates) {
        process::Stop stop = look.halt.stop_for_check();
        try {
            checks.push_back(base::spawn("account", [&look, candidate, stop](std::stop_token) {
                if (stop.stopped())
                    return;
                auto status = look.reader ? look.reader(*look.command, candidate, look.folder, stop)
                                          : std::nullopt;
                (void)look.seen.send(Seen{Seen::Checked{candidate, std::move(status)}});
            }));
        } catch (const std::system_error& error) {
            log::warn("brain: could not start an account check: {}", base::reason_of(error.code()));
            break;
        }
    }
    // Every check ends before the look does; the sender goes with the look.
    checks.clear();
}

}  // namespace quenlo::modules::brain::accounts
