#pragma once
// Putting dropped things into the shelf folder: a file or folder is copied
// under its own name (made unique: "notes 2.txt"), a text is written into a
// text file named by its first words, a link needs no file. A copy is made
// under a hidden temporary name (".{name}.part") and renamed into place once
// whole, so the folder never holds half a thing; a folder is copied only when
// the disk has room for all of it. At start the list is made to agree with
// the folder (`reconciled`). Blocking file work for the shelf's worker
// thread; a copy stops early when the stop is asked.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "module/carry.hpp"
#include "modules/shelf/copy.hpp"
#include "modules/shelf/item.hpp"

namespace quenlo::modules::shelf {

// The name a dropped thing is kept under: its own, made UTF-8 (a byte that
// is not becomes U+FFFD), "Dropped" for none.
std::string name_for(const std::filesystem::path& source);

// What a dropped thing is called in the shelf's words: a file's name (that
// of a refused file too), a link's title (else its address), a text's first
// words.
std::string what_of(const module::carry::Thing& thing);

// `wanted`, or "{stem} {n}{extension}" from n = 2 on, whichever is free in
// `folder` and none of the shelf's own names.
std::string unique_name(const std::filesystem::path& folder, const std::string& wanted);

// A dropped thing kept, or why not.
using Taking = std::expected<Item, Missed>;

// Told how far a copy has come: the bytes copied of all it copies.
using Progress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Copies the file or folder at `source` into `folder`, sparse files kept
// sparse, each file only when `free` says the disk has room for it (and a
// folder only when it has room for all its files together). Inside a
// folder, symbolic links are kept as links and other special files are left
// out; a link dropped itself is followed, and a pipe, device or socket
// dropped is refused unopened. Gives the item without its number and time;
// a failure leaves nothing in `folder`.
[[nodiscard]] Taking take_path(const std::filesystem::path& source,
                               const std::filesystem::path& folder, const FreeSpace& free,
                               std::stop_token stop, const Progress& progress = {});

// Moves a file the program itself wrote for a drop (a dropped picture) into
// `folder` under its own name; copies it and removes it when a rename cannot.
[[nodiscard]] Taking take_own(const std::filesystem::path& source,
                              const std::filesystem::path& folder, const FreeSpace& free,
                              std::stop_token stop, const Progress& progress = {});

// Writes a dropped text into a new text file of `folder`.
[[nodiscard]] Taking take_text(std::string_view text, const std::filesystem::path& folder,
                               const FreeSpace& free);

// A dropped link: its address, and its title unless that is the address.
Item take_link(std::string_view url, std::string_view title);

// The item of something already in the shelf folder (its kind and size).
[[nodiscard]] std::expected<Item, std::string> adopt(const std::filesystem::path& path);

// The list made to agree with the folder: items whose copy is gone are
// dropped; copies the list does not name (a list lost, a file put there by
// hand) join it as new items, numbered after the highest, with `now`.
// Hidden names (the shelf's own folders, copies being made) are left alone.
// Copies left half made by a run that ended during a drop are removed.
std::vector<Item> reconciled(std::vector<Item> items, const std::filesystem::path& folder,
                             std::uint64_t now);

// The first words of a text, white space made single spaces, at most 80
// characters; what a text's tile shows.
std::string text_title(std::string_view text);

}  // namespace quenlo::modules::shelf
