#pragma once
// The log: a small text file in the logs folder that says when the app
// started and on what computer, what went wrong (warnings), a few ordinary
// events (notes) and, when the app dies, where and why. Everything written is
// scrubbed of who the user is, so the log can go into a problem report.
//
// Files in the logs folder: "quenlo.log" (0600), "quenlo.1.log" (the previous
// one, made at 256 KiB), "crashed" (the record of the run that died) and
// "last-crash" (the last record kept by a later start).
//
// Every warning also goes to standard error as "quenlo: {}", as given.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::log {

// The program's version, shown by the start header, crash records and the
// problem report.
std::string_view version();

// Rotation size of "quenlo.log".
inline constexpr std::uintmax_t LIMIT = 262'144;

// At most this many warnings are written per launch.
inline constexpr std::uint64_t MAX_WARNINGS = 500;

// The user facts used for scrubbing: HOME and USER, empty when unset or not UTF-8.
struct Who {
    std::string home;
    std::string user;

    // Read afresh from the environment at each call.
    static Who here();
};

// The computer's facts: the system's PRETTY_NAME from os-release, the kernel
// release, the DMI product name and the processor family the program is
// built for.
struct Machine {
    std::string product;  // "Debian GNU/Linux 12 (bookworm)"
    std::string build;    // "6.1.0-18-amd64"
    std::string model;    // "ThinkPad X1 Carbon Gen 9"
    std::string arch;     // "x86_64"

    static Machine here();
    // The same, reading os-release and the DMI file under `root` (tests).
    static Machine read_under(const std::filesystem::path& root);

    // "{product} ({build}), {model}, {arch}", an empty fact written "?".
    std::string line() const;
};

// PRETTY_NAME's value in an os-release text (quotes and escapes removed).
std::string pretty_name(std::string_view os_release);

// The crash record taken at this start.
struct Crash {
    std::string text;    // trimmed
    bool fresh = false;  // from a "crashed" file at this start, not an older "last-crash"
};

// --- starting ---------------------------------------------------------------

// The logs folder: "Logs" in an overridden support folder, else
// $XDG_STATE_HOME/quenlo (default ~/.local/state/quenlo); none without
// either HOME or an override.
std::optional<std::filesystem::path> dir();

// Starts the log in `dir()`; prints "quenlo: no log is kept: {}" when that fails.
void start();

// Starts the log in `folder`, once per process (a later call does nothing):
// makes the folder, takes the crash record, writes the start header, then
// installs the crash records of unrecoverable errors and fatal signals.
[[nodiscard]] std::expected<void, std::string> start_in(const std::filesystem::path& folder);

// The folder the log was started in, if any.
std::optional<std::filesystem::path> current_dir();

// The crash record taken at start, if any.
const std::optional<Crash>& last_crash();

// --- writing ----------------------------------------------------------------

// Appends a note line, as given, when a log is kept.
void note(std::string_view text);

// Prints the warning on standard error, then writes it unquoted and scrubbed,
// folding repeats, when a log is kept. Any thread.
void warned(std::string_view text);

// warn("the {} settings were not saved: {}", what, why)
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    warned(fmt::format(format, std::forward<Args>(args)...));
}

// As `warned`, but while a log is kept standard error gets the line only
// when the log keeps it: a repeat the log folds into the one before, or a
// warning past its cap, is not printed either. For what another program
// can make this one say again and again (a flood of lines on the local
// socket would otherwise flood the journal that standard error goes to).
void warned_folded(std::string_view text);

template <class... Args>
void warn_folded(fmt::format_string<Args...> format, Args&&... args) {
    warned_folded(fmt::format(format, std::forward<Args>(args)...));
}

// As `note`, but a note that repeats the one before is folded into a count
// and notes share the warnings' cap, as folded warnings do: for what other
// programs can make this one note again and again (the requests of later
// starts and of the desktop, over the bus or the local socket).
void note_folded(std::string_view text);

// As `warned`, but a text already given once in this launch is left out: a
// file read again and again that stays broken is said once.
void warned_once(std::string_view text);

template <class... Args>
void warn_once(fmt::format_string<Args...> format, Args&&... args) {
    warned_once(fmt::format(format, std::forward<Args>(args)...));
}

// The one writer of "quenlo.log": rotates it to "quenlo.1.log" when it is not
// empty and would pass `limit`, then appends `bytes` (file created 0600).
[[nodiscard]] std::expected<void, std::string> append(const std::filesystem::path& folder,
                                                      std::string_view bytes,
                                                      std::uintmax_t limit = LIMIT);

// The last `n` non-empty lines of the log, reaching into "quenlo.1.log" when
// the current file holds fewer.
std::vector<std::string> tail(const std::filesystem::path& folder, std::size_t n);

// --- texts ------------------------------------------------------------------

// The system clock in UTC, "2026-12-17 07:39:34Z".
std::string now();
// Seconds since 1970 as a time stamp; earlier times give 1970-01-01 00:00:00Z.
std::string stamp(std::int64_t unix_seconds);

// `bytes` as UTF-8 text, each invalid byte replaced by U+FFFD (files and
// child programs may hand over anything).
std::string lossy_utf8(std::string_view bytes);

// Replaces the home folder, other users' folders, volume names, e-mail
// addresses and the user name.
std::string scrub(std::string_view text, const Who& who);
// Hides quoted texts that are not paths.
std::string unquote(std::string_view text);
// Shortens an error message for a crash record.
std::string hush(std::string_view message);

// What a crash record says.
struct Failure {
    std::string_view thread;  // "unnamed" when empty
    std::string_view file;
    std::uint32_t line = 0;
    std::string_view message;  // hushed in the record
    std::string_view backtrace;
};
std::string crash_text(std::string_view time, const Machine& machine, const Failure& failure,
                       const Who& who);

// Appends the record to the log and writes it whole as "crashed".
[[nodiscard]] std::expected<void, std::string> record_crash(const std::filesystem::path& folder,
                                                            std::string_view text);

// The most of a crash record or a log file that is read.
inline constexpr std::size_t MAX_RECORD_BYTES = 16u << 20;

// What a start takes of the runs before.
struct Taken {
    std::optional<Crash> crash;
    // Why a record could not be read (too large, not a file, unreadable): it
    // was set aside as "{name}.unreadable", never deleted unread.
    std::optional<std::string> trouble;
};

// Turns a "crashed" file into "last-crash", or reads the older "last-crash".
Taken take_crash(const std::filesystem::path& folder);

// --- the folding of warnings (the log's state between warnings) -------------

// Which kind of line the log writes.
enum class Line : std::uint8_t { Warn, Note };

struct Sink {
    std::filesystem::path dir;
    Who who;
    std::string last;
    std::uint64_t kept = 0;
    std::uint32_t repeats = 0;
    Line last_line = Line::Warn;

    // What one warning (or folded note) adds to the log at `time`: empty
    // when it is folded into the one before or past the cap.
    std::string take(std::string_view warning, std::string_view time, Line line = Line::Warn);
    // The count of the repeats folded so far, written before a line that
    // does not fold (so that the log keeps its order); empty when none.
    std::string repeated(std::string_view time);
};

// --- broken invariants --------------------------------------------------------

// Records a crash for a broken invariant on this thread, then aborts.
[[noreturn]] void fail(std::string_view message,
                       std::source_location where = std::source_location::current());

}  // namespace quenlo::log

// Checks an invariant; a broken one leaves a crash record and ends the program.
#define QUENLO_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::quenlo::log::fail("assertion failed: " #condition))
