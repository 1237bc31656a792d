// The system probe over a made-up machine.
#include "modules/system/probe.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quenlo::modules::system::probe {
namespace {

using namespace std::chrono_literals;

// One made-up process. One without an app of its own gets its owner through its parents, or else
// from its file name.
struct Process {
    std::uint64_t cpu = 0;  // in ticks of 10 ms
    std::uint64_t start = 1;
    std::string path;
    int parent = 1;
    std::optional<Owner> app;
};

// A machine of 2 processors whose time unit is 10 ms.
struct Machine {
    std::optional<read::Ticks> total = read::Ticks{0, 0, 0, 0};
    // Per-processor ticks, the efficient processors first, as many of them as `efficient` says.
    std::vector<read::Ticks> each;
    std::map<int, Process> processes;
    std::set<int> unreadable;  // listed, but their times cannot be read (they just ended)
    std::optional<std::pair<std::uint64_t, std::uint64_t>> disk;
    std::vector<network::read::Counter> network;
    std::optional<Memory> memory = Memory{4, 16};
    std::optional<std::uint8_t> pressure = 0;
    std::optional<std::uint8_t> thermal = 0;
    std::size_t efficient = 0;
    // Counts the calls to Fake::path, so that tests can tell remembered owners from owners worked
    // out again.
    int path_reads = 0;
};

// Answers from the Machine it refers to at the moment of each call, so a test changes the machine
// between two runs and the next run sees it. The Machine must outlive it.
class Fake final : public Source {
  public:
    explicit Fake(Machine& m) : m_(m) {}
    // A tick of 10,000,000 / 1 ns, which is 10 ms, and 2 processors: 5 s between runs make 10 s of
    // processor time, or 1000 ticks.
    Constants constants() override { return {10'000'000, 1, 2, m_.efficient}; }
    std::optional<read::Ticks> total_ticks() override { return m_.total; }
    std::vector<read::Ticks> processor_ticks() override { return m_.each; }
    // Lists unreadable processes too. Only times() fails for them, like a process that ends
    // between the two calls.
    std::optional<std::vector<int>> pids() override {
        std::vector<int> out;
        for (const auto& [pid, p] : m_.processes)
            out.push_back(pid);
        return out;
    }
    std::optional<Times> times(int pid) override {
        const auto found = m_.processes.find(pid);
        if (found == m_.processes.end() || m_.unreadable.contains(pid))
            return std::nullopt;
        return Times{found->second.cpu, found->second.start};
    }
    std::optional<std::string> path(int pid) override {
        // Counted before the lookup, so a call that finds no path counts as well.
        ++m_.path_reads;
        const auto found = m_.processes.find(pid);
        if (found == m_.processes.end() || found->second.path.empty())
            return std::nullopt;
        return found->second.path;
    }
    std::optional<int> parent(int pid) override {
        const auto found = m_.processes.find(pid);
        if (found == m_.processes.end())
            return std::nullopt;
        return found->second.parent;
    }
    std::optional<Owner> app(int pid) override {
        const auto found = m_.processes.find(pid);
        return found == m_.processes.end() ? std::nullopt : found->second.app;
    }
    std::optional<std::pair<std::uint64_t, std::uint64_t>> disk() override { return m_.disk; }
    std::vector<network::read::Counter> network() override { return m_.network; }
    std::optional<read::Power> battery() override { return std::nullopt; }
    std::optional<Memory> memory() override { return m_.memory; }
    std::optional<std::uint8_t> pressure() override { return m_.pressure; }
    std::optional<std::uint8_t> thermal() override { return m_.thermal; }

  private:
    Machine& m_;
};

// The machine is declared before the probe, so it is destroyed after it. The probe's source keeps
// a reference to it.
struct Fixture {
    Machine machine;
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    std::unique_ptr<Probe> probe;
    Instant now{};

