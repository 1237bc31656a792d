/*
 * Watches folder trees through one non-blocking inotify descriptor and collects the changed paths
 * when asked. Kernel events carry just a watch number and a bare name, so add_tree records each
 * number's folder in folders_ and take looks it up there to build full paths. take also calls
 * add_tree for folders that newly appear, and sets `lost` when changes may have been missed.
 */
#include "platform/inotify.hpp"

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <utility>

#include "base/files.hpp"

namespace quenlo::platform::inotify {

namespace {

namespace fs = std::filesystem;

// IN_ONLYDIR is no event but a condition: adding the watch fails if the path is not a folder at
// that moment.
constexpr std::uint32_t folder_events = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO |
                                        IN_MOVED_FROM | IN_DELETE | IN_DELETE_SELF | IN_ONLYDIR;

}  // namespace

std::expected<Watch, std::string> Watch::open() {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return std::unexpected(base::reason_of_errno(errno));
    return Watch(fd);
}

// Leaving -1 behind makes sure that only one object closes the descriptor.
Watch::Watch(Watch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folders_(std::move(other.folders_)) {}

Watch& Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        folders_ = std::move(other.folders_);
    }
    return *this;
}

Watch::~Watch() {
    close();
}

void Watch::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    folders_.clear();
}

bool Watch::add_one(const fs::path& folder) {
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), folder_events);
    if (wd < 0)
        return false;
    // The kernel gives the same number for a folder already watched, so adding it twice overwrites
    // the entry.
    folders_[wd] = folder;
    return true;
}

bool Watch::add_tree(const fs::path& folder) {
    if (fd_ < 0 || !add_one(folder))
        return false;
    bool all = true;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        // is_directory follows links, so links are excluded to stay inside the tree. add_one
        // stands before `&& all` so that it still runs after an earlier failure.
        if (it->is_directory(kind_error) && !it->is_symlink(kind_error))
            all = add_one(it->path()) && all;
    }
    return all && !error;
}

Changes Watch::take() {
    Changes changes;
    if (fd_ < 0)
        return changes;
    alignas(inotify_event) std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got <= 0)
            break;  // EAGAIN: nothing more waits
        std::size_t at = 0;
        while (at + sizeof(inotify_event) <= static_cast<std::size_t>(got)) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof(event));
            const char* name = buffer.data() + at + sizeof(inotify_event);
            // The length includes the zero bytes that pad the name: with a 16-byte header and a
            // length of 16, `at` moves on by 32.
            at += sizeof(inotify_event) + event.len;
            // Has to come before the lookup, since an overflow event belongs to no watch and would
            // be skipped there.
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                changes.lost = true;
                continue;
            }
            if ((event.mask & IN_IGNORED) != 0) {
                // The kernel has already removed this watch, so only the entry is left to erase.
                folders_.erase(event.wd);
                continue;
            }
            const auto folder = folders_.find(event.wd);
            // An event without a name concerns the watched folder itself, such as its deletion.
            if (folder == folders_.end() || event.len == 0)
                continue;
            const fs::path path = folder->second / std::string(name);
            if ((event.mask & IN_ISDIR) != 0) {
                if ((event.mask & (IN_CREATE | IN_MOVED_TO)) == 0)
                    continue;
                // Watches are set before the folder is listed: the other way round, a file created
                // between the two steps would be missed.
                if (!add_tree(path))
                    changes.lost = true;
                changes.folders.insert(path);
                // Files written before the watch was in place are reported too.
                std::error_code error;
                fs::recursive_directory_iterator it(
                    path, fs::directory_options::skip_permission_denied, error);
                for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                    std::error_code kind_error;
                    if (it->is_regular_file(kind_error))
                        changes.files.insert(it->path());
                }
                continue;
            }
            changes.files.insert(path);
        }
    }
    return changes;
}

}  // namespace quenlo::platform::inotify
