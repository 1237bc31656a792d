#pragma once
// One thing on the shelf and the list of them in "shelf.json" of the support
// folder. Files, folders, pictures and texts are the shelf's own copies in
// its folder ("shelf" in the support folder), named as they were dropped;
// a link is kept in the list alone. The list is read leniently, written
// whole and durably, set aside when it is not a list and never replaced when
// it cannot be read at all, so a damaged file costs no copy on the shelf.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quenlo::modules::shelf {

// What a thing is; the numbers are the kinds the creature window draws.
enum class Kind : std::uint8_t { File = 0, Folder = 1, Image = 2, Link = 3, Text = 4 };

// "file", "folder", "image", "link", "text".
std::string_view code(Kind kind);
std::optional<Kind> kind_of_code(std::string_view text);

struct Item {
    std::uint16_t number = 0;  // the thing's number on the shelf, from 1
    Kind kind = Kind::File;
    std::string name;         // its copy in the shelf folder; empty for a link
    std::string url;          // a link's address
    std::string title;        // a link's title, a text's first words
    std::uint64_t added = 0;  // seconds since 1970
    std::uint64_t bytes = 0;  // the copy's size (a folder's files together)

    // Whether the thing is a copy in the shelf folder.
    bool has_file() const { return kind != Kind::Link; }

    json::Value to_json() const;
    // Lenient: missing fields keep their defaults; an unknown kind, a number
    // of 0 or a file kind without a name is no item.
    [[nodiscard]] static std::expected<Item, std::string> from_json(const json::Value& value);

    friend bool operator==(const Item&, const Item&) = default;
};

// The list file's name in the support folder, and the shelf folder's.
inline constexpr std::string_view list_name = "shelf.json";
inline constexpr std::string_view folder_name = "shelf";
// Where the creature window writes the pictures dropped on it (beside the
// shelf folder): the shelf moves those into its folder instead of copying.
inline constexpr std::string_view dropped_name = "Dropped";
// Folders of the shelf's own inside its folder.
inline constexpr std::string_view thumbs_name = ".thumbnails";
inline constexpr std::string_view incoming_name = ".incoming";

// A name the shelf folder may hold: UTF-8, not empty, no "/", not "." or "..".
bool is_plain_name(std::string_view name);

// A copy being made: ".{name}.part".
bool is_part_name(std::string_view name);
// The shelf's own names inside its folder: its thumbnails and incoming
// folders, and copies being made (".{name}.part").
bool is_own_name(std::string_view name);

// What reading the list gave.
struct Listed {
    std::vector<Item> items;
    // Why the file could not be used, when it could not. A file that is not
    // a list is set aside as "shelf.unreadable.json" (or "-2", "-3", ...); one
    // that cannot be read at all is left alone and must not be replaced.
    std::optional<std::string> trouble;
    bool locked = false;  // could not be read at all
};

// The things in a list file's text: an entry that is no item is dropped
// alone, and so is a second entry with the same number or name. An error when
// the text is not a list of things.
[[nodiscard]] std::expected<std::vector<Item>, std::string> list_of(std::string_view text);
// The text of a list file holding `items`.
[[nodiscard]] std::expected<std::string, std::string> list_text(std::span<const Item> items);

// Reads the list (`list_of`). A missing file is an empty list.
Listed read_list(const std::filesystem::path& file);

// Writes the list whole and durably (0600 in a 0700 folder).
[[nodiscard]] std::expected<void, std::string> write_list(const std::filesystem::path& file,
                                                          std::span<const Item> items);

// The next free number after those in use (1 for none); when the highest is
// already 65535, the lowest free one; 0 when all are taken.
std::uint16_t next_number(std::span<const std::uint16_t> used);

}  // namespace quenlo::modules::shelf
