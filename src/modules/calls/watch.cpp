/*
 * Turns one reading of the microphone and camera into a single answer: the microphone is judged
 * first, and the camera decides whatever that leaves open.
 */
#include "modules/calls/watch.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace quenlo::modules::calls::watch {

namespace {

// Voice control and dictation tools, which listen for the user's own voice.
constexpr std::array<std::string_view, 2> SPEECH{"numen", "nerd-dictation"};

}  // namespace

InUse Devices::in_use(const std::vector<std::string>& ignored) const {
    if (!mic)
        return camera;
    if (mic->running) {
        if (mic->users.empty())
            return InUse::Yes;
        for (const User& user : mic->users) {
            const bool passed =
                std::find(ignored.begin(), ignored.end(), user.id) != ignored.end() ||
                std::find(SPEECH.begin(), SPEECH.end(), user.id) != SPEECH.end();
            if (!passed)
                return InUse::Yes;
        }
    }
    // The microphone is known not to count here, so a camera that cannot tell gives No, not
    // CannotTell.
    return camera == InUse::Yes ? InUse::Yes : InUse::No;
}

}  // namespace quenlo::modules::calls::watch
