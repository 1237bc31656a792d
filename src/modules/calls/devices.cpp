#include "modules/calls/devices.hpp"

#include <unistd.h>

#include <algorithm>

#include "modules/sensing/run.hpp"

namespace quenlo::modules::calls::devices {

namespace {

using namespace std::chrono_literals;

constexpr const char* PACTL = "/usr/bin/pactl";

std::optional<std::string> pactl(const char* what) {
    if (::access(PACTL, X_OK) != 0)
        return std::nullopt;
    auto out = sensing::run(PACTL, {"-f", "json", "list", what}, {.time = 2s});
    if (!out)
        return std::nullopt;
    return std::move(*out);
}

}  // namespace

Sources system_sources() {
    return Sources{
        [] { return platform::capture::alsa_recording(); },
        []() -> std::optional<std::vector<platform::capture::Recording>> {
            const auto text = pactl("source-outputs");
            return text ? platform::capture::parse_recordings(*text) : std::nullopt;
        },
        []() -> std::optional<std::vector<long>> {
            const auto text = pactl("sources");
            return text ? platform::capture::parse_monitors(*text) : std::nullopt;
        },
        []() -> std::optional<std::vector<int>> {
            if (!platform::capture::video_devices())
                return std::vector<int>{};
            return platform::capture::video_holders();
        },
    };
}

std::optional<watch::Mic> microphone(const Sources& sources) {
    const auto recordings = sources.recordings ? sources.recordings() : std::nullopt;
    std::vector<watch::User> users;
    if (recordings) {
        std::optional<std::vector<long>> monitors;
        for (const auto& recording : *recordings) {
            if (recording.corked)
                continue;
            if (!monitors)
                monitors = sources.monitors ? sources.monitors() : std::nullopt;
            if (monitors &&
                std::find(monitors->begin(), monitors->end(), recording.source) != monitors->end())
                continue;
            watch::User user;
            user.id = !recording.app_id.empty()   ? recording.app_id
                      : !recording.binary.empty() ? recording.binary
                                                  : std::string("unknown");
            user.name = !recording.name.empty() ? recording.name : recording.binary;
            users.push_back(std::move(user));
        }
    }
    if (!users.empty())
        return watch::Mic{std::move(users), true};
    const auto alsa = sources.alsa_recording ? sources.alsa_recording() : std::nullopt;
    if (alsa)
        return watch::Mic{{}, *alsa};
    if (recordings)
        return watch::Mic{{}, false};
    return std::nullopt;
}

watch::InUse camera_in_use(const Sources& sources) {
    const auto holders = sources.video_holders ? sources.video_holders() : std::nullopt;
    if (!holders)
        return watch::InUse::CannotTell;
    const int own = ::getpid();
    return std::any_of(holders->begin(), holders->end(), [own](int pid) { return pid != own; })
               ? watch::InUse::Yes
               : watch::InUse::No;
}

watch::Devices read_devices(const Sources& sources) {
    watch::Devices devices;
    devices.mic = microphone(sources);
    devices.camera = camera_in_use(sources);
    return devices;
}

}  // namespace quenlo::modules::calls::devices
