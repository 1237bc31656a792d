// Which interfaces the network probe counts, and how it tells it is online.
#include "modules/network/probe.hpp"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

#include <map>

namespace quenlo::modules::network::probe {
namespace {

using namespace std::chrono_literals;
using platform::connectivity::Connectivity;
using platform::net::Entry;

// Both flags have to be set for an interface to count: the tables below give eth1 IFF_UP alone,
// and it is left out.
constexpr unsigned LIVE = IFF_UP | IFF_RUNNING;

// A made-up machine that the tests change between turns. The functions from source() hold a
// pointer to it, so a Step sees each change at its next turn, and the Machine has to stay in place
// and outlive that Step.
struct Machine {
    std::vector<Entry> table;
    std::map<std::string, platform::net::Counters> counters;
    std::vector<std::string> bridges;
    std::optional<bool> route;
    int route_reads = 0;
    std::optional<Connectivity> verdict;  // none: no NetworkManager watch

    // Whether there is a verdict function at all is settled here, at the moment of the call. With
    // verdict unset the last member is an empty function, and setting verdict afterwards does not
    // add one. With it set, later values are read live, but it must not be emptied again, since
    // the function dereferences it.
    Source source() {
        return Source{
            [this]() -> std::expected<std::vector<Entry>, std::string> { return table; },
            [this](const std::string& name) -> std::optional<platform::net::Counters> {
                const auto found = counters.find(name);
                if (found == counters.end())
                    return std::nullopt;
                return found->second;
            },
            [this](const std::string& name) {
                return std::find(bridges.begin(), bridges.end(), name) != bridges.end();
            },
            [this] {
                // Counted so that a test can tell a route that was not asked for from one that was
                // read and ignored.
                ++route_reads;
                return route;
            },
            verdict ? std::function<Connectivity()>([this] { return *verdict; })
                    : std::function<Connectivity()>(),
        };
    }
};

TEST(NetworkProbe, CountsEveryLiveInterfaceButTheLoopbackAndBridges) {
    Machine m;
    // One entry for each interface and address family, so a name comes back several times. The
    // result still has to name enp3s0 and wlan0 once each.
    m.table = {
        {"lo", LIVE | IFF_LOOPBACK, AF_PACKET},
        {"lo", LIVE | IFF_LOOPBACK, AF_INET},
        {"enp3s0", LIVE, AF_PACKET},
        {"enp3s0", LIVE, AF_INET6},
        {"wlan0", LIVE, AF_PACKET},
        {"wlan0", LIVE, AF_INET},
        {"eth1", IFF_UP, AF_PACKET},
        {"eth1", IFF_UP, AF_INET},  // up, not running
        {"docker0", LIVE, AF_PACKET},
        {"docker0", LIVE, AF_INET},
        {"veth7", LIVE, AF_PACKET},
    };
    m.bridges = {"docker0", "veth7"};
    for (const char* name : {"lo", "enp3s0", "wlan0", "eth1", "docker0", "veth7"})
        m.counters[name] = {100, 200};
    const Found found = interfaces(m.source());
    std::vector<std::string> names;
    for (const auto& c : found.counters)
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"enp3s0", "wlan0"}));
    // Either enp3s0's IPv6 address or wlan0's IPv4 address is enough for this.
    EXPECT_TRUE(found.addressed);

    // Each interface here has an IPv4 address and is passed over for a different reason: loopback,
    // bridge, not running. Such addresses must not make the machine look connected.
    Machine quiet;
    quiet.table = {{"lo", LIVE | IFF_LOOPBACK, AF_INET},
                   {"docker0", LIVE, AF_INET},
                   {"eth1", IFF_UP, AF_INET}};
    quiet.bridges = {"docker0"};
    EXPECT_FALSE(interfaces(quiet.source()).addressed);
    EXPECT_TRUE(interfaces(quiet.source()).counters.empty());
}

