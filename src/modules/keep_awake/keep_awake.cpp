/*
 * Keeps the computer awake by a hold that is asked of the power side and answered later as news.
 * Input from the user ends in `wake` or `let_go`, which send the request or the release; `poll`
 * passes the answers to `take`, looks at the battery and ends the hold when its time is up.
 * `asking_` covers the time between request and answer, `held_` is the id of the granted hold, and
 * `cancel_` marks a request given up before its answer came.
 */
#include "modules/keep_awake/keep_awake.hpp"

#include "base/log.hpp"
#include "module/saved.hpp"
#include "modules/keep_awake/strings.hpp"

namespace quenlo::modules::keep_awake {

namespace {

using namespace std::chrono_literals;

// These are played when a hold is granted and when a granted one is let go, so a refused request
// plays neither.
constexpr module::Gesture STARTS = module::Gesture::Roused;
constexpr module::Gesture ENDS = module::Gesture::LetGo;

// The lengths offered, by the index of the settings' and the panel's choice.
constexpr std::uint32_t LENGTHS[] = {0, 1, 3};

// Other lengths than 1 and 3 count as endless: 0, but also a stray 7.
bool has_end(std::uint32_t hours) {
    return hours == 1 || hours == 3;
}

// Whole minutes from `now` to `until`, rounded up.
std::uint64_t minutes_left(daytime::Moment now, daytime::Moment until) {
    // An end already past gives 0 and not a negative time, which the unsigned sum needs. 61 s
    // gives 120 / 60 = 2 minutes, 60 s gives 119 / 60 = 1.
    const auto left = until.saturating_duration_since(now);
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    return (static_cast<std::uint64_t>(secs) + 59) / 60;
}

}  // namespace

json::Value KeepAwakePrefs::serialize() const {
    return json::Value{{"on", on}, {"hours", hours}, {"low_battery", low_battery}};
}

std::expected<KeepAwakePrefs, std::string> KeepAwakePrefs::deserialize(const json::Value& value) {
    KeepAwakePrefs prefs;
    json::Record record(value, "KeepAwakePrefs");
    record.field("on", prefs.on)
        .field("hours", prefs.hours)
        .field("low_battery", prefs.low_battery);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

KeepAwake::KeepAwake(std::unique_ptr<power::Power> power, MomentOf moment_of, Clock clock)
    : power_(std::move(power)), moment_of_(std::move(moment_of)), clock_(std::move(clock)) {}

i18n::Strings KeepAwake::strings() const {
    return strings::STRINGS;
}

std::string KeepAwake::name(const i18n::Tr& tr) const {
    return std::string(tr.get("keep_awake.title"));
}

void KeepAwake::start(module::Host& host) {
    prefs_ = module::read_settings<KeepAwakePrefs>(host);
    shown_.keep(*this, host.tr());
}

void KeepAwake::save(module::Host& host) {
    module::save_settings(host, "keep awake", prefs_);
}

// Also runs when the length changes during a hold: no second hold is asked then, and the end is
// counted anew from `now`. Three hours chosen at 10:00 end at 13:00; one hour chosen at 10:30
// moves that to 11:30.
void KeepAwake::wake(daytime::Moment now) {
    refused_ = false;
    if (!keeping()) {
        power_->hold();
        asking_ = true;
    }
    cancel_ = false;
    if (has_end(prefs_.hours)) {
        until_ = now.plus(std::chrono::hours(prefs_.hours));
        left_ = minutes_left(now, *until_);
    } else {
        until_.reset();
        left_.reset();
    }
}

void KeepAwake::let_go(module::Host& host) {
    refused_ = false;
    if (held_) {
        power_->release(*held_);
        held_.reset();
        host.gesture(ENDS);
    }
    // There is no id to release yet, so `take` is left to give the hold back when it arrives.
    if (asking_)
        cancel_ = true;
    until_.reset();
    left_.reset();
}

void KeepAwake::take(power::News news, module::Host& host, module::Instant now) {
    const i18n::Tr& tr = host.tr();
    if (const auto* held = std::get_if<power::news::Held>(&news)) {
        asking_ = false;
        // A hold nobody wants any more, or a second one, goes back at once; its id would otherwise
        // be lost and the hold would stay.
        if (cancel_ || held_) {
            cancel_ = false;
            power_->release(held->id);
            return;
        }
        held_ = held->id;
        halves_ = Halves{held->display, held->system};
        host.problem(std::nullopt);
        host.gesture(STARTS);
        // Time has passed since `wake` set the end, so the minutes are counted again.
        if (until_)
            left_ = minutes_left(moment_of_(now), *until_);
    } else if (const auto* refused = std::get_if<power::news::Refused>(&news)) {
        asking_ = false;
        // Asked, then let go before the answer: nothing to say.
        refused_ = !cancel_;
        cancel_ = false;
        log::warn("could not keep the computer awake: {}", refused->why);
        host.problem(tr.with("keep_awake.refused", {{"why", refused->why}}));
        until_.reset();
        left_.reset();
    } else if (const auto* stuck = std::get_if<power::news::Unreleased>(&news)) {
        log::warn("the keep awake hold was not let go: {}", stuck->why);
        if (held_) {
            power_->release(stuck->id);  // a newer hold stands; this one is asked again
        } else {
            // The hold still stands, so its id is taken back and can be released by a later
            // `let_go`. It has no end now, so `poll` does not let it go for time.
            held_ = stuck->id;
            until_.reset();
            left_.reset();
        }
        host.problem(tr.with("keep_awake.unreleased", {{"why", stuck->why}}));
    } else if (const auto* display = std::get_if<power::news::Display>(&news)) {
        // News about an earlier hold must not change the halves of the present one.
        if (held_ != display->id)
            return;
        halves_.display = display->held;
        if (!display->held)
            log::warn("the display is no longer kept awake: {}", display->why);
    } else if (const auto* battery = std::get_if<power::news::Battery>(&news)) {
        // Cleared before the checks, else no further look would be asked. The hold or the setting
        // may have gone while the answer was on its way, so both are checked again.
        battery_asked_ = false;
        if (!battery->low || !held_ || !prefs_.low_battery)
            return;
        let_go(host);
        host.remark(module::ui::Remark{std::string(tr.get("keep_awake.low_battery_said"))});
    }
    host.changed(module::Part::Menu);
    refresh(host);
}

void KeepAwake::poll(module::Host& host, module::Instant now) {
    // News comes first, so a hold granted in this turn can get its battery look in the same turn.
    for (power::News& news : power_->news())
        take(std::move(news), host, now);
    // One look at a time, at most one every 60 s; a `now` earlier than the last look asks at once
    // instead of waiting for the clock to catch up.
    if (held_ && prefs_.low_battery && !battery_asked_ &&
        (!battery_look_at_ || now - *battery_look_at_ >= 60s || now < *battery_look_at_)) {
        battery_look_at_ = now;
        battery_asked_ = true;
        power_->look_at_battery();
    }
    if (!until_)
        return;
    const daytime::Moment moment = moment_of_(now);
    if (moment < *until_) {
        const std::uint64_t m = minutes_left(moment, *until_);
        // Refreshes only when the shown minute changes: from 119 s down to 61 s left it stays at
        // 2.
        if (left_ == m)
            return;
        left_ = m;
        refresh(host);
        return;
    }
    let_go(host);
    host.changed(module::Part::Menu);
    refresh(host);
}

void KeepAwake::input(module::Input input, module::Host& host) {
    const daytime::Moment now = moment_of_(clock_());
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    const auto* choose = std::get_if<module::Choose>(&input.value);
    if (input.key.item != 0)
        return;
    if (input.key.id == "on" && toggle != nullptr) {
        prefs_.on = toggle->on;
        if (!prefs_.on && keeping())
            let_go(host);
        save(host);
        host.changed(module::Part::Menu);
    } else if (input.key.id == "awake" && toggle != nullptr) {
        // A toggle that matches the present state is dropped, so a repeated "on" does not move the
        // end.
        if (!prefs_.on || toggle->on == keeping())
            return;
        if (toggle->on)
            wake(now);
        else
            let_go(host);
        host.changed(module::Part::Menu);
    } else if (input.key.id == "length" && choose != nullptr) {
        if (choose->index >= std::size(LENGTHS))
            return;
        prefs_.hours = LENGTHS[choose->index];
        save(host);
        // A running hold takes the new length at once; otherwise it is only saved for the next
        // time.
        if (keeping())
            wake(now);
    } else if (input.key.id == "low_battery" && toggle != nullptr) {
        if (toggle->on == prefs_.low_battery)
            return;
        prefs_.low_battery = toggle->on;
        // Forgets the last look, so turning this on during a hold checks the battery without
        // waiting out the 60 s.
        battery_look_at_.reset();
        save(host);
    } else {
        return;
    }
    refresh(host);
}

void KeepAwake::quit(module::Host& host) {
    (void)host;
    // Releases directly and not through `let_go`, which would also play the closing gesture.
    if (held_)
        power_->release(*held_);
    held_.reset();
    until_.reset();
    left_.reset();
}

void KeepAwake::refresh(module::Host& host) {
    shown_.refresh(*this, host);
}

}  // namespace quenlo::modules::keep_awake