    Fixture() {
        // 100 runs under 50, which runs under 10, and only 10 has an app: the compiler's load must
        // climb two steps to reach the terminal. 201 is a child of 200, but both name Firefox
        // themselves.
        machine.processes[100] = {0, 1, "/usr/bin/cc1plus", 50};
        machine.processes[50] = {0, 1, "/usr/bin/make", 10};
        machine.processes[10] = {0, 1, "/usr/libexec/gnome-terminal-server", 1,
                                 Owner{"Terminal", "org.gnome.Terminal.desktop"}};
        machine.processes[200] = {0, 1, "/usr/lib/firefox-esr/firefox-esr", 1,
                                  Owner{"Firefox", "firefox-esr.desktop"}};
        machine.processes[201] = {0, 1, "/usr/lib/firefox-esr/firefox-esr", 200,
                                  Owner{"Firefox", "firefox-esr.desktop"}};
    }
    void make() { probe = std::make_unique<Probe>(std::make_unique<Fake>(machine), switches); }
    // A run `seconds` after the last.
    std::optional<read::Sample> run(int seconds = 5) {
        // Made at the first run, so a test can still change the machine or put in a probe of its
        // own before that.
        if (!probe)
            make();
        now += std::chrono::seconds(seconds);
        return probe->sample(now);
    }
    // Adds to the process's running total, as the probe works with differences. An id not in the
    // map would be created here, with no path.
    void busy(int pid, std::uint64_t ticks) { machine.processes[pid].cpu += ticks; }
};

TEST(SystemProbe, TheFirstRunOnlyPrimes) {
    Fixture f;
    // Shares come from the difference between two runs, so the first one has nothing to give.
    EXPECT_FALSE(f.run());
    // From all zeros, 30 + 10 busy ticks out of 100 give 0.4.
    f.machine.total = read::Ticks{30, 10, 60, 0};
    f.busy(100, 150);  // 1.5 s of 10 s of processor: 15 %
    // Half a second in each of the two Firefox processes: 1 s of 10 s together, 10%.
    f.busy(201, 50);
    f.busy(200, 50);
    const auto sample = f.run();
    ASSERT_TRUE(sample);
    EXPECT_FLOAT_EQ(*sample->processor, 0.4F);
    ASSERT_EQ(sample->apps.size(), 2u);
    EXPECT_EQ(sample->apps[0].name, "Terminal");  // through its parents
    EXPECT_FLOAT_EQ(sample->apps[0].share, 0.15F);
    EXPECT_EQ(sample->apps[0].bundle, "org.gnome.Terminal.desktop");
    EXPECT_EQ(sample->apps[1].name, "Firefox");  // both its processes together
    EXPECT_FLOAT_EQ(sample->apps[1].share, 0.1F);
    EXPECT_EQ(sample->memory_used, 4u);
    EXPECT_EQ(sample->memory_pressure, 0);
}

TEST(SystemProbe, OwnersAreWorkedOutOncePerProcess) {
    Fixture f;
    f.run();
    const int reads = f.machine.path_reads;
    f.run();
    f.run();
    // Two more runs over the same processes ask for no path at all: owners are kept from the first
    // sight.
    EXPECT_EQ(f.machine.path_reads, reads);
    // A reused id is another process: no load in its first run.
    f.machine.processes[100] = {500, 99, "/usr/bin/python3", 1};
    // The id is the same but the start time went from 1 to 99, so the 500 ticks are not taken as
    // load of this run.
    const auto sample = f.run();
    EXPECT_TRUE(sample->apps.empty());
    EXPECT_GT(f.machine.path_reads, reads);
    f.busy(100, 100);
    // python3 has no app and its parent 1 is not in the machine, so its own file name is shown.
    EXPECT_EQ(f.run()->apps.at(0).name, "python3");
}

TEST(SystemProbe, NewProcessesOfOneRunShareTheReadsOfTheirAncestors) {
    Fixture f;
    f.run();
    const int reads = f.machine.path_reads;
    // Three compilers started under make in one run: make is read once.
    for (const int pid : {101, 102, 103})
        f.machine.processes[pid] = {0, 5, "/usr/bin/cc1plus", 50};
    f.run();
    // Three compilers and make once: 3 + 1 = 4. The terminal above needs no path, as its app
    // already names the owner.
    EXPECT_EQ(f.machine.path_reads - reads, 4);
    for (const int pid : {101, 102, 103})
        EXPECT_EQ(f.probe->seen().at(pid).owner.name, "Terminal") << pid;
    // The next run reads make afresh for a newcomer.
    f.machine.processes[104] = {0, 5, "/usr/bin/cc1plus", 50};
    f.run();
    // Two more, the newcomer and make again: what was read of an ancestor is shared within one run
    // and not carried to the next.
    EXPECT_EQ(f.machine.path_reads - reads, 6);
}

TEST(SystemProbe, ProcessesThatEndAreForgotten) {
    // Ended before the listing, or between the listing and the read of its times.
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed, then unreadable" : "no longer listed");
        Fixture f;
        f.run();
        f.busy(200, 100);
        EXPECT_EQ(f.run()->apps.at(0).name, "Firefox");
        // Both ways out must end the same: the process leaves seen(), whether it is missing from
        // the list or only its times are.
        if (listed)
            f.machine.unreadable.insert(200);
        else
            f.machine.processes.erase(200);
        // 100 ticks of 1000 are 0.1. Anything still counted for 200 would push the share above
        // that.
        f.busy(201, 100);
        const auto sample = f.run();
        EXPECT_FALSE(f.probe->seen().contains(200));
        EXPECT_TRUE(f.probe->seen().contains(201));
        EXPECT_NEAR(sample->apps.at(0).share, 0.1, 1e-6);  // 201's second alone
        // Back under the same id: a first sight, however its time grew meanwhile.
        f.machine.unreadable.clear();
        // The start time is 1, as before, so comparing start times cannot tell this is a new
        // sight. Had the old entry stayed, 500 - 100 = 400 ticks would show as load.
        f.machine.processes[200] = {500, 1, "/usr/lib/firefox-esr/firefox-esr", 1,
                                    Owner{"Firefox", "firefox-esr.desktop"}};
        EXPECT_TRUE(f.run()->apps.empty());
        EXPECT_TRUE(f.probe->seen().contains(200));
    }
}

