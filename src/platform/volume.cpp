/*
 * Turns the block counts of statvfs into byte counts and picks the folder to measure by default.
 */
#include "platform/volume.hpp"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quenlo::platform::volume {

std::uint64_t bytes(std::uint64_t count, std::uint64_t unit) {
    std::uint64_t product = 0;
    // The builtin reports a product past 64 bits, which then reads as the largest value rather
    // than a small wrapped one.
    if (__builtin_mul_overflow(count, unit, &product))
        return std::numeric_limits<std::uint64_t>::max();
    return product;
}

std::expected<Space, std::string> measure(const std::filesystem::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::unexpected(folder.string() + " cannot be measured: " + std::strerror(errno));
    // Block counts are in units of f_frsize; f_bsize stands in where that is zero.
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    return Space{bytes(info.f_bavail, unit), bytes(info.f_blocks, unit)};
}

std::filesystem::path home() {
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME falls through to the root.
    if (home != nullptr && home[0] == '/')
        return home;
    return "/";
}

}  // namespace quenlo::platform::volume
