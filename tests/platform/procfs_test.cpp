// The /proc readers over fixture trees.
#include "platform/procfs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "test_support/tree.hpp"

namespace quenlo::platform::procfs {
namespace {

using test_support::Tree;

TEST(Procfs, ProcessorTicks) {
    Tree tree;
    tree.file("stat",
              "cpu  100 5 50 1000 20 3 2 7 0 0\n"
              "cpu0 60 5 30 400 10 2 1 3 0 0\n"
              "cpu1 40 0 20 600 10 1 1 4 0 0\n"
              "intr 12345 1 2\n"
              "ctxt 999\n");
    const auto ticks = cpu_ticks(tree.text());
    ASSERT_TRUE(ticks);
    // The row has ten figures and Ticks takes the first eight, from user to steal. The last two
    // are guest times, which the kernel already includes in user and nice.
    EXPECT_EQ(ticks->total, (Ticks{100, 5, 50, 1000, 20, 3, 2, 7}));
    ASSERT_EQ(ticks->each.size(), 2u);
    // Each entry pairs the processor's number with its ticks, so the number comes from the "cpu1"
    // label and not from the position in the list.
    EXPECT_EQ(ticks->each[1].first, 1);
    EXPECT_EQ(ticks->each[1].second.idle, 600u);

    Tree old;
    old.file("stat", "cpu 1 2 3 4\n");  // a kernel that stops after idle
    ASSERT_TRUE(cpu_ticks(old.text()));
    // Figures that the line lacks keep their defaults, so a short line is still a valid one.
    EXPECT_EQ(cpu_ticks(old.text())->total, (Ticks{1, 2, 3, 4}));

    Tree broken;
    broken.file("stat", "cpu0 1 2 3 4\n");
    EXPECT_FALSE(cpu_ticks(broken.text()));  // no total line
    EXPECT_FALSE(cpu_ticks(broken.text() + "/none"));
}

TEST(Procfs, ProcessesAndTheirStat) {
    Tree tree;
    // A command name may hold spaces and parentheses.
    tree.file("42/stat",
              "42 (Web (Content) x) S 7 42 42 0 -1 4194560 100 0 0 0 250 75 0 0 20 0 30 0 "
              "123456 1000 100\n");
    tree.file("7/stat", "7 (sh) S 1 7 7 0 -1 0 0 0 0 0 1 2 0 0 20 0 1 0 99 1 1\n");
    // The folder of processes also holds entries whose names are not numbers; "self" is left out
    // of the ids even though it has a stat file.
    tree.file("self/stat", "not a process\n");
    tree.folder("acpi");
    auto ids = pids(tree.text());
    ASSERT_TRUE(ids);
    // A folder is listed in no set order, so the ids are sorted before they are compared.
    std::sort(ids->begin(), ids->end());
    EXPECT_EQ(*ids, (std::vector<int>{7, 42}));

    const Root root(tree.text());
    const auto stat = process_stat(42, root);
    ASSERT_TRUE(stat);
    // Fields can be counted only after the last closing parenthesis, since the name itself
    // contains ") x". From there the state is field 3, the parent 4, user and system time 14 and
    // 15, and the start time 22.
    EXPECT_EQ(stat->parent, 7);
    EXPECT_EQ(stat->user, 250u);
    EXPECT_EQ(stat->system, 75u);
    EXPECT_EQ(stat->start, 123456u);
    EXPECT_FALSE(process_stat(43, root));  // ended meanwhile

    // Only the line starting with "0::", the unified hierarchy, gives the group; the named
    // hierarchy before it must be passed over.
    tree.file("42/cgroup", "1:name=systemd:/old\n0::/user.slice/app.slice/app-firefox.scope\n");
    EXPECT_EQ(control_group(42, root), "/user.slice/app.slice/app-firefox.scope");
    // The kernel adds " (deleted)" to the link's target once the program's file is removed, as an
    // upgrade does. The suffix is cut off so that the path stays the same for the running process.
    tree.link("42/exe", "/usr/lib/firefox-esr/firefox-esr (deleted)");
    EXPECT_EQ(executable(42, root), "/usr/lib/firefox-esr/firefox-esr");
    EXPECT_FALSE(executable(7, root));
    EXPECT_FALSE(process_stat(42, Root(tree.text() + "/none")));
}

// Builds a stat line with the user time in field 14 and the start time in field 22; the system
// time is fixed at 2.
std::string stat_line(int pid, int utime, int start) {
    return std::to_string(pid) + " (sh) S 1 7 7 0 -1 0 0 0 0 0 " + std::to_string(utime) +
           " 2 0 0 20 0 1 0 " + std::to_string(start) + " 1 1\n";
}

// The process's folder replaced by a new one, as when another process takes
// its id; both live for a moment, so the new folder has another inode.
void replace_process(Tree& tree, int pid, const std::string& stat) {
    tree.file("new/stat", stat);
    // A folder cannot be renamed over one that is not empty, so the old one goes first.
    std::filesystem::remove_all(tree.path() / std::to_string(pid));
    std::filesystem::rename(tree.path() / "new", tree.path() / std::to_string(pid));
}

TEST(ProcfsStatFiles, HeldFilesFollowTheListing) {
    Tree tree;
    tree.file("7/stat", stat_line(7, 10, 100)).file("8/stat", stat_line(8, 20, 200));
    StatFiles files(tree.text());
    auto ids = files.list();
    ASSERT_TRUE(ids);
    std::sort(ids->begin(), ids->end());
    EXPECT_EQ(*ids, (std::vector<int>{7, 8}));
    EXPECT_EQ(files.read(7)->user, 10u);
    EXPECT_EQ(files.read(8)->start, 200u);
    EXPECT_EQ(files.held(), 2u);

    // Figures change under a held file: a later read sees them.
    tree.file("7/stat", stat_line(7, 15, 100));
    // The start time is still 100, so this is the same process with more user time, 15 after 10.
    EXPECT_EQ(files.read(7)->user, 15u);

    // Id 7 taken by another process, 8 ended: the old files are not read again.
    replace_process(tree, 7, stat_line(7, 1, 900));
    std::filesystem::remove_all(tree.path() / "8");
    ASSERT_TRUE(files.list());
    // The listing itself lets go of stale files: 7's because its folder is another one now, 8's
    // because it is gone.
    EXPECT_EQ(files.held(), 0u);
    EXPECT_EQ(files.read(7)->start, 900u);
    EXPECT_EQ(files.read(7)->user, 1u);
    EXPECT_FALSE(files.read(8));

    // A process not listed yet is still read, without holding its file.
    tree.file("9/stat", stat_line(9, 5, 300));
    EXPECT_EQ(files.read(9)->start, 300u);
    // The one held file is the new 7's, opened by the reads after the listing; 8 has ended and 9
    // was never listed.
    EXPECT_EQ(files.held(), 1u);

    EXPECT_FALSE(StatFiles(tree.text() + "/none").list());
}

TEST(ProcfsStatFiles, BeyondTheirLimitFilesAreOpenedForEachRead) {
    Tree tree;
    for (int pid = 10; pid < 14; ++pid)
        tree.file(std::to_string(pid) + "/stat", stat_line(pid, pid, pid * 10));
    // The second argument is the limit on held files: two, for four processes.
    StatFiles files(tree.text(), 2);
    ASSERT_TRUE(files.list());
    // The second round reads through both held and unheld files. The start times 100, 110, 120 and
    // 130 differ, so an answer from the wrong file would show.
    for (int round = 0; round < 2; ++round) {
        for (int pid = 10; pid < 14; ++pid)
            EXPECT_EQ(files.read(pid)->start, static_cast<std::uint64_t>(pid * 10)) << pid;
    }
    EXPECT_EQ(files.held(), 2u);
}

TEST(ProcfsStatFiles, AHeldFileOfAnEndedProcessGivesNothing) {
    // A real process of this test's: the kernel's answer for an ended one is
    // what the held files rely on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child must never leave this loop, or it would run the rest of the test as a second
        // copy. It sleeps until the kill below.
        for (;;)
            ::pause();
    }
    StatFiles files;
    const auto ids = files.list();
    ASSERT_TRUE(ids);
    EXPECT_NE(std::find(ids->begin(), ids->end(), child), ids->end());
    const auto before = files.read(child);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->parent, ::getpid());
    // The listing found every process on the machine, yet one file is held: files are opened when
    // read, not when listed.
    EXPECT_EQ(files.held(), 1u);

