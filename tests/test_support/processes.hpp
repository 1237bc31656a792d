#pragma once
// A child process as /proc and its pid file tell of it, for tests that
// check a program's children end with it.

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quenlo::test_support {

// The pid a script wrote into the file (0 when none).
inline pid_t read_pid(const std::filesystem::path& file) {
    pid_t pid = 0;
    std::ifstream(file) >> pid;
    return pid;
}

// Running, not merely a zombie waiting for a reaper that may never come.
inline bool alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return false;
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

}  // namespace quenlo::test_support
