/*
 * Runs a small HTTP/1.1 server on a loopback port so that tests can drive a real client against
 * scripted answers. One background thread polls the listener, accepts a connection and reads the
 * request, then stores it and sends the pieces that the handler returns. Test thread and server
 * thread share the request list under a mutex and the stop flag and answer count as atomics.
 * Connections are served strictly in turn, so a slow answer holds up the next client. For TLS the
 * certificates are made beforehand by the openssl command.
 */
#include "modules/brain/server_fixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace quenlo::modules::brain::test {

namespace {

using namespace std::chrono_literals;

// Changes ASCII letters only, which is enough for header names and does not depend on the locale.
std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Codes not listed get a placeholder phrase; clients act on the number.
std::string_view status_text(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        default:
            return "Status";
    }
}

// One connection, plain or TLS.
class Connection {
  public:
    Connection(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Order matters: the TLS close notice needs the open socket, and SSL_set_fd leaves closing the
    // descriptor to the caller.
    ~Connection() {
        if (ssl_ != nullptr) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        ::close(fd_);
    }
    // Both branches return zero or less at the end of the stream, on an error and on a timeout, so
    // callers need one test.
    long read(char* buffer, std::size_t size) {
        if (ssl_ != nullptr)
            return SSL_read(ssl_, buffer, static_cast<int>(size));
        return ::recv(fd_, buffer, size, 0);
    }
    // A send may take only part of the bytes, so the loop goes on with the rest. False means that
    // the client can no longer be reached.
    bool write(std::string_view bytes) {
        while (!bytes.empty()) {
            const long n = ssl_ != nullptr
                               ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                               : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

  private:
    int fd_;
    SSL* ssl_;
};

bool run_quietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::string response(int status, std::string_view type, std::string_view body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(status_text(status)) +
           "\r\nContent-Type: " + std::string(type) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           std::string(body);
}

// Has no Content-Length, so the client reads until the connection closes. That lets a handler send
// the body in pieces of any size.
std::string stream_head(int status, std::string_view type) {
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(status_text(status)) +
           "\r\nContent-Type: " + std::string(type) + "\r\nConnection: close\r\n\r\n";
}

// Makes the authority first, then a signing request for the server, then the certificate signed by
// that authority. Each step needs the files of the one before, and the chain stops at the first
// command that fails.
std::optional<TestCa> TestCa::make(const std::filesystem::path& folder) {
    TestCa made{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    // Opens a single quote that each use closes after the file name, so a folder with spaces stays
    // one shell argument.
    const std::string at = "'" + folder.string() + "/";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // openssl reads it. Clients compare the host they called with these names.
    std::ofstream(folder / "server.ext") << "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1\n";
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const bool ok = run_quietly("openssl req -x509" + ec + " -keyout " + at + "ca.key' -out " + at +
                                "ca.pem' -days 2 -subj '/CN=Quenlo Test CA'") &&
                    run_quietly("openssl req" + ec + " -keyout " + at + "server.key' -out " + at +
                                "server.csr' -subj '/CN=localhost'") &&
                    run_quietly("openssl x509 -req -in " + at + "server.csr' -CA " + at +
                                "ca.pem' -CAkey " + at + "ca.key' -CAcreateserial -out " + at +
                                "server.pem' -days 2 -extfile " + at + "server.ext'");
    if (!ok)
        return std::nullopt;
    return made;
}

FakeServer::FakeServer(Handler handler, const std::optional<TestCa>& tls)
    : handler_(std::move(handler)) {
    if (tls) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(context, tls->cert.c_str());
        SSL_CTX_use_PrivateKey_file(context, tls->key.c_str(), SSL_FILETYPE_PEM);
        tls_ = context;
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays zero, which makes the kernel pick a free one; getsockname reads it back
    // below. Tests running side by side therefore do not collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since serve() uses the listener and the TLS context at once. Clients may
    // connect as soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
}

FakeServer::~FakeServer() {
    // The flag must be set before the join, or serve() would never leave its loop. The listener
    // and the TLS context are released after it because the thread uses them until then.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
    if (tls_ != nullptr)
        SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

std::string FakeServer::base(std::string_view scheme, std::string_view host) const {
    return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(port_);
}

std::vector<HttpRequest> FakeServer::requests() const {
    const std::lock_guard guard(lock_);
    return requests_;
}

void FakeServer::serve() {
    // A client that hangs up mid-answer must not end the test with SIGPIPE.
    sigset_t pipe_only;
    sigemptyset(&pipe_only);
    // SSL_write has no counterpart to the MSG_NOSIGNAL flag used for plain sockets, so the signal
    // is blocked for this whole thread.
    sigaddset(&pipe_only, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_only, nullptr);
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit lets the loop look at the stop flag even when no client comes.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            answer(fd);
    }
}

void FakeServer::answer(int fd) {
    // Set before the TLS handshake so that a silent client cannot hold the thread for ever there
    // either.
    const timeval patience{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    SSL* ssl = nullptr;
    if (tls_ != nullptr) {
        ssl = SSL_new(static_cast<SSL_CTX*>(tls_));
        SSL_set_fd(ssl, fd);
        // No Connection owns the two handles yet, so they are released by hand.
        if (SSL_accept(ssl) <= 0) {
            SSL_free(ssl);
            ::close(fd);
            return;
        }
    }
    Connection connection(fd, ssl);
    std::string received;
    char buffer[4096];
    std::size_t head_end = std::string::npos;
    // The head may arrive in several reads. A client that leaves before the blank line is neither
    // recorded nor counted as answered.
    while ((head_end = received.find("\r\n\r\n")) == std::string::npos) {
        const long n = connection.read(buffer, sizeof buffer);
        if (n <= 0)
            return;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    HttpRequest request;
    const std::string head = received.substr(0, head_end);
    std::size_t line_end = head.find("\r\n");
    const std::string first = head.substr(0, line_end);
    request.method = first.substr(0, first.find(' '));
    // The text between the first and the last space: in "POST /v1/x HTTP/1.1" these are at 4 and
    // 10, which leaves 10 - 4 - 1 = 5 characters, "/v1/x".
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    while (line_end != std::string::npos) {
        const std::size_t start = line_end + 2;
        // Finds no further line break at the last header, which then takes the rest of the head
        // and ends the loop.
        line_end = head.find("\r\n", start);
        const std::string line = head.substr(
            start, line_end == std::string::npos ? std::string::npos : line_end - start);
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.headers[lower(line.substr(0, colon))] = value;
    }
    // Such a client holds its body back until it gets this interim answer, so it must go out
    // before the body is read.
    if (lower(request.headers["expect"]) == "100-continue")
        connection.write("HTTP/1.1 100 Continue\r\n\r\n");
    const std::size_t wanted = request.headers.contains("content-length")
                                   ? std::stoul(request.headers["content-length"])
                                   : 0;
    // The read that completed the head may already have brought part of the body; the 4 skips the
    // blank line's bytes.
    request.body = received.substr(head_end + 4);
    while (request.body.size() < wanted) {
        const long n = connection.read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    {
        // Stored before the handler runs, so a test that has seen an answer also finds its request
        // in requests().
        const std::lock_guard guard(lock_);
        requests_.push_back(request);
    }
    for (const Piece& piece : handler_(request)) {
        const auto until = std::chrono::steady_clock::now() + piece.after;
        // Waits in short steps so that the destructor can interrupt a long pause. An answer
        // dropped that way is not counted.
        while (std::chrono::steady_clock::now() < until) {
            if (stopping_)
                return;
            std::this_thread::sleep_for(5ms);
        }
        if (!connection.write(piece.bytes))
            break;
    }
    ++answered_;
}

}  // namespace quenlo::modules::brain::test
