/*
 * Keeps running counts for each account and turns them into a snapshot. One look finds the log
 * files to read, either by walking the folders or from the changes inotify reports, and feeds
 * their new lines into the tally of the root they lie under. It then drops old entries, asks for
 * quotas that are due and builds a snapshot, given out only when it differs from the last. Roots
 * and tallies share one index, and each file keeps its cursor between looks, so a later look goes
 * on where the last one stopped.
 */
#include "modules/agents/scan/scanner.hpp"

#include <time.h>

#include <algorithm>

#include "base/log.hpp"
#include "base/memory.hpp"

namespace quenlo::modules::agents::scan {

namespace {

namespace fs = std::filesystem;
using module::watch::Tool;

constexpr std::uint64_t day_secs = 86'400;
constexpr std::uint64_t block_secs = 5 * 3'600;
// Freed memory is given back after reading this many bytes.
constexpr std::uint64_t give_back_after = std::uint64_t{32} << 20;
// Without inotify the folders are listed this often instead.
constexpr std::uint64_t relist_unwatched_secs = 60;

bool is_log(const fs::path& path) {
    return path.extension() == ".jsonl";
}

// An unreadable time gives age 0, so the file counts as recent and is read. A time ahead of `now`
// gives a negative age.
std::int64_t file_age_secs(const fs::path& path, std::uint64_t now) {
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    if (error)
        return 0;
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::file_clock::to_sys(written).time_since_epoch())
                           .count();
    return static_cast<std::int64_t>(now) - since;
}

// What a session spent between two of its running totals; a total that went
// down (a session begun again) spends nothing.
Tokens growth(const Tokens& before, const Tokens& now) {
    if (now.total() < before.total())
        return {};
    // Each kind is held at 0 on its own, since one can fall while the total rises and an unsigned
    // difference would wrap: input 100 to 90 with output 10 to 40 gives 0 and 30.
    auto up = [](std::uint64_t a, std::uint64_t b) { return b > a ? b - a : 0; };
    return Tokens{up(before.input, now.input), up(before.output, now.output),
                  up(before.cache_write, now.cache_write), up(before.cache_read, now.cache_read)};
}

// The length decides before the place does: a primary limit of 10080 minutes is a week. The
// fallback serves lengths other than 300 and 10080.
module::watch::Window kind_of(const Limit& limit, module::watch::Window fallback) {
    if (limit.minutes == 300)
        return module::watch::Window::FiveHours;
    if (limit.minutes == 7 * 24 * 60)
        return module::watch::Window::Week;
    return fallback;
}

}  // namespace

std::int64_t Scanner::local_day(std::uint64_t unix_secs) {
    const auto t = static_cast<time_t>(unix_secs);
    struct tm local {};
    if (::localtime_r(&t, &local) == nullptr)
        return static_cast<std::int64_t>(unix_secs / day_secs);
    // Days since 1970 of the local date, by the same count as UTC days.
    struct tm date {};
    // Only the date is copied, so timegm sees midnight and the division is exact: 2 January 1970
    // gives 86400 / 86400 = 1. Days of 23 or 25 hours at a clock change still step by one.
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    return static_cast<std::int64_t>(::timegm(&date) / static_cast<time_t>(day_secs));
}

// tallies_ takes its size from roots_, since `roots` has been moved from by then; roots_ must stay
// declared before it.
Scanner::Scanner(Roots roots, DayOf day_of, AskQuota ask, Bounds bounds)
    : roots_(std::move(roots)),
      day_of_(std::move(day_of)),
      ask_(std::move(ask)),
      tallies_(roots_.roots.size(), Tally{Replies(bounds), {}, 0, std::nullopt, 0}) {
    if (auto watch = platform::inotify::Watch::open()) {
        watch_ = std::move(*watch);
    } else {
        log::warn("agents: their folders are listed instead of watched: {}", watch.error());
    }
}

// Compares path text only, without touching the disk. Against `/a/sessions`, `/a/sessions/x.jsonl`
// leaves `x.jsonl`; against `/a/archived_sessions` the rest begins with `..` and so lies outside.
std::optional<std::size_t> Scanner::root_of(const fs::path& path) const {
    for (std::size_t i = 0; i < roots_.roots.size(); ++i) {
        for (const fs::path& logs : roots_.roots[i].logs()) {
            const auto rest = path.lexically_relative(logs);
            if (!rest.empty() && *rest.begin() != "..")
                return i;
        }
    }
    return std::nullopt;
}

