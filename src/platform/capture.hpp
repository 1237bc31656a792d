#pragma once
// Whether a microphone or a camera is in use, from what Linux tells anyone:
// the ALSA capture streams' state in /proc/asound, the processes holding a
// video device open in /proc, and the record of a stream that records from
// the sound server (`platform::sound` lists them). Plain readers over root
// folders, so that tests hand them fixtures.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::platform::capture {

inline constexpr const char* ASOUND = "/proc/asound";

// Whether some ALSA capture stream runs ("state: RUNNING" in a
// card*/pcm*c/sub*/status file); none when no capture stream can be read.
[[nodiscard]] std::optional<bool> alsa_recording(const std::string& asound = ASOUND);

// The processes holding a video device (/dev/video*) open, in the order of
// /proc; none when /proc cannot be listed. Other users' processes, whose
// descriptors Linux keeps private, are not seen.
[[nodiscard]] std::optional<std::vector<int>> video_holders(const std::string& proc = "/proc");

// Whether a video device (a videoN node) exists in `dev`. Without one no
// process can hold a camera, and the walk over every process's descriptors
// (the costliest reading of the sampler) is left out.
[[nodiscard]] bool video_devices(const std::string& dev = "/dev");

// One stream that records from a source of the sound server.
struct Recording {
    std::string app_id;   // application.id, when the app gave one
    std::string name;     // application.name
    std::string binary;   // application.process.binary
    long source = -1;     // the index of the source it records from
    bool corked = false;  // paused
    friend bool operator==(const Recording&, const Recording&) = default;
};

}  // namespace quenlo::platform::capture
