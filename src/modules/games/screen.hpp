#pragma once
// What the games module reads of this desktop beside the front app: its
// screens and windows (the X server, on the main thread) and what other
// programs hold (GameMode's games, the inhibitors that keep the display
// awake), which only D-Bus services tell and so are read on a thread of the
// module's own ("quenlo-games"). That thread reads only while the module asks:
// after 10 s without a question it rests until the next one.

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "modules/games/film.hpp"
#include "modules/games/front.hpp"
#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::games::screen {

// One turn of the holds thread.
struct Holds {
    std::optional<std::vector<int>> games;        // GameMode's games; none: GameMode does not run
    std::optional<std::vector<film::Held>> held;  // none: not read (no full screen lately)
};

// The holds as the thread last read them, shared by the front source and the
// film check (main thread only).
class Desktop {
  public:
    using Reader = std::function<Holds(bool film)>;

    // `read` runs on the thread; the real one asks the buses.
    explicit Desktop(Reader read = real_reader());

    // Notes a question (`film`: the holds of the display are wanted) and takes
    // the thread's news; starts the thread at the first question and wakes it
    // when it rests.
    void ask(bool film);

    const Holds& latest() const { return latest_; }

    [[nodiscard]] static Reader real_reader();

  private:
    struct Shared {
        std::atomic<std::int64_t> asked{0};       // steady milliseconds of the last question
        std::atomic<std::int64_t> film_asked{0};  // ... of the last one that wanted the holds
    };
    Reader read_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<sensing::Sampler<Holds>> sampler_;
    Holds latest_;
    bool started_ = false;
};

// The screens, in the root window's coordinates; the whole root window when
// the desktop tells no other.
[[nodiscard]] std::vector<film::Display> displays();

// Whether `pid` is `front_pid` or one of its descendants (/proc parents).
[[nodiscard]] bool within(int front_pid, int pid);

// The front source: `front::read`, with a process GameMode holds as a game
// counting as one that says so. None in safe boot.
[[nodiscard]] front::Source source(std::shared_ptr<Desktop> desktop);

// The film check: one of the front app's windows is full screen (so the
// window manager says, or it fills a screen), then whether a hold keeps the
// display awake for it. (false, none) in safe boot and off the main thread.
[[nodiscard]] film::Check check(std::shared_ptr<Desktop> desktop);

}  // namespace quenlo::modules::games::screen
