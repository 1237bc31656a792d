#pragma once
// Requests to the running copy from the command line: `quenlo --pocket`
// opens its pocket, so that a desktop where no shortcut can be grabbed (a
// Wayland session) can bind the command to a key in its own settings. The
// running copy listens on the Unix socket "quenlo.socket" of its support
// folder (0600, and a peer of another user is refused); a request is one
// line.

#include <QObject>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;

namespace quenlo::app::remote {

inline constexpr std::string_view SOCKET = "quenlo.socket";

enum class Request : std::uint8_t { Pocket };

// The request a command line asks for ("--pocket"); none for a plain start.
[[nodiscard]] std::optional<Request> requested(int argc, char** argv);

// The line of a request, and back; none for a line that is no request.
[[nodiscard]] std::string line_of(Request request);
[[nodiscard]] std::optional<Request> parse(std::string_view line);

// Listens on `socket` (an old socket file left by a copy that ended is
// replaced: the caller holds the support folder's lock); `heard` runs on the
// thread of the Qt event loop for each request.
class Listener {
  public:
    [[nodiscard]] static std::expected<std::unique_ptr<Listener>, std::string> listen(
        const std::filesystem::path& socket, std::function<void(Request)> heard);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

  private:
    struct Client;
    Listener(int fd, std::filesystem::path socket, std::function<void(Request)> heard);
    void accept_one();
    void read_from(int fd);
    void drop(int fd);

    int fd_ = -1;
    std::filesystem::path socket_;
    std::function<void(Request)> heard_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::unique_ptr<Client>> clients_;
};

// Sends a request to the copy listening on `socket`; why not when none does.
[[nodiscard]] std::expected<void, std::string> send(const std::filesystem::path& socket,
                                                    Request request);

}  // namespace quenlo::app::remote
