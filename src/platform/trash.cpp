/*
 * Hands the path to GIO and turns its GError into a string.
 */
#include "platform/trash.hpp"

#include <gio/gio.h>

namespace quenlo::platform::trash {

std::expected<void, std::string> move(const std::filesystem::path& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    const bool moved = g_file_trash(file, nullptr, &error) != FALSE;
    // Released before the branch, so both outcomes drop the reference.
    g_object_unref(file);
    if (moved)
        return {};
    // Copies the message, since freeing the error frees its text too.
    std::string text = error != nullptr && error->message != nullptr ? error->message : "failed";
    if (error != nullptr)
        g_error_free(error);
    return std::unexpected(std::move(text));
}

}  // namespace quenlo::platform::trash
