#pragma once
// Straight RGBA pixels to a PNG file.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "render/offscreen.hpp"

namespace quenlo::render {

// The PNG bytes of the pixels (8-bit RGBA).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> encode_png(
    const Pixels& pixels);

// Writes them whole to `path` (a temporary file renamed over it).
[[nodiscard]] std::expected<void, std::string> write_png(const std::filesystem::path& path,
                                                         const Pixels& pixels);

}  // namespace quenlo::render
