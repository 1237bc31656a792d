#pragma once
// The memory on disk: "memory.json" in the support folder, written whole
// (a temporary file renamed over it, private to the user) and read
// leniently where a word is unknown, strictly where the form is broken; the
// one-time import of the earlier plain-text "memory.txt"; and the setting
// aside of a file that could not be read, before anything overwrites it
// (the conversation history uses the same for its own file). Main thread.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "modules/brain/memory/store.hpp"

namespace quenlo::modules::brain::memory {

inline constexpr std::string_view FILE_NAME = "memory.json";
inline constexpr std::string_view EARLIER_NAME = "memory.txt";

class Memory {
  public:
    // Without a folder nothing is read or written, and every operation succeeds.
    explicit Memory(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

    // "<folder>/memory.json".
    [[nodiscard]] std::optional<std::filesystem::path> path() const;

    // The store: "memory.json" when it exists, else the earlier file
    // imported (then written, and moved aside as "memory.txt.old"), else
    // empty. The error text is the system's or the JSON reader's own.
    [[nodiscard]] std::expected<Store, std::string> read(std::uint64_t now) const;

    // Writes the store, or, when it holds nothing worth keeping (no item, no
    // proposal, no check counted), removes "memory.json" and "memory.txt".
    [[nodiscard]] std::expected<void, std::string> write(const Store& store) const;

    // Removes "memory.txt" and "memory.txt.old", ignoring every failure.
    void forget_earlier() const;

  private:
    std::optional<std::filesystem::path> folder_;
};

// The store as the file holds it (pretty JSON, members in their order,
// ending with a line feed), and back.
[[nodiscard]] std::string to_text(const Store& store);
[[nodiscard]] std::expected<Store, std::string> from_text(std::string_view text);

// A kind or a source from a JSON value: an exact stored word, or an object
// holding only that word with null; anything else gives the default.
[[nodiscard]] Kind lenient_kind(const json::Value& value);
[[nodiscard]] Source lenient_source(const json::Value& value);

// Moves a file that failed to read to "{stem}.unreadable-{seconds}.json"
// (a free name of that form) beside it; nothing at the path is success.
[[nodiscard]] std::expected<void, std::string> set_aside(const std::filesystem::path& path);

// The path when nothing exists there, else the first free "{base}-{n}{rest}"
// (n from 2, the name split at its first ".").
[[nodiscard]] std::filesystem::path untaken(const std::filesystem::path& path);

}  // namespace quenlo::modules::brain::memory
