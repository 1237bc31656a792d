/*
 * Lowers the process's resident memory and decides when doing so is worthwhile. `hand_back_memory`
 * trims malloc's arenas and then drops the unwritten pages of the loaded objects, which
 * `release_object` does for one object at a time. The decision is separate: readings from
 * `resident_now` go to `hand_back_due`, which keeps its state in the caller's `HandBackWatch` and
 * only answers yes or no, so the caller must do the handing back itself.
 */
#include "base/memory.hpp"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace quenlo::base {

void give_back_freed_memory() {
    malloc_trim(0);
}

void trim_arena_tops() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    // Any one of the user's settings is enough to leave both thresholds alone.
    if ((tunables != nullptr && std::strstr(tunables, "glibc.malloc.") != nullptr) ||
        std::getenv("MALLOC_TRIM_THRESHOLD_") != nullptr ||
        std::getenv("MALLOC_MMAP_THRESHOLD_") != nullptr)
        return;
    // Either setting alone fixes both thresholds where they stand.
    (void)mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_FROM_MMAP);
    (void)mallopt(M_TRIM_THRESHOLD, ARENA_TOP_KEPT);
}

namespace {

// Whether the object's code was patched when it was loaded (text
// relocations): its read-only pages then hold private copies.
bool has_text_relocations(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const auto& header = info.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC)
            continue;
        for (auto* entry = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL ||
                (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0))
                return true;
        }
    }
    return false;
}

// Called by `dl_iterate_phdr` for each loaded object. It returns 0 even for skipped ones, since
// any other value would end the walk.
int release_object(dl_phdr_info* info, std::size_t, void* data) {
    auto& released = *static_cast<std::size_t*>(data);
    // The kernel's vDSO is no file's pages.
    if (info->dlpi_addr == getauxval(AT_SYSINFO_EHDR) || has_text_relocations(*info))
        return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0 || header.p_memsz == 0)
            continue;
        // The loader maps each segment on pages of its own, with its own
        // protection, so these pages hold nothing written.
        const std::uintptr_t from = info->dlpi_addr + header.p_vaddr;
        // Widens the segment to whole pages, as `madvise` needs an aligned start. With 4096-byte
        // pages, an address of 0x1234 and a size of 0x1000 give 0x1000 to 0x3000, so 0x2000 bytes
        // are counted.
        const std::uintptr_t start = from & ~(page - 1);
        const std::uintptr_t end = (from + header.p_memsz + page - 1) & ~(page - 1);
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0)
            released += end - start;
    }
    return 0;
}

// Whether a debugger or tracer is attached (/proc/self/status).
bool traced() {
    // When the file can't be opened the answer is no, and `release_code_pages` goes ahead.
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr)
        return false;
    long tracer = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "TracerPid: %ld", &tracer) == 1)
            break;
    }
    std::fclose(status);
    return tracer != 0;
}

}  // namespace

std::size_t release_code_pages() {
    // A debugger's breakpoints live in private copies of code pages, which
    // dropping would silently undo.
    if (traced())
        return 0;
    std::size_t released = 0;
    dl_iterate_phdr(release_object, &released);
    return released;
}

void hand_back_memory() {
    give_back_freed_memory();
    release_code_pages();
}

std::optional<Resident> resident_now() {
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (statm == nullptr)
        return std::nullopt;
    unsigned long size = 0, resident = 0, shared = 0;
    const int read = std::fscanf(statm, "%lu %lu %lu", &size, &resident, &shared);
    std::fclose(statm);
    // The subtraction below is unsigned and would wrap to a huge value if `shared` were the
    // larger.
    if (read != 3 || shared > resident)
        return std::nullopt;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return Resident{(resident - shared) * page, shared * page};
}

namespace {

std::size_t apart(std::size_t a, std::size_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

// With the default limits and a level of 100 MB, a reading of 108 MB only sets `due`. If the next
// is 108.5 MB, less than 1 MB away, the answer is true and the level is cleared; the reading after
// that becomes the new level.
bool hand_back_due(HandBackWatch& watch, const Resident& now) {
    // Stored before any return, so `last` is the directly preceding reading on every path. The
    // very first reading has none and can't count as settled.
    const std::optional<Resident> last = std::exchange(watch.last, now);
    if (watch.due) {
        const bool settled = last && apart(now.anonymous, last->anonymous) < watch.calm &&
                             apart(now.from_files, last->from_files) < watch.calm;
        if (!settled)
            return false;
        watch.due = false;
        watch.level.reset();
        return true;
    }
    if (!watch.level) {
        watch.level = now;
        return false;
    }
    Resident& level = *watch.level;
    if (now.anonymous >= level.anonymous + watch.growth ||
        now.from_files >= level.from_files + watch.growth) {
        watch.due = true;
        return false;
    }
    // Each part sinks on its own, so growth is measured from the lowest reading since the level
    // was set.
    level.anonymous = std::min(level.anonymous, now.anonymous);
    level.from_files = std::min(level.from_files, now.from_files);
    return false;
}

}  // namespace quenlo::base
