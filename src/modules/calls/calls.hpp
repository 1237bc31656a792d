#pragma once
// The module "calls": while the user is in a call (a microphone or a camera
// in use, by any app) the creature holds still and quiet in sight, or keeps
// out of sight, which also tells every other module that a call goes on.
// Its sampler ("quenlo-calls") reads the devices every 4 s; a call starts
// once in use has been seen for 5 s and ends after 15 s without. The
// settings show since when and which apps use the microphone, and let the
// user say an app's microphone is no call.

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/calls/devices.hpp"
#include "modules/calls/watch.hpp"
#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::calls {

// The section "calls" of the settings file.
struct CallsPrefs {
    bool on = true;                    // be quiet during calls at all
    bool leave = true;                 // keep out of sight rather than stay still in sight
    std::vector<std::string> ignored;  // app ids whose microphone is no call

    json::Value serialize() const;
    [[nodiscard]] static std::expected<CallsPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const CallsPrefs&, const CallsPrefs&) = default;
};

// What the settings show.
struct Status {
    bool in_call = false;
    std::int64_t since = 0;
    std::vector<watch::User> users;
    bool camera = false;
    friend bool operator==(const Status&, const Status&) = default;
};

using Sampler = sensing::Sampler<watch::Devices>;
using Starter = std::function<std::optional<Sampler>()>;

// First after 10 s, then every 4 s; none in safe boot.
[[nodiscard]] Starter sampler_starter(devices::Sources sources = devices::system_sources());

class Calls final : public module::Module {
  public:
    explicit Calls(Starter start_sampler);

    std::string_view id() const override { return "calls"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::watch::Reading> readings() const override;

    const CallsPrefs& prefs() const { return prefs_; }
    const Status& status() const { return status_; }
    bool in_call() const { return in_call_; }

  private:
    void take(const sensing::Stamped<watch::Devices>& reading, module::Host& host);
    void end_call(module::Host& host);
    [[nodiscard]] module::Stance stance() const;
    // The app id behind an "ignore" button, by its item.
    [[nodiscard]] std::optional<std::string> offered(std::uint32_t item) const;

    bool in_call_ = false;
    std::int64_t since_ = 0;
    std::optional<bool> candidate_;
    std::int64_t candidate_since_ = 0;
    std::uint32_t doubtful_ = 0;
    Status status_;
    sensing::Watcher<watch::Devices> sampler_;
    CallsPrefs prefs_;
    std::map<std::string, std::string> seen_;  // app id -> shown name, since start
};

}  // namespace quenlo::modules::calls
