// The music module: the players' notices, the dance and its tempo.
#include "modules/music/music.hpp"

#include <gtest/gtest.h>

#include "modules/music/strings.hpp"
#include "modules/sensing/fixture.hpp"

namespace quenlo::modules::music {
namespace {

using platform::mpris::State;
constexpr std::uint64_t T0 = 1'700'000'000;
const char* const VLC = "org.mpris.MediaPlayer2.vlc";
const char* const SPOTIFY = "org.mpris.MediaPlayer2.spotify";

// Builds a notice as a player would send it. A `track` of nullopt means that the notice doesn't
// name one, which is not the same as a player without a track.
State playing(const char* player, std::optional<std::string> track,
              std::optional<double> bpm = std::nullopt, const char* status = "Playing") {
    State s{player};
    s.status = status;
    s.track_id = std::move(track);
    s.bpm = bpm;
    return s;
}

module::Stance dance(std::uint16_t bpm) {
    return module::Stance{module::Stance::Dance, bpm};
}

// Feeds the module through `pending` and a clock the test moves. The section is written before the
// start, which reads it. The members the two lambdas use are declared ahead of `module`, so they
// outlive it.
struct Fixture {
    explicit Fixture(std::string_view section = "{}") {
        world.section("music", section);
        module.start(host);
    }
    testing::World world{strings::STRINGS};
    std::vector<State> pending;
    int started = 0;
    bool bus = true;  // without one the listener cannot start
    std::uint64_t clock = T0;
    Music module{[this]() -> std::optional<Ear> {
                     ++started;
                     if (!bus)
                         return std::nullopt;
                     // The exchange empties the list, so each notice is heard once, as from a real
                     // listener.
                     return Ear([this] { return std::exchange(pending, {}); });
                 },
                 [this] { return clock; }};
    test_support::RecordingHost host = world.host("music");

