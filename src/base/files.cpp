/*
 * Handles files through POSIX calls and returns their failures as short texts. write_file makes
 * the parent folders, fills and flushes a temporary file beside the target, then renames it over
 * the target, so the target's name leads to the old content or the new, not to a half-written
 * file. read_file relies on open_regular, which checks the type of what it has opened;
 * open_to_append does the same for writing. Descriptors are owned by Fd, so early returns close
 * them.
 */
#include "base/files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace quenlo::base {

namespace fs = std::filesystem;

namespace {

mode_t file_mode(Access access) {
    return access == Access::Private ? 0600 : 0644;
}
mode_t folder_mode(Access access) {
    return access == Access::Private ? 0700 : 0755;
}

}  // namespace

Fd::~Fd() {
    if (fd >= 0)
        ::close(fd);
}

// The source is left at -1, so its destructor closes nothing; without the self check, moving an Fd
// onto itself would close the descriptor it keeps.
Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take only part of the data: if 60 of 100 bytes go out, the next round offers
        // the other 40.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string reason_of_errno(int error_number) {
    return reason_of(std::error_code(error_number, std::generic_category()));
}

// Lowers a leading ASCII capital, so "Permission denied" becomes "permission denied"; other first
// characters stay as they are.
std::string reason_of(const std::error_code& error) {
    std::string text = error.message();
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::expected<void, std::string> make_folders(const fs::path& folder, Access access) {
    // The parent of a bare file name is an empty path, meaning the current folder, so there is
    // nothing to make.
    if (folder.empty())
        return {};
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder. Existing folders keep their
    // mode; access applies only to those made here.
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return {};
        return std::unexpected(folder.string() + " is not a folder");
    }
    // Recursion ends at the first ancestor that exists, at an empty path, or at the root, whose
    // parent is itself.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (auto made = make_folders(folder.parent_path(), access); !made)
            return made;
    }
    // Another process may make the folder between the stat and this call, so EEXIST counts as
    // success.
    if (::mkdir(folder.c_str(), folder_mode(access)) != 0 && errno != EEXIST) {
        return std::unexpected(reason_of_errno(errno));
    }
    return {};
}

namespace {

// A new file for the write beside `target`, made exclusively: a name taken by
// anything, a planted link included, is never opened.
std::expected<std::pair<Fd, fs::path>, std::string> fresh_temporary(const fs::path& target,
                                                                    std::string_view suffix) {
    // For "/a/notes.json" and the suffix ".tmp" the pattern is "/a/.notes.json-XXXXXX.tmp".
    // mkostemps replaces the six X's and needs the suffix length to find them. Staying in the
    // target's folder matters because a rename cannot cross file systems.
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + "-XXXXXX")).string();
    pattern += suffix;
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(reason_of_errno(errno));
    return std::pair{Fd{fd}, fs::path(pattern)};
}

}  // namespace

std::expected<void, std::string> write_file(const fs::path& given, std::string_view bytes,
                                            Access access, std::string_view temp_suffix,
                                            Links links) {
    // A file the user keeps as a link (to a dotfiles folder, say) is written
    // where the link points; renaming over the link would cut it.
    fs::path target = given;
    std::error_code link_error;
    if (links == Links::Follow && fs::is_symlink(given, link_error)) {
        const fs::path resolved = fs::weakly_canonical(given, link_error);
        if (!link_error)
            target = resolved;
    }
    if (auto made = make_folders(target.parent_path(), access); !made)
        return made;
    auto made = fresh_temporary(target, temp_suffix);
    if (!made)
        return std::unexpected(made.error());
    const fs::path temp = made->second;
    {
        const Fd out = std::move(made->first);
        // fchmod ignores the umask, so the file gets exactly the chosen mode. The fsync must come
        // before the rename, or a crash could leave the target's name on content that never
        // reached the disk.
        if (::fchmod(out.fd, file_mode(access)) != 0 || !write_all(out.fd, bytes) ||
            ::fsync(out.fd) != 0) {
            // unlink can overwrite errno, so the first failure's number is kept for the message.
            const int saved = errno;
            ::unlink(temp.c_str());
            return std::unexpected(reason_of_errno(saved));
        }
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        return std::unexpected(reason_of_errno(saved));
    }
    // The rename itself is durable only once the folder is flushed.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The new content is already in place here, so failing to open or flush the folder is not
    // reported as a failed write.
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return {};
}

