// One turn of each sensing sampler, as its thread runs it. The system step is
// measured over a fixture /proc of 500 processes (the owners already worked
// out, as in every turn after the first) and over this computer's own.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "modules/battery/probe.hpp"
#include "modules/disk/probe.hpp"
#include "modules/network/probe.hpp"
#include "modules/system/machine.hpp"
#include "modules/system/probe.hpp"
#include "modules/system/system.hpp"
#include "platform/volume.hpp"
#include "test_support/tree.hpp"

namespace {

using namespace quenlo::modules;
using quenlo::test_support::Tree;

// A /proc of `count` processes of one user, a few apps among them, and the
// /sys beside it.
struct Fixture {
    // The machine is given paths into these three folders, so the fixture must outlive every
    // sample taken from it.
    Tree proc;
    Tree sys;
    Tree apps;

    explicit Fixture(int count) {
        // The eight core lines below share this total out, rounded down: 1000 / 8 = 125 user, 500
        // / 8 = 62 system, 9000 / 8 = 1125 idle.
        std::string stat = "cpu  1000 10 500 9000 50 5 5 0 0 0\n";
        for (int cpu = 0; cpu < 8; ++cpu)
            stat += fmt::format("cpu{} 125 1 62 1125 6 0 0 0 0 0\n", cpu);
        proc.file("stat", stat);
        proc.file("meminfo", "MemTotal: 16000000 kB\nMemAvailable: 8000000 kB\n");
        proc.file("pressure/memory",
                  "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"
                  "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n");
        proc.file("diskstats", "   8       0 sda 100 0 2000 10 50 0 4000 20 0 30 30 0 0 0 0\n");
        // Has to carry the same name as the disk in `diskstats` above.
        sys.folder("block/sda/device");
        // The one desktop entry; its program is the first in the list below, and the other three
        // have no entry here.
        apps.file("firefox-esr.desktop",
                  "[Desktop Entry]\nType=Application\nName=Firefox\nExec=firefox-esr %u\n");
        const char* programs[] = {"/usr/lib/firefox-esr/firefox-esr", "/usr/bin/bash",
                                  "/usr/libexec/tracker-miner-fs-3", "/usr/bin/python3"};
        // Ids start at 2, so a count of 500 gives 2 to 501.
        for (int pid = 2; pid < count + 2; ++pid) {
            // The name in brackets holds a space, as real ones may, so fields can only be counted
            // from the closing bracket. Process 10 has 30 ticks of user time, 10 of system time
            // and a start at tick 1010. The file is not rewritten between samples, so these times
            // stand still.
            proc.file(
                fmt::format("{}/stat", pid),
                fmt::format("{} (worker {}) S 1 {} {} 0 -1 0 0 0 0 0 {} {} 0 0 20 0 1 0 {} 1 1\n",
                            pid, pid, pid, pid, pid * 3, pid, 1000 + pid));
            // Every process sits in the same session scope, so the group does not tell one program
            // from another; the link below does.
            proc.file(fmt::format("{}/cgroup", pid),
                      "0::/user.slice/user-1000.slice/session-2.scope\n");
            // Each program gets a quarter of the processes: with 500, the ids 4, 8 and so on to
            // 500 are the 125 of Firefox.
            proc.link(fmt::format("{}/exe", pid), programs[pid % 4]);
        }
    }

    std::unique_ptr<system::Machine> machine() {
        system::Roots roots;
        roots.proc = proc.text();
        roots.block = sys / "block";
        // The fixture makes no folder for the processors, the thermal zones, the sensors or the
        // power supplies, so the step finds nothing to read there.
        roots.cpus = sys / "cpus";
        roots.thermal = sys / "thermal";
        roots.hwmon = sys / "hwmon";
        roots.applications = {apps.path()};
        // Answers with an empty list, which is a success and not an error, so this computer's own
        // network stays out of the fixture's figures.
        network::probe::Source none{
            [] {
                return std::expected<std::vector<quenlo::platform::net::Entry>, std::string>(
                    std::vector<quenlo::platform::net::Entry>{});
            },
            {},
            {},
            {}};
        return std::make_unique<system::Machine>(std::move(roots),
                                                 battery::probe::sysfs_source(sys / "power"), none);
    }
};

void run_system(benchmark::State& state, std::unique_ptr<system::probe::Source> source) {
    auto switches = std::make_shared<system::Switches>();
    system::probe::Probe probe(std::move(source), switches);
    auto now = std::chrono::steady_clock::now();
    (void)probe.sample(now);  // primes, and works out every owner
    for (auto _ : state) {
        // The clock is moved by hand: the probe is told that five seconds went by, and no waiting
        // gets into the time.
        now += std::chrono::seconds(5);
        benchmark::DoNotOptimize(probe.sample(now));
    }
    // Lets the figure for this computer, whose process count varies, be set beside that of the
    // fixture.
    state.counters["processes"] = static_cast<double>(probe.seen().size());
}

void BM_SystemStepOf500Processes(benchmark::State& state) {
    // Kept in a local so that its folders last until `run_system` returns.
    Fixture fixture(500);
    run_system(state, fixture.machine());
}
BENCHMARK(BM_SystemStepOf500Processes)->Unit(benchmark::kMicrosecond);

void BM_SystemStepOfThisComputer(benchmark::State& state) {
    run_system(state, system::machine_source()());
}
BENCHMARK(BM_SystemStepOfThisComputer)->Unit(benchmark::kMicrosecond);

void BM_BatteryStepOfALaptop(benchmark::State& state) {
    // The files agree with each other: 40 of 50 Wh is the 80 % of `capacity`, and a draw of 9 W
    // would empty it in about 4.4 hours. The kernel gives these in millionths.
    Tree tree;
    tree.file("BAT0/type", "Battery\n")
        .file("BAT0/status", "Discharging\n")
        .file("BAT0/capacity", "80\n")
        .file("BAT0/energy_now", "40000000\n")
        .file("BAT0/energy_full", "50000000\n")
        .file("BAT0/energy_full_design", "57000000\n")
        .file("BAT0/power_now", "9000000\n")
        .file("AC/type", "Mains\n")
        .file("AC/online", "0\n");
    battery::probe::Probe probe(battery::probe::sysfs_source(tree.text()));
    auto now = std::chrono::steady_clock::now();
    // No sample is taken beforehand, so the first step of the new probe is timed with the others.
    for (auto _ : state) {
        now += std::chrono::seconds(5);
        benchmark::DoNotOptimize(battery::probe::step(probe, now));
    }
}
BENCHMARK(BM_BatteryStepOfALaptop)->Unit(benchmark::kMicrosecond);

void BM_NetworkStepOfThisComputer(benchmark::State& state) {
    network::probe::Step step(network::probe::system_source());
    auto now = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Two seconds a turn, again without waiting; the counters read are the real ones, so they
        // move only by the traffic of the run itself.
        now += std::chrono::seconds(2);
        benchmark::DoNotOptimize(step(now));
    }
}
BENCHMARK(BM_NetworkStepOfThisComputer)->Unit(benchmark::kMicrosecond);

void BM_DiskStepOfTheHomeFolder(benchmark::State& state) {
    // Looked up once outside the loop, which leaves only the reading of the volume in the time.
    const auto home = quenlo::platform::volume::home();
    for (auto _ : state)
        benchmark::DoNotOptimize(disk::probe::read(home));
}
BENCHMARK(BM_DiskStepOfTheHomeFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
