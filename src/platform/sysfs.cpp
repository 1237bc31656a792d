#include "platform/sysfs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace quenlo::platform::sysfs {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads until the buffer is full or the file ends; -1 on a read error.
std::ptrdiff_t read_all(int fd, char* out, std::size_t room) {
    std::size_t got = 0;
    while (got < room) {
        const ssize_t n = ::read(fd, out + got, room - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(got);
}

}  // namespace

std::optional<std::string_view> read_into(const char* path, std::span<char> buffer) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const std::ptrdiff_t got = read_all(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    return std::string_view(buffer.data(), static_cast<std::size_t>(got));
}

std::optional<std::string> slurp(const std::filesystem::path& path, std::size_t cap) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char chunk[4096];
    bool failed = false;
    while (text.size() < cap) {
        const std::ptrdiff_t got = read_all(fd, chunk, std::min(sizeof chunk, cap - text.size()));
        if (got < 0) {
            failed = true;
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < sizeof chunk)
            break;
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return text;
}

std::optional<std::string> line(const std::filesystem::path& path) {
    char buffer[512];
    const auto text = read_into(path.c_str(), buffer);
    if (!text)
        return std::nullopt;
    std::string_view first = text->substr(0, text->find('\n'));
    while (!first.empty() && is_space(first.back()))
        first.remove_suffix(1);
    return std::string(first);
}

std::optional<std::int64_t> parse_number(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end)
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> number(const std::filesystem::path& path) {
    const auto text = line(path);
    if (!text)
        return std::nullopt;
    return parse_number(*text);
}

}  // namespace quenlo::platform::sysfs
