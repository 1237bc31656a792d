#pragma once
// The network sampler's probe: the counted interfaces and their counters,
// and whether the computer is online: NetworkManager's verdict where it runs
// (full connectivity; a captive portal or a limited network is not online),
// else a default route off the machine, else the interfaces' addresses when
// the routes cannot be read. The probe itself sends nothing anywhere.

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/network/read.hpp"
#include "platform/connectivity.hpp"
#include "platform/net.hpp"

namespace quenlo::modules::network::probe {

using Instant = std::chrono::steady_clock::time_point;

// Where the probe reads; tests give made-up tables.
struct Source {
    std::function<std::expected<std::vector<platform::net::Entry>, std::string>()> table;
    std::function<std::optional<platform::net::Counters>(const std::string&)> counters;
    std::function<bool(const std::string&)> bridged;
    std::function<std::optional<bool>()> route;
    // NetworkManager's latest verdict (Unknown where it does not run); may be empty.
    std::function<platform::connectivity::Connectivity()> connectivity;
};

// The machine's tables; no NetworkManager verdict (the module's starter adds
// it on the main thread, where its watch lives).
[[nodiscard]] Source system_source();

// Online, and why not, from NetworkManager's verdict when it has one, else
// from the route (else the addresses).
struct Reach {
    bool online = false;
    read::Hindrance hindrance = read::Hindrance::None;
    friend bool operator==(const Reach&, const Reach&) = default;
};
[[nodiscard]] Reach reach(platform::connectivity::Connectivity verdict, std::optional<bool> route,
                          bool addressed);

// Whether an interface counts: up and running, not the loopback, not a
// virtual bridge or one of its ports.
[[nodiscard]] bool counted(const platform::net::Entry& entry, const Source& source);

struct Found {
    std::vector<read::Counter> counters;  // one per counted interface, in table order
    bool addressed = false;               // a counted interface has an IP address
};

// The counted interfaces of the table; an unreadable table gives none and
// not addressed.
[[nodiscard]] Found interfaces(const Source& source);

// One sampler turn after another, keeping the previous counters.
class Step {
  public:
    explicit Step(Source source) : source_(std::move(source)) {}

    [[nodiscard]] read::Sample operator()(Instant now);

  private:
    Source source_;
    std::optional<std::pair<std::vector<read::Counter>, Instant>> before_;
};

}  // namespace quenlo::modules::network::probe
