/*
 * Keeps the steps of an editing run, pairing each state with the grid growth held at that moment.
 */
#include "module/pocket/session.hpp"

namespace quenlo::module::pocket::session {

void Session::record(const Snapshot& current) {
    if (!steps.empty() && steps.back().first == current)
        return;
    steps.emplace_back(current, grown);
    // The oldest step goes: recording an eighty-first drops the first.
    if (steps.size() > MAX_STEPS)
        steps.erase(steps.begin());
}

std::optional<Snapshot> Session::reset(const Snapshot& current) {
    if (current == start)
        return std::nullopt;
    record(current);
    // Cleared only after `record` has stored it.
    grown = place::Grown{};
    return start;
}

}  // namespace quenlo::module::pocket::session
