#pragma once
// Drops that offer only a direct save (the XDS protocol of archive managers
// and mail programs: a file inside an archive, an attachment): there is no
// file yet, so the drop names one of ours and the source writes the file
// there before the drop ends ("S"); a source that cannot ("F") hands the
// bytes instead, and we write them. The file lands in the folder of dropped
// pictures, which the shelf takes in as a file drop.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace quenlo::ui::drag::direct_save {

// The drag's type and the property of the source's window it works through.
inline constexpr const char* TYPE = "XdndDirectSave0";

// What the exchange needs of the drag's source.
struct Source {
    // The file name the source offers; none when it offers none.
    std::function<std::optional<std::string>()> offered_name;
    // Tells the source where to write: a file URL. False when it cannot be told.
    std::function<bool(const std::string& url)> aim;
    // The drag's data of a type (the source answers "S", "F" or "E" for TYPE).
    std::function<QByteArray(const QString& type)> ask;
    // The bytes still free on a folder's file system, checked before handed
    // bytes are written; none (or a failure) skips the check.
    std::function<std::expected<std::uint64_t, std::string>(const std::filesystem::path&)>
        free_bytes;
};

// The source of the XDND drag under way, through X11 and the drop's data.
[[nodiscard]] Source x11_source(const QMimeData& data);

// The offered name made a plain file name of the folder: its last part, no
// control characters, valid UTF-8, not hidden, at most 200 bytes; "Dropped
// file" when nothing is left.
[[nodiscard]] std::string safe_name(std::string_view offered);

// The first of "name", "name 2", "name 3"... that is free in `folder`.
[[nodiscard]] std::filesystem::path free_path(const std::filesystem::path& folder,
                                              const std::string& name);

// Why a save failed when the disk had no room for the bytes the source
// handed.
inline constexpr std::string_view NO_ROOM =
    "there is no room left on the disk for the dropped file";

// Runs the exchange into `folder` (made 0700); gives the saved file, or why
// there is none. Nothing of a failed save is left.
[[nodiscard]] std::expected<std::filesystem::path, std::string> save(
    const Source& source, const std::filesystem::path& folder);

}  // namespace quenlo::ui::drag::direct_save
