#pragma once
// Standard error taken into a file for the scope, where every warning goes
// first ("quenlo: {}"): a test can see what the program said without
// starting the process's one log, which would outlive the test.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_support/temp_folder.hpp"

namespace quenlo::test_support {

class CapturedStderr {
  public:
    CapturedStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int out = ::open(file().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(out, STDERR_FILENO);
        ::close(out);
    }
    ~CapturedStderr() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // What was written so far.
    std::string text() const {
        std::fflush(stderr);
        std::ifstream in(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path file() const { return folder_.path() / "stderr"; }

    TempFolder folder_;
    int saved_ = -1;
};

}  // namespace quenlo::test_support