    // `at` counts seconds from T0, not from the previous call. The poll gets the same instant each
    // time, so only `clock` moves the dance's timing; the listener's retries go by the instant
    // instead.
    void hear(State s, std::uint64_t at = 0) {
        clock = T0 + at;
        pending.push_back(std::move(s));
        module.poll(host, {});
    }
    void tick(std::uint64_t at) {
        clock = T0 + at;
        module.poll(host, {});
    }
};

TEST(MusicNotices, ReadThePlayStateTrackAndTempo) {
    using players::Notice;
    // Spaces around the status are ignored, and 123.5 is rounded to 124.
    State s = playing(VLC, "/org/videolan/track/3", 123.5, " Playing ");
    EXPECT_EQ(players::notice(s), (Notice{VLC, "/org/videolan/track/3", true, 124}));
    // A status that is neither known as playing nor as halted gives no notice at all, so it can't
    // end a dance.
    s.status = "Buffering";
    EXPECT_EQ(players::notice(s), std::nullopt);
    State named{SPOTIFY};
    named.status = "Paused";
    named.title = "Song";
    named.artist = "Band";
    // Without a track id, title and artist together identify the track.
    EXPECT_EQ(players::notice(named), (Notice{SPOTIFY, "Song / Band", false, std::nullopt}));
    // This path is the MPRIS way to say that there is no current track, so it must not be kept as
    // an id.
    State none = playing(VLC, "/org/mpris/MediaPlayer2/TrackList/NoTrack");
    EXPECT_EQ(players::notice(none)->track, std::nullopt);
    State gone{VLC};
    gone.gone = true;
    EXPECT_EQ(players::notice(gone), (Notice{VLC, std::nullopt, false, std::nullopt}));
    // The limits apply to the rounded tempo, 1 to 999: 0.4 rounds to 0 and is dropped, while 999.4
    // below rounds to 999 and stays.
    for (const double bad : {0.0, 0.4, 1000.0, -5.0})
        EXPECT_EQ(players::notice(playing(VLC, "t", bad))->bpm, std::nullopt) << bad;
    EXPECT_EQ(players::notice(playing(VLC, "t", 999.4))->bpm, 999);
}

TEST(MusicNotices, TheDanceKeepsBetween70And180) {
    // A tempo is doubled while under 70 and halved while over 180, dropping fractions. So 181
    // gives 90, 1 climbs through 64 to 128, and 999 falls through 499 and 249 to 124. The limits
    // themselves stay as they are.
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {60, 120}, {200, 100}, {181, 90}, {35, 70}, {70, 70}, {180, 180}, {1, 128}, {999, 124}};
    for (const auto& [bpm, danced] : cases)
        EXPECT_EQ(players::dance_tempo(bpm), danced) << bpm;
}

TEST(Music, APlayingPlayerDancesAt120AndAShortPauseKeepsTheDance) {
    Fixture f;
    f.hear(playing(VLC, "a", 90));
    // The player's 90 is not used, because following the tempo is off by default.
    EXPECT_EQ(f.host.stances, (std::vector<std::optional<module::Stance>>{dance(120)}));
    f.hear(playing(VLC, std::nullopt, std::nullopt, "Paused"), 1);
    f.tick(5);
    // Playing again 5 s after the pause, within the seven allowed. The tick at 20 then shows that
    // the old silence is no longer being counted.
    f.hear(playing(VLC, "a"), 6);
    f.tick(20);
    EXPECT_EQ(f.host.stances.size(), 1u);  // no new request
}

TEST(Music, StoppingEndsTheDanceAfterSevenSeconds) {
    Fixture f;
    f.hear(playing(SPOTIFY, "s"));
    f.hear(playing(SPOTIFY, "s", std::nullopt, "Stopped"), 10);  // the first silent tick
    // Silence began at 10, so this is exactly 7 s, which still keeps the dance. The tick at 18 is
    // the first past it.
    f.tick(17);
    EXPECT_EQ(f.host.stances.size(), 1u);
    f.tick(18);
    // An empty stance hands the dance back.
    EXPECT_EQ(f.host.stances.back(), std::nullopt);
}

TEST(Music, APlayerThatQuitsCountsAsStopped) {
    Fixture f;
    f.hear(playing(VLC, "a"));
    State gone{VLC};
    gone.gone = true;
    f.hear(gone, 1);
    // The player is forgotten at once, but the dance still gets its seven seconds: silence from 1
    // is 8 s old at the tick at 9.
    EXPECT_TRUE(f.module.players().empty());
    f.tick(9);
    EXPECT_EQ(f.host.stances.back(), std::nullopt);
}

TEST(Music, FollowingTheTempoDancesAtWhatThePlayerGives) {
    Fixture f(R"({"on": true, "ask_tempo": true})");
    f.hear(playing(VLC, "a", 60));
    EXPECT_EQ(f.host.stances.back(), dance(120));  // 60 doubled
    // 200 is over 180, so it is halved.
    f.hear(playing(VLC, "b", 200), 1);
    EXPECT_EQ(f.host.stances.back(), dance(100));
    // A playing notice without its track keeps the track and its tempo.
    f.hear(playing(VLC, std::nullopt), 2);
    // Were the missing track taken for a new one, the known tempo would be lost and the dance
    // would fall back to 120.
    EXPECT_EQ(f.module.players().at(VLC).track, "b");
    EXPECT_EQ(f.host.stances.back(), dance(100));
    f.module.input(module::Input{module::ControlKey{"ask_tempo", 0}, module::Toggle{false}},
                   f.host);
    f.tick(3);
    EXPECT_EQ(f.host.stances.back(), dance(120));
}

TEST(Music, TurningOffEndsTheDanceAtOnceAndStopsListening) {
    Fixture f;
    f.hear(playing(VLC, "a"));
    f.module.input(module::Input{module::ControlKey{"on", 0}, module::Toggle{false}}, f.host);
    // No seven seconds of grace here, unlike a player that stops.
    EXPECT_EQ(f.host.stances.back(), std::nullopt);
    f.hear(playing(VLC, "a"), 1);
    // The dance and its end, and nothing for the notice sent while off.
    EXPECT_EQ(f.host.stances.size(), 2u);
    EXPECT_EQ(f.started, 1);
    EXPECT_EQ(f.world.prefs.read<json::Value>("music")->at("on"), false);
}

// Without a session bus the listener is tried again after 1 s, then 2, 4...
// up to a minute between tries (a tick in between tries nothing, so it
// allocates nothing), and a bus that comes later is heard at the next try.
TEST(Music, WithoutABusTheListenerIsTriedLessAndLessOftenUntilOneComes) {
    using namespace std::chrono_literals;
    Fixture f;
    f.bus = false;
    struct Tick {
        module::Instant::duration at;
        bool tries;
    };
    // Tries fall at 0, 1, 3, 7, 15, 31, 63 and 123 s. The gaps double up to 32 s, and the next
    // would be 64 but is capped at 60.
    const Tick ticks[] = {{0s, true},  {500ms, false}, {1s, true},   {2s, false},  {3s, true},
                          {6s, false}, {7s, true},     {15s, true},  {31s, true},  {62s, false},
                          {63s, true}, {122s, false},  {123s, true}, {150s, false}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(std::chrono::duration<double>(t.at).count());
        const int before = f.started;
        // Polls directly, because the retries go by this instant, which `hear` and `tick` leave
        // unchanged.
        f.module.poll(f.host, module::Instant{} + t.at);
        EXPECT_EQ(f.started - before, t.tries ? 1 : 0);
    }
    f.bus = true;
    f.pending.push_back(playing(VLC, "a"));
    // 60 s after the try at 123. The one poll starts the listener and also hears what was already
    // waiting.
    f.module.poll(f.host, module::Instant{} + 183s);
    EXPECT_EQ(f.host.stances, (std::vector<std::optional<module::Stance>>{dance(120)}));
    const int heard_at = f.started;
    f.module.poll(f.host, module::Instant{} + 184s);
    EXPECT_EQ(f.started, heard_at) << "a listener that started is kept";
}

TEST(Music, SettingsShowTheTempoSwitchOnlyWhileOn) {
    Fixture f;
    auto sections = f.module.settings(f.world.tr);
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].controls.size(), 3u);
    // Refers into `sections`, so it must not be used once that is assigned again below.
    const auto& tempo = std::get<module::ui::control::Toggle>(sections[1].controls[1]);
    EXPECT_EQ(tempo.about, "Off: the dance keeps 120 beats per minute.");
    f.module.input(module::Input{module::ControlKey{"on", 0}, module::Toggle{false}}, f.host);
    sections = f.module.settings(f.world.tr);
    EXPECT_EQ(sections[1].controls.size(), 2u);
    EXPECT_EQ(sections[1].note->status, module::ui::Status::Off);
}

TEST(Music, AnUnreadableSectionKeepsTheDefaults) {
    Fixture f(R"({"on": null})");
    // A null where a switch belongs spoils the section, and the default, on, applies.
    EXPECT_TRUE(f.module.prefs().on);
    ASSERT_FALSE(f.host.problems.empty());
    EXPECT_NE(f.host.problems.back()->find("could not be read"), std::string::npos);
}

}  // namespace
}  // namespace quenlo::modules::music
