#pragma once
// The module "system" (Your computer): follows the processor, memory, heat,
// battery, disks, network traffic and the apps that keep the processor busy,
// all measured on one sampler thread ("quenlo-system"); says so when the
// computer has been working hard for ten minutes and reacts when it grows hot.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/sensing/sampler.hpp"
#include "modules/sensing/shown.hpp"
#include "modules/system/history.hpp"
#include "modules/system/probe.hpp"
#include "modules/system/read.hpp"

namespace quenlo::modules::system {

// The section "system" of the settings file.
struct SystemPrefs {
    bool on = true;
    bool top_apps = true;
    bool disk = true;
    bool network = true;

    json::Value serialize() const;
    [[nodiscard]] static std::expected<SystemPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const SystemPrefs&, const SystemPrefs&) = default;
};

using Sampler = sensing::Sampler<read::Sample>;
// Starts the sampler over the switches the module shares with it; none in safe boot.
using Spawner = std::function<std::optional<Sampler>(std::shared_ptr<const Switches>)>;
// Makes the probe's source, on the sampler thread at its first run.
using MakeSource = std::function<std::unique_ptr<probe::Source>()>;

// First after 3 s; a run that only primes the counters is followed by one
// 2 s later, then one every 5 s (1 s while the panel is open).
[[nodiscard]] Spawner spawner(MakeSource make_source);
// The machine itself.
[[nodiscard]] MakeSource machine_source();

class System final : public module::Module {
  public:
    explicit System(Spawner spawn = spawner(machine_source()));

    std::string_view id() const override { return "system"; }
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

    const SystemPrefs& prefs() const { return prefs_; }
    const Switches& switches() const { return *switches_; }
    const History& history() const { return history_; }

  private:
    void take(const sensing::Stamped<read::Sample>& sample, module::Host& host);
    // Busy for at least two minutes, or hot.
    bool notable() const;
    bool busy_for(std::uint64_t secs) const;
    void refresh(module::Host& host);
    const read::Sample* latest() const { return prefs_.on && latest_ ? &latest_->value : nullptr; }

    std::optional<std::uint64_t> busy_since_;
    std::optional<std::uint64_t> warm_at_;
    std::optional<sensing::Stamped<read::Sample>> latest_;
    std::shared_ptr<Switches> switches_;
    sensing::Watcher<read::Sample> sampler_;
    History history_;
    SystemPrefs prefs_;
    bool live_ = false;
    bool sprint_told_ = false;
    sensing::Shown shown_;
};

}  // namespace quenlo::modules::system
