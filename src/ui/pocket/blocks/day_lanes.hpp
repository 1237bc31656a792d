#pragma once
// Side-by-side lanes for the day block's events: events whose drawn spans
// overlap share the width, each in a lane of its own, so that no title lies
// under another event. Where more overlap at once than lanes fit with a
// readable title, the last lane gathers the rest into folds, and an event
// with nothing beside it in the lanes to its right widens into them.

#include <cstddef>
#include <span>
#include <vector>

namespace quenlo::ui::pocket::blocks {

// A drawn span, from its top to its bottom (points, top-down).
struct Span {
    double top = 0;
    double bottom = 0;
    friend bool operator==(const Span&, const Span&) = default;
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

// Where one event is drawn: from lane `lane`, `width` lanes wide, of its
// group's `lanes`; not at all when it is gathered into a fold.
struct Place {
    std::size_t lane = 0;
    std::size_t lanes = 1;
    std::size_t width = 1;
    bool shown = true;
    friend bool operator==(const Place&, const Place&) = default;
};

// Events gathered in the last lane of their group, drawn as one: the span
// from the first top to the last bottom, and the events, by index.
struct Fold {
    Span span;
    std::size_t lane = 0;
    std::size_t lanes = 1;
    std::vector<std::size_t> events;
    friend bool operator==(const Fold&, const Fold&) = default;
};

struct Layout {
    std::vector<Place> places;  // one per span, in the order given
    std::vector<Fold> folds;
    friend bool operator==(const Layout&, const Layout&) = default;
};

// The lanes of `lanes_of`, at most `most` of them (at least 1) to a group:
// a group that needs more keeps its first `most` − 1 lanes, and the spans of
// the others share the last one, those that overlap there gathered into a
// fold. Each span drawn then widens to the right over the lanes where
// nothing drawn overlaps it.
[[nodiscard]] Layout lay_out(std::span<const Span> spans, std::size_t most);

}  // namespace quenlo::ui::pocket::blocks
