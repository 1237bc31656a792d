#pragma once
// The free space of the file system that holds a folder (statvfs).

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace quenlo::platform::volume {

struct Space {
    std::uint64_t available = 0;  // bytes an unprivileged user may still write
    std::uint64_t total = 0;      // bytes of the whole file system
};

// The bytes a drop leaves free on the disk at the least, so dropping a file
// never fills it.
inline constexpr std::uint64_t kept_free = std::uint64_t{64} << 20;

// `count` blocks of `unit` bytes, saturating at the largest 64-bit value.
[[nodiscard]] std::uint64_t bytes(std::uint64_t count, std::uint64_t unit);

// Products saturate at the largest 64-bit value instead of wrapping.
[[nodiscard]] std::expected<Space, std::string> measure(const std::filesystem::path& folder);

// The folder whose file system counts as the user's disk: $HOME, else "/".
[[nodiscard]] std::filesystem::path home();

}  // namespace quenlo::platform::volume
