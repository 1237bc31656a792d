#include "modules/shelf/copy.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/files.hpp"

namespace quenlo::modules::shelf {

namespace {

namespace fs = std::filesystem;

// A copy looks for a stop at least once per chunk.
constexpr std::size_t chunk = std::size_t{1} << 20;

bool is_no_room(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

std::unexpected<Missed> special() {
    return std::unexpected(Missed{Miss::Special, "not a plain file"});
}

// Bytes of a file that hold data, from `begin` to `end`.
struct Extent {
    off_t begin = 0;
    off_t end = 0;
};

// The first extent of data at or after `from`; none when only a hole is
// left. A file system that cannot tell gives the rest as data.
std::expected<std::optional<Extent>, int> next_data(int fd, off_t from, off_t size) {
    if (from >= size)
        return std::nullopt;
    const off_t data = ::lseek(fd, from, SEEK_DATA);
    if (data < 0) {
        if (errno == ENXIO)
            return std::nullopt;
        if (errno == EINVAL || errno == EOPNOTSUPP)
            return Extent{from, size};
        return std::unexpected(errno);
    }
    if (data >= size)
        return std::nullopt;
    const off_t hole = ::lseek(fd, data, SEEK_HOLE);
    return Extent{data, hole < 0 ? size : std::min(hole, size)};
}

// Copies extents of one file to the same places of another: in the kernel
// where the file systems allow it (a clone on those that share blocks), else
// through a buffer.
class Copier {
  public:
    Copier(int in, int out) : in_(in), out_(out) {}

    // Gives where the copy ended: the extent's end, or sooner when the file
    // was cut meanwhile.
    std::expected<off_t, Missed> extent(Extent e, std::stop_token stop, const Copied& copied) {
        off_t at = e.begin;
        while (at < e.end) {
            if (stop.stop_requested())
                return std::unexpected(Missed{Miss::Other, "stopped"});
            const auto want = static_cast<std::size_t>(std::min<off_t>(e.end - at, chunk));
            auto moved = step(at, want);
            if (!moved)
                return std::unexpected(std::move(moved.error()));
            if (*moved == 0)
                break;
            at += static_cast<off_t>(*moved);
            if (copied)
                copied(static_cast<std::uint64_t>(at));
        }
        return at;
    }

  private:
    std::expected<std::size_t, Missed> step(off_t at, std::size_t want) {
        for (;;) {
            if (in_kernel_) {
                loff_t from = at;
                loff_t to = at;
                const ssize_t n = ::copy_file_range(in_, &from, out_, &to, want, 0);
                if (n > 0)
                    return static_cast<std::size_t>(n);
                // Nothing copied: an end of file, or a file system that only
                // pretends; a read tells which.
                if (n == 0) {
                    in_kernel_ = false;
                    continue;
                }
                if (errno == EINTR)
                    continue;
                if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
                    return std::unexpected(is_no_room(errno) ? writing_failed(errno)
                                                             : reading_failed(errno));
                }
                in_kernel_ = false;
            }
            buffer_.resize(chunk);
            const ssize_t got = ::pread(in_, buffer_.data(), want, at);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return std::unexpected(reading_failed(errno));
            }
            for (ssize_t put = 0; put < got;) {
                const ssize_t n = ::pwrite(out_, buffer_.data() + put,
                                           static_cast<std::size_t>(got - put), at + put);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return std::unexpected(writing_failed(n < 0 ? errno : ENOSPC));
                put += n;
            }
            return static_cast<std::size_t>(got);
        }
    }

    int in_;
    int out_;
    bool in_kernel_ = true;
    std::vector<char> buffer_;
};

}  // namespace

std::expected<void, Missed> room_for(const fs::path& folder, std::uint64_t bytes,
                                     const FreeSpace& free) {
    if (!free)
        return {};
    const auto available = free(folder);
    if (!available)
        return {};
    if (*available < room_margin || *available - room_margin < bytes)
        return std::unexpected(Missed{Miss::Room, "not enough room left on the disk"});
    return {};
}

Missed reading_failed(int error) {
    if (error == ENOENT)
        return Missed{Miss::Gone, "it is gone"};
    return Missed{Miss::Unreadable, base::reason_of_errno(error)};
}

Missed writing_failed(int error) {
    return Missed{is_no_room(error) ? Miss::Room : Miss::Other, base::reason_of_errno(error)};
}

std::expected<std::uint64_t, Missed> copy_file(const fs::path& from, const fs::path& to,
                                               const FreeSpace& free, std::stop_token stop,
                                               const Copied& copied) {
    // Looked at before it is opened: opening a device may act on it.
    struct stat first {};
    if (::stat(from.c_str(), &first) != 0)
        return std::unexpected(reading_failed(errno));
    if (!S_ISREG(first.st_mode))
        return special();
    // Never waits: a pipe put in its place meanwhile would wait for a writer.
    base::Fd in{::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (in.fd < 0)
        return std::unexpected(reading_failed(errno));
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return std::unexpected(reading_failed(errno));
    if (!S_ISREG(info.st_mode))
        return special();
    // What the copy will take on the disk: the source's data, not its length.
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t held = std::min(size, static_cast<std::uint64_t>(info.st_blocks) * 512);
    if (auto room = room_for(to.parent_path(), held, free); !room)
        return std::unexpected(std::move(room.error()));
    base::Fd out{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)};
    if (out.fd < 0)
        return std::unexpected(writing_failed(errno));
    Copier copier(in.fd, out.fd);
    off_t at = 0;
    auto end = static_cast<off_t>(info.st_size);
    for (;;) {
        if (stop.stop_requested())
            return std::unexpected(Missed{Miss::Other, "stopped"});
        const auto extent = next_data(in.fd, at, end);
        if (!extent)
            return std::unexpected(reading_failed(extent.error()));
        if (!*extent)
            break;
        const auto reached = copier.extent(**extent, stop, copied);
        if (!reached)
            return std::unexpected(reached.error());
        at = *reached;
        if (at < (*extent)->end) {
            end = at;  // cut while it was read: the copy is what there was
            break;
        }
    }
    // The length, with the hole at its end.
    if (::ftruncate(out.fd, end) != 0 || ::fsync(out.fd) != 0)
        return std::unexpected(writing_failed(errno));
    return static_cast<std::uint64_t>(end);
}

}  // namespace quenlo::modules::shelf
