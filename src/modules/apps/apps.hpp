#pragma once
// The module "apps": when the user switches to an app that has not been in
// front for a while, the creature looks up, at most once every 3 minutes and
// never for calls, slides or videos. Looks in `poll` every 2 s at the front
// app as the games module's reader last saw it (`games::screen`).

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/apps/watch.hpp"
#include "modules/clocks.hpp"
#include "modules/games/screen.hpp"
#include "modules/sensing/every.hpp"

namespace quenlo::modules::apps {

// The section "apps" of the settings file.
struct AppsPrefs {
    bool on = true;  // look up when I switch apps

    json::Value serialize() const;
    [[nodiscard]] static std::expected<AppsPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const AppsPrefs&, const AppsPrefs&) = default;
};

// The id of the app in front when it may be looked up for: it has a desktop
// id and is no game. None in safe boot.
using Source = std::function<const std::optional<std::string>&()>;
[[nodiscard]] Source front_source(std::shared_ptr<games::screen::Desktop> desktop);

class Apps final : public module::Module {
  public:
    Apps(Source source, UnixClock now_secs);

    std::string_view id() const override { return "apps"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    const AppsPrefs& prefs() const { return prefs_; }
    const watch::Watch& memory() const { return watch_; }

  private:
    watch::Watch watch_;
    sensing::Every look_{std::chrono::seconds(2)};  // the front app, every 2 s
    Source source_;
    UnixClock now_secs_;
    AppsPrefs prefs_;
};

}  // namespace quenlo::modules::apps
