#pragma once
// Media players over MPRIS: every player on the session bus that owns a name
// "org.mpris.MediaPlayer2.*" tells its play state and its track's metadata
// through the properties of "org.mpris.MediaPlayer2.Player", and announces
// each change with PropertiesChanged. The listener hears those signals and
// the players coming and going (NameOwnerChanged), asks a player that turns
// up for its state once, and keeps what it heard for the caller to take.
// It lives on the main thread: every call to a player is asynchronous, so
// a player that hangs holds nothing up.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bus.hpp"

namespace quenlo::platform::mpris {

// What a player's properties say, as far as it told them.
struct State {
    std::string player;                   // its bus name, "org.mpris.MediaPlayer2.vlc"
    std::optional<std::string> status;    // PlaybackStatus: "Playing", "Paused", "Stopped"
    std::optional<std::string> track_id;  // mpris:trackid
    std::optional<std::string> title;     // xesam:title
    std::optional<std::string> artist;    // xesam:artist, the names joined by ", "
    std::optional<double> bpm;            // xesam:audioBPM
    bool gone = false;                    // the player left the bus
    friend bool operator==(const State&, const State&) = default;
};

class Listener {
  public:
    // Listens on the bus; none when it cannot be reached. Main thread.
    [[nodiscard]] static std::optional<Listener> hearing(Bus bus = Bus::Session);

    Listener(Listener&&) noexcept;
    Listener& operator=(Listener&&) noexcept;
    ~Listener();

    // The players' states heard since the last take, oldest first: each the
    // whole state of one player after a change.
    [[nodiscard]] std::vector<State> take();

  private:
    class Ear;
    explicit Listener(std::unique_ptr<Ear> ear);
    std::unique_ptr<Ear> ear_;
};

}  // namespace quenlo::platform::mpris
