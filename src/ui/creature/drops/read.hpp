#pragma once
// Reading what is dragged onto the creature. On X11 a drag carries MIME
// types: file managers offer "text/uri-list" with file URLs, browsers add
// "text/x-moz-url" (the address and its title) and "text/plain", picture
// sources offer "image/png". Archive managers and mail programs may offer
// only a direct save ("XdndDirectSave0", direct_save.hpp): the file is
// written at the drop into the folder of dropped pictures and given as a
// file.

#include <QStringList>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "module/carry.hpp"
#include "ui/creature/drops/direct_save.hpp"

class QMimeData;

namespace quenlo::ui::drag {

using module::carry::Catching;

// The MIME types the creature accepts, in order of preference; none while
// nothing is caught.
[[nodiscard]] QStringList dragged_types(Catching catching);

// What a drag holds, in the order it is read.
struct Holds {
    bool file = false;         // file URLs in "text/uri-list"
    bool image = false;        // "image/png", or an image Qt can decode
    bool link = false;         // "text/x-moz-url", or a non-file URL in "text/uri-list"
    bool text = false;         // "text/plain"
    bool direct_save = false;  // "XdndDirectSave0"
    friend bool operator==(const Holds&, const Holds&) = default;
};
[[nodiscard]] Holds holds(const QMimeData& data);

// Whether the drag offers something the creature accepts.
[[nodiscard]] bool acceptable(const QMimeData& data, Catching catching);

// The things of one sort that the drag holds, the first sort found: files;
// a picture; a direct save; then, only when links are caught, a link or a
// text. Nothing
// while nothing is caught. A dropped picture is
// written as a PNG file into `pictures` (created 0700, the file 0600) and
// given as a file, since a carried thing is a file, a link or a text.
// Empty when nothing usable is there; failures give fewer things.
[[nodiscard]] std::vector<module::carry::Thing> read(const QMimeData& data, Catching catching,
                                                     const std::filesystem::path& pictures);
// The same with the direct save's source given (tests give their own).
[[nodiscard]] std::vector<module::carry::Thing> read(const QMimeData& data, Catching catching,
                                                     const std::filesystem::path& pictures,
                                                     const direct_save::Source& source);

// The number of items a drag offers: its file URLs, else 1 when it holds
// anything acceptable, else 0.
[[nodiscard]] long long item_count(const QMimeData& data, Catching catching);

// The bytes still free on the disk that keeps what is dropped; an error
// when they cannot be measured.
using Room = std::function<std::expected<std::uint64_t, std::string>()>;

// What a drop gave, looked at before the drop is answered, so that the
// source hears the truth: a file that is gone, cannot be read, is neither a
// file nor a folder, or whose copy has no room left beside those before it
// (the disk's margin kept; a folder, whose size is not walked here, needs
// the margin alone) becomes `Unkept` saying why, and so does a blank text
// (what a source gives once its program has closed) or one without room.
// Room that cannot be measured (no `room`, or an error) stops nothing: the
// copy tells.
[[nodiscard]] std::vector<module::carry::Thing> looked_at(std::vector<module::carry::Thing> things,
                                                          const Room& room);

// Why a thing was refused, in the log's words (no file name).
[[nodiscard]] std::string_view reason(module::carry::Unkept::Why why);

}  // namespace quenlo::ui::drag
