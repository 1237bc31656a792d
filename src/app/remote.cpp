#include "app/remote.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/files.hpp"
#include "base/log.hpp"

namespace quenlo::app::remote {

namespace {

namespace fs = std::filesystem;

// A line longer than this is no request.
constexpr std::size_t longest_line = 64;
// Clients that connect and say nothing are dropped beyond this many.
constexpr std::size_t most_clients = 8;
// How long `send` waits for the running copy to take the line, ms.
constexpr int send_wait_ms = 2000;

// A socket address in the abstract namespace, and its length.
struct Place {
    sockaddr_un address{};
    socklen_t size = 0;
};

std::expected<Place, std::string> place_of(const Address& at) {
    Place place;
    place.address.sun_family = AF_UNIX;
    // The first byte of the path is left 0: that puts the name in the
    // abstract namespace.
    if (at.name.empty() || at.name.size() >= sizeof place.address.sun_path)
        return std::unexpected("the socket's name is too long or empty: " + at.name);
    std::memcpy(place.address.sun_path + 1, at.name.data(), at.name.size());
    place.size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + at.name.size());
    return place;
}

// Whether the peer of a connection runs as this program's user. Any user
// may connect to a name of the abstract namespace, or take one first: the
// kernel's word on the peer is what counts, on both sides.
bool own_user(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

}  // namespace

struct Listener::Client {
    int fd = -1;
    std::string got;
    std::unique_ptr<QSocketNotifier> notifier;
};

std::string line_of(Request request) {
    return std::string(platform::application_bus::action_of(request).value_or("activate")) + "\n";
}

std::optional<Request> parse(std::string_view line) {
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (line == "activate")
        return Request::Activate;
    return platform::application_bus::request_of(line);
}

std::expected<Address, std::string> address_of_lock(const fs::path& lock) {
    struct stat info {};
    if (::stat(lock.c_str(), &info) != 0)
        return std::unexpected(base::reason_of_errno(errno));
    // The lock file's device and inode: one name for every path to it.
    return Address{fmt::format("quenlo/{}/{:x}/{:x}", ::geteuid(),
                               static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino))};
}

std::expected<Address, std::string> address_of_place(const fs::path& lock) {
    struct stat info {};
    if (::stat(lock.parent_path().c_str(), &info) != 0)
        return std::unexpected(base::reason_of_errno(errno));
    return Address{fmt::format("quenlo/{}/{:x}/{:x}/{}", ::geteuid(),
                               static_cast<std::uint64_t>(info.st_dev),
                               static_cast<std::uint64_t>(info.st_ino), lock.filename().string())};
}

std::expected<Bound, Unbound> bind(const Address& address) {
    const auto place = place_of(address);
    if (!place)
        return std::unexpected(Unbound{false, place.error()});
    base::Fd fd{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (fd.fd < 0)
        return std::unexpected(Unbound{false, base::reason_of_errno(errno)});
    // A name of a copy that ended went with its socket: one still held is
    // another process's.
    if (::bind(fd.fd, reinterpret_cast<const sockaddr*>(&place->address), place->size) != 0 ||
        ::listen(fd.fd, 4) != 0) {
        if (errno == EADDRINUSE)
            return std::unexpected(Unbound{true, "another process holds the socket's name"});
        return std::unexpected(Unbound{false, base::reason_of_errno(errno)});
    }
    return Bound(std::move(fd));
}

std::expected<std::unique_ptr<Listener>, std::string> Listener::listen(
    const Address& address, std::function<void(Request)> heard) {
    auto bound = bind(address);
    if (!bound)
        return std::unexpected(bound.error().text);
    return serve(std::move(*bound), std::move(heard));
}

std::unique_ptr<Listener> Listener::serve(Bound bound, std::function<void(Request)> heard) {
    return std::unique_ptr<Listener>(new Listener(bound.release(), std::move(heard)));
}

Listener::Listener(int fd, std::function<void(Request)> heard) : fd_(fd), heard_(std::move(heard)) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { accept_one(); });
}

Listener::~Listener() {
    notifier_.reset();
    while (!clients_.empty())
        drop(clients_.front()->fd);
    ::close(fd_);
}

void Listener::accept_one() {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    if (!own_user(fd)) {
        ::close(fd);
        log::warn_folded("a request to the running copy came from another user and was refused");
        return;
    }
    if (clients_.size() >= most_clients)
        drop(clients_.front()->fd);
    auto client = std::make_unique<Client>();
    client->fd = fd;
    client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(client->notifier.get(), &QSocketNotifier::activated,
                     [this, fd] { read_from(fd); });
    clients_.push_back(std::move(client));
}

void Listener::read_from(int fd) {
    const auto it =
        std::find_if(clients_.begin(), clients_.end(), [fd](const auto& c) { return c->fd == fd; });
    if (it == clients_.end())
        return;
    Client& client = **it;
    char buffer[longest_line];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n > 0)
        client.got.append(buffer, static_cast<std::size_t>(n));
    const bool whole = client.got.find('\n') != std::string::npos;
    if (!whole && n > 0 && client.got.size() <= longest_line)
        return;  // more to come
    const std::string line = client.got.substr(0, client.got.find('\n'));
    drop(fd);
    if (const auto request = parse(line)) {
        heard_(*request);
    } else {
        // What a stranger wrote stays out of the log; any program of the
        // user's may write such lines, so repeats are folded, on standard
        // error too.
        log::warn_folded("a request to the running copy was not understood");
    }
}

void Listener::drop(int fd) {
    const auto it =
        std::find_if(clients_.begin(), clients_.end(), [fd](const auto& c) { return c->fd == fd; });
    if (it == clients_.end())
        return;
    (*it)->notifier.reset();
    ::close(fd);
    clients_.erase(it);
}

std::expected<void, NotSent> send(const Address& address, Request request) {
    const auto place = place_of(address);
    if (!place)
        return std::unexpected(NotSent{Unsent::Nobody, place.error()});
    // Not blocking: a copy that hangs and has as many callers waiting as its
    // socket queues would keep a blocking connect waiting for ever.
    const base::Fd fd{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (fd.fd < 0)
        return std::unexpected(NotSent{Unsent::Untaken, base::reason_of_errno(errno)});
    if (::connect(fd.fd, reinterpret_cast<const sockaddr*>(&place->address), place->size) != 0) {
        if (errno == EAGAIN)
            return std::unexpected(
                NotSent{Unsent::Untaken, "the running copy does not take requests"});
        return std::unexpected(NotSent{
            Unsent::Nobody, "no running copy answers (" + base::reason_of_errno(errno) + ")"});
    }
    if (!own_user(fd.fd))
        return std::unexpected(
            NotSent{Unsent::Stranger, "what listens for this support folder is another user's"});
    const std::string line = line_of(request);
    if (::send(fd.fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return std::unexpected(NotSent{Unsent::Untaken, base::reason_of_errno(errno)});
    // Waits until the copy has read the line and hung up, so that a caller
    // that ends at once has been heard.
    ::shutdown(fd.fd, SHUT_WR);
    pollfd wait{fd.fd, POLLIN, 0};
    if (::poll(&wait, 1, send_wait_ms) <= 0)
        return std::unexpected(
            NotSent{Unsent::Untaken, "the running copy did not take the request"});
    return {};
}

}  // namespace quenlo::app::remote
