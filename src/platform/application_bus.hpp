#pragma once
// One running copy per support folder, the desktop's way: the running copy
// owns a well-known name on the session bus (the application id, or for a
// support folder of its own the id with a suffix of its own) and answers
// org.freedesktop.Application at the object path the name gives. A later
// start, the applications menu or a desktop action asks it to show itself
// instead of starting a second copy.
//
// Through GIO's D-Bus client on a connection of its own. The requests are
// heard on the main thread's GLib main context, which Qt's event loop runs.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::platform::application_bus {

// What a start, a desktop action or a later start asks of the running copy.
enum class Request : std::uint8_t {
    Activate,  // show something: the pocket, or the creature out of hiding
    Pocket,    // open the pocket ("pocket" action, `quenlo --pocket`)
    Settings,  // open the settings ("settings" action, `quenlo --settings`)
};

// The desktop action's name of a request ("pocket", "settings"); none for
// Activate, which is no action.
[[nodiscard]] std::optional<std::string_view> action_of(Request request);
// The request of an action's name; none for a name that is no action.
[[nodiscard]] std::optional<Request> request_of(std::string_view action);

// The well-known name for a support folder: the application id for the
// default folder (none given), else the id and ".Folder_" with 16 hex digits
// of the folder's SHA-256, so that each support folder has a copy of its
// own. The folder is taken with its links resolved where it exists.
[[nodiscard]] std::string bus_name(const std::optional<std::filesystem::path>& own_folder);

// The object path org.freedesktop.Application lives at for a bus name:
// "/" and the name with "." as "/" and "-" as "_".
[[nodiscard]] std::string object_path(std::string_view name);

// Why a claim failed.
enum class Refusal : std::uint8_t {
    Running,  // another connection owns the name: a copy runs
    Failed,   // no connection, or the bus refused
};

struct Refused {
    Refusal why = Refusal::Failed;
    std::string text;  // for Failed: what went wrong
};

// The owned name and the object that answers on it; dropping it gives the
// name back. Main thread only.
class Owner {
  public:
    // Connects to the session bus and asks for `name` without queueing; the
    // object is registered at once, its requests held until `serve`.
    [[nodiscard]] static std::expected<std::unique_ptr<Owner>, Refused> claim(std::string name);

    ~Owner();
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    // From now on each request runs `heard` (the ones held first, in order).
    void serve(std::function<void(Request)> heard);

    [[nodiscard]] const std::string& name() const { return name_; }

    struct Link;  // the connection and registration, through GIO

  private:
    explicit Owner(std::string name);
    void hear(Request request);

    std::string name_;
    std::unique_ptr<Link> link_;
    std::function<void(Request)> heard_;
    std::vector<Request> held_;
};

// Asks the copy that owns `name` to carry out `request`, waiting at most
// `wait_ms` for its answer; why not when no copy answers. Never starts a copy
// through the bus's own activation.
[[nodiscard]] std::expected<void, std::string> ask(const std::string& name, Request request,
                                                   int wait_ms = 10'000);

}  // namespace quenlo::platform::application_bus