void Scanner::list_all(std::uint64_t now) {
    listed_at_ = now;
    for (std::size_t i = 0; i < roots_.roots.size(); ++i) {
        for (const fs::path& logs : roots_.roots[i].logs()) {
            std::error_code error;
            if (!fs::is_directory(logs, error))
                continue;
            // Watching starts before the walk, so a file written meanwhile is reported rather than
            // missed. A folder that could not be watched stays out of watched_, which makes look()
            // list again.
            if (watch_ && watch_->add_tree(logs))
                watched_.insert(logs);
            for (fs::recursive_directory_iterator it(
                     logs, fs::directory_options::skip_permission_denied, error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                std::error_code kind_error;
                if (!it->is_regular_file(kind_error) || !is_log(it->path()))
                    continue;
                auto [entry, fresh] = files_.try_emplace(it->path());
                entry->second.root = i;
                // Only a file met for the first time is skipped for its age; lines added to it
                // later are still read.
                if (fresh &&
                    file_age_secs(it->path(), now) >
                        std::chrono::duration_cast<std::chrono::seconds>(old_file).count()) {
                    skip_to_end(it->path(), entry->second.cursor);
                    continue;
                }
                read(it->path(), entry->second);
            }
        }
    }
}

// On Gone the entry is erased and `file` no longer refers to anything, so callers must not use it
// after this returns.
void Scanner::read(const fs::path& path, File& file) {
    // A restarted file is read from its first line again, so a Codex session's sums are emptied or
    // they would count twice. Claude Code replies need no reset here, as they are matched by
    // message id.
    const Reading reading{
        [&](std::string_view line) { take_line(file, line); },
        [&] {
            file.totals.reset();
            file.spent.clear();
        },
    };
    if (read_new(path, file.cursor, reading, read_bytes_) == Look::Gone)
        files_.erase(path);  // what it held stays counted
}

void Scanner::take_line(File& file, std::string_view line) {
    const Root& root = roots_.roots[file.root];
    Tally& tally = tallies_[file.root];
    if (root.tool == Tool::Claude) {
        auto reply = claude_reply(line);
        if (!reply)
            return;
        tally.replies.add(*reply, day_of_(reply->at));
        return;
    }
    const auto count = codex_count(line);
    if (!count)
        return;
    tally.last_at = std::max(tally.last_at, count->at);
    if (count->totals) {
        // The first totals count in full, later ones by their growth: totals of 100, 150, 30 and
        // 45 spend 100, 50, 0 and 15. The new totals are stored even when lower, as the base for
        // the next line.
        const Tokens spent = file.totals ? growth(*file.totals, *count->totals) : *count->totals;
        file.totals = count->totals;
        if (spent.total() > 0)
            file.spent.push_back(Spent{count->at, day_of_(count->at), spent});
    }
    // Limits from an older line do not replace newer ones, whichever file is read last; at the
    // same moment the later line wins. A line without limits leaves the windows as they were.
    if ((count->primary || count->secondary) && count->at >= tally.windows_at) {
        tally.windows_at = count->at;
        tally.windows.clear();
        const std::pair<const std::optional<Limit>*, module::watch::Window> limits[] = {
            {&count->primary, module::watch::Window::FiveHours},
            {&count->secondary, module::watch::Window::Week},
        };
        for (const auto& [limit, fallback] : limits) {
            if (!*limit)
                continue;
            tally.windows.push_back(Window{
                kind_of(**limit, fallback),
                module::watch::reading::Quota::clamp_used(static_cast<float>((*limit)->used)),
                (*limit)->resets_at, (*limit)->minutes, count->at});
        }
    }
}

// The files' cursors and totals stay, so a session that goes on after a long rest still counts
// only its growth.
void Scanner::forget_before(std::uint64_t cutoff) {
    const std::int64_t cutoff_day = day_of_(cutoff);
    for (Tally& tally : tallies_)
        tally.replies.forget_before(cutoff, cutoff_day);
    for (auto& [path, file] : files_)
        std::erase_if(file.spent, [&](const Spent& s) { return s.at < cutoff; });
}

void Scanner::ask_quotas(std::uint64_t now) {
    if (!ask_)
        return;
    const auto every = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(ask_every).count());
    for (std::size_t i = 0; i < roots_.roots.size(); ++i) {
        Tally& tally = tallies_[i];
        if (roots_.roots[i].tool != Tool::Claude ||
            (tally.asked_at && now < *tally.asked_at + every))
            continue;
        // An account at rest spends nothing: its windows do not move.
        const bool active = tally.replies.any_after(now > block_secs ? now - block_secs : 0);
        if (!active)
            continue;
        // Set before asking, so an account that gives no answer also waits out ask_every and keeps
        // its earlier windows: asked at 1000, it is due again at 1300.
        tally.asked_at = now;
        if (auto windows = ask_(roots_.roots[i])) {
            tally.windows = std::move(*windows);
            tally.windows_at = now;
        }
    }
}

