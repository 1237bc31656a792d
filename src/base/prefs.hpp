#pragma once
// The settings file: one JSON object in "settings.json" of the support folder,
// a section per module id and the app's own sections ("told", "welcome",
// "install").
//
// Memory holds the parsed object and each section's text as the file has
// it; a write replaces one section and rewrites the whole file durably
// (temporary name, fsync, rename; 0600 in a 0700 folder) from those texts,
// so sections the application does not know survive. A file changed since
// it was last read or written (another writer, a hand edit) is read again
// first and its sections kept. A file that cannot be parsed is set aside as
// "settings.unreadable.json" (then "-2", "-3", ...) before the first write
// replaces it, as a file that went away meanwhile is replaced, with every
// section memory holds; a file that cannot be read for another reason (permission,
// I/O error, a folder in its place) is never replaced: the write fails
// instead.
//
// The writing is done where the opening says: on the calling thread, or on
// a writer thread of its own so that a large file never holds the caller up
// (the newest state wins; `poll` says how the saves went).
//
// Used on the main thread only.

#include <concepts>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/json.hpp"
#include "base/prefs_text.hpp"

namespace quenlo::prefs {

namespace writer {
class Queue;
}

// A settings record: a default value, a reader and a writer.
//   static std::expected<T, std::string> deserialize(const json::Value&);
//   json::Value serialize() const;
template <class T>
concept Stored = std::default_initializable<T> && requires(const T& record, const json::Value& v) {
    { T::deserialize(v) } -> std::same_as<std::expected<T, std::string>>;
    { record.serialize() } -> std::convertible_to<json::Value>;
};

// What reading the file gave.
struct Read {
    struct Missing {};
    struct Found {
        json::Value object;
        // Sections holding a key given twice: section key -> "duplicate field `{}`".
        std::map<std::string, std::string> flawed;
        // The text of each flawed section's value as written, to write it back
        // unchanged (one entry per occurrence of the key).
        std::map<std::string, std::vector<std::string>> kept;
    };
    struct Broken {
        // Whether the content is at fault (not UTF-8, not JSON, not an object,
        // too large), so the file may be set aside; otherwise the file could
        // not be read at all and must be left alone.
        enum class Fault : std::uint8_t { Content, Access };
        std::string text;
        Fault fault = Fault::Content;
    };
    std::variant<Missing, Found, Broken> outcome;
};

// Reads and parses the whole file.
Read read_file(const std::filesystem::path& path);

// Writes `text` (which ends in its own line feed) to `path` through a fresh
// temporary file and one rename, durably, 0600 in 0700 folders made as needed.
[[nodiscard]] std::expected<void, std::string> save(const std::filesystem::path& path,
                                                    std::string_view text);

// A failure with its display text.
struct PrefsError {
    enum class Kind : std::uint8_t {
        Unreadable,  // "settings.json cannot be read: {text}"
        Misfit,      // "the {key} settings do not fit: {text}"
        Unsaved,     // "settings.json cannot be saved: {text}"
    };
    Kind kind = Kind::Unreadable;
    std::string key;  // Misfit: the section
    std::string text;

    std::string display() const;
    bool operator==(const PrefsError&) const = default;
};

class ModulePrefs;

// Where a write is written.
enum class Saving : std::uint8_t {
    Here,    // before `write` returns, which says how it went
    Behind,  // on the writer thread; `write` only queues it
};

// How one save went, for the sections it carried (every one written since
// the last save that held).
struct Saved {
    std::vector<std::string> sections;
    std::optional<PrefsError> failure;  // `Unsaved`; none when it held
};

// Where the saves of one section stand: the save that carries its newest
// change, the newest save carrying it whose outcome came back, and that
// outcome. A change is on disk once its save came back without a failure.
struct Standing {
    std::uint64_t asked = 0;
    std::uint64_t told = 0;
    std::optional<std::string> failure;  // the display text; none when it held
    // Whether the outcome of the section's newest change came back.
    [[nodiscard]] bool settled() const { return told >= asked; }
    bool operator==(const Standing&) const = default;
};

class Prefs {
  public:
    // The settings in `<support folder>/settings.json`; none: in memory only
    // (one warning per process says that settings will not be kept). The file
    // is not changed by opening. Without a thread for the writer, `Behind`
    // writes here.
    static Prefs open(const std::optional<std::filesystem::path>& support_folder,
                      Saving saving = Saving::Here);
    // `open` with `paths::support_dir`, writing behind.
    static Prefs open();

    Prefs();
    Prefs(Prefs&&) noexcept;
    Prefs& operator=(Prefs&&) noexcept;
    // Writes what is queued before it goes.
    ~Prefs();

