/*
 * Reads the desktop on a sampler thread and hands the result to the main thread as snapshots. The
 * closures made by `source` and `check` go through `Desktop::ask`, which notes the time of the
 * question, starts or wakes the thread, and takes over what it has sent. On the thread, the reader
 * finds the front app, tells games from other apps, and looks for a film only if somebody asked
 * for that lately. An answer therefore comes from an earlier turn, and is an empty snapshot until
 * the first one arrives.
 */
#include "modules/games/screen.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "base/safe_boot.hpp"
#include "platform/front_window.hpp"
#include "platform/holds.hpp"
#include "platform/procfs.hpp"

namespace quenlo::modules::games::screen {

namespace {

using namespace std::chrono_literals;

// How often the thread reads while asked, and how long it reads on after a question.
constexpr auto EVERY = 2s;
// Both sides use this same limit: the thread to decide that it may rest, `ask` to know that it may
// be resting. With different limits, a question could find the thread at rest and fail to wake it.
constexpr std::int64_t ASKED_FOR_MS = 10'000;
// How long it rests when nobody asks (a question wakes it at once).
constexpr auto REST = 60s;
// The first turn waits a moment, as the other samplers' do, so that the
// program's first ticks are not crowded.
constexpr auto FIRST = 1s;

std::int64_t steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Desktop::Desktop(Reader read) : read_(std::move(read)) {}

namespace {

// The holds that keep the display awake, as logind and the session tell
// them, with the windows they name turned into processes.
std::optional<std::vector<film::Held>> display_holds() {
    std::vector<platform::holds::Inhibitor> all;
    bool told = false;
    for (auto list : {platform::holds::logind(), platform::holds::session()}) {
        if (!list)
            continue;
        told = true;
        all.insert(all.end(), list->begin(), list->end());
    }
    // One service that answers is enough, even with an empty list; no answer from either means
    // unknown, not "no holds".
    if (!told)
        return std::nullopt;
    std::vector<film::Held> held;
    for (const auto& inhibitor : all) {
        if (!inhibitor.idle)
            continue;
        film::Held h;
        h.kind = std::string(film::KEEPS_DISPLAY);
        h.pid = inhibitor.pid.value_or(0);
        h.on = inhibitor.blocks;
        if (!inhibitor.app.empty())
            h.app = inhibitor.app;
        h.window = inhibitor.window;
        if (h.window)
            h.on_behalf = platform::front_window::pid_of(*h.window);
        held.push_back(std::move(h));
    }
    return held;
}

// Whether one of the front app's windows fills a screen.
bool fills_a_screen(const front::Front& front) {
    const auto screens = displays();
    if (screens.empty())
        return false;
    for (const auto& [window, frame] : platform::front_window::windows_of(front.pid)) {
        if (window.full_screen ||
            film::full_screen(film::Area{frame.x, frame.y, frame.width, frame.height}, screens, {}))
            return true;
    }
    return false;
}

}  // namespace

Desktop::Reader Desktop::real_reader() {
    return [](bool film) {
        Snapshot snapshot;
        snapshot.front = front::read();
        if (!snapshot.front)
            return snapshot;
        front::Front& front = *snapshot.front;
        // This comes before the steps below because both skip an app that has a reason: a game is
        // neither given as a plain app nor checked for a film. `front` refers into the snapshot,
        // so the reason set here is sent along.
        if (!front.why && front.pid > 0) {
            if (const auto games = platform::holds::gamemode();
                games && std::find(games->begin(), games->end(), front.pid) != games->end())
                front.why = front::Why::Says;
        }
        if (front.has_bundle_id && !front.why)
            snapshot.app = front.id;
        if (film && !front.why && front.pid > 0 && fills_a_screen(front)) {
            snapshot.full = true;
            // `kept` stays empty when the holds could not be read, which is not the same as false.
            if (const auto held = display_holds())
                snapshot.kept = film::keeps_display_for(*held, front, ::getpid(), within);
        }
        return snapshot;
    };
}

const Snapshot& Desktop::ask(bool film) {
    const std::int64_t now = steady_ms();
    // Both gaps are taken before the new times are stored, else they would be zero and the thread
    // would sleep on. With the last question at 20 s and this one at 35 s, the gap is 15,000 ms,
    // so the thread is woken.
    const bool resting = now - shared_->asked.load() >= ASKED_FOR_MS;
    const bool film_resting = now - shared_->film_asked.load() >= ASKED_FOR_MS;
    shared_->asked.store(now);
    if (film)
        shared_->film_asked.store(now);
    if (!started_) {
        started_ = true;
        // Only a snapshot that differs from the last one is sent, so a
        // steady desktop costs the main thread nothing.
        auto last = std::make_shared<std::optional<Snapshot>>();
        sampler_ = sensing::Sampler<Snapshot>::spawn(
            "games", FIRST, [read = read_, shared = shared_, last]() {
                using Turn = std::pair<std::optional<Snapshot>, sensing::Duration>;
                const std::int64_t at = steady_ms();
                if (at - shared->asked.load() >= ASKED_FOR_MS)
                    return Turn(std::nullopt, REST);
                Snapshot now = read(at - shared->film_asked.load() < ASKED_FOR_MS);
                if (*last == now)
                    return Turn(std::nullopt, EVERY);
                *last = now;
                return Turn(std::move(now), EVERY);
            });
    } else if (sampler_ && (resting || (film && film_resting))) {
        // A film question after a pause wakes the thread even while it reads for other questions,
        // as its last turn may have left the film out.
        sampler_->wake();
    }
    if (sampler_) {
        // Empties the queue, so that only the newest snapshot remains.
        while (auto news = sampler_->try_recv())
            latest_ = std::move(news->value);
    }
    return latest_;
}

std::vector<film::Display> displays() {
    const auto root = platform::front_window::root();
    if (!root)
        return {};
    return {film::Display{root->x, root->y, root->width, root->height, 0}};
}

bool within(int front_pid, int pid) {
    const platform::procfs::Root proc;
    // Climbs from `pid` to its parents: with 500 in front, 720 whose parent is 610 whose parent is
    // 500 gives true. Pids 0 and 1 end the climb with false, and the 64 steps bound it should the
    // parents read ever form a loop.
    for (int at = pid, steps = 0; at > 1 && steps < 64; ++steps) {
        if (at == front_pid)
            return true;
        const auto stat = platform::procfs::process_stat(at, proc);
        if (!stat)
            return false;
        at = stat->parent;
    }
    return false;
}

front::Source source(std::shared_ptr<Desktop> desktop) {
    // Safe boot is looked at once, when the source is made. The empty front lives in the closure,
    // so the reference to it lasts as long as the closure does.
    if (safe_boot::enabled())
        return [none = std::optional<front::Front>()]() -> const std::optional<front::Front>& {
            return none;
        };
    return [desktop = std::move(desktop)]() -> const std::optional<front::Front>& {
        return desktop->ask(false).front;
    };
}

film::Check check(std::shared_ptr<Desktop> desktop) {
    return [desktop = std::move(desktop)](
               const front::Front& front) -> std::pair<bool, std::optional<bool>> {
        if (safe_boot::enabled())
            return {false, std::nullopt};
        const Snapshot& latest = desktop->ask(true);
        // The snapshot may already tell of another app than the one asked about; its film must not
        // be credited to this one.
        if (!latest.front || latest.front->id != front.id)
            return {false, std::nullopt};
        return {latest.full, latest.kept};
    };
}

}  // namespace quenlo::modules::games::screen
