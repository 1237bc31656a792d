#include "base/log.hpp"

#include <cstdio>

namespace quenlo::log {

// A first form that only reaches standard error; the log file comes with the full log.
void note(std::string_view) {}

void warned(std::string_view text) {
    std::fprintf(stderr, "quenlo: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace quenlo::log