    // The section decoded as T (a `Stored` record, or json::Value for the
    // raw value, absent then reading as null); absent gives T's default.
    template <class T>
    [[nodiscard]] std::expected<T, PrefsError> read(std::string_view key) const;

    // Stores one section (see the file's comment). Memory holds it at once.
    // A value that could not be read back is refused (`Unsaved`, memory
    // unchanged). Written here, a failed save is `Unsaved` and memory keeps
    // its old content; written behind, the save is queued and `poll` tells
    // how it went.
    [[nodiscard]] std::expected<void, PrefsError> write(std::string_view key,
                                                        const json::Value& value);
    template <Stored T>
    [[nodiscard]] std::expected<void, PrefsError> write(std::string_view key, const T& record) {
        return write(key, json::Value(record.serialize()));
    }

    // One module's view of its own section.
    ModulePrefs module(std::string_view id);

    // The saves that ended since the last call, oldest first (written here,
    // `write` has told them already: none). Memory takes what a save found
    // in a file changed under it.
    std::vector<Saved> poll();
    // How the saves of a section stand (a section never written: settled).
    [[nodiscard]] Standing standing(std::string_view key) const;
    // Waits until every queued save is written (at the end of the program).
    void settle();
    // Whether writes are queued for the writer thread.
    bool behind() const;

    const std::optional<std::filesystem::path>& path() const { return path_; }
    // The failure met at opening (only `Unreadable`); cleared by a write.
    const std::optional<PrefsError>& error() const { return error_; }
    // The object as last read or written.
    const json::Value& map() const { return map_; }

  private:
    // The section, or a misfit when it holds a key given twice; null when absent.
    [[nodiscard]] std::expected<const json::Value*, PrefsError> section(std::string_view key) const;
    // Takes what a save found in the file, keeping sections written since.
    void adopt(text::Contents found, const std::vector<std::string>& carried,
               std::uint64_t generation);
    // What the saves that ended mean for memory.
    std::vector<Saved> take_saves();

    std::optional<std::filesystem::path> path_;
    std::optional<PrefsError> error_;
    json::Value map_ = json::Value::object();
    std::map<std::string, std::string> flawed_;
    // Each section's text in the file, as the next save writes it.
    text::Members members_;
    // The save that last carried each section written.
    std::map<std::string, std::uint64_t, std::less<>> written_by_;
    // The newest save that came back for each section it carried, and how.
    struct Told {
        std::uint64_t generation = 0;
        std::optional<std::string> failure;
    };
    std::map<std::string, Told, std::less<>> told_;
    std::uint64_t generation_ = 0;
    std::unique_ptr<writer::Queue> queue_;
};

// One module's section: made afresh for each use, it borrows the `Prefs`.
class ModulePrefs {
  public:
    ModulePrefs(Prefs& prefs, std::string_view id) : prefs_(&prefs), id_(id) {}

    // The record and at most one error text: a section that does not decode
    // gives the default and the misfit's text; otherwise the text of the
    // opening error, if any.
    template <Stored T>
    std::pair<T, std::optional<std::string>> read() const;

    // Writes the section; a failure is the display text of the error.
    template <Stored T>
    [[nodiscard]] std::expected<void, std::string> write(const T& record) {
        return write_raw(json::Value(record.serialize()));
    }
    [[nodiscard]] std::expected<void, std::string> write_raw(const json::Value& value);

    const std::string& id() const { return id_; }
    // Whether a write only queues the save (`Module::saved` tells how it went).
    bool behind() const { return prefs_->behind(); }

  private:
    Prefs* prefs_;
    std::string id_;
};

// ---------------------------------------------------------------------------

template <class T>
std::expected<T, PrefsError> Prefs::read(std::string_view key) const {
    auto found = section(key);
    if (!found)
        return std::unexpected(std::move(found.error()));
    if constexpr (std::same_as<T, json::Value>) {
        return *found ? **found : json::Value();
    } else {
        static_assert(Stored<T>, "a section is read as json::Value or as a stored record");
        if (!*found)
            return T{};
        auto decoded = T::deserialize(**found);
        if (!decoded) {
            return std::unexpected(
                PrefsError{PrefsError::Kind::Misfit, std::string(key), std::move(decoded.error())});
        }
        return std::move(*decoded);
    }
}

template <Stored T>
std::pair<T, std::optional<std::string>> ModulePrefs::read() const {
    auto read = prefs_->read<T>(id_);
    if (!read)
        return {T{}, read.error().display()};
    std::optional<std::string> text;
    if (prefs_->error())
        text = prefs_->error()->display();
    return {std::move(*read), std::move(text)};
}

}  // namespace quenlo::prefs
