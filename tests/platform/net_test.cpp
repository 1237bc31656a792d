// The network's routes, counters and bridges over fixture trees.
#include "platform/net.hpp"

#include <gtest/gtest.h>

#include "test_support/tree.hpp"

namespace quenlo::platform::net {
namespace {

using test_support::Tree;

// Each IPv4 case that has a table is this heading plus at most one row, so the reader has to pass
// over the first line. An empty v4 text leaves the heading alone: a table without routes, which is
// not the same as no table.
constexpr const char* V4_HEAD =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Net, ADefaultRouteMeansOnline) {
    struct Case {
        const char* name;
        const char* v4;  // nullptr: no file
        const char* v6;
        // No value means that nothing could be read, which is kept apart from false, where a table
        // was there but held no usable default route.
        std::optional<bool> online;
    };
    const std::vector<Case> cases = {
        {"an IPv4 default route", "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         nullptr, true},
        {"only the local network",
         "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n", "", false},
        {"a default route that is down",
         "wlan0\t00000000\t0101A8C0\t0002\t0\t0\t600\t00000000\t0\t0\t0\n", nullptr, false},
        {"an IPv6 default route", "",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "fe800000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n",
         true},
        {"the loopback's reject route", "",
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n",
         false},
        {"no table at all", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.folder("net");
        // A null pointer leaves the file out of the tree, while an empty string still creates it.
        if (c.v4 != nullptr)
            tree.file("net/route", std::string(V4_HEAD) + c.v4);
        if (c.v6 != nullptr)
            tree.file("net/ipv6_route", c.v6);
        EXPECT_EQ(default_route(tree.text()), c.online);
    }
}

TEST(Net, CountersAndBridges) {
    Tree tree;
    // Past 2^32: the counters are 64-bit.
    tree.file("eth0/statistics/rx_bytes", "5000000000\n").file("eth0/statistics/tx_bytes", "12\n");
    // A bridge is known by its "bridge" folder and a port of one by "brport". wlan0 gets a
    // statistics folder without counter files, so its counters must come back as nothing, not as
    // zeros.
    tree.folder("docker0/bridge").folder("veth1/brport").folder("wlan0/statistics");
    const auto counters = net::counters("eth0", tree.text());
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->in, 5'000'000'000ull);
    EXPECT_EQ(counters->out, 12u);
    EXPECT_FALSE(net::counters("wlan0", tree.text()));
    EXPECT_TRUE(bridged("docker0", tree.text()));
    EXPECT_TRUE(bridged("veth1", tree.text()));
    EXPECT_FALSE(bridged("eth0", tree.text()));
}

TEST(Net, TheInterfaceTableOfThisComputerHasTheLoopback) {
    // This reads the real machine, so only the loopback, which does not depend on the hardware, is
    // looked for.
    const auto entries = table();
    ASSERT_TRUE(entries) << entries.error();
    EXPECT_TRUE(std::any_of(entries->begin(), entries->end(),
                            [](const Entry& e) { return e.name == "lo"; }));
}

}  // namespace
}  // namespace quenlo::platform::net
