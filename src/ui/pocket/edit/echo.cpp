#include "ui/pocket/edit/echo.hpp"

#include <utility>

namespace quenlo::ui::pocket::edit {

bool in_echo(std::optional<double> sent_at, double now) {
    // A hair of slack so that a time read as exactly 0.4 s later counts as inside.
    constexpr double SLACK = 1e-9;
    return sent_at && now - *sent_at <= ECHO_SECONDS + SLACK;
}

bool same_pocket(const module::pocket::Pocket& a, const module::pocket::Pocket& b) {
    return a.follow_focus == b.follow_focus && a.profiles == b.profiles && a.active == b.active &&
           a.shortcut == b.shortcut;
}

Echo arrive(EchoState& echo, const EditData& local, const EditData& incoming, double now) {
    if (in_echo(echo.sent_at, now) && !same_pocket(local.pocket, incoming.pocket)) {
        echo.held = incoming;
        return Echo::Held;
    }
    echo.sent_at.reset();
    // Anything newer than what was held replaces it.
    echo.held.reset();
    return incoming == local ? Echo::Same : Echo::Taken;
}

std::optional<EditData> due(EchoState& echo, double now) {
    if (!echo.held || in_echo(echo.sent_at, now)) {
        return std::nullopt;
    }
    echo.sent_at.reset();
    return std::exchange(echo.held, std::nullopt);
}

}  // namespace quenlo::ui::pocket::edit
