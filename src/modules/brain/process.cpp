#include "modules/brain/process.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "base/files.hpp"
#include "base/log.hpp"
#include "module/talk/chars.hpp"
#include "modules/sensing/spawn.hpp"

extern char** environ;

namespace quenlo::modules::brain::process {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Standard error kept while reading, and characters of it in the result.
constexpr std::size_t kErrorBytes = 8192;
constexpr std::size_t kErrorChars = 400;
// Bytes taken from standard output per read.
constexpr std::size_t kReadBytes = 8192;
// The longest line held. Past it a run under a cap ends as capped (a line
// that long is no reply's: a hostile server's that never breaks); a run
// without a cap hands the line over as it is and reads on.
constexpr std::size_t kLongestLine = MIB;
// How long the pipes are still read once the child has ended and its group is
// gone: what they wrote is already in the pipes; only a grandchild that left
// the group could write more.
constexpr milliseconds kAfterExit{250};
// Without a process descriptor, how often the child is looked at.
constexpr milliseconds kLookEvery{20};

class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

bool make_pipe(Fd& read_end, Fd& write_end) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    read_end.reset(ends[0]);
    write_end.reset(ends[1]);
    return true;
}

// The descriptor a child finds its attached file on.
constexpr int ATTACHED_FD = 3;

// A file in memory holding `bytes`, sealed against any change, on a
// descriptor above ATTACHED_FD (so the child's copy is a true duplicate that
// loses close-on-exec); the error is an errno value.
std::expected<int, int> sealed_file(std::string_view bytes) {
    Fd made(::memfd_create("quenlo-attached", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!made)
        return std::unexpected(errno);
    if (!base::write_all(made.get(), bytes) ||
        ::fcntl(made.get(), F_ADD_SEALS,
                F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        return std::unexpected(errno);
    }
    const int above = ::fcntl(made.get(), F_DUPFD_CLOEXEC, ATTACHED_FD + 1);
    if (above < 0)
        return std::unexpected(errno);
    return above;
}

bool set_nonblocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A write into a pipe whose reader is gone raises SIGPIPE on the writing
// thread, which would end the whole program. It is held blocked on this
// thread while the child runs, and any that came is taken before the old
// mask returns.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_only, &before_);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
    ~PipeSignalHeld() {
        take_pending();
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    static void take_pending() {
        sigset_t pending;
        sigemptyset(&pending);
        if (::sigpending(&pending) != 0 || sigismember(&pending, SIGPIPE) != 1)
            return;
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        const timespec none{0, 0};
        while (::sigtimedwait(&pipe_only, nullptr, &none) < 0 && errno == EINTR) {
        }
    }

  private:
    sigset_t before_{};
};

// The inherited environment with the changes applied in order.
std::vector<std::string> environment_with(const std::vector<EnvChange>& changes) {
    std::vector<std::string> names;
    std::map<std::string, std::string, std::less<>> values;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        std::string name(text.substr(0, equals));
        if (values.emplace(name, std::string(text.substr(equals + 1))).second)
            names.push_back(std::move(name));
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            if (values.insert_or_assign(name, *value).second)
                names.push_back(name);
        } else {
            values.erase(name);
        }
    }
    std::vector<std::string> lines;
    lines.reserve(names.size());
    for (const std::string& name : names) {
        if (const auto found = values.find(name); found != values.end())
            lines.push_back(name + "=" + found->second);
    }
    return lines;
}

std::string ending_trimmed(std::string_view bytes) {
    const std::string text = log::lossy_utf8(bytes);
    const std::string_view trimmed = module::talk::chars::trim(text);
    const auto chars = module::talk::chars::decode(trimmed);
    if (chars.size() <= kErrorChars)
        return std::string(trimmed);
    return std::string(trimmed.substr(chars[chars.size() - kErrorChars].begin));
}

// Keeps the last `kErrorBytes` bytes of what standard error gave.
void keep_end(std::string& kept, std::string_view bytes) {
    kept.append(bytes);
    if (kept.size() > 2 * kErrorBytes)
        kept.erase(0, kept.size() - kErrorBytes);
}

// One running child with its pipes.
class Run {
  public:
    Run(const Child& child, const Stop& stop, HoldInput hold, const OnLine& on_line)
        : child_(child), stop_(stop), on_line_(on_line), input_released_(hold == HoldInput::No) {}

    [[nodiscard]] std::expected<Ended, std::string> go();

  private:
    [[nodiscard]] std::expected<void, std::string> start();
    void loop();
    void read_output();
    void read_errors();
    void write_input();
    void take_lines(std::string_view bytes);
    void hand_over(std::string_view line);
    void end_reading(bool keep_last_line);
    // Past the cap, or a line past the longest: the group is killed, the
    // rest is not read.
    void cap_reached();
    void look_at_child();
    void child_ended(bool unreaped);
    void kill_group() const { ::killpg(pid_, SIGKILL); }

    const Child& child_;
    const Stop& stop_;
    const OnLine& on_line_;

