/*
 * Finds out who is using the microphone and the camera. A Sources holds the system queries as
 * functions, any of which may be empty, and read_devices() runs them through microphone() and
 * camera_in_use(). An answer that cannot be had stays apart from a plain no, because the caller
 * treats the two differently.
 */
#include "modules/calls/devices.hpp"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "base/outside_text.hpp"

namespace quenlo::modules::calls::devices {

namespace {

// The sound server, asked for on first use: a module that stays off never
// starts the client library's thread.
class LazyServer {
  public:
    std::optional<platform::sound::Streams> streams() {
        platform::sound::Server* server = get();
        return server ? server->streams() : std::nullopt;
    }
    void follow(std::function<void()> waker) {
        if (platform::sound::Server* server = get())
            server->follow(std::move(waker));
    }

  private:
    platform::sound::Server* get() {
        // Start is tried once, even when streams() and follow() come from different threads. A
        // null result is kept, so later calls find no server and do not try again.
        std::call_once(once_, [this] { server_ = platform::sound::Server::start(); });
        return server_.get();
    }
    std::once_flag once_;
    std::unique_ptr<platform::sound::Server> server_;
};

}  // namespace

Sources system_sources() {
    // Held by both closures below, so every copy of the Sources uses the same server and the last
    // copy frees it.
    auto sound = std::make_shared<LazyServer>();
    return Sources{
        [] { return platform::capture::alsa_recording(); },
        [sound] { return sound->streams(); },
        [sound](std::function<void()> waker) { sound->follow(std::move(waker)); },
        []() -> std::optional<std::vector<int>> {
            // With no video device the answer is an empty list, which camera_in_use() reads as No;
            // nullopt would make it CannotTell.
            if (!platform::capture::video_devices())
                return std::vector<int>{};
            return platform::capture::video_holders();
        },
    };
}

std::optional<watch::Mic> microphone(const Sources& sources) {
    const auto streams = sources.streams ? sources.streams() : std::nullopt;
    std::vector<watch::User> users;
    if (streams) {
        for (const auto& recording : streams->recordings) {
            // A corked stream is paused and captures nothing for now.
            if (recording.corked)
                continue;
            // A monitor source carries the sound being played, so recording it does not use a
            // microphone.
            if (std::find(streams->monitors.begin(), streams->monitors.end(), recording.source) !=
                streams->monitors.end())
                continue;
            watch::User user;
            // Streams with neither an app id nor a binary share the id "unknown", so ignoring one
            // ignores them all.
            user.id = !recording.app_id.empty()   ? recording.app_id
                      : !recording.binary.empty() ? recording.binary
                                                  : std::string("unknown");
            // The sound server's names are the apps' own: outside text.
            user.name = base::without_controls(
                !recording.name.empty() ? recording.name : recording.binary, base::Breaks::ToSpace);
            users.push_back(std::move(user));
        }
    }
    if (!users.empty())
        return watch::Mic{std::move(users), true};
    // The sound server named no user, so ALSA is asked; its yes or no comes without names. If it
    // cannot tell, a server that answered still counts as a no.
    const auto alsa = sources.alsa_recording ? sources.alsa_recording() : std::nullopt;
    if (alsa)
        return watch::Mic{{}, *alsa};
    if (streams)
        return watch::Mic{{}, false};
    return std::nullopt;
}

watch::InUse camera_in_use(const Sources& sources) {
    const auto holders = sources.video_holders ? sources.video_holders() : std::nullopt;
    if (!holders)
        return watch::InUse::CannotTell;
    // Our own hold on a camera does not count: holders of just this process give No, one more pid
    // gives Yes.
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
