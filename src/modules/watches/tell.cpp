// How a firing is told: the sentence of a fired entry, the alert that
// names the newest unseen one and counts the others, and a rule's summary.
#include <algorithm>

#include "modules/watches/watches.hpp"
#include "modules/watches/words.hpp"

namespace quenlo::modules::watches {

namespace {

namespace watch = module::watch;
using watch::Kind;

// A telling younger than this says why it is told.
constexpr std::uint64_t FRESH = 300;

// The say key's group of a kind: 0 a warning, 1 a time that came, 2 good news.
std::uint8_t tone_of(Kind kind) {
    switch (kind) {
        case Kind::MeetingIn:
        case Kind::Clock:
            return 1;
        case Kind::QuotaReset:
        case Kind::AgentQuiet:
        case Kind::BatteryCharged:
        case Kind::NetworkBack:
        case Kind::FocusEnds:
        case Kind::CallEnds:
            return 2;
        default:
            return 0;
    }
}

std::string_view say_key(std::uint8_t tone) {
    switch (tone) {
        case 1:
            return "watches.say_time";
        case 2:
            return "watches.say_good";
        default:
            return "watches.say";
    }
}

bool ends_a_sentence(std::string_view text) {
    for (std::string_view end : {".", "!", "?", "…"})
        if (text.ends_with(end))
            return true;
    return false;
}

std::uint64_t since(std::uint64_t now, std::uint64_t then) {
    return now > then ? now - then : 0;
}

}  // namespace

std::string Watches::told(const Fired& entry, std::uint64_t now, const i18n::Tr& tr) const {
    const Kind kind = watch::kind_of(entry.rule.condition);
    std::string sentence;
    if (kind == Kind::MeetingIn && entry.due) {
        sentence = words::meeting(entry.value, *entry.due, now, tr);
    } else if (kind != Kind::Clock || since(now, entry.at) < FRESH || entry.missed) {
        sentence = words::fired(entry.rule, entry.value, tr);
    } else {
        const auto& clock = std::get<watch::condition::Clock>(entry.rule.condition);
        sentence = words::clock_was(clock.minute, clock.text, tr);
    }
    if (!entry.missed)
        return sentence;
    while (sentence.ends_with('.'))
        sentence.pop_back();
    return tr.with("watches.missed", {{"what", sentence}});
}

std::string Watches::told_when(const Fired& entry, std::uint64_t now, const i18n::Tr& tr) {
    const Kind kind = watch::kind_of(entry.rule.condition);
    if (kind == Kind::Clock || (kind == Kind::MeetingIn && entry.due))
        return words::day(entry.at, now, tr);
    return words::when(entry.at, now, tr);
}

std::string Watches::spoken(const watch::Rule& rule, const i18n::Tr& tr) {
    return tr.with("watches.summary", {{"what", words::rule(rule, tr)}}) + " " +
           std::string(tr.get(rule.repeat ? "watches.every" : "watches.once"));
}

void Watches::hold(module::Host& host) {
    // While away nothing new is told; what is out stays through mere
    // idleness but goes when the screen locks or the display sleeps.
    const bool may = on_ && (held_ ? !(away_ && locked_away_) : !away_);
    const auto newest =
        may ? std::find_if(fired_.begin(), fired_.end(), [](const Fired& f) { return !f.seen; })
            : fired_.end();
    if (newest == fired_.end()) {
        if (held_) {
            held_.reset();
            host.alert(std::nullopt);
        }
        return;
    }
    const i18n::Tr& tr = host.tr();
    const auto more =
        std::count_if(std::next(newest), fired_.end(), [](const Fired& f) { return !f.seen; });
    const Kind kind = watch::kind_of(newest->rule.condition);
    std::string sentence = told(*newest, now_, tr);
    if (!ends_a_sentence(sentence))
        sentence += ".";
    const std::uint8_t tone = tone_of(kind);
    std::string text;
    if (kind == Kind::MeetingIn) {
        // The meeting's own sentence already says when it starts: the clock
        // watch's "the time you set" would name a time the user never set.
        text = sentence;
    } else if (since(now_, newest->at) < FRESH) {
        text = tr.with(say_key(tone), {{"what", sentence}});
    } else if (kind == Kind::Clock || newest->due) {
        text = sentence;
    } else {
        text =
            tr.with("watches.say_late",
                    {{"what", sentence}, {"time", words::time(words::minute_at(newest->at), tr)}});
    }
    if (more == 1)
        text += " " + std::string(tr.get("watches.say_more_one"));
    else if (more > 1)
        text += " " + tr.with("watches.say_more", {{"n", std::to_string(more)}});
    module::Alert alert{std::move(text), module::ControlKey{"seen", 0}, news_, nudge_, tone};
    if (held_ == alert)
        return;
    held_ = alert;
    host.alert(std::move(alert));
}

}  // namespace quenlo::modules::watches
