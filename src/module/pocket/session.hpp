#pragma once
// The undo session of one editing run: the state it began with and a bounded
// history of the states before each change.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/pocket/place.hpp"
#include "module/pocket/profile.hpp"

namespace quenlo::module::pocket::session {

// One state of the pocket as far as editing can change it.
struct Snapshot {
    std::vector<Profile> profiles;
    std::string active;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The most steps a session keeps.
inline constexpr std::size_t MAX_STEPS = 80;

struct Session {
    Snapshot start;
    std::vector<std::pair<Snapshot, place::Grown>> steps;  // oldest first
    place::Grown grown;  // how much the last put grew the grid, still open to fold back

    explicit Session(Snapshot begin) : start(std::move(begin)) {}

    // Records `current` as a step, unless the newest step already holds it.
    void record(const Snapshot& current);

    // The state to go back to when the user resets the run (the current state
    // recorded first so that the reset can be undone), or none when nothing
    // changed since the start.
    std::optional<Snapshot> reset(const Snapshot& current);
};

}  // namespace quenlo::module::pocket::session
