#pragma once
// The echo window: for a short while after the editor sends an edit, data
// from the app core that disagrees with the editor's own copy is older than
// the edit and is not taken. It is kept aside, not lost: once the window has
// closed without newer data, the kept data is taken after all.

#include <optional>

#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit {

// Seconds after a send during which a disagreeing echo is held back.
inline constexpr double ECHO_SECONDS = 0.4;

// Whether `now` lies inside the window opened at `sent_at`.
[[nodiscard]] bool in_echo(std::optional<double> sent_at, double now);

// Whether two pockets agree on everything an edit can change.
[[nodiscard]] bool same_pocket(const module::pocket::Pocket& a, const module::pocket::Pocket& b);

enum class Echo {
    Held,   // disagreeing data inside the window: kept for later
    Same,   // nothing new
    Taken,  // to be taken now
};

struct EchoState {
    std::optional<double> sent_at;
    std::optional<EditData> held;  // the newest data held back
};

// Decides about data arriving at `now` against the local copy; clears the
// window unless the data is held back.
[[nodiscard]] Echo arrive(EchoState& echo, const EditData& local, const EditData& incoming,
                          double now);

// The held data, once the window has closed; taken out of the state.
[[nodiscard]] std::optional<EditData> due(EchoState& echo, double now);

}  // namespace quenlo::ui::pocket::edit
