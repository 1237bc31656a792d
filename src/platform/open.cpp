/*
 * Hands addresses and desktop entries to GIO and turns its GError results into std::expected.
 * `file` and `web` first make or check a URI and then share `launch`, while `app` loads the
 * desktop entry and launches it directly.
 */
#include "platform/open.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "base/text.hpp"

namespace quenlo::platform::open {

namespace {

[[nodiscard]] std::expected<void, std::string> launch(const std::string& uri) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error) != FALSE)
        return {};
    // The message is copied before g_error_free() releases it.
    std::string text = error != nullptr && error->message != nullptr ? error->message : "failed";
    if (error != nullptr)
        g_error_free(error);
    return std::unexpected(std::move(text));
}

}  // namespace

bool is_web(std::string_view url) {
    url = base::trim(url);
    const auto colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string scheme = base::ascii_lower(url.substr(0, colon));
    return (scheme == "http" || scheme == "https") && url.substr(colon).starts_with("://");
}

std::string file_uri(const std::filesystem::path& path) {
    // Gives null for a relative path, which becomes an empty string here; `file` relies on that to
    // report the error.
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (uri == nullptr)
        return {};
    std::string out(uri);
    g_free(uri);
    return out;
}

std::expected<void, std::string> file(const std::filesystem::path& path) {
    const std::string uri = file_uri(path);
    if (uri.empty())
        return std::unexpected(std::string("not an absolute path"));
    return launch(uri);
}

std::expected<void, std::string> app(const std::filesystem::path& desktop_entry) {
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(desktop_entry.c_str());
    if (info == nullptr)
        return std::unexpected(std::string("not a desktop entry"));
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    // The reference is ours to drop whether or not the launch worked; `error` is a separate
    // allocation and stays readable below.
    g_object_unref(info);
    if (launched != FALSE)
        return {};
    std::string text = error != nullptr && error->message != nullptr ? error->message : "failed";
    if (error != nullptr)
        g_error_free(error);
    return std::unexpected(std::move(text));
}

std::expected<void, std::string> web(std::string_view url) {
    if (!is_web(url))
        return std::unexpected(std::string("not a web address"));
    return launch(std::string(base::trim(url)));
}

}  // namespace quenlo::platform::open
