#pragma once
// Counts heap allocations in a benchmark binary, so a benchmark can show that
// a steady state allocates nothing. Every benchmark binary links the counter.

#include <cstddef>

namespace quenlo::bench {

// Allocations made through any form of operator new since the program started.
std::size_t allocations();

}  // namespace quenlo::bench