std::expected<Fd, ReadError> open_regular(const fs::path& path, Links links) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    // O_NOFOLLOW concerns only the last part of the path; links among the folders above it are
    // still followed.
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    Fd in{::open(path.c_str(), flags)};
    if (in.fd < 0) {
        const int saved = errno;
        if (saved == ELOOP && links == Links::Refuse)
            return std::unexpected(ReadError{ReadFailure::Other, "is a link"});
        return std::unexpected(ReadError{
            saved == ENOENT ? ReadFailure::Missing : ReadFailure::Other, reason_of_errno(saved)});
    }
    struct stat info {};
    // Asking the descriptor rather than the path means the file checked is the very one that will
    // be read, even if the name is replaced meanwhile.
    if (::fstat(in.fd, &info) != 0)
        return std::unexpected(ReadError{ReadFailure::Other, reason_of_errno(errno)});
    if (S_ISDIR(info.st_mode))
        return std::unexpected(ReadError{ReadFailure::Other, "is a folder"});
    if (!S_ISREG(info.st_mode))
        return std::unexpected(ReadError{ReadFailure::Other, "not a regular file"});
    return in;
}

std::expected<Fd, std::string> open_to_append(const fs::path& path) {
    // O_APPEND puts each write at the current end of the file. The mode 0600 applies only when
    // this call creates the file; an existing one keeps its own.
    Fd out{::open(path.c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                  0600)};
    if (out.fd < 0) {
        // A pipe with no reader, or a socket, is refused by the open itself.
        if (errno == ENXIO)
            return std::unexpected(std::string("not a regular file"));
        return std::unexpected(errno == ELOOP ? std::string("is a link") : reason_of_errno(errno));
    }
    struct stat info {};
    if (::fstat(out.fd, &info) != 0)
        return std::unexpected(reason_of_errno(errno));
    if (!S_ISREG(info.st_mode))
        return std::unexpected(std::string("not a regular file"));
    return out;
}

std::expected<std::string, ReadError> read_file(const fs::path& path, std::size_t max_bytes,
                                                Links links) {
    auto in = open_regular(path, links);
    if (!in)
        return std::unexpected(std::move(in.error()));
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in->fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(ReadError{ReadFailure::Other, reason_of_errno(errno)});
        }
        if (n == 0)
            break;
        // Counts the bytes really read, so a file that grows during reading is caught too. With a
        // limit of 100 and 60 bytes held, a chunk of 40 passes and one of 41 fails.
        if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
            return std::unexpected(ReadError{ReadFailure::TooLarge, "file too large"});
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

std::expected<fs::path, std::string> set_aside(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const std::string stem = file.stem().string();
    const std::string ext = file.extension().string();
    for (unsigned number = 1; number <= 100000; ++number) {
        // "notes.json" becomes "notes.unreadable.json", then "notes.unreadable-2.json" and so on;
        // the extension stays last.
        const fs::path candidate =
            folder / (number == 1 ? stem + ".unreadable" + ext
                                  : stem + ".unreadable-" + std::to_string(number) + ext);
        struct stat info {};
        // lstat does not follow links, so a dangling link also counts as a taken name.
        if (::lstat(candidate.c_str(), &info) == 0)
            continue;
        // RENAME_NOREPLACE makes the kernel refuse a name taken since the look-up; that EEXIST
        // moves the loop on to the next number.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) ==
            0) {
            return candidate;
        }
        if (errno == EEXIST)
            continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: the look-up above must do.
            if (::rename(file.c_str(), candidate.c_str()) == 0)
                return candidate;
        }
        return std::unexpected(reason_of_errno(errno));
    }
    return std::unexpected(std::string("no free name to set the file aside"));
}

}  // namespace quenlo::base
