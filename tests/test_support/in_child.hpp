#pragma once
// Runs a test's body in a child process and gives its wait status: for what
// is once per process (the log's start), and for a call that must return at
// once, which a blocked child cannot hang the test binary on (the alarm ends
// it, and the status says so). The child's standard error is dropped.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace quenlo::test_support {

// Ends a child that still runs after this many seconds (a hang, not a slow machine).
inline constexpr unsigned CHILD_ALARM_SECONDS = 60;

inline int in_child(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::alarm(CHILD_ALARM_SECONDS);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The child's exit code, or -1 when a signal (the alarm, a crash) ended it.
inline int exit_code(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quenlo::test_support
