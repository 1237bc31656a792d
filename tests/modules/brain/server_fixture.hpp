#pragma once
// A loopback HTTP server for the engine tests, plain or over TLS with a test
// certificate authority made for the run. It answers one connection at a
// time with what the test's handler says: pieces of bytes, each after a
// pause, then closes the connection. Every request it read is kept.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quenlo::modules::brain::test {

struct HttpRequest {
    std::string method;
    std::string target;                          // "/v1/chat/completions"
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct Piece {
    std::string bytes;
    std::chrono::milliseconds after{0};  // the pause before these bytes
};

using Handler = std::function<std::vector<Piece>(const HttpRequest&)>;

// A whole response with a status line and a body, closed after it.
[[nodiscard]] std::string response(int status, std::string_view type, std::string_view body);
// The head of a response whose body is told by closing the connection.
[[nodiscard]] std::string stream_head(int status, std::string_view type);

// A certificate authority and a certificate for localhost and 127.0.0.1
// signed by it, made with the openssl command.
struct TestCa {
    std::filesystem::path ca;    // the authority's certificate: what curl trusts
    std::filesystem::path cert;  // the server's certificate
    std::filesystem::path key;   // its private key

    [[nodiscard]] static std::optional<TestCa> make(const std::filesystem::path& folder);
};

class FakeServer {
  public:
    explicit FakeServer(Handler handler, const std::optional<TestCa>& tls = std::nullopt);
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;
    ~FakeServer();

    [[nodiscard]] std::uint16_t port() const { return port_; }
    [[nodiscard]] std::string base(std::string_view scheme = "http",
                                   std::string_view host = "localhost") const;
    [[nodiscard]] std::vector<HttpRequest> requests() const;
    // How many answers are over: written to their end, or cut short by a
    // client that went away.
    [[nodiscard]] int answered() const { return answered_; }

  private:
    void serve();
    void answer(int fd);

    Handler handler_;
    void* tls_ = nullptr;  // the SSL_CTX when serving TLS
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> answered_{0};
    mutable std::mutex lock_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

}  // namespace quenlo::modules::brain::test
