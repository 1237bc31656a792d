#pragma once
// Requests to the running copy where there is no session bus to carry them
// (single_copy.hpp): a later start (`quenlo`, `quenlo --pocket`,
// `quenlo --settings`) writes one line to the running copy's Unix socket.
//
// The socket has a name in Linux's abstract namespace, made of the user and
// the identity of the support folder's lock file: every start on one support
// folder finds it whatever its environment ($XDG_RUNTIME_DIR of another
// shell, or none), it needs no file (no limit from a long folder's path,
// nothing left behind by a copy that was killed), and each side checks with
// the kernel that the other is the same user.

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

// Where a running copy listens: a name in the abstract namespace.
struct Address {
    std::string name;

    friend bool operator==(const Address&, const Address&) = default;
};

// The address of the copy that holds the lock file at `lock` (which must
// exist): the same for every path that leads to that file.
[[nodiscard]] std::expected<Address, std::string> address_of_lock(
    const std::filesystem::path& lock);

// Listens at `address`; `heard` runs on the thread of the Qt event loop for
// each request.
class Listener {
  public:
    [[nodiscard]] static std::expected<std::unique_ptr<Listener>, std::string> listen(
        const Address& address, std::function<void(Request)> heard);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

  private:
    struct Client;
    Listener(int fd, std::function<void(Request)> heard);
    void accept_one();
    void read_from(int fd);
    void drop(int fd);

    int fd_ = -1;
    std::function<void(Request)> heard_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::unique_ptr<Client>> clients_;
};

// Sends a request to the copy listening at `address`; why not when none
// does, or when what listens there is another user's.
[[nodiscard]] std::expected<void, std::string> send(const Address& address, Request request);

}  // namespace quenlo::app::remote
