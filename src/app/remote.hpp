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
#include <utility>
#include <vector>

#include "base/files.hpp"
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

// The address of a copy that found no lock file at `lock` and could make
// none (a read-only folder): named after the file's folder, whose identity
// every path to it shares, and the file's name.
[[nodiscard]] std::expected<Address, std::string> address_of_place(
    const std::filesystem::path& lock);

// A socket bound at an address and listening, before there is an event loop
// to hear on: while it is held, no other process of this network namespace
// can take the name, so where no lock can be had it keeps a second copy out.
class Bound {
  public:
    explicit Bound(base::Fd fd) : fd_(std::move(fd)) {}
    // Gives up the descriptor to whoever hears on it.
    [[nodiscard]] int release() { return std::exchange(fd_.fd, -1); }

  private:
    base::Fd fd_;
};

// Why an address could not be bound.
struct Unbound {
    bool taken = false;  // another process holds the name
    std::string text;
};

[[nodiscard]] std::expected<Bound, Unbound> bind(const Address& address);

// Listens at an address; `heard` runs on the thread of the Qt event loop for
// each request.
class Listener {
  public:
    [[nodiscard]] static std::expected<std::unique_ptr<Listener>, std::string> listen(
        const Address& address, std::function<void(Request)> heard);
    // Hears on a socket bound earlier; needs the Qt application.
    [[nodiscard]] static std::unique_ptr<Listener> serve(Bound bound,
                                                         std::function<void(Request)> heard);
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

// Why a request was not sent.
enum class Unsent {
    Nobody,    // nothing listens at the address
    Stranger,  // what listens there is another user's
    Untaken,   // a copy listens but did not take the request
};

struct NotSent {
    Unsent why = Unsent::Untaken;
    std::string text;
};

// Sends a request to the copy listening at `address`.
[[nodiscard]] std::expected<void, NotSent> send(const Address& address, Request request);

}  // namespace quenlo::app::remote
