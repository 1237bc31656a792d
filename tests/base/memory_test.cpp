// Memory handed back: pages freed between blocks still in use stay resident
// until the arenas are trimmed; code pages leave the resident set while
// everything written stays; a run of bursts ends in one hand-back.

#include "base/memory.hpp"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quenlo::base {
namespace {

// The process's resident bytes (/proc/self/statm).
long resident() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, pages = 0;
    statm >> size >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// The process's resident bytes mapped from files (/proc/self/smaps_rollup).
long resident_from_files() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    long rss = 0, anonymous = 0;
    for (std::string key; rollup >> key;) {
        long kb = 0;
        if (key == "Rss:" && rollup >> kb)
            rss = kb;
        else if (key == "Anonymous:" && rollup >> kb)
            anonymous = kb;
    }
    return (rss - anonymous) * 1024;
}

// Written at run time: the data segment and a relocated table, whose pages
// differ from the file's.
int changed_at_run_time = 1;
const char* const relocated[] = {"first", "second"};

TEST(Memory, FreedPagesBetweenLiveBlocksGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator stands in for malloc's arenas";
#endif
    // 64 MB in blocks of a few pages, every 64th kept: the free runs lie
    // between live blocks, where free() alone never releases them.
    constexpr std::size_t block = 16 * 1024, count = 4096;
    std::vector<std::unique_ptr<char[]>> blocks(count);
    for (auto& b : blocks) {
        b.reset(new char[block]);
        std::memset(b.get(), 1, block);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (i % 64 != 63)
            blocks[i].reset();
    const long before = resident();
    give_back_freed_memory();
    const long after = resident();
    EXPECT_GT(before - after, 32L * 1024 * 1024)
        << before << " bytes resident before, " << after << " after";
}

TEST(Memory, AThreadsFreedArenaTopGoesBackAfterALargeBlockWasFreed) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator stands in for malloc's arenas";
#endif
    trim_arena_tops();
    // A large block freed raises malloc's default thresholds so far that a
    // thread's freed arena top stays resident.
    {
        constexpr std::size_t large = 24u << 20;
        std::unique_ptr<char[]> block(new char[large]);
        std::memset(block.get(), 1, large);
    }
    const long before = resident();
    // A thread builds 24 MB in small blocks and frees them all, as the
    // portraits' thread does with each renderer.
    std::thread([] {
        constexpr std::size_t block = 16 * 1024, count = 1536;
        std::vector<std::unique_ptr<char[]>> blocks(count);
        for (auto& b : blocks) {
            b.reset(new char[block]);
            std::memset(b.get(), 1, block);
        }
    }).join();
    give_back_freed_memory();
    const long after = resident();
    EXPECT_LT(after - before, 4L * 1024 * 1024)
        << before << " bytes resident before, " << after << " after";
}

TEST(Memory, CodePagesLeaveTheResidentSetAndWhatWasWrittenStays) {
    // Volatile: the compiler must read them back from memory.
    volatile int* changed = &changed_at_run_time;
    *changed = 42;
    const char* const volatile* table = relocated;
    const long before = resident_from_files();
    const std::size_t released = release_code_pages();
    const long after = resident_from_files();
    EXPECT_GT(released, 0u);
    EXPECT_LT(after, before) << "bytes resident from files";
    EXPECT_EQ(*changed, 42) << "a written global kept its value";
    EXPECT_STREQ(table[1], "second") << "a relocated pointer still points at its text";
    EXPECT_GT(release_code_pages(), 0u) << "a second walk runs from the pages the first dropped";
}

TEST(Memory, UnderADebuggerNoCodePageIsDropped) {
    // A child traced by this process drops nothing (its exit code says what
    // it released; a debugger's breakpoints would be undone).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(2);
        _exit(release_code_pages() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "this system refuses tracing";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "pages were dropped while traced";
}

TEST(Memory, MemoryGoesBackOnceABurstHasSettled) {
    constexpr double mb = double(std::size_t{1} << 20);
    struct Reading {
        const char* name;
        double anonymous, files;  // MB
        bool hand_back;
    };
    // Steps of 8 MB, settled within 1 MB; a reading a second.
    const Reading readings[] = {
        {"starting up", 60, 90, false},
        {"still starting: 5 MB more", 61, 95, false},
        {"starting up has settled", 61, 95.5, true},
        {"the first reading after sets the level", 58, 30, false},
        {"steady work: a little either way", 60, 35, false},
        {"the level follows the memory down", 55, 28, false},
        {"7 MB more of files: not yet", 55, 35, false},
        {"8 MB more of files: a compiler runs", 55, 36, false},
        {"and runs on", 55, 40, false},
        {"it has stopped", 55, 40.5, true},
        {"the pages steady work touches come back", 56, 31, false},
        {"8 MB more anonymous: a burst's freed blocks", 64, 31, false},
        {"settled at once", 64.5, 31, true},
        {"what stays after a hand-back is the new level", 64, 31, false},
        {"steady work never hands back", 66, 34, false},
        {"nor does memory given back by itself", 40, 20, false},
    };
    HandBackWatch watch;
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.name);
        const Resident now{std::size_t(r.anonymous * mb), std::size_t(r.files * mb)};
        EXPECT_EQ(hand_back_due(watch, now), r.hand_back);
    }
}

TEST(Memory, ResidentMemoryIsReadInItsTwoParts) {
    const auto before = resident_now();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(before->from_files, 0u) << "the test's own code is mapped from its file";
    // 32 MB written: anonymous pages.
    std::vector<char> block(32u << 20, 1);
    const volatile char* written = block.data();
    ASSERT_EQ(written[block.size() / 2], 1);
    const auto after = resident_now();
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(after->anonymous, before->anonymous + block.size() - (1u << 20));
}

}  // namespace
}  // namespace quenlo::base
