#include "base/memory.hpp"

#include <malloc.h>

namespace quenlo::base {

void give_back_freed_memory() {
    malloc_trim(0);
}

}  // namespace quenlo::base
