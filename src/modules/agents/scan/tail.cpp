/*
 * Reads what was added to a log since the last look and hands it on line by line. The cursor
 * carries the state between calls: how far the file was read, which file it was, and the
 * unfinished line at its end. A changed inode or a file shorter than the offset starts the reading
 * again from 0.
 */
#include "modules/agents/scan/tail.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/files.hpp"

namespace quenlo::modules::agents::scan {

namespace {

constexpr std::size_t chunk = 1u << 20;

std::int64_t mtime_of(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// Hands each whole line of `bytes` on; keeps the unfinished end.
void split(std::string_view bytes, Cursor& cursor,
           const std::function<void(std::string_view)>& line) {
    while (!bytes.empty()) {
        const auto feed = bytes.find('\n');
        if (feed == std::string_view::npos) {
            if (!cursor.skipping) {
                // An unfinished line longer than max_line is dropped, and what follows is skipped
                // up to the next line feed.
                if (cursor.partial.size() + bytes.size() > max_line) {
                    cursor.partial.clear();
                    cursor.skipping = true;
                } else {
                    cursor.partial.append(bytes);
                }
            }
            return;
        }
        std::string_view piece = bytes.substr(0, feed);
        bytes.remove_prefix(feed + 1);
        if (cursor.skipping) {
            cursor.skipping = false;
            continue;
        }
        if (!cursor.partial.empty()) {
            // A line cut by a read is joined here: `ab`, then `cd` and a line feed, gives `abcd`.
            // The carriage return is taken off after joining, as it may be the last byte kept from
            // before.
            cursor.partial.append(piece);
            std::string whole = std::move(cursor.partial);
            cursor.partial.clear();
            std::string_view text(whole);
            if (!text.empty() && text.back() == '\r')
                text.remove_suffix(1);
            line(text);
            continue;
        }
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        line(piece);
    }
}

}  // namespace

Look read_new(const std::filesystem::path& path, Cursor& cursor, const Reading& reading,
              std::uint64_t& read_bytes) {
    // Non-blocking: a pipe named like a log would wait for a writer for good.
    base::Fd in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (in.fd < 0)
        return Look::Gone;
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return Look::Gone;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const auto inode = static_cast<std::uint64_t>(info.st_ino);
    Look look = Look::Grown;
    // An inode of 0 marks a cursor not used yet, so a first reading is not reported as a restart.
    if (inode != cursor.inode || size < cursor.offset) {
        const bool first = cursor.inode == 0;
        cursor = Cursor{};
        cursor.inode = inode;
        look = first ? Look::Grown : Look::Restarted;
        if (!first && reading.restarted)
            reading.restarted();
    } else if (size == cursor.offset && mtime_of(info) == cursor.mtime_ns) {
        return Look::Same;
    }
    std::vector<char> buffer(chunk);
    // The size is the one from fstat, so bytes added meanwhile wait for the next look. A file of
    // 2.5 MiB takes reads of 1, 1 and 0.5 MiB unless one comes back short.
    while (cursor.offset < size) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk, size - cursor.offset));
        const ssize_t got = ::pread(in.fd, buffer.data(), want, static_cast<off_t>(cursor.offset));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (got == 0)
            break;  // the file was cut while being read: the next look starts again
        // The offset counts the unfinished end too, as split() keeps those bytes in the cursor.
        cursor.offset += static_cast<std::uint64_t>(got);
        read_bytes += static_cast<std::uint64_t>(got);
        split(std::string_view(buffer.data(), static_cast<std::size_t>(got)), cursor, reading.line);
    }
    cursor.size = size;
    cursor.mtime_ns = mtime_of(info);
    return look;
}

// Takes the file as read up to its present end, so read_new gives Same until it changes. On false
// the cursor is left as it was.
bool skip_to_end(const std::filesystem::path& path, Cursor& cursor) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    cursor = Cursor{};
    cursor.inode = static_cast<std::uint64_t>(info.st_ino);
    cursor.offset = cursor.size = static_cast<std::uint64_t>(info.st_size);
    cursor.mtime_ns = mtime_of(info);
    return true;
}

}  // namespace quenlo::modules::agents::scan
