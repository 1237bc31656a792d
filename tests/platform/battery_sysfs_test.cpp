// The kernel's power supplies read from fixture trees of /sys/class/power_supply.
#include <gtest/gtest.h>

#include "platform/battery/sysfs.hpp"
#include "test_support/tree.hpp"

namespace quenlo::platform::battery {
namespace {

using test_support::Tree;

// A battery folder with the files a laptop's driver writes (energies in µWh).
void battery(Tree& tree, const std::string& name, const std::string& status, int capacity, long now,
             long full, long design, long power = 0) {
    // Each value ends in a newline, as the kernel writes it, so the reader has to cope with one.
    // The cycle count is the same 312 for every battery built here.
    tree.file(name + "/type", "Battery\n")
        .file(name + "/present", "1\n")
        .file(name + "/status", status + "\n")
        .file(name + "/capacity", std::to_string(capacity) + "\n")
        .file(name + "/energy_now", std::to_string(now) + "\n")
        .file(name + "/energy_full", std::to_string(full) + "\n")
        .file(name + "/energy_full_design", std::to_string(design) + "\n")
        .file(name + "/power_now", std::to_string(power) + "\n")
        .file(name + "/cycle_count", "312\n");
}

TEST(PowerSupplies, ALaptopWithTwoBatteriesAndAMouse) {
    Tree tree;
    // BAT1 is written before BAT0 so that the name order checked below does not simply repeat the
    // order of creation.
    battery(tree, "BAT1", "Discharging", 50, 10'000'000, 20'000'000, 23'000'000, 5'000'000);
    battery(tree, "BAT0", "Discharging", 80, 40'000'000, 50'000'000, 57'000'000, 10'000'000);
    tree.file("AC/type", "Mains\n").file("AC/online", "0\n");
    // The mouse's battery is the mouse's, not the computer's.
    tree.file("hidpp_battery_0/type", "Battery\n")
        .file("hidpp_battery_0/scope", "Device\n")
        .file("hidpp_battery_0/capacity", "5\n")
        .file("hidpp_battery_0/status", "Discharging\n");

    const auto power = sysfs::read(tree.path());
    ASSERT_TRUE(power) << power.error();
    // Four supplies are in the tree, but the adapter is not a battery and the mouse is left out by
    // its Device scope, which leaves two cells.
    ASSERT_EQ(power->cells.size(), 2u);
    EXPECT_EQ(power->cells[0].name, "BAT0");  // in name order
    EXPECT_EQ(power->cells[1].name, "BAT1");
    const Cell& first = power->cells[0];
    EXPECT_EQ(first.state, State::Discharging);
    EXPECT_DOUBLE_EQ(*first.percent, 80);
    // Energies are scaled from millionths: 40'000'000 µWh in energy_now is read as 40 Wh, and
    // power_now's 10'000'000 µW likewise becomes a rate of 10 W.
    EXPECT_DOUBLE_EQ(*first.now, 40);
    EXPECT_DOUBLE_EQ(*first.full, 50);
    EXPECT_DOUBLE_EQ(*first.design, 57);
    EXPECT_DOUBLE_EQ(*first.rate, 10);
    EXPECT_EQ(first.cycles, 312);
    EXPECT_FALSE(first.in_charge);
    EXPECT_EQ(power->mains, false);
    EXPECT_FALSE(power->whole);
}

TEST(PowerSupplies, ADesktopHasNoCellsAndAMissingFolderIsAnError) {
    Tree tree;
    tree.file("AC/type", "Mains\n").file("AC/online", "1\n");
    const auto desktop = sysfs::read(tree.path());
    ASSERT_TRUE(desktop);
    EXPECT_TRUE(desktop->cells.empty());
    EXPECT_EQ(desktop->mains, true);

    Tree empty;
    // An existing folder without supplies is a valid answer with no cells, unlike the missing
    // folder at the end of this test, which is an error.
    const auto none = sysfs::read(empty.path());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->cells.empty());
    EXPECT_FALSE(none->mains);

    EXPECT_FALSE(sysfs::read(empty.path() / "gone"));
}

TEST(PowerSupplies, StatesChargeUnitsAndOddValues) {
    // The supplies here leave out many of the files that the battery helper writes, such as
    // capacity, so the read must succeed with those values missing.
    Tree tree;
    // A battery that tells charge (µAh) and current (µA) rather than energy.
    tree.file("BAT0/type", "Battery\n")
        .file("BAT0/status", "Charging\n")
        .file("BAT0/charge_now", "2000000\n")
        .file("BAT0/charge_full", "4000000\n")
        .file("BAT0/current_now", "1000000\n")
        .file("BAT0/time_to_full_now", "7200\n")
        .file("BAT0/cycle_count", "0\n");
    // The status says Full although present is 0; the two are read independently, and the battery
    // is still listed as a cell.
    tree.file("BAT1/type", "Battery\n").file("BAT1/status", "Full\n").file("BAT1/present", "0\n");
    tree.file("BAT2/type", "Battery\n").file("BAT2/status", "Not charging\n");
    // There is no Mains supply in this tree, so the USB supply being online is what makes mains
    // true below.
    tree.file("usb/type", "USB\n").file("usb/online", "1\n");
    const auto power = sysfs::read(tree.path());
    ASSERT_TRUE(power);
    ASSERT_EQ(power->cells.size(), 3u);
    const Cell& charging = power->cells[0];
    EXPECT_EQ(charging.state, State::Charging);
    EXPECT_TRUE(charging.in_charge);
    // The same scaling applies to charge: 2000000 µAh becomes 2 Ah, and 1000000 µA becomes a rate
    // of 1 A.
    EXPECT_DOUBLE_EQ(*charging.now, 2);
    EXPECT_DOUBLE_EQ(*charging.rate, 1);
    // The time is kept in seconds as the file gives it. It also fits the other figures: 2 Ah still
    // to go at 1 A takes 2 hours, or 7200 s.
    EXPECT_DOUBLE_EQ(*charging.to_full, 7200);
    EXPECT_FALSE(charging.cycles);  // 0 cycles is the driver saying it does not know
    EXPECT_FALSE(power->cells[1].present);
    EXPECT_EQ(power->cells[1].state, State::Full);
    // The kernel's "Not charging" is a state of its own, neither Charging nor Discharging, and
    // maps to Resting.
    EXPECT_EQ(power->cells[2].state, State::Resting);
    EXPECT_EQ(power->mains, true);
}

}  // namespace
}  // namespace quenlo::platform::battery
