#pragma once
// The system probe: one run every few seconds on the sampler thread
// ("quenlo-system") measures the processor, the processes and the apps they
// belong to, memory, heat, the disks, the network and the battery, each
// through one operation of `Source`, and gives a `read::Sample`.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "modules/network/read.hpp"
#include "modules/system/read.hpp"

namespace quenlo::modules::system {

// Shared by the module (which writes them) and the sampler thread.
struct Switches {
    std::atomic<bool> top_apps{true};  // gather per-process times and the busiest apps
    std::atomic<bool> disk{true};      // read the disk counters
    std::atomic<bool> network{true};   // read the network counters
    std::atomic<bool> live{false};     // the panel is open: sample every second
};

}  // namespace quenlo::modules::system

namespace quenlo::modules::system::probe {

using Instant = std::chrono::steady_clock::time_point;

// What stands for a process's app: its name and what identifies it.
struct Owner {
    std::optional<std::string> name;
    std::optional<std::string> bundle;
    friend bool operator==(const Owner&, const Owner&) = default;
};

// A process's processor time and the stamp of its start, in the source's
// own time units (see `Constants`).
struct Times {
    std::uint64_t cpu = 0;  // user and system together
    std::uint64_t start = 0;
};

struct Memory {
    std::uint64_t used = 0;
    std::uint64_t total = 0;
};

// Facts of the machine the probe reads once.
struct Constants {
    // Nanoseconds per time unit of `Times`, as a fraction.
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
    std::size_t processors = 1;  // logical processors
    std::size_t efficient = 0;   // how many of `processor_ticks` (the first ones) are efficient
};

// The platform side of the probe, one operation per query.
class Source {
  public:
    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    virtual ~Source() = default;

    virtual Constants constants() = 0;
    // The whole machine's ticks; none when they cannot be read.
    virtual std::optional<read::Ticks> total_ticks() = 0;
    // One per logical processor, efficient ones first; empty on failure.
    virtual std::vector<read::Ticks> processor_ticks() = 0;
    virtual std::optional<std::vector<int>> pids() = 0;
    virtual std::optional<Times> times(int pid) = 0;
    // The executable's path; none when it cannot be read.
    virtual std::optional<std::string> path(int pid) = 0;
    virtual std::optional<int> parent(int pid) = 0;
    // The app the process itself belongs to, as the desktop knows it.
    virtual std::optional<Owner> app(int pid) = 0;
    // Bytes read and written since boot.
    virtual std::optional<std::pair<std::uint64_t, std::uint64_t>> disk() = 0;
    virtual std::vector<network::read::Counter> network() = 0;
    // The battery's state; none without a battery (or when it cannot be read).
    virtual std::optional<read::Power> battery() = 0;
    virtual std::optional<Memory> memory() = 0;
    // 0 normal, 1 warning, 2 critical; none when not told.
    virtual std::optional<std::uint8_t> pressure() = 0;
    // 0 nominal to 3 critical; none when not told.
    virtual std::optional<std::uint8_t> thermal() = 0;
};

class Probe {
  public:
    Probe(std::unique_ptr<Source> source, std::shared_ptr<const Switches> switches);

    // One run; none on the first (it only primes the counters).
    [[nodiscard]] std::optional<read::Sample> sample(Instant now);

    // What the probe keeps of one process.
    struct Seen {
        Owner owner;
        std::uint64_t start = 0;
        std::uint64_t cpu_nanos = 0;
        std::uint64_t looked = 0;  // the run that last read its times
        std::uint64_t listed = 0;  // the run that last kept it
    };
    const std::unordered_map<int, Seen>& seen() const { return seen_; }

  private:
    // What a run read of one process on the way up from a new one: the new
    // processes of a run share their ancestors (a build's compilers under
    // one make), which are then read once.
    struct Link {
        std::optional<Owner> app;
        std::optional<std::string> path;  // read only when there is no app
        std::optional<int> parent;
        bool parent_read = false;
    };
    Link& link(int pid);
    Owner owner_of(int pid);
    void processes(std::vector<std::pair<std::string, std::uint64_t>>& loads);

    std::unique_ptr<Source> source_;
    std::shared_ptr<const Switches> switches_;
    Constants constants_;
    std::optional<read::Ticks> total_before_;
    std::vector<read::Ticks> each_before_;
    std::optional<Instant> sample_before_;
    std::optional<std::pair<std::vector<network::read::Counter>, Instant>> network_before_;
    std::optional<std::pair<std::pair<std::uint64_t, std::uint64_t>, Instant>> disk_before_;
    std::unordered_map<int, Seen> seen_;
    std::unordered_map<int, Link> links_;  // this run's
    std::uint64_t run_ = 0;                // runs that looked at the processes
};

}  // namespace quenlo::modules::system::probe
