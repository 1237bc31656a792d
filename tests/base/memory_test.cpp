// Freed memory handed back: pages freed between blocks still in use stay
// resident until the arenas are trimmed.

#include "base/memory.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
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

}  // namespace
}  // namespace quenlo::base
