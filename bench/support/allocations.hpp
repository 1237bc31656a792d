#pragma once
// Counts heap allocations in a benchmark binary, so a benchmark can show that
// a steady state allocates nothing. Every benchmark binary links the counter.

#include <cstddef>

namespace quenlo::bench {

// Allocations made through any form of operator new since the program started.
std::size_t allocations();

// Those made by the calling thread alone: a steady state on one thread is not
// charged with what other threads (samplers, loaders) allocate meanwhile.
std::size_t allocations_on_this_thread();

}  // namespace quenlo::bench
