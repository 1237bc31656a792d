#pragma once
// Copying one regular file's bytes into the shelf: only the parts of a
// sparse file that hold data are written, so its holes stay holes (a disk
// image of 2 GB that holds nothing takes nothing); the disk is asked for
// room first, with a margin, so a drop never fills it; and why a copy failed
// is told apart, so the user hears the reason in words.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>

#include "platform/volume.hpp"

namespace quenlo::modules::shelf {

// Why a dropped thing was not kept.
enum class Miss : std::uint8_t {
    Gone,        // it is not there any more
    Room,        // the disk has no room for its copy
    Unreadable,  // it cannot be read (permission, an input/output error)
    Special,     // a pipe, a device or a socket: no file to copy
    Other,       // the shelf's own folder failed
    Cancelled,   // the user stopped the copy
};

struct Missed {
    Miss why = Miss::Other;
    std::string text;  // a short lower-case reason, for the log

    friend bool operator==(const Missed&, const Missed&) = default;
};

// The bytes a drop leaves free on the disk at the least.
inline constexpr std::uint64_t room_margin = platform::volume::kept_free;

// The bytes still free for the user on the file system of a folder.
using FreeSpace =
    std::function<std::expected<std::uint64_t, std::string>(const std::filesystem::path&)>;

// Whether `bytes` more fit in `folder`'s file system with the margin left
// over. Room that cannot be measured (no `free`, or it fails) does not stop
// a copy: a disk that fills is still told by the write that fails.
[[nodiscard]] std::expected<void, Missed> room_for(const std::filesystem::path& folder,
                                                   std::uint64_t bytes, const FreeSpace& free);

// Told how far a copy has come (bytes of the file copied), after each chunk.
using Copied = std::function<void(std::uint64_t bytes)>;

// The miss of a failed system call on what was dropped (reading) or on the
// shelf's side (writing).
[[nodiscard]] Missed reading_failed(int error);
[[nodiscard]] Missed writing_failed(int error);

// Copies the regular file `from` to the new file `to` (0600), its holes
// kept, flushed to disk; gives its size. A copy that fails or is stopped
// leaves `to` for the caller to remove.
[[nodiscard]] std::expected<std::uint64_t, Missed> copy_file(const std::filesystem::path& from,
                                                             const std::filesystem::path& to,
                                                             const FreeSpace& free,
                                                             std::stop_token stop,
                                                             const Copied& copied = {});

}  // namespace quenlo::modules::shelf
