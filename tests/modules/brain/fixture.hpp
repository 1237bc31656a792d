#pragma once
// Helpers of the engine tests: fake programs written as shell scripts into a
// temporary folder, and looks at processes they leave behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "test_support/processes.hpp"

namespace quenlo::modules::brain::test {

// Writes an executable "#!/bin/sh" script and gives its path.
inline std::filesystem::path script(const std::filesystem::path& folder, std::string_view name,
                                    std::string_view body) {
    const std::filesystem::path path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "#!/bin/sh\n" << body << "\n";
    }
    ::chmod(path.c_str(), 0755);
    return path;
}

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of /proc/<pid>/: empty once the process has ended, even between
// opening and reading it (where the read fails, and a stream would throw).
inline std::string proc_text(const std::string& pid, const char* file) {
    const int fd = ::open(("/proc/" + pid + "/" + file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return got < 0 ? std::string() : text;
}

// The ids of the processes now. Processes come and go while the folder is
// read: a step that fails starts the listing over instead of throwing.
inline std::vector<std::string> process_ids() {
    std::vector<std::string> ids;
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        ids.clear();
        error.clear();
        for (auto it = std::filesystem::directory_iterator("/proc", error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.find_first_not_of("0123456789") == std::string::npos)
                ids.push_back(std::move(name));
        }
        if (!error)
            break;
    }
    return ids;
}

using test_support::alive;
using test_support::read_pid;

// Waits up to `limit` for the process to be gone.
inline bool gone_within(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (alive(pid)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits up to `limit` for a file to appear (a script writes its pid).
inline bool appears_within(const std::filesystem::path& file, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}

}  // namespace quenlo::modules::brain::test
