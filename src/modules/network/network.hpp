#pragma once
// The module "network": follows whether the computer is online and how fast
// bytes come and go, on its sampler thread ("quenlo-network"); a change of
// state counts once it has held for more than two seconds. The creature
// reacts when the connection drops and comes back, and says so when it was
// gone more than a minute.

#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/clocks.hpp"
#include "modules/network/probe.hpp"
#include "modules/network/read.hpp"
#include "modules/sensing/sampler.hpp"
#include "modules/sensing/shown.hpp"

namespace quenlo::modules::network {

// The section "network" of the settings file.
struct NetworkPrefs {
    bool on = false;    // watch the connection at all
    bool react = true;  // a gesture when it drops and when it comes back

    json::Value serialize() const;
    [[nodiscard]] static std::expected<NetworkPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const NetworkPrefs&, const NetworkPrefs&) = default;
};

using Sampler = sensing::Sampler<read::Sample>;
using Starter = std::function<std::optional<Sampler>()>;

// First after 1 s, then every 2 s.
[[nodiscard]] Starter sampler_starter(probe::Source source = probe::system_source());

// A rate in the user's language ("12 KB/s", "2,5 Mo/s"), and its number and
// unit apart ("12", "KB/s").
[[nodiscard]] std::string rate(const i18n::Tr& tr, double bytes_per_second);
[[nodiscard]] std::pair<std::string, std::string> rate_parts(const i18n::Tr& tr,
                                                             double bytes_per_second);

// The last 30 rates of one direction (a minute at one sample every 2 s),
// preceded by copies of the oldest up to 30, each through `scaled`.
[[nodiscard]] std::vector<float> mirrored(const std::deque<double>& ring, double scale);

enum class State : std::uint8_t { Undecided, Offline, Online };

class Network final : public module::Module {
  public:
    // `now_secs` tells how long the network has been gone.
    explicit Network(Starter start_sampler = sampler_starter(),
                     UnixClock now_secs = sensing::now_secs);

    std::string_view id() const override { return "network"; }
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

    const NetworkPrefs& prefs() const { return prefs_; }
    State state() const { return state_; }
    // The card's chart: none with fewer than two rates.
    std::optional<std::vector<float>> chart() const;

    // The most rates kept per direction.
    static constexpr std::size_t RING = 30;

  private:
    void take(const sensing::Stamped<read::Sample>& sample, module::Host& host);
    void record(const std::optional<read::Rates>& rates);
    void clear();
    void refresh(module::Host& host);
    bool shown() const { return prefs_.on && state_ != State::Undecided; }

    NetworkPrefs prefs_;
    sensing::Watcher<read::Sample> sampler_;
    State state_ = State::Undecided;
    std::optional<bool> candidate_;
    std::uint64_t candidate_since_ = 0;
    std::optional<std::uint64_t> offline_since_;
    std::optional<read::Rates> rates_;
    read::Hindrance hindrance_ = read::Hindrance::None;  // the newest sample's
    std::deque<double> down_;
    std::deque<double> up_;
    UnixClock now_secs_;
    sensing::Shown shown_;
};

}  // namespace quenlo::modules::network
