/*
 * Turns the sampler's stamped samples into a settled online or offline state, a short history of
 * rates and the creature's reactions. `poll` drains the samples into `take`, which alone moves the
 * state on from one sample to the next; rates are recorded only while the settled state and the
 * newest sample are both online, and cleared otherwise. Switching the module off in `input`
 * returns the state to undecided, so that the next sample after switching on is a fresh beginning.
 */
#include "modules/network/network.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <cmath>

#include "module/saved.hpp"
#include "modules/network/strings.hpp"
#include "platform/connectivity_bus.hpp"

namespace quenlo::modules::network {

namespace {

using namespace std::chrono_literals;

constexpr module::Gesture DROPPED = module::Gesture::Spare;
constexpr module::Gesture BACK = module::Gesture::Glad;

// A change must hold for more than this before it counts.
constexpr std::uint64_t SETTLE_SECS = 2;
// Gone for longer than this, the return is told.
constexpr std::uint64_t TOLD_AFTER_SECS = 60;

// A clock set back gives 0 here; a plain unsigned subtraction would wrap to a huge span and settle
// a change at once.
std::uint64_t since(std::uint64_t later, std::uint64_t earlier) {
    return later > earlier ? later - earlier : 0;
}

}  // namespace

json::Value NetworkPrefs::serialize() const {
    return json::Value{{"on", on}, {"react", react}};
}

std::expected<NetworkPrefs, std::string> NetworkPrefs::deserialize(const json::Value& value) {
    NetworkPrefs prefs;
    json::Record record(value, "NetworkPrefs");
    record.field("on", prefs.on).field("react", prefs.react);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Starter sampler_starter(probe::Source source) {
    // One watch of NetworkManager for the program's life, made on the main
    // thread the first time the sampler starts (it needs the event loop).
    auto verdict = std::make_shared<platform::connectivity::Shared>();
    // Mutable because the first call stores the verdict reader in the captured source. Copies of
    // this function share `verdict`, so they also share one watch. A source that brings its own
    // `connectivity` keeps it, and without a Qt application it stays empty, which the probe treats
    // as unknown.
    return [source = std::move(source), verdict]() mutable -> std::optional<Sampler> {
        if (!source.connectivity && QCoreApplication::instance() != nullptr) {
            if (!*verdict) {
                *verdict = (new platform::connectivity::Follow(QDBusConnection::systemBus(),
                                                               QCoreApplication::instance()))
                               ->shared();
            }
            source.connectivity = [shared = *verdict] {
                // Relaxed order is enough: the verdict is read by itself, and no other data is
                // published along with it.
                return shared->load(std::memory_order_relaxed);
            };
        }
        // Each start gets a new step with no earlier counters, so the time spent switched off is
        // not averaged into the first rate.
        auto step = std::make_shared<probe::Step>(source);
        return Sampler::every("network", 1s, 2s, [step] {
            return std::optional((*step)(std::chrono::steady_clock::now()));
        });
    };
}

std::string rate(const i18n::Tr& tr, double bytes_per_second) {
    const auto [number, unit] = read::rate(tr.lang() == i18n::Lang::Fr, bytes_per_second);
    // Indexed by the value of `read::Unit`, so the keys must stay in the order of that enum.
    constexpr std::string_view keys[] = {"network.kb", "network.mb", "network.gb"};
    return tr.with(keys[static_cast<int>(unit)], {{"n", number}});
}

std::pair<std::string, std::string> rate_parts(const i18n::Tr& tr, double bytes_per_second) {
    auto [number, unit] = read::rate(tr.lang() == i18n::Lang::Fr, bytes_per_second);
    constexpr std::string_view keys[] = {"network.unit_kb", "network.unit_mb", "network.unit_gb"};
    return {std::move(number), std::string(tr.get(keys[static_cast<int>(unit)]))};
}

Network::Network(Starter start_sampler, UnixClock now_secs)
    : sampler_(std::move(start_sampler)), now_secs_(std::move(now_secs)) {}

i18n::Strings Network::strings() const {
    return strings::STRINGS;
}

std::string Network::name(const i18n::Tr& tr) const {
    return std::string(tr.get("network.title"));
}

void Network::start(module::Host& host) {
    prefs_ = module::read_settings<NetworkPrefs>(host);
    shown_.keep(*this, host.tr());
}

void Network::poll(module::Host& host, module::Instant) {
    const auto take_one = [&](const sensing::Stamped<read::Sample>& sample) { take(sample, host); };
    // One refresh follows however many samples were drained, and none when there were none.
    if (sampler_.drain_while(prefs_.on, take_one) > 0)
        refresh(host);
}

void Network::take(const sensing::Stamped<read::Sample>& stamped, module::Host& host) {
    const std::uint64_t t = stamped.at;
    const bool online = stamped.value.online;
    hindrance_ = online ? read::Hindrance::None : stamped.value.hindrance;
    const State seen = online ? State::Online : State::Offline;
    // The first sample decides the state at once, with no settling time, gesture or remark:
    // starting offline is not a drop. It still sets `offline_since_`, so a later return can be
    // told.
    if (state_ == State::Undecided) {
        state_ = seen;
        candidate_.reset();
        candidate_since_ = 0;
        if (!online) {
            offline_since_ = t;
            clear();
        } else {
            record(stamped.value.rates);
        }
        return;
    }
    // A sample that agrees with the settled state cancels a pending change, so a short flicker has
    // to begin its wait again.
    if (seen == state_) {
        candidate_.reset();
        if (online)
            record(stamped.value.rates);
        else
            clear();
        return;
    }
    // An empty candidate differs from both true and false, so the first contrary sample lands here
    // and starts the wait.
    if (candidate_ != online) {
        candidate_ = online;
        candidate_since_ = t;
        clear();
        return;
    }
    // With samples stamped 10, 12 and 14, the change seen at 10 is still waiting at 12, since 2 is
    // not more than 2, and counts at 14.
    if (since(t, candidate_since_) <= SETTLE_SECS) {
        clear();
        return;
    }
    state_ = seen;
    candidate_.reset();
    if (!online) {
        offline_since_ = t;
        if (prefs_.react)
            host.gesture(DROPPED);
        clear();
        return;
    }
    // The absence runs from the settled drop to the settled return. A drop settled at 100 and a
    // return settled at 160 give 60, which is not told; 162 would be. The exchange also empties
    // the field for the next drop.
    const std::optional<std::uint64_t> gone = std::exchange(offline_since_, std::nullopt);
    if (gone && since(t, *gone) > TOLD_AFTER_SECS) {
        if (prefs_.react)
            host.gesture(BACK);
        host.remark(module::ui::Remark{std::string(host.tr().get("network.remark_back"))});
    }
    record(stamped.value.rates);
}

void Network::record(const std::optional<read::Rates>& rates) {
    rates_ = rates;
    if (!rates) {
        down_.clear();
        up_.clear();
        return;
    }
    auto keep = [](std::deque<double>& ring, double value) {
        // NaN needs its own test, because `std::max(value, 0.0)` would return it unchanged.
        ring.push_back(std::isnan(value) ? 0 : std::max(value, 0.0));
        while (ring.size() > RING)
            ring.pop_front();
    };
    keep(down_, rates->down);
    keep(up_, rates->up);
}

void Network::clear() {
    rates_.reset();
    down_.clear();
    up_.clear();
}

void Network::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr || input.key.item != 0)
        return;
    if (input.key.id == "react") {
        prefs_.react = toggle->on;
    } else if (input.key.id == "on") {
        // An unchanged "on" is neither saved nor allowed to reset the state.
        if (toggle->on == prefs_.on)
            return;
        prefs_.on = toggle->on;
        if (!prefs_.on) {
            state_ = State::Undecided;
            candidate_.reset();
            candidate_since_ = 0;
            offline_since_.reset();
            clear();
        }
    } else {
        return;
    }
    module::save_settings(host, "network", prefs_);
    refresh(host);
}

void Network::refresh(module::Host& host) {
    shown_.refresh(*this, host);
}

std::vector<module::watch::Reading> Network::readings() const {
    // Nothing is given while the module is off or before its first sample, so undecided is not
    // mistaken for offline, which reads 0.
    if (!shown())
        return {};
    return {module::watch::reading::Network{
        static_cast<std::uint8_t>(state_ == State::Online ? 1 : 0)}};
}

}  // namespace quenlo::modules::network