    pid_t pid_ = -1;
    Fd input_;
    Fd output_;
    Fd errors_;
    Fd wake_;
    Fd child_fd_;  // the child's process descriptor, when the kernel gives one

    std::size_t written_ = 0;
    bool input_released_;
    bool reading_ = true;
    bool exited_ = false;
    bool timed_out_ = false;
    bool capped_ = false;
    std::uint64_t count_ = 0;
    std::string line_;
    std::string error_bytes_;
    Clock::time_point deadline_{};
    Clock::time_point after_exit_{};
};

std::expected<void, std::string> Run::start() {
    const std::string program = child_.program.string();
    auto failed = [&](int error) {
        return std::unexpected(fmt::format("{}: {}", program, base::reason_of_errno(error)));
    };
    Fd input_read, output_write, errors_write;
    if (!make_pipe(input_read, input_) || !make_pipe(output_, output_write) ||
        !make_pipe(errors_, errors_write)) {
        return failed(errno);
    }
    wake_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_ || !set_nonblocking(input_.get()) || !set_nonblocking(output_.get()) ||
        !set_nonblocking(errors_.get())) {
        return failed(errno);
    }

    Fd attached;
    if (child_.attached) {
        auto made = sealed_file(*child_.attached);
        if (!made)
            return failed(made.error());
        attached.reset(*made);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_read.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_write.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors_write.get(), STDERR_FILENO);
    // After the pipes: one of them may sit on descriptor 3 until it is moved.
    if (attached)
        posix_spawn_file_actions_adddup2(&actions, attached.get(), ATTACHED_FD);
    const std::string folder = child_.folder ? child_.folder->string() : std::string();
    if (child_.folder)
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<std::string> variables = environment_with(child_.env);
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const int spawned =
        sensing::spawn_in_own_group(pid_, program, child_.args, actions, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        return failed(spawned);
    }
    child_fd_.reset(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
    // A stop that came while the child was starting kills it at once.
    if (!stop_.hold(pid_, wake_.get()))
        reading_ = false;
    return {};
}

void Run::hand_over(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\r')
        bytes.remove_suffix(1);
    if (on_line_ && on_line_(log::lossy_utf8(bytes)))
        input_released_ = true;
    if (stop_.stopped())
        reading_ = false;
}

void Run::take_lines(std::string_view bytes) {
    while (reading_ && !bytes.empty()) {
        const auto feed = bytes.find('\n');
        if (feed == std::string_view::npos) {
            line_.append(bytes);
            if (line_.size() >= kLongestLine) {
                if (child_.cap != NO_CAP) {
                    cap_reached();
                    return;
                }
                hand_over(line_);
                line_.clear();
            }
            return;
        }
        line_.append(bytes.substr(0, feed));
        bytes.remove_prefix(feed + 1);
        const std::string line = std::move(line_);
        line_.clear();
        hand_over(line);
    }
}

void Run::cap_reached() {
    kill_group();
    capped_ = true;
    end_reading(false);
}

void Run::end_reading(bool keep_last_line) {
    if (keep_last_line && reading_ && !line_.empty()) {
        const std::string line = std::move(line_);
        hand_over(line);
    }
    line_.clear();
    reading_ = false;
    output_.reset();
    input_released_ = true;
}

void Run::read_output() {
    std::array<char, kReadBytes> buffer;
    while (reading_) {
        // Never more than one byte past the cap.
        const std::uint64_t room = child_.cap - count_;
        const std::size_t want = room >= buffer.size() ? buffer.size() : room + 1;
        const ssize_t n = ::read(output_.get(), buffer.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            end_reading(true);
            return;
        }
        const auto got = static_cast<std::size_t>(n);
        const bool over = got > room;
        count_ += got;
        take_lines(std::string_view(buffer.data(), over ? static_cast<std::size_t>(room) : got));
        if (over && reading_)
            cap_reached();
    }
}

void Run::read_errors() {
    std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t n = ::read(errors_.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            errors_.reset();
            return;
        }
        keep_end(error_bytes_, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
}

void Run::write_input() {
    const std::string& text = child_.input;
    while (written_ < text.size()) {
        const ssize_t n = ::write(input_.get(), text.data() + written_, text.size() - written_);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n < 0) {
            // The child closed its input early: its exit decides the run.
            PipeSignalHeld::take_pending();
            input_.reset();
            return;
        }
        written_ += static_cast<std::size_t>(n);
    }
}

void Run::child_ended(bool unreaped) {
    exited_ = true;
    stop_.release();
    // The group goes while its leader is still unreaped, so its id is ours:
    // grandchildren left behind end, and so do the pipes they held. A child
    // someone else reaped leaves an id that may be another's: left alone.
    if (unreaped)
        kill_group();
    after_exit_ = Clock::now() + kAfterExit;
}

void Run::look_at_child() {
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped until its group is gone.
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
        if (info.si_pid == pid_)
            child_ended(true);
    } else if (errno != EINTR) {
        child_ended(false);  // nothing to wait for: the reaping below tells why
    }
}

