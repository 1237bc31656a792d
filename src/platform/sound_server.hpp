#pragma once
// The sound server's recording streams, asked through its own client library
// (libpulse; PipeWire answers it through pipewire-pulse): the streams that
// record and the monitor sources (which record what is played, not a
// microphone), listed once connected and again on each of the server's
// change events. The library runs on a thread of its own; readers take the
// newest list, and a change calls the follower. A server that goes away is
// asked for again every few seconds; none is ever started for us.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/capture.hpp"

namespace quenlo::platform::sound {

struct Streams {
    std::vector<capture::Recording> recordings;
    std::vector<long> monitors;  // the indexes of the monitor sources
    friend bool operator==(const Streams&, const Streams&) = default;
};

struct Options {
    // The server's address ("unix:/path"); none for the session's own.
    std::optional<std::string> server;
    // The pause before asking again for a server that is gone or not there.
    std::chrono::milliseconds retry{std::chrono::seconds(10)};
};

class Server {
  public:
    // Starts asking for the server; none only when the library's thread
    // cannot be started.
    [[nodiscard]] static std::unique_ptr<Server> start(Options options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The newest list; none while no server answers.
    [[nodiscard]] std::optional<Streams> streams() const;
    // Called on the library's thread after each new list and when the server
    // goes away; keep it short (waking a sampler, say).
    void follow(std::function<void()> changed);

    struct State;

  private:
    explicit Server(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace quenlo::platform::sound
