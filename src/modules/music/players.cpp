/*
 * Turns a player's raw state into a notice and fits a song's tempo into the range the creature
 * dances in. Both functions depend only on their arguments, so no order of calls matters. An empty
 * result from `notice` means the state said nothing usable, which differs from a notice for a
 * player that left.
 */
#include "modules/music/players.hpp"

#include <cmath>

#include "base/text.hpp"

namespace quenlo::modules::music::players {

namespace {

// The track id a player gives when it has no track.
constexpr std::string_view NO_TRACK = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

std::optional<std::uint16_t> whole_bpm(std::optional<double> bpm) {
    if (!bpm || !std::isfinite(*bpm) || *bpm < 1 || *bpm >= 1000)
        return std::nullopt;
    return static_cast<std::uint16_t>(std::lround(*bpm));
}

}  // namespace

std::optional<Notice> notice(const platform::mpris::State& state) {
    if (state.gone)
        return Notice{state.player, std::nullopt, false, std::nullopt};
    if (!state.status)
        return std::nullopt;
    const std::string_view status = base::trim(*state.status);
    Notice out{state.player, std::nullopt, false, whole_bpm(state.bpm)};
    if (status == "Playing")
        out.playing = true;
    else if (status != "Paused" && status != "Stopped")
        return std::nullopt;
    if (state.track_id && !state.track_id->empty() && *state.track_id != NO_TRACK)
        out.track = *state.track_id;
    else if (state.title || state.artist)
        out.track = state.title.value_or("") + " / " + state.artist.value_or("");
    return out;
}

std::uint16_t dance_tempo(std::uint16_t bpm) {
    if (bpm == 0)
        return STEADY_BPM;
    // 40 becomes 80, and 999 goes 499, 249, 124. Halving starts above 180, so it cannot land below
    // 90 and undo the first loop.
    while (bpm < 70)
        bpm = static_cast<std::uint16_t>(bpm * 2);
    while (bpm > 180)
        bpm = static_cast<std::uint16_t>(bpm / 2);
    return bpm;
}

}  // namespace quenlo::modules::music::players
