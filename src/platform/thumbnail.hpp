#pragma once
// Small pictures of picture files: the file read at a reduced size (its
// orientation applied), written as PNG. Blocking file work: any thread but
// the main one.

#include <expected>
#include <filesystem>
#include <string>

namespace quenlo::platform::thumbnail {

// Whether the file's first bytes name a picture format that can be read.
[[nodiscard]] bool is_picture(const std::filesystem::path& path);

// Writes a PNG of the picture at `source`, scaled to fit `size` pixels on
// its longer side (never enlarged), to `target` (written whole, 0600).
[[nodiscard]] std::expected<void, std::string> make(const std::filesystem::path& source,
                                                    const std::filesystem::path& target, int size);

}  // namespace quenlo::platform::thumbnail
