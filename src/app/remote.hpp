#pragma once
// Requests to the running copy where there is no session bus to carry them
// (single_copy.hpp): a later start (`quenlo`, `quenlo --pocket`,
// `quenlo --settings`) writes one line to the running copy's Unix socket in
// the runtime folder (0600, and a peer of another user is refused).

#include <QObject>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application_bus.hpp"

class QSocketNotifier;

namespace quenlo::app::remote {

using Request = platform::application_bus::Request;

// The line of a request ("activate", "pocket", "settings"), and back; none
// for a line that is no request.
[[nodiscard]] std::string line_of(Request request);
[[nodiscard]] std::optional<Request> parse(std::string_view line);

// Listens on `socket` (an old socket file left by a copy that ended is
// replaced: the caller holds the lock beside it); `heard` runs on the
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
