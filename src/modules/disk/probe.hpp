#pragma once
// The disk sampler's probe: the free space of the file system that holds
// the user's home folder (`platform::volume`).

#include <filesystem>
#include <optional>

#include "modules/disk/read.hpp"

namespace quenlo::modules::disk::probe {

// None when the file system cannot be measured or reports a size of 0.
[[nodiscard]] std::optional<read::Space> read(const std::filesystem::path& folder);

}  // namespace quenlo::modules::disk::probe
