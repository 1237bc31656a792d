#pragma once
// Writes to files fail from here to the end of the scope, as on a full disk,
// even for root: the process may put no byte into a regular file (the file
// size limit is 0 and the signal it raises is ignored). Pipes and terminals,
// where the test's own output goes, are not files and still take it.

#include <sys/resource.h>

#include <csignal>

namespace quenlo::test_support {

class FullDisk {
  public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit before_{};
    void (*handler_)(int) = SIG_DFL;
};

}  // namespace quenlo::test_support
