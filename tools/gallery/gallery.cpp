/*
 * Gathers the pages that static objects register into one shared list, and hands out a copy stably
 * sorted by view name.
 */
#include "gallery.hpp"

#include <algorithm>

namespace quenlo::gallery {

namespace {
std::vector<Page>& registry() {
    // Built on first use, so pages can register in whatever order their files are initialised.
    static std::vector<Page> all;
    return all;
}
}  // namespace

Registration::Registration(std::string view, std::vector<State> states) {
    registry().push_back({std::move(view), std::move(states)});
}

std::vector<Page> pages() {
    std::vector<Page> out = registry();
    std::stable_sort(out.begin(), out.end(),
                     [](const Page& a, const Page& b) { return a.view < b.view; });
    return out;
}

}  // namespace quenlo::gallery
