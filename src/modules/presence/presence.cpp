/*
 * Turns regular idle-time readings into gestures, a held doze and a late-night remark. The sampler
 * produces stamped readings, poll drains them into watch_, and whatever gesture the watch returns
 * goes to the host. The watch also keeps whether the user is away; hold_stance compares that with
 * held_, so the host hears only of changes, and it runs after each poll and each accepted toggle.
 * prefs_.away governs both the sampling and the stance.
 */
#include "modules/presence/presence.hpp"

#include <memory>

#include "module/saved.hpp"
#include "modules/presence/strings.hpp"

namespace quenlo::modules::presence {

namespace {

using namespace std::chrono_literals;

// poll ties the remark to this gesture; other gestures reach the host without one.
constexpr module::Gesture DOZE = module::Gesture::LetGo;
// The late-night remark comes at most this often.
constexpr std::uint64_t REMARK_EVERY = 43'200;

}  // namespace

json::Value PresencePrefs::serialize() const {
    return json::Value{{"away", away}, {"late", late}};
}

std::expected<PresencePrefs, std::string> PresencePrefs::deserialize(const json::Value& value) {
    PresencePrefs prefs;
    json::Record record(value, "PresencePrefs");
    record.field("away", prefs.away).field("late", prefs.late);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Starter sampler_starter(probe::Source source) {
    return [source = std::move(source)]() -> std::optional<Sampler> {
        // Each start gets a fresh Step, so an unreadable idle time is reported again after
        // sampling restarts. The shared pointer lets copies of the callback use the same Step and
        // its memory of what was told.
        auto step = std::make_shared<probe::Step>(source);
        return Sampler::every("presence", 3s, 3s, [step] { return (*step)(); });
    };
}

Presence::Presence(Starter start_sampler, std::uint64_t away_secs, watch::HourOf hour_of)
    : hour_of_(std::move(hour_of)), sampler_(std::move(start_sampler)) {
    watch_.away_after = away_secs;
}

i18n::Strings Presence::strings() const {
    return strings::STRINGS;
}

std::string Presence::name(const i18n::Tr& tr) const {
    return std::string(tr.get("presence.title"));
}

void Presence::start(module::Host& host) {
    prefs_ = module::read_settings<PresencePrefs>(host);
}

void Presence::poll(module::Host& host, module::Instant) {
    // Compared after the whole batch, so the settings page is refreshed only if the batch ends in
    // a different condition than it began.
    const bool was_blind = blind_;
    sampler_.drain_while(prefs_.away, [&](const sensing::Stamped<probe::Idle>& reading) {
        blind_ = !reading.value.has_value();
        // A reading without a value skips the watch, which leaves the away state as it was.
        if (blind_)
            return;
        const std::uint64_t t = reading.at;
        const auto gesture = watch_.read(*reading.value, t, prefs_.late, hour_of_);
        if (!gesture)
            return;
        host.gesture(*gesture);
        // The gesture plays each time; only the remark is limited. After one at t = 100,000, the
        // next can come from 143,200. A clock set back counts as no time passed and so delays the
        // remark.
        if (*gesture == DOZE &&
            (!last_remark_ || (t > *last_remark_ ? t - *last_remark_ : 0) >= REMARK_EVERY)) {
            last_remark_ = t;
            host.remark(module::ui::Remark{std::string(host.tr().get("presence.remark_late"))});
        }
    });
    if (blind_ != was_blind)
        host.changed(module::Part::Settings);
    hold_stance(host);
}

// Follows the watch while the preference is on, and releases a held doze once it is off. In that
// second case watch_.away may still be true, so held_ is cleared by itself; turning the preference
// on again can then take the doze up at once.
void Presence::hold_stance(module::Host& host) {
    if (prefs_.away && watch_.away != held_) {
        held_ = watch_.away;
        host.stance(held_ ? std::optional(module::Stance{module::Stance::Doze}) : std::nullopt);
    } else if (!prefs_.away && held_) {
        held_ = false;
        host.stance(std::nullopt);
    }
}

void Presence::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr || input.key.item != 0)
        return;
    if (input.key.id == "away")
        prefs_.away = toggle->on;
    else if (input.key.id == "late")
        prefs_.late = toggle->on;
    else
        return;
    // Applied here as well as in poll, so switching "away" off wakes the creature without waiting
    // for the next poll.
    hold_stance(host);
    module::save_settings(host, "presence", prefs_);
}

std::vector<module::ui::Section> Presence::settings(const i18n::Tr& tr) const {
    namespace ui = module::ui;
    ui::Section section;
    section.title = std::string(tr.get("presence.title"));
    section.controls.emplace_back(ui::control::Toggle{std::string(tr.get("presence.away")),
                                                      std::string(tr.get("presence.away_about")),
                                                      module::ControlKey{"away", 0}, prefs_.away});
    section.controls.emplace_back(ui::control::Toggle{std::string(tr.get("presence.late")),
                                                      std::string(tr.get("presence.late_about")),
                                                      module::ControlKey{"late", 0}, prefs_.late});
    // With "away" off nothing is sampled and blind_ may be out of date, so the line is shown only
    // when both hold.
    if (blind_ && prefs_.away)
        section.controls.emplace_back(ui::control::Say{tr.with("presence.no_idle")});
    section.bubbles = {{module::ControlKey{"away", 0}, ui::Bubble::Doze},
                       {module::ControlKey{"late", 0}, ui::Bubble::Yawn}};
    section.anchor = module::ControlKey{"away", 0};
    section.page = ui::Page::Reactions;
    section.band = ui::Band::Reacts;
    return {std::move(section)};
}

}  // namespace quenlo::modules::presence
