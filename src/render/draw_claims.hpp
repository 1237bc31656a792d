#pragma once
// Which of several renderers drawing the same frame, each with a context of
// its own, draws each program: the first to reach a program takes it, and
// the others skip its draws. A software driver builds a program's drawing
// code at its first draw in each context, one program after another on the
// thread that draws; renderers sharing a frame's programs out this way
// build that code on several threads at once, and never two of them for the
// same program (the driver's lists of built code are not meant to be grown
// from two threads).

#include <mutex>
#include <utility>
#include <vector>

#include "render/program_plan.hpp"

namespace quenlo::render {

class DrawClaims {
  public:
    // Whether `owner` draws `slot`: true for the first owner to ask, and for
    // it alone after that.
    [[nodiscard]] bool claim(ProgramSlot slot, const void* owner);
    // Each program taken and by whom, in the order they were taken.
    std::vector<std::pair<ProgramSlot, const void*>> taken() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<ProgramSlot, const void*>> taken_;
};

}  // namespace quenlo::render
