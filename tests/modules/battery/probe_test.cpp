// The battery probe over fixture trees and made-up supplies.
#include "modules/battery/probe.hpp"

#include <gtest/gtest.h>

#include "test_support/tree.hpp"

namespace quenlo::modules::battery::probe {
namespace {

using namespace std::chrono_literals;
using platform::battery::Cell;
using platform::battery::Power;
using platform::battery::State;
using test_support::Tree;

// Writes one battery as a folder of small files, each value ending in a newline. Energy is in
// millionths of a watt-hour and power in millionths of a watt, so 40'000'000 is 40 Wh. No capacity
// file is written; the tests that want one add it.
void battery(Tree& tree, const std::string& name, const std::string& status, long now_uwh,
             long full_uwh, long design_uwh, long power_uw, int cycles) {
    tree.file(name + "/type", "Battery\n")
        .file(name + "/status", status + "\n")
        .file(name + "/energy_now", std::to_string(now_uwh) + "\n")
        .file(name + "/energy_full", std::to_string(full_uwh) + "\n")
        .file(name + "/energy_full_design", std::to_string(design_uwh) + "\n")
        .file(name + "/power_now", std::to_string(power_uw) + "\n")
        .file(name + "/cycle_count", std::to_string(cycles) + "\n");
}

// Times are made up from a fixed start, so a test can pass ten minutes without waiting.
Instant at(int seconds) {
    return Instant{} + std::chrono::seconds(seconds);
}

TEST(BatteryProbe, ALaptopWithTwoBatteriesAndAMouseReadsAsOne) {
    Tree tree;
    battery(tree, "BAT0", "Discharging", 30'000'000, 40'000'000, 50'000'000, 10'000'000, 100);
    battery(tree, "BAT1", "Discharging", 10'000'000, 20'000'000, 20'000'000, 0, 300);
    tree.file("AC/type", "Mains\n").file("AC/online", "0\n");
    // The Device scope sets the mouse apart from the computer's own batteries; its 1% must not
    // affect the figures below.
    tree.file("mouse/type", "Battery\n")
        .file("mouse/scope", "Device\n")
        .file("mouse/capacity", "1\n");
    Probe probe(sysfs_source(tree.text()));
    const Answer answer = probe.read(at(0));
    ASSERT_TRUE(std::holds_alternative<read::Battery>(answer));
    const auto& b = std::get<read::Battery>(answer);
    EXPECT_EQ(b.level, 66);  // 40 of 60 Wh, rounded down
    EXPECT_FALSE(b.on_ac);
    EXPECT_FALSE(b.charging);
    EXPECT_EQ(b.minutes, 240);  // 40 Wh at 10 W
    EXPECT_EQ(b.cycles, 300u);  // the more worn battery
    // 85.7 is rounded to the nearest, while the level of 66.7 above is cut to 66.
    EXPECT_EQ(b.health, 86);    // 60 of 70 Wh
}

TEST(BatteryProbe, DesktopsChargingAndFullBatteries) {
    Tree desktop;
    desktop.file("AC/type", "Mains\n").file("AC/online", "1\n");
    Probe none(sysfs_source(desktop.text()));
    EXPECT_TRUE(std::holds_alternative<NoBattery>(none.read(at(0))));
    EXPECT_FALSE(present(sysfs_source(desktop.text())));

    Tree charging;
    battery(charging, "BAT0", "Charging", 20'000'000, 40'000'000, 40'000'000, 20'000'000, 5);
    charging.file("BAT0/capacity", "50\n").file("ADP1/type", "Mains\n").file("ADP1/online", "1\n");
    // The Probe is gone at the end of this line, so the battery is held by value.
    const auto b = std::get<read::Battery>(Probe(sysfs_source(charging.text())).read(at(0)));
    EXPECT_EQ(b.level, 50);
    EXPECT_TRUE(b.on_ac);
    EXPECT_TRUE(b.charging);
    EXPECT_FALSE(b.charged);
    EXPECT_EQ(b.minutes, 60u);  // 20 Wh to go at 20 W
    EXPECT_EQ(b.health, 100);

    Tree full;
    battery(full, "BAT0", "Full", 40'000'000, 40'000'000, 50'000'000, 0, 5);
    full.file("BAT0/capacity", "100\n").file("AC/type", "Mains\n").file("AC/online", "1\n");
    const auto f = std::get<read::Battery>(Probe(sysfs_source(full.text())).read(at(0)));
    EXPECT_EQ(f.level, 100);
    EXPECT_TRUE(f.charged);
    EXPECT_TRUE(f.on_ac);
    EXPECT_FALSE(f.charging);
    EXPECT_EQ(f.health, 80);

    Tree gone;
    EXPECT_TRUE(
        std::holds_alternative<Unreadable>(Probe(sysfs_source(gone.text() + "/none")).read(at(0))));
    // A folder that cannot be read still counts as having a battery, whereas the desktop above,
    // read without trouble and showing none, does not.
    EXPECT_TRUE(present(sysfs_source(gone.text() + "/none")));
}

TEST(BatteryProbe, TheDisplayDeviceWinsAndMinutesRound) {
    Power power;
    Cell cell;
    cell.state = State::Discharging;
    cell.percent = 72.9;
    // 29 seconds over 190 minutes, which must round down to 190.
    cell.to_empty = 190 * 60 + 29;
    cell.full = 50;
    cell.design = 60;
    cell.cycles = 12;
    power.cells = {cell};
    Cell whole = cell;
    // Only the percent differs from the cell, so a level of 71 shows that the whole was used and
    // not the cell's 72.9.
    whole.percent = 71.2;
    power.whole = whole;
    power.mains = false;
    const auto battery = read::level(descriptions(power));
    ASSERT_TRUE(battery);
    EXPECT_EQ(battery->level, 71);
    EXPECT_EQ(battery->minutes, 190u);
    // 50 of 60 is 83.3, given as 83.
    EXPECT_EQ(read::wear(lasting(power)), (read::Wear{12, 83}));
}

TEST(BatteryProbe, WearIsWorkedOutAgainOnlyAfterTenMinutes) {
    Power power;
    Cell cell;
    cell.percent = 50;
    cell.full = 40;
    cell.design = 50;
    power.cells = {cell};
    int reads = 0;
    // The lambda refers to the outer power, so the change to full below reaches the next read.
    Probe probe([&]() -> std::expected<Power, std::string> {
        ++reads;
        return power;
    });
    EXPECT_EQ(std::get<read::Battery>(probe.read(at(0))).health, 80);
    power.cells[0].full = 45;
    EXPECT_EQ(std::get<read::Battery>(probe.read(at(10))).health, 80);
    EXPECT_EQ(std::get<read::Battery>(probe.read(at(599))).health, 80);
    // The ten minutes run from when wear was last worked out, at 0. Had the read at 599 restarted
    // them, this one would still give 80; now 45 of 50 gives 90.
    EXPECT_EQ(std::get<read::Battery>(probe.read(at(601))).health, 90);
    EXPECT_EQ(reads, 4);  // the level itself is read each time
}

TEST(BatteryProbe, TheSamplerStepWaitsLongerWithoutABattery) {
    std::expected<Power, std::string> answer = std::unexpected(std::string("unreadable"));
    Probe probe([&] { return answer; });
    // The pair holds what to send and how long to wait. The first part is an optional within an
    // optional: empty outside means nothing is sent, empty inside means that there is no battery.
    auto turn = step(probe, at(0));
    EXPECT_FALSE(turn.first);  // nothing sent
    EXPECT_EQ(turn.second, 5s);
    // A Power without cells is a proper answer, so the next step waits 60 seconds, where an
    // unreadable one is tried again after 5.
    answer = Power{};
    turn = step(probe, at(5));
    ASSERT_TRUE(turn.first);
    EXPECT_FALSE(*turn.first);  // no battery
    EXPECT_EQ(turn.second, 60s);
    Cell cell;
    cell.percent = 30;
    answer = Power{{cell}, std::nullopt, false, std::nullopt};
    turn = step(probe, at(65));
    ASSERT_TRUE(turn.first && *turn.first);
    EXPECT_EQ((*turn.first)->level, 30);
    EXPECT_EQ(turn.second, 5s);
}

TEST(BatteryProbe, RunningLow) {
    Cell cell;
    cell.percent = 15;
    cell.state = State::Discharging;
    // The fields are the cells, the whole, whether the charger is in, and the warning.
    EXPECT_TRUE(running_low(Power{{cell}, std::nullopt, false, std::nullopt}));
    EXPECT_FALSE(running_low(Power{{cell}, std::nullopt, true, std::nullopt}));  // charger in
    cell.percent = 25;
    EXPECT_FALSE(running_low(Power{{cell}, std::nullopt, false, std::nullopt}));
    // UPower's own warning decides when it gives one.
    EXPECT_TRUE(running_low(Power{{cell}, std::nullopt, false, 3}));
    EXPECT_FALSE(running_low(Power{{cell}, std::nullopt, false, 1}));
    // Without a cell there is nothing to run low.
    EXPECT_FALSE(running_low(Power{}));
}

}  // namespace
}  // namespace quenlo::modules::battery::probe
