#pragma once
// The network as Linux tells it: the interface table (getifaddrs), each
// interface's 64-bit byte counters (/sys/class/net/<name>/statistics), and
// whether a default route leads off the machine (/proc/net/route and
// /proc/net/ipv6_route), which is what "online" means here: nothing is
// ever sent to find out.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace quenlo::platform::net {

inline constexpr const char* SYS_NET = "/sys/class/net";
inline constexpr const char* PROC = "/proc";

// One entry of the interface table: an interface has one per address.
struct Entry {
    std::string name;
    unsigned flags = 0;  // IFF_UP, IFF_RUNNING, IFF_LOOPBACK, ...
    int family = 0;      // AF_INET, AF_INET6, AF_PACKET, or 0 without an address
    bool operator==(const Entry&) const = default;
};

[[nodiscard]] std::expected<std::vector<Entry>, std::string> table();

struct Counters {
    std::uint64_t in = 0;   // bytes received
    std::uint64_t out = 0;  // bytes sent
};

[[nodiscard]] std::optional<Counters> counters(const std::string& name,
                                               const std::string& root = SYS_NET);

// A virtual bridge (docker0, virbr0) or an interface enslaved to one (a
// container's veth): their traffic is counted where it leaves the machine.
[[nodiscard]] bool bridged(const std::string& name, const std::string& root = SYS_NET);

// Whether a usable default route exists (IPv4 or IPv6); none when neither
// routing table can be read.
[[nodiscard]] std::optional<bool> default_route(const std::string& root = PROC);

}  // namespace quenlo::platform::net
