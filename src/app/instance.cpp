#include "app/instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace quenlo::app::instance {

Lock::Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

bool Lock::regular() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

Lock::~Lock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor releases the lock
    }
}

std::expected<Lock, Refused> take(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            return std::unexpected(Refused{Refusal::Failed, error.message()});
        }
        ::chmod(folder.c_str(), 0700);
    }
    // O_NOFOLLOW: a link planted in the lock's place is not followed;
    // O_NONBLOCK and O_NOCTTY: nor is a pipe waited on or a terminal taken.
    constexpr int guarded = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | guarded, 0600);
    if (fd < 0) {
        // flock() takes a read-only descriptor as well: a lock file this
        // user may read but not write keeps a second copy out all the same.
        const int why = errno;
        fd = ::open(path.c_str(), O_RDONLY | guarded);
        if (fd < 0)
            return std::unexpected(Refused{Refusal::Failed, std::strerror(why)});
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            return std::unexpected(Refused{Refusal::Running, {}});
        }
        return std::unexpected(Refused{Refusal::Failed, std::strerror(why)});
    }
    return Lock(fd);
}

}  // namespace quenlo::app::instance
