#pragma once
// The calls sampler's reading of the devices (`platform::capture`): the
// microphone from the sound server's recording streams (`platform::sound`,
// libpulse, which PipeWire answers too) and the ALSA capture state, the
// camera from the processes holding a video device open.
// The sound server's lists come with its change events, so a sampler that
// follows them hears of a new recording at once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/calls/watch.hpp"
#include "platform/capture.hpp"
#include "platform/sound_server.hpp"

namespace quenlo::modules::calls::devices {

// Where the readings come from; tests replace each part.
struct Sources {
    std::function<std::optional<bool>()> alsa_recording;
    // The sound server's recording streams and its monitor sources; none
    // while no sound server answers.
    std::function<std::optional<platform::sound::Streams>()> streams;
    // Calls the waker whenever the sound server's lists change.
    std::function<void(std::function<void()> waker)> follow;
    std::function<std::optional<std::vector<int>>()> video_holders;
};

// /proc/asound, /proc, and the session's sound server, asked for once the
// sampler first reads or follows it.
[[nodiscard]] Sources system_sources();

// The microphone: the apps whose streams record from a source that is not
// a monitor (running); else the ALSA capture state with no users; none when
// neither tells.
[[nodiscard]] std::optional<watch::Mic> microphone(const Sources& sources);

// The camera: yes when some process holds a video device, no when none
// does, cannot tell when /proc cannot be listed.
[[nodiscard]] watch::InUse camera_in_use(const Sources& sources);

// One sampler step: the microphone, then the camera.
[[nodiscard]] watch::Devices read_devices(const Sources& sources);

}  // namespace quenlo::modules::calls::devices
