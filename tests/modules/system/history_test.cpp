// The system module's history, figures and words.
#include "modules/system/history.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "module/icon.hpp"
#include "modules/sensing/fixture.hpp"
#include "modules/system/strings.hpp"

namespace quenlo::modules::system {
namespace {

namespace ui = module::ui;

// Builds a sample with just these readings set. One left out stays nullopt, meaning not measured,
// which is not the same as a reading of 0.
read::Sample with(std::optional<float> cpu, std::optional<read::Flow> disk = std::nullopt,
                  std::optional<read::Flow> network = std::nullopt) {
    read::Sample s;
    s.processor = cpu;
    s.disk = disk;
    s.network = network;
    return s;
}

// Shares are fractions of 1. A small load that rounds to 0 still shows as 1%, while negative and
// NaN shares give 0% and shares above 1 stop at 100%.
TEST(SystemFigures, Percents) {
    const testing::World en{strings::STRINGS};
    const testing::World fr{strings::STRINGS, i18n::Lang::Fr};
    EXPECT_EQ(percent(en.tr, 0.004F), "1%");
    EXPECT_EQ(percent(en.tr, 0), "0%");
    EXPECT_EQ(percent(en.tr, -1), "0%");
    EXPECT_EQ(percent(en.tr, std::nanf("")), "0%");
    EXPECT_EQ(percent(en.tr, 1.3F), "100%");
    EXPECT_EQ(percent(fr.tr, 0.42F), "42\u00a0%");
    // Rates are decimal: 2,540,000 bytes are 2.54 MB, cut to one place. Dividing by 1,048,576
    // would give 2,4 instead.
    EXPECT_EQ(rate(fr.tr, 2'540'000), "2,5\u00a0Mo/s");
}

TEST(SystemHistory, KeepsTheLast120AndPads) {
    History h;
    // With no reading there is nothing to pad with, so the result is empty rather than 24 zeros.
    EXPECT_TRUE(h.cpu(24).empty());
    for (float v : {0.1F, 0.2F, 1.7F})
        h.add(with(v));
    // Three readings in a window of 24 leave slots 0 to 20 to fill. They repeat the oldest
    // reading, so 0.1 stands in slots 0 to 21 and the real readings end at the right edge.
    const auto cpu = h.cpu(24);
    ASSERT_EQ(cpu.size(), 24u);
    EXPECT_FLOAT_EQ(cpu[0], 0.1F);
    EXPECT_FLOAT_EQ(cpu[21], 0.1F);
    EXPECT_FLOAT_EQ(cpu[22], 0.2F);
    EXPECT_FLOAT_EQ(cpu[23], 1.0F);  // clamped
    h.add(with(std::nullopt));       // nothing to keep
    EXPECT_EQ(h.cpu_count(), 3u);
    // 3 + 200 readings go past the limit, so the count must stop at KEPT.
    for (int i = 0; i < 200; ++i)
        h.add(with(0.5F));
    EXPECT_EQ(h.cpu_count(), History::KEPT);
}

TEST(SystemFigures, ChartsOfAQuietComputerStayLow) {
    const testing::World w{strings::STRINGS};
    History h;
    // The first figure is what is read or comes in, the second what is written or goes out, in
    // bytes per second. Swapping them would swap the spoken words.
    const read::Flow disk{10'000, 2'000};
    const read::Flow net{1'000, 2'000};
    h.add(with(0.1F, disk, net));
    const ui::Graph d = disk_graph(h, disk, w.tr);
    EXPECT_EQ(d.value, "Quiet");
    EXPECT_EQ(d.caption, "12\u00a0KB/s");
    EXPECT_EQ(d.spoken, "Disk: Quiet, 12\u00a0KB/s, reading 10\u00a0KB/s, writing 2\u00a0KB/s");
    EXPECT_FLOAT_EQ(d.samples.back(), 0.005F);  // 12 KB/s of the 2 MB/s floor
    const ui::Graph n = network_graph(h, net, w.tr);
    EXPECT_EQ(n.value, "Quiet");
    EXPECT_EQ(n.caption, "↓ 1\u00a0KB/s  ↑ 2\u00a0KB/s");
    EXPECT_EQ(n.spoken, "Network, 1\u00a0KB/s coming in, 2\u00a0KB/s going out");
    // Outgoing traffic is the graph's second series: 2,000 / 200,000 is 0.01. The floor keeps a
    // trickle from filling the chart.
    EXPECT_FLOAT_EQ(n.second.back(), 0.01F);  // 2 KB/s of the 200 KB/s floor
}

TEST(SystemFigures, NetworkWords) {
    const testing::World w{strings::STRINGS};
    // Left empty on purpose: the word comes from the current flow, not from the history.
    History h;
    struct Case {
        read::Flow flow;
        const char* words;
    };
    // Both sides of each limit: 20,000 against 10,000 is exactly double and still both ways, one
    // byte more is receiving. The last case adds up to 19,999, one below the first case's 20,000,
    // and is quiet.
    for (const Case& c : {Case{{10'000, 10'000}, "Both ways"}, Case{{20'000, 10'000}, "Both ways"},
                          Case{{20'001, 10'000}, "Receiving"}, Case{{1'000, 30'000}, "Sending"},
                          Case{{9'999, 10'000}, "Quiet"}}) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(network_graph(h, c.flow, w.tr).value, c.words);
    }
}

TEST(SystemFigures, MemoryMeters) {
    const testing::World en{strings::STRINGS};
    const testing::World fr{strings::STRINGS, i18n::Lang::Fr};
    const std::uint64_t gib = 1ull << 30;
    const std::uint64_t total = 16 * gib;
    const std::uint64_t used = total * 95 / 100;
    const ui::Meter calm = memory_meter(used, total, 0, en.tr);
    EXPECT_EQ(calm.value, "Plenty of room");  // the pressure alone decides
    EXPECT_EQ(calm.tone, 1);
    // With the pressure unknown (255), the share in use decides instead: 95% is quite full, 80% is
    // filling up.
    const ui::Meter unknown = memory_meter(used, total, 255, en.tr);
    EXPECT_EQ(unknown.value, "Quite full");
    EXPECT_EQ(unknown.tone, 2);
    EXPECT_EQ(memory_meter(total * 80 / 100, total, 255, en.tr).value, "Filling up");
    // Binary gigabytes, named so beside the disk card's decimal ones.
    EXPECT_EQ(memory_meter(gib * 25 / 2, total, 0, fr.tr).caption, "12,5 sur 16\u00a0Gio");
    // Multiplying before dividing keeps the half: gib * 25 / 2 is 12.5 GiB, while 25 / 2 * gib
    // would be 12.
    EXPECT_EQ(memory_meter(gib * 25 / 2, total, 0, en.tr).caption, "12.5 of 16\u00a0GiB");
    // A total of 0 must give an empty meter, not a division by zero.
    EXPECT_EQ(memory_meter(0, 0, 255, en.tr).fraction, 0);
}

TEST(SystemFigures, BatteryAndHeatMeters) {
    const testing::World w{strings::STRINGS};
    const ui::Meter low = battery_meter(read::Power{0, 0, 19}, w.tr);
    EXPECT_EQ(low.tone, 2);
    EXPECT_EQ(low.mark, module::icon::BATTERY_LOW);
    EXPECT_EQ(low.value, "On battery");
    const ui::Meter full = battery_meter(read::Power{1, 1, 80}, w.tr);
    EXPECT_EQ(full.mark, module::icon::BATTERY_FULL);
    EXPECT_EQ(full.value, "Charging");
    const ui::Meter hot = heat_meter(2, w.tr);
    EXPECT_EQ(hot.value, "Hot");
    EXPECT_FLOAT_EQ(hot.fraction, 0.75F);
    EXPECT_EQ(hot.tone, 2);
    EXPECT_EQ(hot.style, 4);  // pips
    EXPECT_EQ(heat_meter(0, w.tr).value, "Cool");
}

TEST(SystemFigures, TheNetworkBarIsOnALogScale) {
    const testing::World w{strings::STRINGS};
    ui::Graph graph;
    // Besides the two ends, the series hold values no share should have (NaN, 2, -1), to show that
    // they are brought into 0 to 1.
    graph.samples = {0, 1, 0.01F, std::nanf("")};
    graph.second = {2, -1};
    const ui::FlatBar bar = network_bar(graph);
    ASSERT_TRUE(bar.series);
    // The scale is ln(1 + 300x) / ln(301), rounded to fiftieths. 0 and 1 stay put, and 0.01 gives
    // ln 4 / ln 301 = 0.243, then 12 / 50 = 0.24, so light traffic remains visible. NaN becomes 0.
    EXPECT_EQ(
        bar.series->samples,
        (std::vector<float>{
            0, 1, static_cast<float>(std::round(std::log(4.0) / std::log(301.0) * 50) / 50), 0}));
    EXPECT_EQ(bar.series->second, (std::vector<float>{1, 0}));
}

}  // namespace
}  // namespace quenlo::modules::system
