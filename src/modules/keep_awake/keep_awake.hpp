#pragma once
// The module "keep_awake": on the user's word it keeps the computer and its
// display awake, for good or for one or three hours, and lets go when the
// time is up, when the user says so, when the module is switched off, at
// quit and, if the user allows it, when the battery runs low. Nothing is
// held at launch. Main thread only; the desktop is asked through `Power`,
// whose answers arrive on later polls.

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/clocks.hpp"
#include "modules/keep_awake/power.hpp"
#include "modules/sensing/shown.hpp"

namespace quenlo::modules::keep_awake {

// The section "keep_awake" of the settings file.
struct KeepAwakePrefs {
    bool on = true;
    // 1 or 3 hours; any other value keeps awake until turned off (and is
    // kept as read).
    std::uint32_t hours = 0;
    bool low_battery = true;  // let go when the battery runs low

    json::Value serialize() const;
    [[nodiscard]] static std::expected<KeepAwakePrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const KeepAwakePrefs&, const KeepAwakePrefs&) = default;
};

// "45 min", "1 h", "2 h 05".
[[nodiscard]] std::string duration(std::uint64_t minutes, const i18n::Tr& tr);

// The plain monotonic clock, read when an input arrives.
using Clock = std::function<module::Instant()>;

class KeepAwake final : public module::Module {
  public:
    KeepAwake(
        std::unique_ptr<power::Power> power, MomentOf moment_of,
        Clock clock = [] { return std::chrono::steady_clock::now(); });

    std::string_view id() const override { return "keep_awake"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    std::optional<module::ui::Glance> glance(const i18n::Tr& tr) const override;
    void quit(module::Host& host) override;

    const KeepAwakePrefs& prefs() const { return prefs_; }
    bool held() const { return held_.has_value(); }
    // Whole minutes left, rounded up; none without an end.
    std::optional<std::uint64_t> left() const { return left_; }
    std::optional<daytime::Moment> until() const { return until_; }

    // "For 45 min more", or "Until you turn it off".
    std::string how_long(const i18n::Tr& tr) const;
    // The key of what the card says now: awake, asleep as usual, or that
    // the last hold asked for was refused.
    std::string_view reading() const;

  private:
    // Asked or held: what the user sees as "on".
    bool keeping() const { return held_.has_value() || asking_; }
    // Held, but neither half stands any more (the screen saver went away
    // and logind never held it): nothing keeps the computer awake until the
    // screen saver comes back and the display half is taken again.
    bool lost() const { return held_.has_value() && !halves_.display && !halves_.system; }
    void take(power::News news, module::Host& host, module::Instant now);
    void wake(daytime::Moment now);
    void let_go(module::Host& host);
    void save(module::Host& host);
    void refresh(module::Host& host);

    KeepAwakePrefs prefs_;
    std::unique_ptr<power::Power> power_;
    MomentOf moment_of_;
    Clock clock_;
    std::optional<std::uint32_t> held_;
    // Which halves of the hold stand: the display (the screen saver) and
    // the system (logind); what the panel says is missing.
    struct Halves {
        bool display = true;
        bool system = true;
    };
    Halves halves_;
    bool asking_ = false;  // a hold was asked and has not been answered
    // The last hold asked for was refused: what the card and the cup say
    // until the user asks again or lets go.
    bool refused_ = false;
    bool cancel_ = false;  // the user let go while it was asked
    std::optional<daytime::Moment> until_;
    std::optional<std::uint64_t> left_;
    std::optional<module::Instant> battery_look_at_;
    bool battery_asked_ = false;
    sensing::Shown shown_;
};

}  // namespace quenlo::modules::keep_awake
