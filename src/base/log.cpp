/*
 * Starts the program's log once per process and from then on writes warnings, notes and crash
 * records to it. start_in turns what an earlier run left as "crashed" into "last-crash", writes
 * the header, and only then publishes the folder and the sink that the writing functions look up
 * in one shared State. Warnings and folded notes pass through the Sink, which drops repeats and
 * enforces the cap, and what it returns goes to append, which rotates the file. A failure caught
 * by fail or the terminate handler bypasses the Sink and is written straight to the log and to
 * "crashed".
 */
#include "base/log.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <set>

#include "base/files.hpp"
#include "base/log_signals.hpp"
#include "base/paths.hpp"
#include "base/text.hpp"
#include "base/thread.hpp"

namespace quenlo::log {

namespace fs = std::filesystem;

namespace {

// Process-wide state. Never destroyed: workers may warn while the process exits.
struct State {
    std::once_flag started;
    // Stored with release and loaded with acquire, so a thread that sees a folder here also sees
    // `who`, `machine` and `last_crash`, which start_in fills in before it.
    std::atomic<const fs::path*> dir{nullptr};  // set once by start_in
    std::optional<Crash> last_crash;            // set once, before `dir`
    std::mutex lock;                            // guards `sink` and the writes to the log
    std::optional<Sink> sink;
    std::set<std::string, std::less<>> said_once;  // guarded by `lock`
    Who who;                                       // read at start, for crash records
    Machine machine;
    std::terminate_handler previous_terminate = nullptr;
};

State& state() {
    // Allocated and never deleted, so no destructor runs at exit while another thread still uses
    // it.
    static State* s = new State;
    return *s;
}

// The line is put together first and sent with one fwrite, which holds the stream's lock
// throughout, so lines of several threads do not mix.
void print_stderr(std::string_view line) {
    std::string text = "quenlo: ";
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// write may take only part of the bytes: of 10 with 4 taken, the next turn offers the other 6. An
// interrupted call is repeated; another error ends the loop with the first part already in the
// file.
[[nodiscard]] std::expected<void, std::string> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(base::reason_of_errno(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// The file's text, lossily decoded; empty when unreadable.
std::string read_lossy(const fs::path& path) {
    auto text = base::read_file(path, MAX_RECORD_BYTES, base::Links::Refuse);
    return text ? lossy_utf8(*text) : std::string();
}

std::string thread_name() {
    char name[64] = {};
    if (::pthread_getname_np(::pthread_self(), name, sizeof name) != 0)
        return {};
    return name;
}

std::string backtrace_here() {
    void* frames[128];
    const int count = ::backtrace(frames, 128);
    // The names come in one block, so the single free below releases them all. Without memory for
    // it the result is null: the bare addresses are written instead, and free accepts the null.
    char** names = ::backtrace_symbols(frames, count);
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += names ? names[i] : fmt::format("{}", frames[i]);
        text.push_back('\n');
    }
    std::free(names);
    return text;
}

// Builds and writes the crash record of a failure on the calling thread.
void record_failure(std::string_view message, std::string_view file, std::uint32_t line) {
    // Does nothing until a folder is published. The log's lock is not taken, so a thread that
    // fails while holding it does not wait for itself.
    State& s = state();
    const fs::path* folder = s.dir.load(std::memory_order_acquire);
    if (!folder)
        return;
    // Failure holds only views, so the name and the trace must stay in locals until crash_text has
    // returned.
    const std::string name = thread_name();
    const std::string trace = backtrace_here();
    const std::string text =
        crash_text(now(), s.machine, Failure{name, file, line, message, trace}, s.who);
    (void)record_crash(*folder, text);
}

// terminate can be called with no exception in flight, or with one not derived from
// std::exception; the default message stands in both cases. No source place is known here, hence
// "?" and 0.
[[noreturn]] void on_terminate() {
    std::string message = "a panic without words";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
        }
    }
    record_failure(message, "?", 0);
    // The handler that was there before still gets its turn; abort follows in case it returns,
    // since a terminate handler must not.
    if (std::terminate_handler previous = state().previous_terminate)
        previous();
    std::abort();
}

}  // namespace

std::optional<fs::path> dir() {
    return paths::logs_dir();
}

void start() {
    const auto folder = dir();
    if (!folder)
        return;
    if (auto started = start_in(*folder); !started) {
        print_stderr("no log is kept: " + started.error());
    }
}

std::expected<void, std::string> start_in(const fs::path& folder) {
    std::expected<void, std::string> result;
    State& s = state();
    std::call_once(s.started, [&] {
        if (auto made = base::make_folders(folder, base::Access::Private); !made) {
            result = std::unexpected(
                fmt::format("{} cannot be made: {}", folder.string(), made.error()));
            // A plain return still completes the call_once, so a folder that could not be made is
            // not tried again in this process.
            return;
        }
        s.who = Who::here();
        s.machine = Machine::here();
        const std::string header =
            fmt::format("== {} Quenlo {}, {} ==\n", now(), version(), s.machine.line());
        // Until `dir` is stored record_failure writes nothing, so a record found here is not one
        // it made in this run.
        Taken taken = take_crash(folder);
        s.last_crash = std::move(taken.crash);
        // A header that cannot be written becomes the result but does not stop the start: the
        // folder and the sink are still set, and later lines are still tried.
        result = append(folder, header);
        s.dir.store(new fs::path(folder), std::memory_order_release);
        {
            // Held for this block alone: `warned` below takes the same lock, which is not
            // recursive.
            std::lock_guard guard(s.lock);
            s.sink = Sink{folder, s.who, {}, 0, 0};
        }
        if (taken.trouble)
            warned(*taken.trouble);
        s.previous_terminate = std::set_terminate(on_terminate);
        base::set_thread_start_hook(&signals::install_alt_stack);
        (void)signals::watch(folder, signals::FATAL);
    });
    return result;
}

std::optional<fs::path> current_dir() {
    if (const fs::path* folder = state().dir.load(std::memory_order_acquire))
        return *folder;
    return std::nullopt;
}

const std::optional<Crash>& last_crash() {
    return state().last_crash;
}

// Goes around Sink::take, so a note has no cap and leaves `last` as it was. Three equal warnings
// and then a note give the warning, "(said 2 more times)" and the note; the same warning after
// that is folded again.
void note(std::string_view text) {
    const fs::path* folder = state().dir.load(std::memory_order_acquire);
    if (!folder)
        return;
    // One writer at a time: two appends that both rotate would move the
    // fresh file over the one rotated a moment before.
    std::lock_guard guard(state().lock);
    // Read under the lock, so that the stamps of notes follow the order of the lines.
    const std::string time = now();
    // The folder is published shortly before the sink is set, so a note can arrive when there is
    // no sink yet.
    std::string block = state().sink ? state().sink->repeated(time) : std::string();
    block += fmt::format("{} note   {}\n", time, text);
    (void)append(*folder, block);
}

void warned(std::string_view text) {
    print_stderr(text);
    State& s = state();
    std::lock_guard guard(s.lock);
    if (!s.sink)
        return;
    const std::string block = s.sink->take(text, now());
    if (!block.empty())
        (void)append(s.sink->dir, block);
}

void warned_folded(std::string_view text) {
    State& s = state();
    {
        std::lock_guard guard(s.lock);
        if (s.sink) {
            const std::string block = s.sink->take(text, now());
            // The warning that reaches the cap still gives a block, the closing line, so it is
            // printed too; those after it are not.
            if (block.empty())
                return;  // folded or past the cap: neither written nor printed
            print_stderr(text);
            (void)append(s.sink->dir, block);
            return;
        }
    }
    print_stderr(text);  // no log, nothing to fold by
}

void note_folded(std::string_view text) {
    State& s = state();
    std::lock_guard guard(s.lock);
    if (!s.sink)
        return;
    const std::string block = s.sink->take(text, now(), Line::Note);
    if (!block.empty())
        (void)append(s.sink->dir, block);
}

void warned_once(std::string_view text) {
    State& s = state();
    {
        // Released before `warned` is called, which locks it again.
        std::lock_guard guard(s.lock);
        if (s.said_once.contains(text))
            return;
        // Bounds the memory: the set stops growing at 501 texts, and a new text after that goes to
        // `warned` each time it comes.
        if (s.said_once.size() <= MAX_WARNINGS)
            s.said_once.emplace(text);
    }
    warned(text);
}

std::string Sink::take(std::string_view warning, std::string_view time, Line line) {
    // Compared in the form that is written, so two warnings that differ only in what is hidden
    // count as the same.
    std::string said = scrub(unquote(warning), who);
    if (said == last && line == last_line) {
        ++repeats;
        return {};
    }
    if (kept > MAX_WARNINGS)
        return {};
    const auto label = [](Line of) { return of == Line::Note ? "note" : "warn"; };
    // Must come before `last_line` changes, since the count is labelled with the kind of the line
    // it repeats.
    std::string block = repeated(time);
    ++kept;
    if (kept > MAX_WARNINGS) {
        block += fmt::format("{} warn   (no more warnings are kept for this launch)\n", time);
    } else {
        block += fmt::format("{} {}   {}\n", time, label(line), said);
    }
    last = std::move(said);
    last_line = line;
    return block;
}

std::string Sink::repeated(std::string_view time) {
    if (repeats == 0)
        return {};
    std::string line = fmt::format("{} {}   (said {} more times)\n", time,
                                   last_line == Line::Note ? "note" : "warn", repeats);
    // Reset so that a count is written once, by whichever line comes next.
    repeats = 0;
    return line;
}

std::expected<void, std::string> append(const fs::path& folder, std::string_view bytes,
                                        std::uintmax_t limit) {
    if (auto made = base::make_folders(folder, base::Access::Private); !made)
        return made;
    const fs::path current = folder / "quenlo.log";
    // Opened before the size is looked at, so the size is the one of the
    // file written (never of where a link planted in its place points).
    auto out = base::open_to_append(current);
    if (!out)
        return std::unexpected(std::move(out.error()));
    struct stat info {};
    // With the default limit, a file of 262,100 bytes takes 44 more and stays; 45 would rotate it.
    // An empty file is never rotated, so a block larger than the limit still gets written. If the
    // size cannot be read, the bytes go to the file as it is.
    if (::fstat(out->fd, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + bytes.size() > limit) {
        // The rename replaces an older "quenlo.1.log", so one earlier file is kept at most.
        if (::rename(current.c_str(), (folder / "quenlo.1.log").c_str()) != 0) {
            return std::unexpected(base::reason_of_errno(errno));
        }
        // The open descriptor follows the renamed file, so the new one has to be opened by name.
        out = base::open_to_append(current);
        if (!out)
            return std::unexpected(std::move(out.error()));
    }
    return write_all(out->fd, bytes);
}

std::vector<std::string> tail(const fs::path& folder, std::size_t n) {
    auto lines_of = [](std::string_view text) {
        std::vector<std::string> lines;
        while (!text.empty()) {
            const auto newline = text.find('\n');
            std::string_view line = text.substr(0, newline);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!line.empty())
                lines.emplace_back(line);
            if (newline == std::string_view::npos)
                break;
            text.remove_prefix(newline + 1);
        }
        return lines;
    };
    std::string text = read_lossy(folder / "quenlo.log");
    auto lines = lines_of(text);
    if (lines.size() < n) {
        // The older text goes in front, which keeps the lines in order of time, and the whole is
        // split again.
        text = read_lossy(folder / "quenlo.1.log") + text;
        lines = lines_of(text);
    }
    // Drops from the front: of 5 lines with `n` 3, the first 2 go.
    if (lines.size() > n)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(n));
    return lines;
}

