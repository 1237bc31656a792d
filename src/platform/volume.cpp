#include "platform/volume.hpp"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quenlo::platform::volume {

namespace {

std::uint64_t times(std::uint64_t a, std::uint64_t b) {
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::numeric_limits<std::uint64_t>::max();
    return product;
}

}  // namespace

std::expected<Space, std::string> space(const std::filesystem::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::unexpected(folder.string() + " cannot be measured: " + std::strerror(errno));
    const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    return Space{times(info.f_bavail, unit), times(info.f_blocks, unit)};
}

std::filesystem::path home() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    return "/";
}

}  // namespace quenlo::platform::volume
