#include "ui/pocket/blocks/day_lanes.hpp"

#include <algorithm>
#include <numeric>

namespace quenlo::ui::pocket::blocks {

std::vector<Lane> lanes_of(std::span<const Span> spans) {
    std::vector<std::size_t> order(spans.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (spans[a].top != spans[b].top)
            return spans[a].top < spans[b].top;
        return spans[a].bottom > spans[b].bottom;
    });
    std::vector<Lane> out(spans.size());
    std::vector<double> lane_ends;   // the bottom of the last span in each lane of the group
    std::vector<std::size_t> group;  // the spans of the group being laid
    double group_bottom = 0;
    const auto close_group = [&] {
        for (const std::size_t i : group)
            out[i].lanes = lane_ends.size();
        group.clear();
        lane_ends.clear();
    };
    for (const std::size_t i : order) {
        const Span& span = spans[i];
        if (!group.empty() && span.top >= group_bottom)
            close_group();
        std::size_t lane = 0;
        while (lane < lane_ends.size() && lane_ends[lane] > span.top)
            ++lane;
        if (lane == lane_ends.size())
            lane_ends.push_back(span.bottom);
        else
            lane_ends[lane] = span.bottom;
        out[i].lane = lane;
        group_bottom = group.empty() ? span.bottom : std::max(group_bottom, span.bottom);
        group.push_back(i);
    }
    close_group();
    return out;
}

}  // namespace quenlo::ui::pocket::blocks
