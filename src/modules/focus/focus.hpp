#pragma once
// The module "focus": the creature keeps calm while the desktop's Do Not
// Disturb (or a Focus the user's own automations mark) is on, or while the
// user switched calm on by hand from the creature's menu. It tells the
// watches whether it keeps calm and shows in its settings which sources it
// can see.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/focus/state.hpp"

namespace quenlo::modules::focus {

// The section "focus" of the settings file.
struct FocusPrefs {
    bool follow_system = true;  // keep calm while a Focus is on (and read it)
    bool manual = false;        // calm switched on by hand

    json::Value serialize() const;
    [[nodiscard]] static std::expected<FocusPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const FocusPrefs&, const FocusPrefs&) = default;
};

class Focus final : public module::Module {
  public:
    explicit Focus(state::Starter start_sampler);

    std::string_view id() const override { return "focus"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    std::vector<module::watch::Reading> readings() const override;

    const FocusPrefs& prefs() const { return prefs_; }
    bool calm_held() const { return calm_held_; }

  private:
    void calm(module::Host& host);
    void save(module::Host& host);

    sensing::Watcher<state::Reading> sampler_;
    FocusPrefs prefs_;
    std::uint8_t last_on_ = state::OFF;
    bool calm_held_ = false;
    std::optional<std::uint8_t> last_source_;
    bool unopened_ = false;  // the last press of "open_privacy" opened nothing
};

}  // namespace quenlo::modules::focus