std::expected<void, std::string> record_crash(const fs::path& folder, std::string_view text) {
    // Both writes are tried whatever the other gives, because the next start reads "crashed" and
    // not the log. If both fail, the error of "crashed" is the one returned.
    auto appended = append(folder, text);
    auto written = base::write_file(folder / "crashed", text, base::Access::Private, ".tmp",
                                    base::Links::Refuse);
    if (!written)
        return written;
    return appended;
}

namespace {

// A record of the log's own that could not be read, set aside so that the
// next start does not meet it again; what to say of it.
std::string set_aside_record(const fs::path& file, const base::ReadError& error) {
    const std::string why =
        error.failure == base::ReadFailure::TooLarge ? "larger than 16 MiB" : error.reason;
    if (auto aside = base::set_aside(file)) {
        return fmt::format("the crash record {} cannot be read ({}); it was set aside as {}",
                           file.string(), why, aside->filename().string());
    } else {
        return fmt::format("the crash record {} cannot be read ({}) nor set aside: {}",
                           file.string(), why, aside.error());
    }
}

// A record's trimmed text; empty when there is none, a note of why when it
// could not be read.
std::string read_record(const fs::path& file, std::optional<std::string>& trouble) {
    auto bytes = base::read_file(file, MAX_RECORD_BYTES, base::Links::Refuse);
    if (bytes)
        return std::string(base::trim(lossy_utf8(*bytes)));
    // A missing record is the ordinary case and no trouble.
    if (bytes.error().failure != base::ReadFailure::Missing) {
        std::string said = set_aside_record(file, bytes.error());
        // Both "crashed" and "last-crash" can fail in one start; the two messages are then joined.
        trouble = trouble ? *trouble + "; " + said : std::move(said);
    }
    return {};
}

}  // namespace

