#include "modules/music/music.hpp"

#include "base/safe_boot.hpp"
#include "module/icon.hpp"
#include "module/saved.hpp"
#include "modules/access/access.hpp"
#include "modules/music/strings.hpp"

namespace quenlo::modules::music {

namespace {

namespace ui = module::ui;

constexpr module::ControlKey ON_KEY{"on", 0};
constexpr module::ControlKey TEMPO_KEY{"ask_tempo", 0};

}  // namespace

json::Value MusicPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["ask_tempo"] = ask_tempo;
    return out;
}

std::expected<MusicPrefs, std::string> MusicPrefs::deserialize(const json::Value& value) {
    MusicPrefs prefs;
    json::Record record(value, "MusicPrefs");
    record.field("on", prefs.on).field("ask_tempo", prefs.ask_tempo);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Starter listener_starter() {
    return []() -> std::optional<Ear> {
        if (safe_boot::enabled())
            return std::nullopt;
        auto listener = platform::mpris::Listener::hearing();
        if (!listener)
            return std::nullopt;
        auto kept = std::make_shared<platform::mpris::Listener>(std::move(*listener));
        return Ear([kept] { return kept->take(); });
    };
}

Music::Music(Starter start_listener, UnixClock now_secs)
    : start_listener_(std::move(start_listener)), now_secs_(std::move(now_secs)) {}

i18n::Strings Music::strings() const {
    return strings::STRINGS;
}

std::string Music::name(const i18n::Tr& tr) const {
    return std::string(tr.get("music.title"));
}

void Music::start(module::Host& host) {
    prefs_ = module::read_settings<MusicPrefs>(host);
}

void Music::hear(const players::Notice& notice) {
    Heard& heard = players_[notice.player];
    heard.playing = notice.playing;
    // A playing notice without its track keeps the track heard before.
    if (notice.track || !notice.playing) {
        heard.track = notice.track;
        heard.bpm = notice.bpm;
    } else if (notice.bpm) {
        heard.bpm = notice.bpm;
    }
    if (!heard.playing && !heard.track)
        players_.erase(notice.player);
}

std::optional<std::uint16_t> Music::tempo() const {
    bool playing = false;
    for (const auto& [player, heard] : players_) {
        if (!heard.playing)
            continue;
        playing = true;
        if (prefs_.ask_tempo && heard.bpm)
            return players::dance_tempo(*heard.bpm);
    }
    return playing ? std::optional(players::STEADY_BPM) : std::nullopt;
}

void Music::poll(module::Host& host, module::Instant now) {
    if (!prefs_.on)
        return;
    if (!ear_ && start_listener_ && listening_.due(now)) {
        ear_ = start_listener_();
        if (ear_)
            listening_.reset();
        else
            listening_.failed(now);
    }
    if (ear_ && *ear_) {
        for (const platform::mpris::State& state : (*ear_)()) {
            if (const auto notice = players::notice(state))
                hear(*notice);
        }
    }
    if (const auto bpm = tempo()) {
        silent_since_.reset();
        if (held_tempo_ != bpm) {
            held_tempo_ = bpm;
            host.stance(module::Stance{module::Stance::Dance, *bpm});
        }
        return;
    }
    if (!held_tempo_)
        return;
    const std::uint64_t second = now_secs_ ? now_secs_() : 0;
    if (!silent_since_)
        silent_since_ = second;
    if (second > *silent_since_ && second - *silent_since_ > DANCE_LINGERS)
        stop_dancing(host);
}

void Music::stop_dancing(module::Host& host) {
    silent_since_.reset();
    if (held_tempo_) {
        held_tempo_.reset();
        host.stance(std::nullopt);
    }
}

void Music::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr)
        return;
    if (input.key == ON_KEY) {
        prefs_.on = toggle->on;
        if (!prefs_.on) {
            ear_.reset();
            listening_.reset();  // switched on again, it listens at once
            players_.clear();
            stop_dancing(host);
        }
    } else if (input.key == TEMPO_KEY) {
        prefs_.ask_tempo = toggle->on;
    } else {
        return;
    }
    save(host);
}

void Music::save(module::Host& host) {
    module::save_settings(host, "music", prefs_);
}

std::vector<ui::Section> Music::settings(const i18n::Tr& tr) const {
    ui::Section reactions;
    reactions.title = tr.with("music.title");
    reactions.page = ui::Page::Reactions;
    reactions.band = ui::Band::Reacts;
    reactions.anchor = ON_KEY;
    reactions.controls.push_back(
        ui::control::Toggle{tr.with("music.on"), tr.with("music.on_about"), ON_KEY, prefs_.on});
    reactions.bubbles = {{ON_KEY, ui::Bubble::Dance}};

    ui::Section service;
    service.title = tr.with("music.title");
    service.page = ui::Page::Services;
    service.anchor = ON_KEY;
    service.note = ui::SectionNote{access::capitalized(tr.get("core.access.automation.what")),
                                   prefs_.on ? ui::Status::On : ui::Status::Off, ui::Shelf::Apps,
                                   module::icon::MUSIC};
    service.controls.push_back(
        ui::control::Toggle{tr.with("music.listen"), tr.with("music.on_about"), ON_KEY, prefs_.on});
    if (prefs_.on) {
        service.controls.push_back(ui::control::Toggle{
            tr.with("music.ask_tempo"),
            prefs_.ask_tempo
                ? tr.with("music.tempo_on")
                : tr.with("music.tempo_off", {{"bpm", std::to_string(players::STEADY_BPM)}}),
            TEMPO_KEY, prefs_.ask_tempo});
    }
    service.controls.push_back(
        ui::control::Link{tr.with("music.on"), tr.with("core.link.reactions_about"),
                          ui::link::Page{ui::Page::Reactions}, std::nullopt});

    // Following the tempo asks nobody's leave: the players give it.
    const bool asking = prefs_.on && prefs_.ask_tempo;
    return {std::move(reactions), std::move(service),
            access::section(tr, access::Permission::Automation,
                            asking ? std::optional(access::Access::Granted) : std::nullopt,
                            tr.get("music.title"), ui::link::Service{"music"})};
}

}  // namespace quenlo::modules::music
