#pragma once
// What the games and apps modules read of this desktop: the app in front
// (the X server's active window, its process and its desktop entry), the
// games GameMode holds, and whether the front app shows a film (one of its
// windows fills a screen while a hold keeps the display awake for it). All
// of it is read on a thread of its own ("quenlo-games") every 2 s, so the
// main thread never waits on the X server, D-Bus or the desktop's entries;
// the modules take the newest snapshot, sent only when it differs from the
// last. The thread reads only while asked: after 10 s without a question it
// rests until the next one.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/games/film.hpp"
#include "modules/games/front.hpp"
#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::games::screen {

// One turn of the thread.
struct Snapshot {
    std::optional<front::Front> front;  // a process GameMode holds counts as a game
    std::optional<std::string> app;     // the front app's desktop id, when it is no game
    bool full = false;                  // one of its windows fills a screen
    std::optional<bool> kept;           // a hold keeps the display awake for it; none: unread
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The snapshots as the thread last sent them (main thread only).
class Desktop {
  public:
    // One turn; `film`: the film check is wanted. Runs on the thread.
    using Reader = std::function<Snapshot(bool film)>;

    explicit Desktop(Reader read = real_reader());

    // Notes a question and takes the thread's news; starts the thread at
    // the first question and wakes it when it rests. Gives the newest.
    const Snapshot& ask(bool film);

    [[nodiscard]] static Reader real_reader();

  private:
    struct Shared {
        std::atomic<std::int64_t> asked{0};       // steady milliseconds of the last question
        std::atomic<std::int64_t> film_asked{0};  // ... of the last one that wanted the film
    };
    Reader read_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<sensing::Sampler<Snapshot>> sampler_;
    Snapshot latest_;
    bool started_ = false;
};

// The screens, in the root window's coordinates; the whole root window when
// the desktop tells no other.
[[nodiscard]] std::vector<film::Display> displays();

// Whether `pid` is `front_pid` or one of its descendants (/proc parents).
[[nodiscard]] bool within(int front_pid, int pid);

// The front source and the film check over the newest snapshot; none and
// (false, none) in safe boot.
[[nodiscard]] front::Source source(std::shared_ptr<Desktop> desktop);
[[nodiscard]] film::Check check(std::shared_ptr<Desktop> desktop);

}  // namespace quenlo::modules::games::screen
