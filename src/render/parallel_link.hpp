#pragma once
// A plan's first programs compiled and linked on several threads at once.
// Without a shader cache (a first start, every start after a driver update)
// a software driver takes 60-100 ms to compile and link each program, one
// after another on the thread that links, before the first frame can even
// be drawn. Here the first program is linked alone (how long it takes says
// whether the driver's cache has them); when it was not in the cache, the
// rest are shared out between the calling thread and a few helpers, each
// with a context of its own in the device's share group and a library of its
// own (a stage two programs share is compiled by each that needs it), and
// the helpers' programs are handed to the store's library and recorded in
// its plan. What a helper could not link is linked after, as before.

#include <cstddef>
#include <expected>
#include <memory>
#include <string>

#include "render/gl.hpp"
#include "render/program_plan.hpp"
#include "render/shaders.hpp"

namespace quenlo::render {

struct ParallelLink {
    std::size_t helpers = 0;  // threads beside the calling one
    std::size_t linked = 0;   // programs linked at once
};

// Links the programs of `need` and before, with `device` current on the
// calling thread, on `helpers` threads beside it (none: one after another).
[[nodiscard]] std::expected<ParallelLink, std::string> link_up_to(ProgramPlan& plan, Need need,
                                                                  shaders::Library& library,
                                                                  const Device& device,
                                                                  std::size_t helpers);

// The first frame's programs: the first alone, then the rest on as many
// helpers as the first frame's parallel warm-up takes (`warm_up_helpers`:
// none when the first came from the driver's cache), said in the log.
[[nodiscard]] std::expected<void, std::string> link_first_frame(ProgramPlan& plan,
                                                                shaders::Library& library,
                                                                const Device& device);

}  // namespace quenlo::render
