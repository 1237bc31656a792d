#pragma once
// The module "battery": follows the computer's battery on its sampler thread
// ("quenlo-battery"), has the creature react when the charger is plugged in
// and when the charge falls low, says so when charging is done, and shows a
// card, a panel, a glance and a reading for the watches.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/battery/probe.hpp"
#include "modules/battery/read.hpp"
#include "modules/sensing/sampler.hpp"
#include "modules/sensing/shown.hpp"

namespace quenlo::modules::battery {

// The section "battery" of the settings file.
struct BatteryPrefs {
    bool on = true;     // sample and show the battery
    bool react = true;  // the creature reacts to the charger

    json::Value serialize() const;
    [[nodiscard]] static std::expected<BatteryPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const BatteryPrefs&, const BatteryPrefs&) = default;
};

// What the sampler sends: a reading, or none when the computer has no battery.
using Reading = std::optional<read::Battery>;
using Sampler = sensing::Sampler<Reading>;
// Starts the sampler; none in safe boot.
using Starter = std::function<std::optional<Sampler>()>;

// The battery sampler: first after 3 s, then every 5 s (60 s without a
// battery), each turn a fresh reading of `source`.
[[nodiscard]] Starter sampler_starter(probe::Source source = probe::system_source());

// The last thing known of the battery.
struct NoneYet {
    friend bool operator==(const NoneYet&, const NoneYet&) = default;
};
using Last = std::variant<NoneYet, probe::NoBattery, read::Battery>;

// A percentage ("72%", "72 %"), a time ("3 h 10 min") and the state line of a reading.
[[nodiscard]] std::string percent(unsigned n, const i18n::Tr& tr);
[[nodiscard]] std::string duration(std::uint32_t minutes, const i18n::Tr& tr);
[[nodiscard]] std::string detail(const read::Battery& battery, const i18n::Tr& tr);

class Battery final : public module::Module {
  public:
    explicit Battery(Starter start_sampler = sampler_starter());

    std::string_view id() const override { return "battery"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    std::optional<module::ui::Glance> glance(const i18n::Tr& tr) const override;
    std::vector<module::watch::Reading> readings() const override;

    const BatteryPrefs& prefs() const { return prefs_; }
    const Last& last() const { return last_; }

  private:
    // The reading shown: present only while on and a battery reading is known.
    const read::Battery* shown() const;
    void take(const Reading& reading, module::Host& host);
    void refresh(module::Host& host);

    BatteryPrefs prefs_;
    sensing::Watcher<Reading> sampler_;
    Last last_;
    bool low_told_ = false;
    sensing::Shown shown_;
};

}  // namespace quenlo::modules::battery