TEST(SystemProbe, ProcessesWithoutAnOwnerAreLookedAtOnlyNowAndThen) {
    Fixture f;
    f.machine.processes.clear();
    f.machine.processes[2] = {0, 1, "", 0};  // a kernel thread: no path, no app
    int reads = 0;
    // Passes the process calls on to a Fake and counts calls of times(). The count lives in the
    // test, as the probe owns the source and the test keeps no pointer to it.
    struct Counting final : public Source {
        Counting(Machine& m, int& reads) : fake(m), reads(reads) {}
        Constants constants() override { return fake.constants(); }
        std::optional<read::Ticks> total_ticks() override { return fake.total_ticks(); }
        std::vector<read::Ticks> processor_ticks() override { return fake.processor_ticks(); }
        std::optional<std::vector<int>> pids() override { return fake.pids(); }
        std::optional<Times> times(int pid) override {
            ++reads;
            return fake.times(pid);
        }
        std::optional<std::string> path(int pid) override { return fake.path(pid); }
        std::optional<int> parent(int pid) override { return fake.parent(pid); }
        std::optional<Owner> app(int pid) override { return fake.app(pid); }
        std::optional<std::pair<std::uint64_t, std::uint64_t>> disk() override { return {}; }
        std::vector<network::read::Counter> network() override { return {}; }
        std::optional<read::Power> battery() override { return {}; }
        std::optional<Memory> memory() override { return fake.memory(); }
        std::optional<std::uint8_t> pressure() override { return 0; }
        std::optional<std::uint8_t> thermal() override { return 0; }
        Fake fake;
        int& reads;
    };
    // Set before the first run, so that run() does not make its usual probe.
    f.probe = std::make_unique<Probe>(std::make_unique<Counting>(f.machine, reads), f.switches);
    // Six runs, of which the first alone reads the process's times. The other five skip it because
    // it has no owner.
    for (int run = 0; run < 6; ++run)
        f.run();
    EXPECT_EQ(reads, 1);  // the first sight only
    // Its id taken by a process of the user's is noticed at the next look.
    f.machine.processes[2] = {0, 7, "/usr/bin/python3", 1};
    // The seventh run, 30 s after the first, looks again. A new process under this id can go
    // unnoticed until such a look.
    f.run();
    EXPECT_EQ(reads, 2);
    // From here it has an owner, so its times are read again in the very next run, and that run
    // already has a difference to show.
    f.busy(2, 100);
    EXPECT_EQ(f.run()->apps.at(0).name, "python3");
    EXPECT_EQ(reads, 3);  // an owned process is read at every run
}