void Run::loop() {
    deadline_ = Clock::now() + child_.limit;
    for (;;) {
        if (stop_.stopped() && reading_)
            end_reading(false);
        if (input_ && written_ == child_.input.size() && input_released_)
            input_.reset();
        const auto now = Clock::now();
        if (exited_) {
            // After a stop or a time-out nothing more is waited for.
            const bool drained = !reading_ && (!errors_ || stop_.stopped());
            if (drained || now >= after_exit_) {
                if (reading_)
                    end_reading(true);
                return;
            }
        } else if (now >= deadline_ && !timed_out_) {
            timed_out_ = true;
            stop_.stop();
            end_reading(false);
            continue;
        }

        // Fixed slots; a slot with no descriptor is skipped by poll.
        enum Slot { Output, Errors, Input, Wake, Exit };
        std::array<pollfd, 5> fds{};
        auto watch = [&](Slot slot, const Fd& fd, bool wanted, short events) {
            fds[slot] = pollfd{fd && wanted ? fd.get() : -1, events, 0};
        };
        watch(Output, output_, reading_, POLLIN);
        watch(Errors, errors_, true, POLLIN);
        watch(Input, input_, written_ < child_.input.size(), POLLOUT);
        watch(Wake, wake_, true, POLLIN);
        watch(Exit, child_fd_, !exited_, POLLIN);

        Clock::time_point until = exited_ ? after_exit_ : deadline_;
        if (timed_out_ && !exited_)
            until = now + std::chrono::seconds(1);  // the killed child's end is awaited
        if (!child_fd_ && !exited_)
            until = std::min(until, now + kLookEvery);
        const auto wait = std::chrono::ceil<milliseconds>(std::max(until - now, Clock::duration{}));
        const int ready =
            ::poll(fds.data(), fds.size(),
                   static_cast<int>(std::min<milliseconds::rep>(wait.count(), 60'000)));
        if (ready < 0 && errno != EINTR)
            ::usleep(1000);
        if (fds[Wake].revents != 0) {
            std::uint64_t ignored = 0;
            [[maybe_unused]] const ssize_t n = ::read(wake_.get(), &ignored, sizeof ignored);
        }
        if (fds[Output].revents != 0)
            read_output();
        if (fds[Errors].revents != 0)
            read_errors();
        if ((fds[Input].revents & POLLOUT) != 0)
            write_input();
        else if (fds[Input].revents != 0)
            input_.reset();
        if (!exited_ && (fds[Exit].revents != 0 || !child_fd_))
            look_at_child();
    }
}

std::expected<Ended, std::string> Run::go() {
    const PipeSignalHeld held;
    if (auto started = start(); !started) {
        stop_.release();
        return std::unexpected(started.error());
    }
    loop();
    input_.reset();
    output_.reset();
    errors_.reset();
    child_fd_.reset();
    stop_.release();  // before reaping: a later stop kills nothing
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR)
            return std::unexpected(base::reason_of_errno(errno));
    }
    wake_.reset();

    Ended ended;
    ended.timed_out = timed_out_;
    ended.capped = capped_;
    const bool stopped = stop_.stopped();
    ended.stopped = stopped && !timed_out_;
    if (!stopped)
        ended.stderr = ending_trimmed(error_bytes_);
    ended.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !ended.timed_out &&
               !ended.stopped && !ended.capped;
    return ended;
}

}  // namespace

struct Stop::Shared {
    std::mutex lock;
    Stopping state;
};

Stop::Stop() : shared_(std::make_shared<Shared>()) {}

void Stop::stop() const {
    const std::lock_guard guard(shared_->lock);
    shared_->state.stopped = true;
    if (const auto group = std::exchange(shared_->state.group, std::nullopt))
        ::killpg(*group, SIGKILL);
    if (shared_->state.wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(shared_->state.wake, &one, sizeof one);
    }
}

bool Stop::stopped() const {
    const std::lock_guard guard(shared_->lock);
    return shared_->state.stopped;
}

bool Stop::hold(pid_t group, int wake) const {
    const std::lock_guard guard(shared_->lock);
    if (shared_->state.stopped) {
        ::killpg(group, SIGKILL);
        return false;
    }
    shared_->state.group = group;
    shared_->state.wake = wake;
    return true;
}

void Stop::release() const {
    const std::lock_guard guard(shared_->lock);
    shared_->state.group.reset();
    shared_->state.wake = -1;
}

std::expected<Ended, std::string> run_within(const Child& child, const Stop& stop, HoldInput hold,
                                             const OnLine& on_line) {
    if (stop.stopped())
        return std::unexpected(std::string(STOPPED));
    Run run(child, stop, hold, on_line);
    return run.go();
}

std::expected<Ended, std::string> run(const Child& child, const Stop& stop,
                                      const std::function<void(std::string_view)>& on_line) {
    const OnLine listen = [&](std::string_view line) {
        if (on_line)
            on_line(line);
        return false;
    };
    return run_within(child, stop, HoldInput::No, listen);
}

}  // namespace quenlo::modules::brain::process