Snapshot Scanner::snapshot(std::uint64_t now) const {
    Snapshot out;
    out.files = files_.size();
    out.read_bytes = read_bytes_;
    const std::int64_t today = day_of_(now);
    for (std::size_t i = 0; i < roots_.roots.size(); ++i) {
        Account a;
        a.root = roots_.roots[i];
        const Tally& tally = tallies_[i];
        if (a.root.tool == Tool::Claude) {
            tally.replies.tell(a, today, now);
            a.windows = tally.windows;
        } else {
            std::uint32_t active = 0;
            for (const auto& [path, file] : files_) {
                if (file.root != i)
                    continue;
                bool today_used = false;
                for (const Spent& s : file.spent) {
                    add_day(a, today, s.day, s.tokens);
                    today_used = today_used || s.day == today;
                }
                active += today_used ? 1 : 0;
            }
            a.sessions_today = active;
            if (tally.last_at > 0)
                a.last_reply = tally.last_at;
            a.windows = tally.windows;
        }
        out.accounts.push_back(std::move(a));
    }
    return out;
}

std::size_t Scanner::kept() const {
    std::size_t kept = 0;
    for (const Tally& tally : tallies_)
        kept += tally.replies.kept();
    return kept;
}

Scanner::Turn Scanner::look(std::uint64_t now) {
    const std::uint64_t before = read_bytes_;
    bool relist_now =
        !listed_at_ ||
        now >=
            *listed_at_ + static_cast<std::uint64_t>(
                              std::chrono::duration_cast<std::chrono::seconds>(relist).count()) ||
        (!watch_ && now >= *listed_at_ + relist_unwatched_secs);
    platform::inotify::Changes changes;
    if (watch_) {
        changes = watch_->take();
        relist_now = relist_now || changes.lost;
    }
    // A log folder made since the last listing.
    for (const Root& root : roots_.roots) {
        for (const fs::path& logs : root.logs()) {
            std::error_code error;
            if (watch_ && !watched_.contains(logs) && fs::is_directory(logs, error))
                relist_now = true;
        }
    }
    if (relist_now) {
        list_all(now);
    } else {
        for (const fs::path& path : changes.files) {
            if (!is_log(path))
                continue;
            const auto root = root_of(path);
            if (!root)
                continue;
            // A file first met here is read from its start, whatever its age: the age test belongs
            // to the listing alone.
            auto [entry, fresh] = files_.try_emplace(path);
            entry->second.root = *root;
            read(path, entry->second);
        }
    }
    // Eight days, one more than are kept: the oldest kept day began about seven days ago at most,
    // so none of it is cut. The test keeps the unsigned subtraction from wrapping.
    forget_before(now > (days_kept + 1) * day_secs ? now - (days_kept + 1) * day_secs : 0);
    // Reading a long log frees far more than the scan keeps (the lines and
    // their parsed JSON); nothing here reuses it soon.
    if (read_bytes_ - given_back_at_ >= give_back_after) {
        given_back_at_ = read_bytes_;
        base::give_back_freed_memory();
    }
    ask_quotas(now);
    Turn turn;
    turn.read = read_bytes_ != before;
    Snapshot snap = snapshot(now);
    // The comparison leaves out read_bytes, so a look can read lines and still give no snapshot.
    // The copy into last_ must come before the move.
    if (!last_ || snap != *last_) {
        last_ = snap;
        turn.snapshot = std::move(snap);
    }
    return turn;
}

}  // namespace quenlo::modules::agents::scan
