#pragma once
// What the shelf does with the outside world, handed to it when it is built
// so that tests give it other hands: show files in the file manager, put
// files or a text on the clipboard, tell the time, move a file to the Trash,
// make a thumbnail of a picture, measure the room left on the disk.

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clocks.hpp"
#include "modules/shelf/copy.hpp"

namespace quenlo::modules::shelf {

using Done = std::expected<void, std::string>;
using Paths = std::vector<std::filesystem::path>;

struct Hands {
    // Shows the files selected in their folder. On the shelf's worker.
    std::function<Done(const Paths&)> reveal;
    // Puts files on the clipboard. On the main thread.
    std::function<Done(const Paths&)> put_files;
    // Puts a text on the clipboard. On the main thread.
    std::function<Done(std::string_view)> put_text;
    // Whole seconds since 1970.
    UnixClock now;
    // The clock a long copy's progress is timed by. On the shelf's worker.
    std::function<std::chrono::steady_clock::time_point()> steady;
    // Moves a file or folder to the Trash. On the shelf's worker.
    std::function<Done(const std::filesystem::path&)> trash;
    // Writes a picture's thumbnail (source, target, longest side in pixels).
    // On the shelf's worker.
    std::function<Done(const std::filesystem::path&, const std::filesystem::path&, int)> thumbnail;
    // The bytes still free on a folder's file system. On the shelf's worker.
    FreeSpace free_space;
    // Follows the shelf's folder: calls its argument on the main thread at
    // each change of the folder's entries, while the handle it gives is
    // held; none, or no handle: the folder is looked at only when the
    // shelf's panel opens.
    std::function<std::shared_ptr<void>(const std::filesystem::path&, std::function<void()>)> watch;

    // The desktop's: the file manager over D-Bus, the Qt clipboard, the
    // day-time clock, GIO's Trash, Qt's picture readers, statvfs and Qt's
    // watcher of the file system.
    static Hands real();
};

}  // namespace quenlo::modules::shelf
