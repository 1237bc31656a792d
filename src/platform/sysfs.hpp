#pragma once
// Small readers for the kernel's text files under /sys and /proc: one value
// per file, or a whole small file read with one system call. They never
// throw; a file that cannot be read gives none.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenlo::platform::sysfs {

// The file's first line without trailing white space; none when it cannot be read.
[[nodiscard]] std::optional<std::string> line(const std::filesystem::path& path);

// The first line as a whole decimal number (a leading "-" allowed); none
// when it cannot be read or is anything else.
[[nodiscard]] std::optional<std::int64_t> number(const std::filesystem::path& path);

// A whole decimal number in `text` (a leading "-" allowed, nothing else around it).
[[nodiscard]] std::optional<std::int64_t> parse_number(std::string_view text);

// Reads the file at `path` into `buffer` with one open and at most a few
// reads (no allocation); gives the bytes read, cut at the buffer's end, or
// none when the file cannot be opened or read.
[[nodiscard]] std::optional<std::string_view> read_into(const char* path, std::span<char> buffer);

// The whole file, up to `cap` bytes; none when it cannot be read.
[[nodiscard]] std::optional<std::string> slurp(const std::filesystem::path& path,
                                               std::size_t cap = 1u << 20);

}  // namespace quenlo::platform::sysfs
