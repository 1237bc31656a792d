#include "modules/sensing/run.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "modules/sensing/spawn.hpp"

extern char** environ;

namespace quenlo::modules::sensing {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the pipes may stay open once the child has ended.
constexpr milliseconds kCollect{2000};

struct Pipe {
    int read = -1;
    int write = -1;
    ~Pipe() {
        if (read >= 0)
            ::close(read);
        if (write >= 0)
            ::close(write);
    }
};

// What one pipe has given so far.
struct Stream {
    int fd = -1;  // -1 once closed
    std::string bytes;
    bool over = false;  // more than the cap came
};

// Reads what is there without blocking; closes the stream at its end.
void take(Stream& stream, std::size_t cap) {
    std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t n = ::read(stream.fd, buffer.data(), buffer.size());
        if (n > 0) {
            const auto got = static_cast<std::size_t>(n);
            const std::size_t room = cap > stream.bytes.size() ? cap - stream.bytes.size() : 0;
            stream.bytes.append(buffer.data(), std::min(got, room));
            if (got > room) {
                // Past the cap the run is over: a child that writes faster than
                // we read must not keep us here past the time limit.
                stream.over = true;
                return;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        ::close(stream.fd);  // the end, or a failed read: keep what was read
        stream.fd = -1;
        return;
    }
}

// Waits up to `wait` for output and reads it.
void pump(std::array<Stream, 2>& streams, milliseconds wait, std::size_t cap) {
    std::array<pollfd, 2> fds{};
    nfds_t count = 0;
    std::array<Stream*, 2> which{};
    for (Stream& stream : streams) {
        if (stream.fd < 0)
            continue;
        fds[count] = pollfd{stream.fd, POLLIN, 0};
        which[count] = &stream;
        ++count;
    }
    if (count == 0) {
        ::usleep(static_cast<useconds_t>(wait.count() * 1000));
        return;
    }
    if (::poll(fds.data(), count, static_cast<int>(wait.count())) <= 0)
        return;
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].revents != 0)
            take(*which[i], cap);
    }
}

bool open_pipe(Pipe& pipe) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    pipe.read = ends[0];
    pipe.write = ends[1];
    return ::fcntl(pipe.read, F_SETFL, O_NONBLOCK) == 0;
}

// Kills the group and reaps the child.
void end_group(pid_t pid) {
    ::killpg(pid, SIGKILL);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string how_it_ended(int status) {
    if (WIFEXITED(status))
        return fmt::format("exit status {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return fmt::format("stopped by signal {}", WTERMSIG(status));
    return "ended abnormally";
}

}  // namespace

std::expected<std::string, std::string> run(const std::string& program,
                                            const std::vector<std::string>& arguments,
                                            RunLimits limits) {
    Pipe out;
    Pipe err;
    if (!open_pipe(out) || !open_pipe(err)) {
        return std::unexpected(
            fmt::format("could not run {}: {}", program, base::reason_of_errno(errno)));
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);

    pid_t pid = 0;
    const int spawned = spawn_in_own_group(pid, program, arguments, actions, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::unexpected(
            fmt::format("could not run {}: {}", program, base::reason_of_errno(spawned)));
    }
    ::close(out.write);
    out.write = -1;
    ::close(err.write);
    err.write = -1;

    std::array<Stream, 2> streams{Stream{out.read, {}, false}, Stream{err.read, {}, false}};
    out.read = -1;  // the streams close them now
    err.read = -1;
    auto close_streams = [&] {
        for (Stream& stream : streams) {
            if (stream.fd >= 0)
                ::close(stream.fd);
            stream.fd = -1;
        }
    };

    const auto deadline = Clock::now() + limits.time;
    milliseconds step{2};
    for (;;) {
        // WNOWAIT leaves the child unreaped, so its group id cannot be reused
        // before the group is killed below.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR)
                continue;
            const std::string reason = base::reason_of_errno(errno);
            end_group(pid);
            close_streams();
            return std::unexpected(fmt::format("{} failed: {}", program, reason));
        }
        if (info.si_pid == pid)
            break;
        if (streams[0].over || streams[1].over) {
            end_group(pid);
            close_streams();
            return std::unexpected(fmt::format("{} wrote more than {} bytes", program, limits.cap));
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            end_group(pid);
            close_streams();
            const auto secs = std::chrono::duration_cast<std::chrono::seconds>(limits.time).count();
            return std::unexpected(fmt::format("{} took more than {}s", program, secs));
        }
        const auto left =
            std::chrono::duration_cast<milliseconds>(deadline - now) + milliseconds(1);
        pump(streams, std::min(step, left), limits.cap);
        step = std::min(step * 2, milliseconds(50));
    }

    // The child has ended: whatever it left running in its group goes too, so
    // the pipes close; one a grandchild moved elsewhere may hold is given up
    // after the collection time.
    ::killpg(pid, SIGKILL);
    const auto collect_until = Clock::now() + kCollect;
    while ((streams[0].fd >= 0 || streams[1].fd >= 0) && Clock::now() < collect_until) {
        const auto left = std::chrono::duration_cast<milliseconds>(collect_until - Clock::now());
        pump(streams, std::min(left + milliseconds(1), milliseconds(50)), limits.cap);
    }
    close_streams();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    if (streams[0].over || streams[1].over) {
        return std::unexpected(fmt::format("{} wrote more than {} bytes", program, limits.cap));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return std::string(base::trim(log::lossy_utf8(streams[0].bytes)));
    }
    std::string said(base::trim(log::lossy_utf8(streams[1].bytes)));
    if (said.empty())
        said = how_it_ended(status);
    return std::unexpected(fmt::format("{} failed: {}", program, said));
}

std::expected<std::string, std::string> osascript(std::string_view, std::chrono::milliseconds) {
    return std::unexpected(std::string(NO_APPLESCRIPT));
}

}  // namespace quenlo::modules::sensing
