/*
 * Measures the file system holding a folder and drops failed or zero-size results, so callers can
 * divide by total.
 */
#include "modules/disk/probe.hpp"

#include "platform/volume.hpp"

namespace quenlo::modules::disk::probe {

std::optional<read::Space> read(const std::filesystem::path& folder) {
    const auto space = platform::volume::measure(folder);
    if (!space || space->total == 0)
        return std::nullopt;
    return read::Space{space->available, space->total};
}

}  // namespace quenlo::modules::disk::probe
