#pragma once
// The calls sampler's reading of the devices (`platform::capture`): the
// microphone from the sound server's recording streams and the ALSA capture
// state, the camera from the processes holding a video device open.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/calls/watch.hpp"
#include "platform/capture.hpp"

namespace quenlo::modules::calls::devices {

// Where the readings come from; tests replace each part.
struct Sources {
    std::function<std::optional<bool>()> alsa_recording;
    // The sound server's recording streams and its monitor sources; none
    // when there is no sound server tool or it did not answer.
    std::function<std::optional<std::vector<platform::capture::Recording>>()> recordings;
    std::function<std::optional<std::vector<long>>()> monitors;
    std::function<std::optional<std::vector<int>>()> video_holders;
};

// /proc/asound, /proc, and `pactl` when it is installed.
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
