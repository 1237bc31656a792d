#pragma once
// Things dropped on the creature, things it carries for a module, and what a
// module hears when the user drags carried files out somewhere else.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quenlo::module::carry {

// A file whose source has promised it but not written it yet. Implemented by
// the drag reader.
class Promise {
  public:
    // Gives each received file's path, or an error text. May be called on
    // another thread: it must only send its result over a channel.
    using Received = std::function<void(std::expected<std::string, std::string>)>;

    Promise() = default;
    Promise(const Promise&) = delete;
    Promise& operator=(const Promise&) = delete;
    virtual ~Promise() = default;

    // The promised file names.
    virtual std::vector<std::string> names() const = 0;

    // Asks the source to write the promised files into `folder`; `received`
    // runs once per file. Spends the promise: call it once, through
    // `receive` below, which drops the promise afterwards.
    virtual void receive_into(const std::string& folder, Received received) = 0;
};

// Spends `promise` (none does nothing).
inline void receive(std::unique_ptr<Promise> promise, const std::string& folder,
                    Promise::Received received) {
    if (promise) {
        promise->receive_into(folder, std::move(received));
    }
}

// A dropped file: its path, in the file system's own bytes.
struct File {
    std::string path;
};
// A promised file.
struct Promised {
    std::unique_ptr<Promise> promise;
};
// Dropped plain text.
struct Text {
    std::string text;
};
// A dropped web address and its title.
struct Link {
    std::string url;
    std::string title;
};

// A dropped thing the creature window refused to its source, so that the
// catcher can say why it was not kept.
struct Unkept {
    enum class Why : std::uint8_t {
        Unwritten,   // a dropped picture could not be written down (why is in the log)
        Empty,       // nothing could be read of the drop (its program may have closed)
        Gone,        // the file is not there any more
        Unreadable,  // the file cannot be read
        Special,     // a pipe, a device or a socket: no file to keep
        Room,        // the disk that keeps what is dropped has no room for it
    };
    Why why = Why::Unwritten;
    // The file it is about, in the file system's own bytes; empty for none.
    std::string path;
};

// Owned and moved; a promise cannot be copied.
using Thing = std::variant<File, Promised, Text, Link, Unkept>;

// Which drops the creature takes for the catching module.
enum class Catching : std::uint8_t {
    Files,    // files and pictures
    Links,    // files and pictures, links and plain text too
    Nothing,  // no module catches: every drop is refused
};

// What a module asks the creature to carry (`Host::carry`).
struct Carry {
    std::vector<std::string> paths;     // shown as thumbnails or paper sheets
    std::string label;                  // names the thing; the accessibility value says it
    std::optional<std::string> detail;  // a picture to show on the carried sheet
    // How many things are carried; 0 means nothing.
    std::uint64_t count = 0;
    // The files may be moved or linked out, not only copied.
    bool movable = false;
    // How the carried sheet is drawn; the creature window's look reads it.
    std::uint8_t sheet = 0;

    friend bool operator==(const Carry&, const Carry&) = default;
};

// What a module hears when files it let the user drag out of the creature
// were dropped elsewhere (`Module::gave`).
struct Given {
    std::vector<std::string> paths;
    bool moved = false;  // the drop moved them rather than copied them
    bool kept = false;   // the destination kept the original too

    friend bool operator==(const Given&, const Given&) = default;
};

}  // namespace quenlo::module::carry