Taken take_crash(const fs::path& folder) {
    Taken taken;
    const fs::path crashed = folder / "crashed";
    const std::string found = read_record(crashed, taken.trouble);
    std::error_code ignored;
    if (found.empty()) {
        // Empty means missing, blank or unreadable. Only without trouble may the file be removed,
        // or a record nobody has read would be lost.
        if (!taken.trouble)
            fs::remove(crashed, ignored);
        const std::string older = read_record(folder / "last-crash", taken.trouble);
        if (!older.empty())
            taken.crash = Crash{older, false};
        return taken;
    }
    std::string text = found;
    // Such a record gets its first line here, timed by the file's last change; if that cannot be
    // read, the 0 gives a 1970 stamp.
    if (text.starts_with("--")) {
        struct stat info {};
        const std::int64_t when = ::stat(crashed.c_str(), &info) == 0 ? info.st_mtime : 0;
        text = fmt::format("{} crash  no panic, the signal alone\n", stamp(when)) + text;
    }
    // "crashed" goes only once "last-crash" holds its text; if that write fails it stays, and the
    // next start takes it again.
    if (base::write_file(folder / "last-crash", text + "\n", base::Access::Private, ".tmp",
                         base::Links::Refuse)) {
        fs::remove(crashed, ignored);
    }
    taken.crash = Crash{text, true};
    return taken;
}

void fail(std::string_view message, std::source_location where) {
    // Recorded here because abort does not pass through the terminate handler.
    record_failure(message, where.file_name(), where.line());
    print_stderr(message);
    std::abort();
}

}  // namespace quenlo::log
