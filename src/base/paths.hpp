#pragma once
// Where the program keeps its files.
//
// The support folder is QUENLO_SUPPORT_DIR when it is set, not empty and an
// absolute path (a relative one is refused with one warning, and the default
// applies); else $XDG_DATA_HOME/quenlo, else ~/.local/share/quenlo. Without
// HOME and without an override there is none, and nothing is kept on disk.
//
// The logs folder is "Logs" inside an overridden support folder, else
// $XDG_STATE_HOME/quenlo, else ~/.local/state/quenlo.
//
// Folders are not created here; writers create them. Any thread may call these.

#include <filesystem>
#include <optional>

#include "base/env.hpp"

namespace quenlo::paths {

std::optional<std::filesystem::path> support_dir(
    const env::Environment& environment = env::process());

// Whether the support folder is overridden (QUENLO_SUPPORT_DIR taken).
bool support_moved(const env::Environment& environment = env::process());

std::optional<std::filesystem::path> logs_dir(const env::Environment& environment = env::process());

}  // namespace quenlo::paths
