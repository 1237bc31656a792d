#pragma once
// Showing files in the desktop's file manager, selected in their folder:
// org.freedesktop.FileManager1.ShowItems on the session bus, the interface
// Nautilus, Dolphin, Nemo and Thunar offer. The request is sent without
// waiting for the file manager (which may take seconds to start); when no
// program offers the interface, the folder of the first file is opened
// instead. Asks the bus daemon whether the name exists, so: off the main
// thread.

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace quenlo::platform::file_manager {

[[nodiscard]] std::expected<void, std::string> show(
    const std::vector<std::filesystem::path>& paths);

}  // namespace quenlo::platform::file_manager
