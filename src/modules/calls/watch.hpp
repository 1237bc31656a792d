#pragma once
// The calls module's reading of the devices: who takes sound from a
// microphone, whether a camera is in use, and the rule that turns a reading
// into in a call, not in a call, or cannot tell. No app is ever asked
// whether a call goes on: a microphone or a camera in use by any app is one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenlo::modules::calls::watch {

// One app taking sound from a microphone.
struct User {
    std::string id;    // the app's id, else its program's name, else "unknown"
    std::string name;  // the name it shows, else its program's, else its id; may be empty
    friend bool operator==(const User&, const User&) = default;
};

struct Mic {
    std::vector<User> users;  // empty when only the device's state is known
    bool running = false;
    friend bool operator==(const Mic&, const Mic&) = default;
};

// What in use means: 0 not in a call, 1 in a call, 2 cannot tell.
enum class InUse : std::uint8_t { No = 0, Yes = 1, CannotTell = 2 };

struct Devices {
    std::optional<Mic> mic;  // none: nothing of the microphone could be read
    InUse camera = InUse::CannotTell;
    friend bool operator==(const Devices&, const Devices&) = default;

    // In a call or not, passing over the users whose id is ignored and the
    // desktop's own speech services.
    [[nodiscard]] InUse in_use(const std::vector<std::string>& ignored) const;
};

}  // namespace quenlo::modules::calls::watch
