/*
 * Appends one line naming a fatal signal to two files, then lets the signal take its default
 * course. Control starts in `watch`, which fixes both paths, gives the calling thread an alternate
 * stack and installs `caught`; on a signal `caught` calls `note`, which builds the line and hands
 * it to `write_line`. The shared `paths` buffers are published through `paths_set`, so until
 * `watch` has stored them `note` returns without writing.
 */
#include "base/log_signals.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace quenlo::log::signals {

namespace {

// The two paths, written once before any handler is installed and only read after.
struct Paths {
    char log[4096] = {};
    char crashed[4096] = {};
};
Paths paths;
std::atomic<bool> paths_set{false};

void write_line(const char* path, const char* line, std::size_t size) {
    // As the log's own appends: never through a link, never into a pipe.
    const int fd = ::open(
        path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, line + done, size - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// The signal stays blocked while its handler runs, so `raise` only leaves it pending. It is
// delivered with the default action, restored just before, once this function returns.
void caught(int signal_number) {
    note(signal_number);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

bool copy_path(const std::string& from, char (&to)[4096]) {
    // At most 4095 bytes fit, since the terminating zero is copied too.
    if (from.find('\0') != std::string::npos || from.size() >= sizeof to)
        return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

// One thread's alternate stack; released when the thread ends.
struct AltStack {
    void* memory = nullptr;
    ~AltStack() {
        if (!memory)
            return;
        // The kernel must stop using the block before it is freed.
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        ::sigaltstack(&off, nullptr);
        std::free(memory);
    }
};

}  // namespace

void note(int signal_number) {
    if (!paths_set.load(std::memory_order_acquire))
        return;
    static constexpr char prefix[] = "-- stopped on signal ";
    char line[sizeof prefix + 8];
    std::size_t size = sizeof prefix - 1;
    for (std::size_t i = 0; i < size; ++i)
        line[i] = prefix[i];
    // Clamping to 0..999 keeps the number within `digits`. Digits come out lowest first, so 134 is
    // stored as 4, 3, 1 and then copied backwards.
    int n = signal_number < 0 ? 0 : (signal_number > 999 ? 999 : signal_number);
    char digits[3];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0)
        line[size++] = digits[--count];
    line[size++] = '\n';
    write_line(paths.log, line, size);
    write_line(paths.crashed, line, size);
}

bool watch(const std::filesystem::path& folder, std::span<const int> which) {
    if (!paths_set.load(std::memory_order_acquire)) {
        // Filled locally first, so a path that is refused leaves `paths` untouched and a later
        // call can try again.
        Paths fresh;
        if (!copy_path((folder / "quenlo.log").string(), fresh.log) ||
            !copy_path((folder / "crashed").string(), fresh.crashed)) {
            return false;
        }
        paths = fresh;
        paths_set.store(true, std::memory_order_release);
    }
    // This covers the calling thread only. SA_ONSTACK has no effect on a thread without an
    // alternate stack, so other threads must call `install_alt_stack` themselves.
    install_alt_stack();
    struct sigaction action {};
    action.sa_handler = caught;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (int signal_number : which)
        ::sigaction(signal_number, &action, nullptr);
    return true;
}

void install_alt_stack() {
    thread_local AltStack stack;
    if (stack.memory)
        return;
    // Room for the handler's few frames even when the fault was a stack overflow.
    const std::size_t size = 64 * 1024;
    void* memory = std::malloc(size);
    if (!memory)
        return;
    stack_t alt{};
    alt.ss_sp = memory;
    alt.ss_size = size;
    if (::sigaltstack(&alt, nullptr) != 0) {
        std::free(memory);
        return;
    }
    stack.memory = memory;
}

}  // namespace quenlo::log::signals
