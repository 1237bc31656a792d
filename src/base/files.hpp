#pragma once
// Whole-file reads and durable writes. A write goes to a fresh temporary file
// beside the target, is flushed to disk, then renamed over it, so a reader
// sees the old file or the new one and never half of either. A read takes only
// a regular file: a pipe or a device in a file's place is refused at once,
// never waited on.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace quenlo::base {

// Who may read a file we write: user data is private to the user.
enum class Access {
    Private,  // files 0600, new folders 0700
    Shared,   // files 0644, new folders 0755
};

// A file descriptor, closed on every road out.
struct Fd {
    int fd = -1;
    explicit Fd(int descriptor) : fd(descriptor) {}
    Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept;
    ~Fd();
};

// What a link in a file's place means.
enum class Links {
    Follow,  // the file is where the link points (a settings file kept in a dotfiles folder)
    Refuse,  // only the file itself: a read refuses a link, a write replaces it
};

// Creates `folder` and its missing parents with the access's folder mode.
[[nodiscard]] std::expected<void, std::string> make_folders(const std::filesystem::path& folder,
                                                            Access access);

// Writes `bytes` to `target` through a new file ".{name}-XXXXXX{temp_suffix}"
// beside it (made exclusively, so nothing planted under that name is
// followed or overwritten), fsyncs it, renames it over the target and fsyncs
// the folder. A target that is a link is written where the link points, or
// with `Links::Refuse` replaced.
// Missing parent folders are made. The error is a short lower-case reason
// ("permission denied").
[[nodiscard]] std::expected<void, std::string> write_file(const std::filesystem::path& target,
                                                          std::string_view bytes, Access access,
                                                          std::string_view temp_suffix = ".tmp",
                                                          Links links = Links::Follow);

// How a whole-file read went wrong.
enum class ReadFailure {
    Missing,   // no such file
    TooLarge,  // larger than the caller's cap
    Other,     // permission, I/O error, a folder, pipe or device in its place, a refused link
};

struct ReadError {
    ReadFailure failure;
    std::string reason;  // short lower-case reason
};

// Reads the whole file, refusing more than `max_bytes` and anything but a
// regular file ("not a regular file", "is a folder", "is a link").
[[nodiscard]] std::expected<std::string, ReadError> read_file(const std::filesystem::path& path,
                                                              std::size_t max_bytes = 64u << 20,
                                                              Links links = Links::Follow);

// Opens a regular file to read without ever waiting on a pipe or a device in
// its place; the error is as read_file's.
[[nodiscard]] std::expected<Fd, ReadError> open_regular(const std::filesystem::path& path,
                                                        Links links = Links::Follow);

// Opens `path` to append, made 0600 when missing, refusing a link or
// anything but a regular file in its place (the log, which any program of
// the user could replace).
[[nodiscard]] std::expected<Fd, std::string> open_to_append(const std::filesystem::path& path);

// Moves a file that could not be read out of the way, to the first free name
// "{stem}.unreadable{ext}", then "{stem}.unreadable-2{ext}" and on, beside it;
// never over an entry that exists. Gives the name it took.
[[nodiscard]] std::expected<std::filesystem::path, std::string> set_aside(
    const std::filesystem::path& file);

// Writes every byte, again after an interruption; false on a failure (errno says which).
[[nodiscard]] bool write_all(int fd, std::string_view bytes);

// The error code's message with a lower-case first letter, as error texts are written.
std::string reason_of(const std::error_code& error);
std::string reason_of_errno(int error_number);

}  // namespace quenlo::base
