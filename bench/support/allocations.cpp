/*
 * Replaces the global operator new and delete of the binary it is linked into. Each form of new
 * ends in one of the two `counted` overloads, which raise a process-wide and a per-thread tally
 * and then take the block from malloc or aligned_alloc. The throwing forms go through `or_throw`,
 * the nothrow ones call `counted` directly. The tallies only rise and count requests, not live
 * blocks, so a caller reads one before and after its work and takes the difference.
 */
#include "allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of operator new is counted and every operator delete frees, so
// that no block crosses between these and the library's own (which the
// address sanitizer would report as a mismatch).

namespace {

// Relaxed order is enough, as the number guards no other data.
std::atomic<std::size_t> count{0};
// Constant-initialised, so reaching it from operator new allocates nothing.
thread_local std::size_t count_here = 0;

void* counted(std::size_t size) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    ++count_here;
    // malloc(0) may return null, which `or_throw` would take for a failure, so an empty request
    // asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* counted(std::size_t size, std::align_val_t alignment) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    ++count_here;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t wanted = size == 0 ? 1 : size;
    // Rounds up: 20 bytes aligned to 16 give (20 + 15) / 16 * 16 = 32, and an empty request
    // becomes 16.
    const std::size_t rounded = (wanted + align - 1) / align * align;
    return std::aligned_alloc(align, rounded);
}

// The pack is empty or holds one alignment, which picks the overload of `counted`.
template <class... Args>
void* or_throw(std::size_t size, Args... args) {
    if (void* p = counted(size, args...))
        return p;
    throw std::bad_alloc();
}

}  // namespace

namespace quenlo::bench {
std::size_t allocations() {
    return count.load(std::memory_order_relaxed);
}
std::size_t allocations_on_this_thread() {
    return count_here;
}
}  // namespace quenlo::bench

void* operator new(std::size_t size) {
    return or_throw(size);
}
void* operator new[](std::size_t size) {
    return or_throw(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return or_throw(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return or_throw(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return counted(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return counted(size, alignment);
}

// free takes blocks of malloc and aligned_alloc alike and ignores null, so the other forms can
// drop their size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
