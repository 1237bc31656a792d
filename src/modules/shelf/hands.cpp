/*
 * Gives the set of hands the shelf uses on a real desktop. Most are platform functions passed on
 * as they are; the hands for free space and for watching are small adapters that turn a platform
 * result into what those fields promise.
 */
#include "modules/shelf/hands.hpp"

#include "base/daytime.hpp"
#include "base/log.hpp"
#include "platform/clipboard.hpp"
#include "platform/file_manager.hpp"
#include "platform/folder_watch.hpp"
#include "platform/thumbnail.hpp"
#include "platform/trash.hpp"
#include "platform/volume.hpp"

namespace quenlo::modules::shelf {

Hands Hands::real() {
    return Hands{
        .reveal = platform::file_manager::show,
        .put_files = platform::clipboard::put_files,
        .put_text = platform::clipboard::put_text,
        .now = daytime::now_secs,
        .steady = [] { return std::chrono::steady_clock::now(); },
        .trash = platform::trash::move,
        .thumbnail = platform::thumbnail::make,
        .free_space =
            [](const std::filesystem::path& folder) -> std::expected<std::uint64_t, std::string> {
            auto space = platform::volume::measure(folder);
            if (!space)
                return std::unexpected(std::move(space.error()));
            // Only the available figure is passed on; a failed measurement keeps its reason as an
            // error, which room_for does not treat as a bar to copying.
            return space->available;
        },
        .watch = [](const std::filesystem::path& folder,
                    std::function<void()> changed) -> std::shared_ptr<void> {
            auto watching = platform::folder_watch::watch(folder, std::move(changed));
            if (!watching) {
                // A failed watch costs only promptness: without a handle, Shelf::check_files still
                // runs when the panel opens.
                log::warn("shelf: its folder is looked at only when its panel opens: {}",
                          watching.error());
                return nullptr;
            }
            return std::move(*watching);
        },
    };
}

}  // namespace quenlo::modules::shelf
