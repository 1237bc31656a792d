/*
 * Packs spans that overlap in height into side-by-side lanes and can cap the number of lanes. Both
 * entry points sort the spans with `by_top` and cut the result into groups with `groups_of`, which
 * relies on that order. `lay_out` takes its lane numbers from `lanes_of`, then caps, folds and
 * widens one group at a time. Results are stored by the span's own index, so sorting doesn't
 * disturb the caller's order.
 */
#include "ui/pocket/blocks/day_lanes.hpp"

#include <algorithm>
#include <numeric>

namespace quenlo::ui::pocket::blocks {

namespace {

// Strict on both sides, so 0–10 and 10–20 merely touch, while 0–10 and 9–20 overlap.
bool overlap(const Span& a, const Span& b) {
    return a.top < b.bottom && b.top < a.bottom;
}

// The indexes of the spans, earlier tops first, the longer first among
// equal tops.
std::vector<std::size_t> by_top(std::span<const Span> spans) {
    std::vector<std::size_t> order(spans.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A stable sort keeps identical spans in the caller's order, so the same input gives the same
    // lanes.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (spans[a].top != spans[b].top)
            return spans[a].top < spans[b].top;
        return spans[a].bottom > spans[b].bottom;
    });
    return order;
}

// The groups of spans linked by overlaps, each in the order of `by_top`.
std::vector<std::vector<std::size_t>> groups_of(std::span<const Span> spans,
                                                const std::vector<std::size_t>& order) {
    std::vector<std::vector<std::size_t>> groups;
    double bottom = 0;
    for (const std::size_t i : order) {
        // Compared with the furthest bottom so far, not the previous span's: 0–100, 10–20 and
        // 50–60 are one group, as 50 lies above 100.
        if (groups.empty() || spans[i].top >= bottom) {
            groups.emplace_back();
            // Starts afresh from this span, since the initial 0 would wrongly link spans that lie
            // above 0.
            bottom = spans[i].bottom;
        }
        bottom = std::max(bottom, spans[i].bottom);
        groups.back().push_back(i);
    }
    return groups;
}

}  // namespace

std::vector<Lane> lanes_of(std::span<const Span> spans) {
    const std::vector<std::size_t> order = by_top(spans);
    std::vector<Lane> out(spans.size());
    for (const auto& group : groups_of(spans, order)) {
        std::vector<double> lane_ends;  // the bottom of the last span in each lane
        for (const std::size_t i : group) {
            std::size_t lane = 0;
            // With 0–60, 0–30 and 30–50, the third finds lane 0 taken until 60 and lane 1 free at
            // 30, so two lanes do.
            while (lane < lane_ends.size() && lane_ends[lane] > spans[i].top)
                ++lane;
            if (lane == lane_ends.size())
                lane_ends.push_back(spans[i].bottom);
            else
                lane_ends[lane] = spans[i].bottom;
            out[i].lane = lane;
        }
        // A second pass, because the group's lane count isn't known until its last span is placed.
        for (const std::size_t i : group)
            out[i].lanes = lane_ends.size();
    }
    return out;
}

Layout lay_out(std::span<const Span> spans, std::size_t most) {
    // Keeps `count - 1` below from wrapping round when `most` is 0.
    most = std::max<std::size_t>(most, 1);
    const std::vector<Lane> lanes = lanes_of(spans);
    const std::vector<std::size_t> order = by_top(spans);
    Layout layout;
    layout.places.resize(spans.size());
    for (const auto& group : groups_of(spans, order)) {
        const std::size_t needed = lanes[group.front()].lanes;
        const std::size_t count = std::min(needed, most);
        // What is drawn in each lane of the group: spans alone, and folds.
        std::vector<std::vector<Span>> drawn(count);
        // Filled in the group's order, so it is still sorted by top, as `groups_of` needs.
        std::vector<std::size_t> last_lane;
        for (const std::size_t i : group) {
            Place& place = layout.places[i];
            place.lanes = count;
            // With 4 lanes needed and 3 allowed, lanes 2 and 3 both become lane 2.
            place.lane = std::min(lanes[i].lane, count - 1);
            if (needed > most && place.lane == count - 1)
                last_lane.push_back(i);
            else
                drawn[place.lane].push_back(spans[i]);
        }
        // In the last lane, those that overlap one another are one fold.
        for (const auto& cluster : groups_of(spans, last_lane)) {
            if (cluster.size() == 1) {
                drawn[count - 1].push_back(spans[cluster.front()]);
                continue;
            }
            // The first span has the earliest top, but a later one may end lower, hence the
            // maximum taken over the bottoms.
            Fold fold{spans[cluster.front()], count - 1, count, cluster};
            for (const std::size_t i : cluster) {
                fold.span.bottom = std::max(fold.span.bottom, spans[i].bottom);
                layout.places[i].shown = false;
            }
            drawn[count - 1].push_back(fold.span);
            layout.folds.push_back(std::move(fold));
        }
        for (const std::size_t i : group) {
            Place& place = layout.places[i];
            if (!place.shown)
                continue;
            // Runs once `drawn` is complete, folds included, and stops at the first occupied lane,
            // so a span can't jump over a neighbour.
            for (std::size_t lane = place.lane + 1; lane < count; ++lane) {
                const auto& there = drawn[lane];
                if (std::any_of(there.begin(), there.end(),
                                [&](const Span& other) { return overlap(other, spans[i]); }))
                    break;
                ++place.width;
            }
        }
    }
    return layout;
}

}  // namespace quenlo::ui::pocket::blocks
