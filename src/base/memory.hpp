#pragma once
// Handing memory back to the system after a burst of work.

#include <cstddef>
#include <optional>

namespace quenlo::base {

// Returns the free pages of every malloc arena to the system. malloc keeps
// what a thread frees for that thread's later allocations; after a one-off
// burst (compiling shaders: the driver's parse trees and code generation
// free far more than they keep) nothing reuses it and it would stay resident
// for the program's life. Costs a walk over the arenas: call it once after
// such a burst, never per frame.
void give_back_freed_memory();

// Takes the pages of the program's and its libraries' code and constant data
// (their segments that are never written) out of the resident set: the bytes
// so released. The pages stay in the system's file cache and come back at
// their next touch, so only what keeps running stays resident; code that ran
// once (starting up, a software GL driver's shader compiler) no longer counts.
// Written segments (data, relocated tables) and objects whose code was
// patched at load are left alone: their pages hold what no file has; so is
// all of it under a debugger (its breakpoints are such pages). The walk holds
// the loader's lock, so no object is unloaded meanwhile.
std::size_t release_code_pages();

// Both of the above.
void hand_back_memory();

// Sets malloc to hand a thread's freed top of its arena back as it frees it.
// By default malloc raises its thresholds after the first large block it
// frees (up to 64 MB kept above a thread arena's last live block), and a
// trim walks only the free blocks between live ones, never that top: a
// thread that built and dropped a renderer (the kinds' portraits) left its
// arena's top resident for good. Large blocks still come from the arenas,
// as after the default's first raise. Call once, before any thread starts;
// the user's own malloc settings (GLIBC_TUNABLES, MALLOC_*_) win.
void trim_arena_tops();
inline constexpr int ARENA_TOP_KEPT = 1 << 20;
inline constexpr int LARGE_BLOCK_FROM_MMAP = 32 << 20;

// The process's resident memory, in bytes (/proc/self/statm).
struct Resident {
    std::size_t anonymous = 0;
    std::size_t from_files = 0;  // pages mapped from files, and shared memory
};
[[nodiscard]] std::optional<Resident> resident_now();

// When to hand memory back: once starting up has settled, then whenever
// resident memory (either part) grew by `growth` over its level after the
// last hand-back and has settled again. A burst of work (a software GL driver
// building drawing code for a new pass, a window's first layout) touches code
// that then lies idle and frees blocks nothing reuses; steady work keeps the
// levels flat, so it never causes a hand-back. Settled: neither part moved by
// `calm` since the reading before. The level is the first reading after a
// hand-back (once the pages steady work touches have come back) and follows
// the memory down.
struct HandBackWatch {
    std::size_t growth = std::size_t{8} << 20;
    std::size_t calm = std::size_t{1} << 20;
    bool due = true;                // starting up is a burst
    std::optional<Resident> level;  // none: the next reading sets it
    std::optional<Resident> last;   // the reading before
};

// Counts a reading: whether to hand memory back now.
[[nodiscard]] bool hand_back_due(HandBackWatch& watch, const Resident& now);

}  // namespace quenlo::base
