/*
 * Answers from folder listings and symlink targets alone; no sound or video device is opened. The
 * microphone check walks three levels of folders through `children`, while the camera checks use
 * raw `opendir` loops and stop at the first match. `numbered` decides in all of them which entries
 * count. No state is kept between calls, so each answer holds only for the moment of its walk.
 */
#include "platform/capture.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/sysfs.hpp"

namespace quenlo::platform::capture {

namespace {

namespace fs = std::filesystem;

// "video0" passes for the prefix "video"; "video" alone and "video0a" do not. With an empty prefix
// the whole name must be digits, which picks the process folders out of /proc.
bool numbered(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<fs::path> children(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code error;
    // A folder that cannot be opened sets `error` and gives an end iterator, so the caller sees an
    // empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, error))
        out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::optional<bool> alsa_recording(const std::string& asound) {
    bool any = false;
    for (const fs::path& card : children(asound)) {
        if (!numbered(card.filename().string(), "card"))
            continue;
        for (const fs::path& pcm : children(card)) {
            const std::string name = pcm.filename().string();
            if (!name.starts_with("pcm") || !name.ends_with('c'))
                continue;
            for (const fs::path& sub : children(pcm)) {
                if (!numbered(sub.filename().string(), "sub"))
                    continue;
                const auto status = sysfs::slurp(sub / "status", 4096);
                if (!status)
                    continue;
                // Set only once a status was read, so that false means "read, and none runs" while
                // unreadable streams end in none.
                any = true;
                if (status->find("state: RUNNING") != std::string::npos)
                    return true;
            }
        }
    }
    if (!any)
        return std::nullopt;
    return false;
}

bool video_devices(const std::string& dev) {
    DIR* folder = ::opendir(dev.c_str());
    if (folder == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        if (numbered(entry->d_name, "video")) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

std::optional<std::vector<int>> video_holders(const std::string& proc) {
    DIR* processes = ::opendir(proc.c_str());
    if (processes == nullptr)
        return std::nullopt;
    std::vector<int> out;
    while (const dirent* entry = ::readdir(processes)) {
        if (!numbered(entry->d_name, ""))
            continue;
        const std::string fds = proc + "/" + entry->d_name + "/fd";
        DIR* folder = ::opendir(fds.c_str());
        // The process may have ended since it was listed, or its descriptors may be private; the
        // walk goes on with the next one.
        if (folder == nullptr)
            continue;
        // This descriptor belongs to `folder` and goes with its `closedir`; it must not be closed
        // by itself.
        const int at = ::dirfd(folder);
        bool holds = false;
        while (const dirent* fd = ::readdir(folder)) {
            if (fd->d_name[0] == '.')
                continue;
            char target[64];
            const ssize_t length = ::readlinkat(at, fd->d_name, target, sizeof target - 1);
            if (length <= 0)
                continue;
            // `readlinkat` writes no terminator, hence the byte kept free above. A target longer
            // than 63 bytes is cut, which does no harm as only the first 10 are compared.
            target[length] = '\0';
            if (std::strncmp(target, "/dev/video", 10) == 0) {
                holds = true;
                break;
            }
        }
        ::closedir(folder);
        if (holds)
            out.push_back(std::atoi(entry->d_name));
    }
    ::closedir(processes);
    return out;
}

}  // namespace quenlo::platform::capture
