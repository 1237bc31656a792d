#pragma once
// The module "music": while a media player plays (any player on the desktop
// that speaks MPRIS), the creature dances, at the tempo the player gives for
// the song when the user lets it follow it, else at 120 beats per minute; a
// few seconds after the music stops the dance ends. Listening needs no
// permission. No card, panel, menu or glance: the module shows itself
// through the creature's stance and its settings.

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/clocks.hpp"
#include "modules/music/players.hpp"
#include "modules/sensing/retry.hpp"

namespace quenlo::modules::music {

// The section "music" of the settings file.
struct MusicPrefs {
    bool on = true;          // dance to the music (listen to the players)
    bool ask_tempo = false;  // follow the tempo the player gives for each song

    json::Value serialize() const;
    [[nodiscard]] static std::expected<MusicPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const MusicPrefs&, const MusicPrefs&) = default;
};

// The players' states heard since the last call.
using Ear = std::function<std::vector<platform::mpris::State>()>;
// Starts listening; none in safe boot or without a session bus. Main thread.
using Starter = std::function<std::optional<Ear>()>;
[[nodiscard]] Starter listener_starter();

// One player as last heard.
struct Heard {
    std::optional<std::string> track;
    bool playing = false;
    std::optional<std::uint16_t> bpm;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// How long after the music stopped the dance goes on, in seconds.
inline constexpr std::uint64_t DANCE_LINGERS = 7;

class Music final : public module::Module {
  public:
    Music(Starter start_listener, UnixClock now_secs);

    std::string_view id() const override { return "music"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;

    const MusicPrefs& prefs() const { return prefs_; }
    const std::map<std::string, Heard>& players() const { return players_; }

  private:
    void hear(const players::Notice& notice);
    // The tempo to dance at while some player plays; none while none plays.
    [[nodiscard]] std::optional<std::uint16_t> tempo() const;
    void stop_dancing(module::Host& host);
    void save(module::Host& host);

    MusicPrefs prefs_;
    Starter start_listener_;
    UnixClock now_secs_;
    std::optional<Ear> ear_;
    // Without a session bus the listener is tried again after 1 s, 2 s, ...
    // up to a minute, so that a bus coming later is still heard.
    sensing::Retry listening_{std::chrono::seconds(1), std::chrono::minutes(1)};
    std::map<std::string, Heard> players_;  // by the player's bus name
    std::optional<std::uint16_t> held_tempo_;
    std::optional<std::uint64_t> silent_since_;
};

}  // namespace quenlo::modules::music