    ::kill(child, SIGKILL);
    int status = 0;
    // The wait is needed before the next read: a killed process that has not been waited for is a
    // zombie, and its stat can still be read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(files.read(child));
    // The failed read also lets go of the file, without another listing.
    EXPECT_EQ(files.held(), 0u);
}

TEST(Procfs, MemoryAndItsPressure) {
    Tree tree;
    tree.file("meminfo",
              "MemTotal:       16000000 kB\nMemFree:         1000000 kB\n"
              "MemAvailable:    4000000 kB\nBuffers: 1 kB\n");
    tree.file("pressure/memory",
              "some avg10=12.50 avg60=3.00 avg300=1.00 total=5\n"
              "full avg10=0.75 avg60=0.10 avg300=0.00 total=1\n");
    const auto memory = procfs::memory(tree.text());
    ASSERT_TRUE(memory);
    // The kernel's "kB" here means 1024 bytes, so the figures are multiplied by 1024 to give
    // bytes.
    EXPECT_EQ(memory->total, 16'000'000ull * 1024);
    // This is MemAvailable and not the smaller MemFree, since memory used for caches can largely
    // be reclaimed.
    EXPECT_EQ(memory->available, 4'000'000ull * 1024);
    const auto pressure = memory_pressure(tree.text());
    ASSERT_TRUE(pressure);
    // Of the three averages the one over ten seconds is taken, as a percentage.
    EXPECT_DOUBLE_EQ(pressure->some, 12.5);
    EXPECT_DOUBLE_EQ(pressure->full, 0.75);

    Tree partial;
    partial.file("meminfo", "MemTotal: 100 kB\n");
    // A total without the available figure gives nothing at all, not a half-filled result.
    EXPECT_FALSE(procfs::memory(partial.text()));
    EXPECT_FALSE(memory_pressure(partial.text()));
}

