#pragma once
// Side-by-side lanes for the day block's events: events whose drawn spans
// overlap share the width, each in a lane of its own, so that no title lies
// under another event.

#include <cstddef>
#include <span>
#include <vector>

namespace quenlo::ui::pocket::blocks {

// A drawn span, from its top to its bottom (points, top-down).
struct Span {
    double top = 0;
    double bottom = 0;
};

// Where one event goes: lane `lane` of `lanes` equal lanes.
struct Lane {
    std::size_t lane = 0;
    std::size_t lanes = 1;
    friend bool operator==(const Lane&, const Lane&) = default;
};

// The lane of each span, in the order given. Spans that touch without
// overlapping share a lane; a group of spans linked by overlaps takes as
// many lanes as most of them overlap at once, each span the first lane free
// at its top (earlier tops first, the longer first among equal tops).
[[nodiscard]] std::vector<Lane> lanes_of(std::span<const Span> spans);

}  // namespace quenlo::ui::pocket::blocks
