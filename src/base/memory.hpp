#pragma once
// Handing freed memory back to the system after a burst of work.

namespace quenlo::base {

// Returns the free pages of every malloc arena to the system. malloc keeps
// what a thread frees for that thread's later allocations; after a one-off
// burst (compiling shaders: the driver's parse trees and code generation
// free far more than they keep) nothing reuses it and it would stay resident
// for the program's life. Costs a walk over the arenas: call it once after
// such a burst, never per frame.
void give_back_freed_memory();

}  // namespace quenlo::base
