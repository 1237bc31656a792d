#pragma once
// Following the agents' logs: the sampler's own state between turns. The
// first look lists the log folders and reads every recent file once; later
// looks read only the files inotify says changed, and only their new bytes.
// A full listing comes back only when the watch lost events, a log folder
// appears, or every `relist` as a safety net. Replies are counted once per
// message id (the last copy of a streamed message wins), Codex sessions by
// the growth of their running totals. Entries older than the kept days are
// forgotten, and what is kept per reply is bounded (`Replies`): a log of
// any length leaves the same few megabytes, and the memory a long read freed
// goes back to the system. Never writes anything.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "modules/agents/scan/replies.hpp"
#include "modules/agents/scan/snapshot.hpp"
#include "modules/agents/scan/tail.hpp"
#include "platform/inotify.hpp"

namespace quenlo::modules::agents::scan {

// How often the folders are listed again although inotify watches them.
inline constexpr std::chrono::minutes relist{10};

// Files not changed for this long are not read at the first look.
inline constexpr std::chrono::hours old_file{24 * 8};

// Asks a Claude Code account its quota windows (none when it cannot tell).
// Runs on the sampler thread and may take seconds.
using AskQuota = std::function<std::optional<std::vector<Window>>(const Root& account)>;

// How often an account that replied in the last five hours is asked.
inline constexpr std::chrono::minutes ask_every{5};

class Scanner {
  public:
    // The local day of a moment: a number that grows by one each day.
    using DayOf = std::function<std::int64_t(std::uint64_t unix_secs)>;

    // `ask`, when given, tells the quota windows of Claude Code's accounts,
    // which their logs do not hold; `bounds`, how much of each account's
    // replies is kept.
    Scanner(Roots roots, DayOf day_of, AskQuota ask = nullptr, Bounds bounds = {});

    // One look at `now` (seconds since 1970): gives the snapshot when it
    // differs from the last one given (or none changed), and whether
    // anything new was read.
    struct Turn {
        std::optional<Snapshot> snapshot;
        bool read = false;
    };
    Turn look(std::uint64_t now);

    // Every byte read so far.
    std::uint64_t read_bytes() const { return read_bytes_; }
    // The entries kept of the replies read, every account's.
    [[nodiscard]] std::size_t kept() const;

    // The local day by the system's time zone.
    static std::int64_t local_day(std::uint64_t unix_secs);

  private:
    struct Spent {  // tokens a Codex session spent at a moment
        std::uint64_t at = 0;
        std::int64_t day = 0;
        Tokens tokens;
    };
    struct File {
        std::size_t root = 0;  // index in the roots
        Cursor cursor;
        // Codex: the session's totals so far, and what it spent when.
        std::optional<Tokens> totals;
        std::vector<Spent> spent;
    };
    struct Tally {
        Replies replies;              // Claude
        std::vector<Window> windows;  // the last ones reported or told
        std::uint64_t windows_at = 0;
        std::optional<std::uint64_t> asked_at;  // Claude: when its quota was last asked
        std::uint64_t last_at = 0;              // Codex: the last count
    };

    void list_all(std::uint64_t now);
    void read(const std::filesystem::path& path, File& file);
    void take_line(File& file, std::string_view line);
    void forget_before(std::uint64_t cutoff);
    void ask_quotas(std::uint64_t now);
    Snapshot snapshot(std::uint64_t now) const;
    std::optional<std::size_t> root_of(const std::filesystem::path& path) const;

    Roots roots_;
    DayOf day_of_;
    AskQuota ask_;
    std::optional<platform::inotify::Watch> watch_;
    std::set<std::filesystem::path> watched_;  // log folders under watch
    std::map<std::filesystem::path, File> files_;
    std::vector<Tally> tallies_;  // one per root
    std::optional<std::uint64_t> listed_at_;
    std::optional<Snapshot> last_;
    std::uint64_t read_bytes_ = 0;
    // The bytes read when freed memory was last given back.
    std::uint64_t given_back_at_ = 0;
};

}  // namespace quenlo::modules::agents::scan