TEST(NetworkProbe, TheRouteDecidesOnlineAndTheAddressesStandInForIt) {
    Machine m;
    m.table = {{"wlan0", LIVE, AF_INET}};
    m.route = false;
    Step step(m.source());
    EXPECT_FALSE(step(Instant{}).online);  // an address, but no way out
    // No value means the routes could not be told, which is not the same as false. Only then does
    // wlan0's address decide.
    m.route = std::nullopt;
    EXPECT_TRUE(step(Instant{} + 2s).online);
    m.table.clear();
    EXPECT_FALSE(step(Instant{} + 4s).online);
    m.route = true;
    EXPECT_TRUE(step(Instant{} + 6s).online);  // only a route, no interface counted
}

TEST(NetworkProbe, NetworkManagersVerdictWinsOverTheRoute) {
    using read::Hindrance;
    struct Case {
        const char* name;
        Connectivity verdict;
        std::optional<bool> route;
        bool addressed;
        Reach reach;
    };
    // Full, Portal, Limited and None settle the matter whatever the route and addresses say.
    // Unknown falls through to the route, and with no route reading to the addresses.
    const Case cases[] = {
        {"full, though no route is seen",
         Connectivity::Full,
         false,
         false,
         {true, Hindrance::None}},
        {"a captive portal is not online",
         Connectivity::Portal,
         true,
         true,
         {false, Hindrance::Portal}},
        {"limited is not online", Connectivity::Limited, true, true, {false, Hindrance::Limited}},
        {"none", Connectivity::None, true, true, {false, Hindrance::None}},
        {"unknown: the route", Connectivity::Unknown, true, false, {true, Hindrance::None}},
        {"unknown without routes: the addresses",
         Connectivity::Unknown,
         std::nullopt,
         true,
         {true, Hindrance::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reach(c.verdict, c.route, c.addressed), c.reach);
    }
}

TEST(NetworkProbe, TheRoutesAreReadOnlyWithoutAVerdict) {
    Machine m;
    m.table = {{"wlan0", LIVE, AF_INET}};
    m.route = true;
    // Set before source() is called, or the Step would be built without a verdict function.
    m.verdict = Connectivity::Portal;
    Step step(m.source());
    const auto portal = step(Instant{});
    EXPECT_FALSE(portal.online);
    EXPECT_EQ(portal.hindrance, read::Hindrance::Portal);
    EXPECT_EQ(m.route_reads, 0);
    // The same Step reads the new value through the Machine. Unknown settles nothing, so this turn
    // reads the route, once.
    m.verdict = Connectivity::Unknown;  // NetworkManager went away
    EXPECT_TRUE(step(Instant{} + 2s).online);
    EXPECT_EQ(m.route_reads, 1);
}

TEST(NetworkProbe, RatesFromTheSecondTurnOn) {
    Machine m;
    m.table = {{"wlan0", LIVE, AF_PACKET}};
    // This is 296 bytes short of 2^32, so the next reading crosses the 32-bit limit.
    m.counters["wlan0"] = {4'294'967'000, 0};
    m.route = true;
    Step step(m.source());
    // The first turn has no earlier counters to compare with.
    EXPECT_FALSE(step(Instant{}).rates);
    // Past 2^32 the 64-bit counters go on counting.
    m.counters["wlan0"] = {4'294'967'296ull + 200, 0};
    const auto sample = step(Instant{} + 2s);
    ASSERT_TRUE(sample.rates);
    // 296 bytes up to 2^32 and 200 past it make 496, over 2 s: 248 a second.
    EXPECT_DOUBLE_EQ(sample.rates->down, 248);
    EXPECT_FALSE(step(Instant{} + 2s).rates);  // no time passed: no rates, counters move on
    m.counters["wlan0"] = {4'294'967'296ull + 400, 0};
    // Measured from the turn at 2 s: 200 more bytes over 2 s.
    EXPECT_DOUBLE_EQ(step(Instant{} + 4s).rates->down, 100);
}

}  // namespace
}  // namespace quenlo::modules::network::probe
