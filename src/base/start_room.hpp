#pragma once
// The address space (ulimit -v) and the threads the program needs, checked
// at start before any library starts a thread of its own. Too little of
// either does not fail cleanly later: a thread that cannot be made throws
// out of a worker's start (a crash record for what is no fault), and Qt's
// threaded drawing, short of its threads, waits for them for good and no
// longer hears SIGTERM. So the program refuses to start instead, as it does
// for too few file descriptors.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

namespace quenlo::base {

inline constexpr std::uint64_t MIB = 1u << 20;

// The least address space the program starts with. Measured with the built
// program and every module on (15 cores, 29 threads): its peak was 713 MB,
// it ran and quit under 781 MiB and froze under 586 MiB; this leaves room
// for a longer run and for more cores.
inline constexpr std::uint64_t MIN_ADDRESS_SPACE = 1024 * MIB;

// Under an address-space limit the malloc arenas are held to this many.
// Every thread that allocates otherwise gets an arena of its own, with 64 MiB
// of address space set aside for it: two dozen threads set aside 1.7 GB they
// never use, and the limit runs out under the threads' stacks.
inline constexpr int LIMITED_ARENAS = 2;

// The program's own threads at most (workers, samplers, the drawing thread,
// the buses' threads).
inline constexpr std::size_t OWN_THREADS = 16;

// The threads the program may run at once with `cores` processors: its own
// and Qt's drawing pool, one per processor.
[[nodiscard]] std::size_t threads_needed(unsigned cores);

// The soft address-space limit in bytes; none without one.
[[nodiscard]] std::optional<std::uint64_t> address_space_limit();

// With a limit below MIN_ADDRESS_SPACE, the sentence to end the program with
// ("only 488 MiB of address space may be used (ulimit -v); Quenlo needs at
// least 1024 MiB"). Under any limit the arenas are first held to
// LIMITED_ARENAS. Call while the program has one thread.
[[nodiscard]] std::expected<void, std::string> make_room_for_memory(
    std::optional<std::uint64_t> limit);

// Starts `count` threads that all run at once, then ends them; when one
// cannot be started, the sentence to end the program with ("only 12 threads
// could be started (resource temporarily unavailable); Quenlo needs 31").
[[nodiscard]] std::expected<void, std::string> try_threads(std::size_t count);

}  // namespace quenlo::base