TEST(Procfs, DiskBytesCountWholeDisksOnly) {
    Tree proc;
    proc.file("diskstats",
              "   8       0 sda 100 0 2000 10 50 0 4000 20 0 30 30 0 0 0 0\n"
              "   8       1 sda1 90 0 1800 10 40 0 3000 20 0 30 30 0 0 0 0\n"
              "   7       0 loop0 5 0 80 1 0 0 0 0 0 1 1 0 0 0 0\n"
              " 259       0 nvme0n1 10 0 100 1 10 0 300 1 0 1 1 0 0 0 0\n"
              " 253       0 dm-0 10 0 9999 1 10 0 9999 1 0 1 1 0 0 0 0\n");
    Tree block;
    // A "device" folder marks a real whole disk. loop0 and dm-0 have none, and the partition sda1
    // has no entry here, so its traffic is not counted a second time beside sda's.
    block.folder("sda/device").folder("nvme0n1/device").folder("loop0").folder("dm-0");
    const auto bytes = disk_bytes(proc.text(), block.text());
    ASSERT_TRUE(bytes);
    // The table counts sectors of 512 bytes whatever the disk's own sector size: 2100 sectors read
    // make 1,075,200 bytes.
    EXPECT_EQ(bytes->read, (2000ull + 100) * 512);
    EXPECT_EQ(bytes->written, (4000ull + 300) * 512);

    Tree nothing;
    // With no disk recognised the answer is nothing, not zero bytes.
    EXPECT_FALSE(disk_bytes(proc.text(), nothing.text()));
}

TEST(Procfs, ProcessorFrequencies) {
    Tree cpus;
    cpus.file("cpu0/cpufreq/cpuinfo_max_freq", "4700000\n")
        .file("cpu1/cpufreq/cpuinfo_max_freq", "0\n");
    // The figure stays in kHz as the file gives it, so 4,700,000 is 4.7 GHz. A zero or a missing
    // file both mean that the frequency is unknown.
    EXPECT_EQ(max_frequency(0, cpus.text()), 4'700'000u);
    EXPECT_FALSE(max_frequency(1, cpus.text()));
    EXPECT_FALSE(max_frequency(2, cpus.text()));
}

}  // namespace
}  // namespace quenlo::platform::procfs
