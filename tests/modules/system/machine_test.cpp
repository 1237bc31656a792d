// The system probe's Linux source over a fixture /proc and /sys.
#include "modules/system/machine.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support/tree.hpp"

namespace quenlo::modules::system {
namespace {

using test_support::Tree;

// efficient_first takes each processor's top frequency, or nullopt where it cannot be read, and
// returns the processors' indexes with the slow ones first, plus how many are slow.
TEST(SystemMachine, EfficientProcessorsComeFirst) {
    using F = std::vector<std::optional<std::uint64_t>>;
    // A hybrid processor: four fast threads and two slow cores.
    auto [order, efficient] =
        efficient_first(F{5'000'000, 5'000'000, 5'000'000, 5'000'000, 3'800'000, 3'800'000});
    // 3.8 against 5.0 GHz is a wide enough gap for a split. Within each group the processors keep
    // their own order.
    EXPECT_EQ(order, (std::vector<std::size_t>{4, 5, 0, 1, 2, 3}));
    EXPECT_EQ(efficient, 2u);
    // A few favoured cores a little faster are not a hybrid.
    std::tie(order, efficient) = efficient_first(F{4'700'000, 4'600'000, 4'600'000});
    // 4.6 against 4.7 GHz is a gap of about 2%: no processor counts as efficient and the order
    // stays as it was.
    EXPECT_EQ(efficient, 0u);
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
    // One unreadable frequency is enough to give up the split, even though the other is known.
    std::tie(order, efficient) = efficient_first(F{5'000'000, std::nullopt});
    EXPECT_EQ(efficient, 0u);
    EXPECT_EQ(efficient_first(F{}).second, 0u);
}

// The folders that stand for the system's own. The machine gets only their paths, so a Roots must
// outlive the machine made from it.
struct Roots {
    Tree proc;
    Tree cpus;
    Tree block;
    Tree thermal;
    Tree apps;
    Tree sys;  // power supplies and network: empty
};

std::unique_ptr<Machine> machine_of(Roots& r) {
    // The qualifier matters: plain Roots is the struct above, which hides the machine's own type
    // of that name in here.
    system::Roots roots;
    roots.proc = r.proc.text();
    roots.cpus = r.cpus.text();
    roots.block = r.block.text();
    roots.thermal = r.thermal.text();
    // The sensors and the battery source share the empty tree, so neither finds anything.
    roots.hwmon = r.sys.text();
    roots.applications = {r.apps.path()};
    // The listing succeeds with no interface instead of failing, and the other members are left
    // value-initialised.
    network::probe::Source no_network{
        [] {
            return std::expected<std::vector<platform::net::Entry>, std::string>(
                std::vector<platform::net::Entry>{});
        },
        {},
        {},
        {}};
    return std::make_unique<Machine>(std::move(roots), battery::probe::sysfs_source(r.sys.text()),
                                     no_network);
}

TEST(SystemMachine, ReadsTheFixtureMachine) {
    Roots r;
    // The total line is the sum of the two processors: 20 + 10 user, 5 + 5 system, 25 + 35 idle.
    r.proc.file("stat",
                "cpu  30 0 10 60 0 0 0 0\n"
                "cpu0 20 0 5 25 0 0 0 0\ncpu1 10 0 5 35 0 0 0 0\n");
    // In kHz: cpu0 reaches 5 GHz and cpu1 2 GHz, which makes cpu1 the efficient one.
    r.cpus.file("cpu0/cpufreq/cpuinfo_max_freq", "5000000\n")
        .file("cpu1/cpufreq/cpuinfo_max_freq", "2000000\n");
    // Used memory is the total less what is available: 1000 - 250 = 750 kB, counted in units of
    // 1024 bytes.
    r.proc.file("meminfo", "MemTotal: 1000 kB\nMemAvailable: 250 kB\n");
    r.proc.file("pressure/memory",
                "some avg10=15.00 avg60=0 avg300=0 total=1\n"
                "full avg10=1.00 avg60=0 avg300=0 total=1\n");
    // After the name and state come the parent (1), then further on user and system time (300 +
    // 100 = 400 ticks) and the start time (777). The name in brackets holds a dash and a dot,
    // which must not upset the count of fields.
    r.proc.file("42/stat",
                "42 (gimp-2.10) S 1 42 42 0 -1 0 0 0 0 0 300 100 0 0 20 0 1 0 777 1 1\n");
    // The scope carries the app's id, gimp, between the launcher's name and a number. It matches
    // the file name of the desktop entry below.
    r.proc.file("42/cgroup",
                "0::/user.slice/user-1000.slice/user@1000.service/app.slice/"
                "app-gnome-gimp-1234.scope\n");
    r.apps.file("gimp.desktop",
                "[Desktop Entry]\nType=Application\nName=GNU Image Manipulation "
                "Program\nExec=gimp-2.10 %U\n");
    // Temperatures are in thousandths of a degree: 95 °C is past the passive trip point of 90 °C,
    // which gives thermal level 2.
    r.thermal.file("thermal_zone0/temp", "95000\n")
        .file("thermal_zone0/trip_point_0_type", "passive\n")
        .file("thermal_zone0/trip_point_0_temp", "90000\n");

    const auto owned = machine_of(r);
    Machine& machine = *owned;
    const probe::Constants constants = machine.constants();
    EXPECT_EQ(constants.processors, 2u);
    EXPECT_EQ(constants.efficient, 1u);
    // /proc/stat orders its figures user, nice, system, idle, but Ticks has system and idle right
    // after user, so 30 0 10 60 is read as {30, 10, 60, 0}.
    EXPECT_EQ(machine.total_ticks(), (read::Ticks{30, 10, 60, 0}));
    // The efficient processor, cpu1, first.
    EXPECT_EQ(machine.processor_ticks(),
              (std::vector<read::Ticks>{{10, 5, 35, 0}, {20, 5, 25, 0}}));
    EXPECT_EQ(machine.times(42)->cpu, 400u);
    EXPECT_EQ(machine.times(42)->start, 777u);
    EXPECT_EQ(machine.parent(42), 1);
    const auto owner = machine.app(42);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->name, "GNU Image Manipulation Program");
    EXPECT_EQ(owner->bundle, "gimp.desktop");
    // No folder 43 exists: a process that is gone has no owner, and asking for it is no error.
    EXPECT_FALSE(machine.app(43));
    EXPECT_EQ(machine.memory()->used, 750u * 1024);
    EXPECT_EQ(machine.pressure(), 1);
    EXPECT_EQ(machine.thermal(), 2);
    EXPECT_FALSE(machine.battery());  // no battery in the fixture
    EXPECT_FALSE(machine.disk());
    EXPECT_TRUE(machine.network().empty());
}

// The processor card's busiest app, named by its desktop entry or by its
// program's file name: a name that would read other than it shows (RLO
// "gnp.exe" shows as "exe.png") loses its direction controls.
TEST(SystemMachine, BusiestNamesLoseTheirDirectionControls) {
    // Each case gives the program's path and, if it has one, the name line of its desktop entry.
    // Without an entry the file name after the last slash is shown, spaces included.
    struct Case {
        const char* name;
        const char* exe;
        const char* entry;  // none: no entry for the program
        const char* shown;
    };
    // The marks alone are dropped. The letters keep their stored order, so the reader sees the
    // real ending: gnp.exe, not exe.png. Zero-width characters go the same way as direction
    // controls.
    const Case cases[] = {
        {"a program's file name", "/opt/hog/Hog Maker \u202Egnp.exe", nullptr, "Hog Maker gnp.exe"},
        {"an entry's name", "/usr/bin/meet", "Name=\u2067Meeting\u202Eexe.png\u2069",
         "Meetingexe.png"},
        {"hidden marks", "/usr/bin/\uFEFFpla\u200Bin", nullptr, "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roots r;
        r.proc.file("stat", "cpu  30 0 10 60 0 0 0 0\ncpu0 30 0 10 60 0 0 0 0\n");
        r.proc.file("meminfo", "MemTotal: 1000 kB\nMemAvailable: 250 kB\n");
        r.proc.file("7/stat", "7 (x) S 1 7 7 0 -1 0 0 0 0 0 100 0 0 0 20 0 1 0 50 1 1\n");
        r.proc.link("7/exe", c.exe);
        if (c.entry != nullptr)
            r.apps.file("meet.desktop", fmt::format("[Desktop Entry]\nType=Application\n{}\n"
                                                    "Exec={} %U\n",
                                                    c.entry, c.exe));
        // The probe owns its machine, but the machine reads from r, so r is declared first and
        // destroyed last.
        probe::Probe probe(machine_of(r), std::make_shared<system::Switches>());
        auto now = std::chrono::steady_clock::now();
        (void)probe.sample(now);
        // Processor time grows from 100 to 150 ticks with the start time still 50, so the second
        // sample sees the same process with a load. Without this growth the list of apps would be
        // empty.
        r.proc.file("7/stat", "7 (x) S 1 7 7 0 -1 0 0 0 0 0 150 0 0 0 20 0 1 0 50 1 1\n");
        const auto sample = probe.sample(now + std::chrono::seconds(5));
        ASSERT_TRUE(sample);
        ASSERT_FALSE(sample->apps.empty());
        EXPECT_EQ(sample->apps.at(0).name, c.shown);
    }
}

TEST(SystemMachine, AReusedIdIsReadAsTheNewProcess) {
    // Two runs read a process through held files; then its id passes to a
    // process of another program, started later, whose folder is a new one.
    Roots r;
    r.proc.file("stat", "cpu  30 0 10 60 0 0 0 0\ncpu0 30 0 10 60 0 0 0 0\n");
    r.proc.file("meminfo", "MemTotal: 1000 kB\nMemAvailable: 250 kB\n");
    // Writes a process into any folder, always with id 7 in its stat file, so that a folder made
    // under another name can later take the place of 7.
    auto process = [&](const std::string& folder, const char* exe, int ticks, int start) {
        r.proc.file(
            folder + "/stat",
            fmt::format("7 (x) S 1 7 7 0 -1 0 0 0 0 0 {} 0 0 0 20 0 1 0 {} 1 1\n", ticks, start));
        r.proc.link(folder + "/exe", exe);
    };
    process("7", "/usr/bin/bash", 100, 50);
    probe::Probe probe(machine_of(r), std::make_shared<system::Switches>());
    auto now = std::chrono::steady_clock::now();
    // Moves the clock by hand, so no run has to wait for real time.
    auto run = [&] {
        now += std::chrono::seconds(5);
        return probe.sample(now);
    };
    (void)run();
    r.proc.file("7/stat", "7 (x) S 1 7 7 0 -1 0 0 0 0 0 150 0 0 0 20 0 1 0 50 1 1\n");
    EXPECT_EQ(run()->apps.at(0).name, "bash");

    // Built aside and then renamed, so that 7 becomes a different folder. Writing over the files
    // of the old one would not show whether files held open from it are let go.
    process("new", "/usr/bin/python3", 400, 900);
    std::filesystem::remove_all(r.proc.path() / "7");
    std::filesystem::rename(r.proc.path() / "new", r.proc.path() / "7");
    // Ticks go from 150 to 400, but the start time goes from 50 to 900. Taken for the same
    // process, it would show a load of 250 ticks that python3 never had in this run.
    EXPECT_TRUE(run()->apps.empty());  // a first sight: no load
    EXPECT_EQ(probe.seen().at(7).owner.name, "python3");
    EXPECT_EQ(probe.seen().at(7).start, 900u);
    // 50 ticks more with the start time unchanged: now there is an earlier reading of this same
    // process to compare with.
    r.proc.file("7/stat", "7 (x) S 1 7 7 0 -1 0 0 0 0 0 450 0 0 0 20 0 1 0 900 1 1\n");
    EXPECT_EQ(run()->apps.at(0).name, "python3");
}

}  // namespace
}  // namespace quenlo::modules::system