TEST(SystemProbe, WithoutTopAppsNoProcessIsLookedAt) {
    Fixture f;
    // The switches are shared with the probe, so a change made here counts from the next run on.
    f.switches->top_apps = false;
    f.run();
    f.busy(100, 100);
    EXPECT_TRUE(f.run()->apps.empty());
    // Nothing is remembered either, so turning the switch back on starts from scratch.
    EXPECT_TRUE(f.probe->seen().empty());
    f.switches->top_apps = true;
    // These ticks fall before the first sight and are lost. Only those added after it, below, can
    // make a load.
    f.busy(100, 100);
    EXPECT_TRUE(f.run()->apps.empty());  // first sight again
    f.busy(100, 100);
    EXPECT_EQ(f.run()->apps.size(), 1u);
}

TEST(SystemProbe, FlowsAndTheirSwitches) {
    Fixture f;
    // Running totals in bytes, as the system counts them. The probe turns them into bytes per
    // second.
    f.machine.disk = std::pair<std::uint64_t, std::uint64_t>{1000, 1000};
    f.machine.network = {{"wlan0", 100, 100}};
    f.run();
    // 6000 - 1000 = 5000 bytes over 5 s make 1000 a second.
    f.machine.disk = std::pair<std::uint64_t, std::uint64_t>{6000, 1000};
    // Received bytes fall from 100 to 50. Subtracted as unsigned numbers they would wrap to a huge
    // flow, so a counter that goes back gives 0, while the other direction still counts:
    // 15,000,000,000 bytes over 5 s.
    f.machine.network = {{"wlan0", 50, 100 + 5 * 3'000'000'000ull}};  // in went back: a reset
    const auto sample = f.run();
    ASSERT_TRUE(sample->disk);
    EXPECT_DOUBLE_EQ(sample->disk->first, 1000);
    EXPECT_DOUBLE_EQ(sample->disk->second, 0);
    ASSERT_TRUE(sample->network);
    EXPECT_DOUBLE_EQ(sample->network->first, 0);
    EXPECT_DOUBLE_EQ(sample->network->second, 3'000'000'000.0);  // 24 Gbit/s, counted

    f.switches->disk = false;
    f.switches->network = false;
    EXPECT_FALSE(f.run()->disk);
    f.switches->disk = true;
    f.switches->network = true;
    // The totals from before the switch went off are not used, or the flow would be spread over
    // time nobody watched.
    const auto first = f.run();
    EXPECT_FALSE(first->disk);  // primed again
    EXPECT_FALSE(first->network);
    // The totals have not moved since, but a flow of 0 is still a reading, unlike none at all.
    EXPECT_TRUE(f.run()->disk);
}

TEST(SystemProbe, WhatCannotBeReadStaysEmpty) {
    Fixture f;
    f.machine.pressure = std::nullopt;
    f.machine.thermal = std::nullopt;
    f.run();
    // A missing figure does not cost the whole sample: each one gets its own mark for unknown.
    auto sample = f.run();
    EXPECT_EQ(sample->memory_pressure, read::PRESSURE_UNKNOWN);
    EXPECT_EQ(sample->thermal, read::THERMAL_UNKNOWN);
    EXPECT_EQ(sample->battery.charging, 2);
    // Unreadable memory shows in the pressure field too, and wins over an unknown pressure, which
    // is still the case here.
    f.machine.memory = std::nullopt;
    f.machine.total = std::nullopt;
    sample = f.run();
    EXPECT_EQ(sample->memory_pressure, read::MEMORY_UNREADABLE);
    EXPECT_FALSE(sample->processor);
    // Compared with the zeros from before the gap, these ticks would give a share. None is
    // expected, so they only prime the next run.
    f.machine.total = read::Ticks{1, 1, 1, 1};
    EXPECT_FALSE(f.run()->processor);  // the ticks before were forgotten
}

TEST(SystemProbe, CoresOfAHybridProcessor) {
    Fixture f;
    // Set before the first run, so the probe knows from the start that the first entry of `each`
    // is the efficient one.
    f.machine.efficient = 1;
    f.machine.each = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    f.run();
    // Out of 100 ticks each, the efficient processor is busy for 10 and the fast one for 50.
    f.machine.each = {{10, 0, 90, 0}, {50, 0, 50, 0}};
    const auto sample = f.run();
    ASSERT_TRUE(sample->cores);
    // The pair is the other way round from the list: the fast processors come first (0.5), the
    // efficient ones second (0.1).
    EXPECT_FLOAT_EQ(sample->cores->first, 0.5F);
    EXPECT_FLOAT_EQ(sample->cores->second, 0.1F);
}

}  // namespace
}  // namespace quenlo::modules::system::probe
