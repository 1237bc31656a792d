#pragma once
// The system probe's source on Linux: /proc for the processors, processes,
// memory and disks, /sys for the processors' frequencies and the heat, the
// desktop entries for the apps that processes belong to, and the battery
// and network probes. Each root can be moved, so that tests and benchmarks
// read a fixture tree.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "modules/battery/probe.hpp"
#include "modules/network/probe.hpp"
#include "modules/system/probe.hpp"
#include "platform/desktop_entries.hpp"
#include "platform/procfs.hpp"

namespace quenlo::modules::system {

struct Roots {
    std::string proc = "/proc";
    std::string block = "/sys/block";
    std::string cpus = "/sys/devices/system/cpu";
    std::string thermal = "/sys/class/thermal";
    std::string hwmon = "/sys/class/hwmon";
    std::vector<std::filesystem::path> applications =
        platform::desktop_entries::application_folders();
    std::string lang;  // the language of app names ("fr"); empty for the entries' own
};

// The language of the system's first preferred locale ("fr" of "fr_CA.UTF-8").
[[nodiscard]] std::string system_lang();

// Which processors are efficient: those whose highest frequency is below
// 80 % of the fastest one's (a hybrid processor's small cores; a few
// favoured cores running a little faster do not count). Gives the order in
// which to list the processors, efficient ones first, and how many they are;
// all in their order and none efficient when any frequency is unknown.
[[nodiscard]] std::pair<std::vector<std::size_t>, std::size_t> efficient_first(
    const std::vector<std::optional<std::uint64_t>>& max_frequencies);

class Machine final : public probe::Source {
  public:
    Machine(Roots roots, battery::probe::Source battery, network::probe::Source network);

    probe::Constants constants() override;
    std::optional<read::Ticks> total_ticks() override;
    std::vector<read::Ticks> processor_ticks() override;
    std::optional<std::vector<int>> pids() override;
    std::optional<probe::Times> times(int pid) override;
    std::optional<std::string> path(int pid) override;
    std::optional<int> parent(int pid) override;
    std::optional<probe::Owner> app(int pid) override;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> disk() override;
    std::vector<network::read::Counter> network() override;
    std::optional<read::Power> battery() override;
    std::optional<probe::Memory> memory() override;
    std::optional<std::uint8_t> pressure() override;
    std::optional<std::uint8_t> thermal() override;

  private:
    const platform::desktop_entries::Index& entries();

    Roots roots_;
    platform::procfs::StatFiles stats_;
    battery::probe::Probe battery_;
    network::probe::Source network_;
    std::vector<std::size_t> order_;  // processor numbers, efficient ones first
    std::size_t efficient_ = 0;
    std::vector<read::Ticks> each_;  // the processors' ticks of the last total read
    platform::desktop_entries::Index entries_;
    std::vector<std::int64_t> entries_stamps_;
    std::optional<std::chrono::steady_clock::time_point> entries_checked_;
};

}  // namespace quenlo::modules::system
