#pragma once
// Child programs under limits: every outside program the brain runs (the
// claude tool, curl, the login shell) goes through `run_within`.
//
// The child runs in a process group of its own whose id is its pid; standard
// input gets the given text, standard output comes line by line to a
// callback, and the end of standard error is kept. The whole group is killed
// at the time limit, past the output cap, when the work's `Stop` is stopped,
// and once the child has ended (so a grandchild left holding a pipe can keep
// no one waiting). The group is only ever signalled while its leader is not
// yet reaped, so its id cannot belong to anyone else.
//
// Everything runs on the calling thread (a worker, never the main thread);
// `Stop::stop` may come from any thread.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenlo::modules::brain::process {

// The output cap of every run but an answer's stream and a model download:
// 1 MiB.
inline constexpr std::uint64_t MIB = 1u << 20;
// The cap of an answer's raw stream. The answer's text has its own cap
// (64 KiB); the envelope around it costs many times more (a server may send
// one character an event, in some 200 bytes of JSON), so the stream is bounded
// generously and apart. No line is held longer than 1 MiB on the way.
inline constexpr std::uint64_t STREAM_CAP = 64 * MIB;
// No cap at all (a model download).
inline constexpr std::uint64_t NO_CAP = std::numeric_limits<std::uint64_t>::max();

// The error of a run asked under a `Stop` that is already stopped.
inline constexpr std::string_view STOPPED = "stopped";

// The locked state behind a `Stop`.
struct Stopping {
    std::optional<pid_t> group;  // the group of the child running now
    bool stopped = false;        // a stop was asked or a time limit passed; never cleared
    int wake = -1;               // written to on a stop, so the running child's reader wakes
};

// The shared stop handle of one piece of work: every copy is the same stop.
// Stopping kills the running child's whole group and makes every later run
// under it fail at once with "stopped".
class Stop {
  public:
    Stop();

    // Sets `stopped` and kills the running group, if any. Any thread, any
    // number of times.
    void stop() const;
    [[nodiscard]] bool stopped() const;

    // For the runner: records the running child (or kills it at once when a
    // stop came meanwhile, giving false), and clears it again.
    [[nodiscard]] bool hold(pid_t group, int wake) const;
    void release() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// How a child ended.
struct Ended {
    // The last 400 characters of standard error, trimmed; empty after a stop
    // or a time-out.
    std::string stderr;
    bool ok = false;         // exit status 0 and none of the flags below
    bool timed_out = false;  // the limit passed and the group was killed
    bool stopped = false;    // the `Stop` was stopped (never with `timed_out`)
    bool capped = false;     // output past the cap (or a line past 1 MiB): the group was killed

    friend bool operator==(const Ended&, const Ended&) = default;
};

// A variable change for the child: set with a value, removed without one.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

// What to run.
struct Child {
    std::filesystem::path program;  // a path: no search on PATH
    std::vector<std::string> args;  // the words after the program's name
    std::string input;              // written to standard input (may be empty)
    // Handed to the child as its descriptor 3, a sealed file in memory it
    // may read whole as "/dev/fd/3"; none: no descriptor 3. For what is too
    // long for a line of the input.
    std::optional<std::string> attached;
    std::optional<std::filesystem::path> folder;  // working folder
    std::vector<EnvChange> env;                   // applied in order over the inherited ones
    std::chrono::milliseconds limit{std::chrono::seconds(10)};
    // Most bytes of standard output accepted; under a cap, a line longer
    // than 1 MiB ends the run as capped too.
    std::uint64_t cap = MIB;
};

// Whether standard input stays open after the input text is written.
enum class HoldInput : std::uint8_t {
    No,            // closed once the text is written
    UntilAnswered  // open until `on_line` answers true (or reading ends)
};

// Called with each line of standard output, without its "\n" and then one
// "\r"; answers true when the reply is complete.
using OnLine = std::function<bool(std::string_view line)>;

// Runs the child to its end. The error is "stopped", "{program}: {reason}"
// when it cannot be started, or the reason waiting for it failed.
[[nodiscard]] std::expected<Ended, std::string> run_within(const Child& child, const Stop& stop,
                                                           HoldInput hold, const OnLine& on_line);

// `run_within` with the input closed at once and a callback that only listens.
[[nodiscard]] std::expected<Ended, std::string> run(
    const Child& child, const Stop& stop, const std::function<void(std::string_view)>& on_line);

}  // namespace quenlo::modules::brain::process
