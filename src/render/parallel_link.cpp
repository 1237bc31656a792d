#include "render/parallel_link.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>
#include <vector>

#include "base/log.hpp"
#include "base/thread.hpp"
#include "render/parallel_warm_up.hpp"

namespace quenlo::render {

namespace {

// A program one participant linked, and how long that took.
struct LinkedProgram {
    ProgramSlot slot = no_slot;
    float seconds = 0.0f;
};

// One participant's share: the next slot not taken yet, until none is left.
void link_share(const std::vector<ProgramRecipe>& recipes, const std::vector<ProgramSlot>& slots,
                std::atomic<std::size_t>& next, shaders::Library& library,
                std::vector<LinkedProgram>& out) {
    for (std::size_t at = next++; at < slots.size(); at = next++) {
        const auto& r = recipes.at(slots[at]);
        const auto start = std::chrono::steady_clock::now();
        // A failure is left to the plan, which says why.
        if (auto program = library.program(r.vertex, r.fragment, r.constants)) {
            const std::chrono::duration<float> took = std::chrono::steady_clock::now() - start;
            out.push_back({slots[at], took.count()});
        }
    }
}

}  // namespace

std::expected<ParallelLink, std::string> link_up_to(ProgramPlan& plan, Need need,
                                                    shaders::Library& library, const Device& device,
                                                    std::size_t helpers) {
    ParallelLink out;
    auto slots = plan.uncompiled_up_to(need);
    const auto recipes = plan.recipes();
    // Sharing out one program more than the helpers takes would leave the
    // calling thread nothing of its own.
    helpers = std::min(helpers, slots.size() > 1 ? slots.size() - 1 : 0);
    if (helpers > 0) {
        std::atomic<std::size_t> next = 0;
        std::vector<shaders::Library> libraries(helpers);
        std::vector<std::vector<LinkedProgram>> shares(helpers + 1);
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < helpers; ++i) {
            try {
                threads.push_back(base::spawn("link", [&, i](std::stop_token) {
                    auto context = current_beside(device);
                    if (!context) {
                        log::warn("renderer: linking beside: {}", context.error());
                        return;
                    }
                    link_share(recipes, slots, next, libraries[i], shares[i + 1]);
                    // The programs reach the other contexts whole; the
                    // stages go with this context current.
                    glFinish();
                    libraries[i].drop_stages();
                    Device::release_current();
                }));
            } catch (const std::system_error& error) {
                log::warn("renderer: no thread to link on: {}", error.what());
                break;
            }
        }
        out.helpers = threads.size();
        link_share(recipes, slots, next, library, shares[0]);
        for (auto& t : threads)
            t.join();
        for (auto& l : libraries)
            library.take_programs(l);
        for (const auto& share : shares) {
            for (const auto& [slot, seconds] : share) {
                const auto& r = recipes.at(slot);
                // The store's library has it now: found, not compiled again.
                if (auto program = library.program(r.vertex, r.fragment, r.constants)) {
                    plan.adopt(slot, *program, seconds);
                    ++out.linked;
                }
            }
        }
    }
    if (auto rest = plan.compile_up_to(need, library); !rest)
        return std::unexpected(rest.error());
    return out;
}

std::expected<void, std::string> link_first_frame(ProgramPlan& plan, shaders::Library& library,
                                                  const Device& device) {
    // The first alone: how long it takes says whether the driver's cache has
    // them, and so whether linking the rest side by side pays.
    if (const auto waiting = plan.uncompiled_up_to(Need::FirstFrame); !waiting.empty()) {
        if (auto first = plan.compile(waiting.front(), library); !first)
            return std::unexpected(first.error());
    }
    const std::size_t helpers =
        warm_up_helpers(device.software(), std::max(1u, std::thread::hardware_concurrency()),
                        linked_from(plan.history()));
    const auto start = std::chrono::steady_clock::now();
    auto linked = link_up_to(plan, Need::FirstFrame, library, device, helpers);
    if (!linked)
        return std::unexpected(linked.error());
    if (linked->helpers > 0) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        log::note(fmt::format("shaders: {} programs linked on {} threads at once in {:.2f} s",
                              linked->linked, linked->helpers + 1, took.count()));
    }
    return {};
}

}  // namespace quenlo::render
