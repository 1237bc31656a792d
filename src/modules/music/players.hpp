#pragma once
// What the music module reads of the players: one player's state as a
// notice (playing or not, which track, the tempo it gives), and the tempo
// the creature dances at. The players are heard over MPRIS
// (`platform::mpris`) on the main thread, without waiting on any of them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/mpris.hpp"

namespace quenlo::modules::music::players {

// The dance's tempo when no player gives one.
inline constexpr std::uint16_t STEADY_BPM = 120;

struct Notice {
    std::string player;                // the player's bus name
    std::optional<std::string> track;  // what tells its track apart
    bool playing = false;
    std::optional<std::uint16_t> bpm;  // the tempo the player gives for the track
    friend bool operator==(const Notice&, const Notice&) = default;
};

// The notice a state gives: a player that left is not playing and has no
// track; otherwise its status, trimmed, must be "Playing", "Paused" or
// "Stopped" (none for anything else). The track is its track id, else
// "{title} / {artist}" when it names either, else none. The tempo is the
// player's BPM when it is a finite number at least 1 and below 1000,
// rounded to the nearest whole number.
[[nodiscard]] std::optional<Notice> notice(const platform::mpris::State& state);

// The tempo a song's tempo is danced at: doubled while below 70, then
// halved while above 180.
[[nodiscard]] std::uint16_t dance_tempo(std::uint16_t bpm);

}  // namespace quenlo::modules::music::players
