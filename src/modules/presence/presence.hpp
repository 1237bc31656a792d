#pragma once
// The module "presence" (Away and back): the creature dozes while the user
// is away and wakes when the user is back (a stance held while away), and
// late at night, while the user keeps working, nods off for a moment and
// says so at most once in 12 hours. Its only input is the time since the
// last keyboard or pointer event, read on its sampler thread
// ("quenlo-presence"); never what is typed.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/presence/probe.hpp"
#include "modules/presence/watch.hpp"
#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::presence {

// The section "presence" of the settings file.
struct PresencePrefs {
    bool away = true;  // doze while away; also whether anything is sampled
    bool late = true;  // the late-night doze and remark

    json::Value serialize() const;
    [[nodiscard]] static std::expected<PresencePrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const PresencePrefs&, const PresencePrefs&) = default;
};

using Sampler = sensing::Sampler<probe::Idle>;
using Starter = std::function<std::optional<Sampler>()>;

// First after 3 s, then every 3 s.
[[nodiscard]] Starter sampler_starter(probe::Source source = probe::system_source());

class Presence final : public module::Module {
  public:
    // `away_secs`: seconds of stillness after which the user counts as away; 0 never.
    Presence(Starter start_sampler, std::uint64_t away_secs,
             watch::HourOf hour_of = watch::local_hour);

    std::string_view id() const override { return "presence"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    const PresencePrefs& prefs() const { return prefs_; }
    std::uint64_t away_secs() const { return watch_.away_after; }
    bool away() const { return watch_.away; }

  private:
    void hold_stance(module::Host& host);

    watch::Watch watch_;
    watch::HourOf hour_of_;
    std::optional<std::uint64_t> last_remark_;
    sensing::Watcher<probe::Idle> sampler_;
    PresencePrefs prefs_;
    bool held_ = false;
    bool blind_ = false;  // the desktop does not tell the idle time
};

}  // namespace quenlo::modules::presence
